/*
 * Keeps, for each web view label and event name, a set of listeners (event id plus target), and
 * delivers emitted events by evaluating scripts in the pages. listen hands the page its listen
 * script first and records the listener only on success. unlisten removes by event name and id
 * across every web view. The three emit entry points each build an EventReach and share one emit
 * loop. That loop sends a delivery script to each open web view that has listeners for the event
 * name. The registry mutex guards the table, and emit takes it inside the host's label callback.
 */
#include "bridge/page_listener_registry.h"

#include "bridge/event_scripts.h"

namespace corvane {

using Kind = ListenerTarget::Kind;

// A payload that cannot be serialised returns the error, so no EmittedEvent exists and no page is
// reached.
Result<EmittedEvent> make_emitted_event(std::string name, const Json& payload) {
  auto text = to_json_text(payload);
  if (!text) return text.error();
  return EmittedEvent{std::move(name), std::move(*text)};
}

bool EventReach::reaches(const ListenerTarget& listener) const {
  // A listener aimed at Any is reached by every emission, whatever the scope.
  if (listener.kind == Kind::Any) return true;
  switch (scope_) {
    case Scope::All:
      return true;
    // Example: for_window("main") reaches {Window,"main"} and {WebviewWindow,"main"}, but not
    // {Webview,"main"} or {App}.
    case Scope::Window:
      return (listener.kind == Kind::Window || listener.kind == Kind::WebviewWindow) &&
             listener.label == target_.label;
    // Target scope leaves the first switch and is decided by the emission's target kind below.
    case Scope::Target:
      break;
  }
  switch (target_.kind) {
    // An emission aimed at Any reaches every listener, the same as emit_all.
    case Kind::Any:
      return true;
    case Kind::App:
      return listener.kind == Kind::App;
    // An AnyLabel emission reaches any labelled listener with the same label, whatever its
    // labelled kind.
    case Kind::AnyLabel:
      return listener.has_label() && listener.label == target_.label;
    case Kind::Window:
    case Kind::Webview:
    case Kind::WebviewWindow:
      // Example: target {Webview,"a"} reaches {AnyLabel,"a"} and {Webview,"a"}, but not
      // {Window,"a"}.
      return (listener.kind == Kind::AnyLabel || listener.kind == target_.kind) && listener.label == target_.label;
  }
  return false;
}

Result<uint32_t> PageListenerRegistry::listen(std::string_view webview_label, std::string_view event,
                                              const ListenerTarget& target, uint32_t handler_id) {
  // The id is taken before the script runs, so a failed listen still uses up an id.
  uint32_t id = next_event_id_.fetch_add(1);
  // The script is evaluated before the lock is taken, so this host call never runs under the
  // registry mutex.
  if (auto status = host_.evaluate_script(webview_label, listen_script(event, id, target, handler_id)); !status)
    return status.error();
  std::lock_guard lock(mutex_);
  // try_emplace creates empty entries for a new label or event name and leaves existing ones
  // untouched.
  auto webview = by_webview_.try_emplace(std::string(webview_label)).first;
  auto listeners = webview->second.try_emplace(std::string(event)).first;
  listeners->second.insert(PageListener{id, target});
  return id;
}

void PageListenerRegistry::unlisten(std::string_view event, uint32_t event_id) {
  std::lock_guard lock(mutex_);
  for (auto& [label, events] : by_webview_) {
    auto it = events.find(event);
    if (it == events.end()) continue;
    std::erase_if(it->second, [event_id](const PageListener& l) { return l.event_id == event_id; });
    // An emptied event entry is removed so emit and has_close_listener skip it; the label's own
    // entry stays even with no events.
    if (it->second.empty()) events.erase(it);
  }
}

Status PageListenerRegistry::emit_all(const EmittedEvent& event) { return emit(EventReach::all(), event); }

Status PageListenerRegistry::emit_to_target(const ListenerTarget& target, const EmittedEvent& event) {
  return emit(EventReach::to_target(target), event);
}

Status PageListenerRegistry::emit_for_window(std::string_view window_label, const EmittedEvent& event) {
  return emit(EventReach::for_window(std::string(window_label)), event);
}

Status PageListenerRegistry::emit(const EventReach& reach, const EmittedEvent& event) {
  // Starts as success, so an emission that finds no open web view with listeners returns success.
  Status result;
  // Lock order: the host's web view table, then the registry.
  host_.with_webview_labels([&](const std::vector<std::string>& open_labels) {
    // The registry lock is taken inside the host's callback, keeping the stated lock order.
    std::lock_guard lock(mutex_);
    // Only open web views are visited; entries of labels no longer open are kept but skipped.
    for (const std::string& label : open_labels) {
      auto webview = by_webview_.find(label);
      if (webview == by_webview_.end()) continue;
      auto listeners = webview->second.find(event.name);
      if (listeners == webview->second.end()) continue;
      std::vector<uint32_t> ids;
      for (const PageListener& listener : listeners->second)
        if (reach.reaches(listener.target)) ids.push_back(listener.event_id);
      // Delivered even when nothing was selected, as the page expects.
      result = host_.evaluate_script(label, delivery_script(event.name, event.payload_json, ids));
      // The first failed delivery stops the loop and is returned; the remaining web views get
      // nothing.
      if (!result) return;
    }
  });
  return result;
}

bool PageListenerRegistry::has_close_listener(std::string_view window_label) const {
  std::lock_guard lock(mutex_);
  for (const auto& [label, events] : by_webview_) {
    auto it = events.find(kCloseRequestedEvent);
    if (it == events.end()) continue;
    // Matches on the listener's target label, not on the web view that registered it, so a page
    // can hold back another window's close.
    for (const PageListener& listener : it->second)
      if ((listener.target.kind == Kind::Window || listener.target.kind == Kind::WebviewWindow) &&
          listener.target.label == window_label)
        return true;
  }
  return false;
}

}  // namespace corvane
