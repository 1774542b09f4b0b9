#pragma once
// Drags over a window's web view become the "pellor://drag-*" events of the
// window's pages.
#include <string_view>

#include "bridge/page_listener_registry.h"
#include "platform/platform.h"
#include "util/result.h"

namespace corvane {

inline constexpr std::string_view kInvalidUtf8Path = "path contains invalid UTF-8 characters";

// The event name and payload: "pellor://drag-enter" and "pellor://drag-drop"
// carry {"paths", "position"}, "pellor://drag-over" only {"position"},
// "pellor://drag-leave" null. A path that is not valid UTF-8 fails it.
Result<EmittedEvent> drag_drop_emitted_event(const platform::DragDropEvent& event);

// Delivers it to the listeners reached by the AnyLabel target of the
// window's label; an event that cannot be made is not delivered.
Status emit_drag_drop(PageListenerRegistry& listeners, std::string_view window_label,
                      const platform::DragDropEvent& event);

}  // namespace corvane
