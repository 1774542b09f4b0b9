/*
 * Converts a native drag-and-drop event into a named page event with a JSON payload and hands it
 * to the page listener registry for one window's label.
 */
#include "shell/webview/drag_drop_events.h"

#include "util/utf8.h"

namespace corvane {
namespace {

// The first path that fails UTF-8 decoding fails the whole list, so an event with one bad path is
// dropped rather than sent with fewer paths.
Result<Json> paths_json(const std::vector<std::string>& paths) {
  Json out = Json::array();
  for (const auto& path : paths) {
    if (!decode_utf8(path)) return make_error(std::string(kInvalidUtf8Path));
    out.push_back(path);
  }
  return out;
}

}  // namespace

Result<EmittedEvent> drag_drop_emitted_event(const platform::DragDropEvent& event) {
  using Kind = platform::DragDropEvent::Kind;
  // Pointer coordinates are copied as given: x 12, y 40 become {"x":12,"y":40}.
  const Json position{{"x", event.x}, {"y", event.y}};
  switch (event.kind) {
    case Kind::Enter:
    case Kind::Drop: {
      auto paths = paths_json(event.paths);
      if (!paths) return paths.error();
      return make_emitted_event(event.kind == Kind::Enter ? "pellor://drag-enter" : "pellor://drag-drop",
                                Json{{"paths", std::move(paths).value()}, {"position", position}});
    }
    case Kind::Over:
      return make_emitted_event("pellor://drag-over", Json{{"position", position}});
    case Kind::Leave:
      return make_emitted_event("pellor://drag-leave", nullptr);
  }
  // Reached only for a kind value outside the four handled above.
  return make_error("unknown drag event");
}

Status emit_drag_drop(PageListenerRegistry& listeners, std::string_view window_label,
                      const platform::DragDropEvent& event) {
  auto emitted = drag_drop_emitted_event(event);
  if (!emitted) return emitted.error();
  return listeners.emit_to_target(ListenerTarget::labelled(ListenerTarget::Kind::AnyLabel, std::string(window_label)),
                                  *emitted);
}

}  // namespace corvane
