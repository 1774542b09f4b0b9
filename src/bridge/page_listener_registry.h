#pragma once
// The shell's record of which page listens to which event, and the delivery
// of emitted events to those pages.
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/listener_target.h"
#include "bridge/webview_host.h"
#include "util/json.h"
#include "util/result.h"

namespace corvane {

inline constexpr std::string_view kCloseRequestedEvent = "pellor://close-requested";

struct PageListener {
  uint32_t event_id = 0;
  ListenerTarget target;

  friend auto operator<=>(const PageListener&, const PageListener&) = default;
};

// An event ready for delivery: its name and the payload as JSON text.
struct EmittedEvent {
  std::string name;
  std::string payload_json = "null";
};

// Serialises the payload; an unserialisable payload stops the emission
// before any delivery.
Result<EmittedEvent> make_emitted_event(std::string name, const Json& payload);

// Which listener targets one emission reaches. A listener aimed at Any is
// always reached; labels must be equal wherever both sides carry one.
class EventReach {
 public:
  static EventReach all() { return EventReach(Scope::All, {}); }
  static EventReach to_target(ListenerTarget target) { return EventReach(Scope::Target, std::move(target)); }
  static EventReach for_window(std::string window_label) {
    return EventReach(Scope::Window, ListenerTarget{ListenerTarget::Kind::Window, std::move(window_label)});
  }

  bool reaches(const ListenerTarget& listener) const;

 private:
  enum class Scope { All, Target, Window };
  EventReach(Scope scope, ListenerTarget target) : scope_(scope), target_(std::move(target)) {}

  Scope scope_;
  ListenerTarget target_;
};

class PageListenerRegistry {
 public:
  explicit PageListenerRegistry(WebViewHost& host) : host_(host) {}

  PageListenerRegistry(const PageListenerRegistry&) = delete;
  PageListenerRegistry& operator=(const PageListenerRegistry&) = delete;

  // Records a listener of `webview_label` after its listen script was handed
  // to the page; answers the new event id. Nothing is recorded when the
  // script cannot be handed over.
  Result<uint32_t> listen(std::string_view webview_label, std::string_view event, const ListenerTarget& target,
                          uint32_t handler_id);

  // Forgets every listener with this id under this event name, in all web
  // views. Unknown ids change nothing.
  void unlisten(std::string_view event, uint32_t event_id);

  Status emit_all(const EmittedEvent& event);
  // The target Any means emit_all.
  Status emit_to_target(const ListenerTarget& target, const EmittedEvent& event);
  Status emit_for_window(std::string_view window_label, const EmittedEvent& event);

  // Whether a page holds back the close of this window: a listener of
  // "pellor://close-requested" aimed at Window or WebviewWindow with its label.
  bool has_close_listener(std::string_view window_label) const;

 private:
  using EventListeners = std::map<std::string, std::set<PageListener>, std::less<>>;

  Status emit(const EventReach& reach, const EmittedEvent& event);

  WebViewHost& host_;
  std::atomic<uint32_t> next_event_id_{0};
  mutable std::mutex mutex_;
  std::map<std::string, EventListeners, std::less<>> by_webview_;
};

}  // namespace corvane
