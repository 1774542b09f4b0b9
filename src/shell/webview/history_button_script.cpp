/*
 * Builds a JavaScript snippet that replays a back or forward button press or release as a mouse
 * event on the element under the pointer.
 */
#include "shell/webview/history_button_script.h"

#include <string_view>

namespace corvane {
namespace {

std::string_view js_bool(bool value) { return value ? "true" : "false"; }

}  // namespace

std::optional<std::string> history_button_script(const HistoryButtonEvent& e) {
  if (e.button != kBackButton && e.button != kForwardButton) return std::nullopt;
  // The same whole-point coordinates fill the plain, client, layer and page fields; the screen
  // fields add them to the window's screen position.
  const std::string x = std::to_string(e.x);
  const std::string y = std::to_string(e.y);
  std::string script;
  script += "(function () {\n";
  script += "  var target = document.elementFromPoint(" + x + ", " + y + ");\n";
  // If no element lies at the point, nothing is dispatched and history is left alone.
  script += "  if (!target) return;\n";
  script += "  var event = new MouseEvent('";
  script += e.pressed ? "mousedown" : "mouseup";
  script += "', {view: window, button: " + std::to_string(e.button) + ", buttons: " + std::to_string(e.buttons);
  script += ", x: " + x + ", y: " + y + ", clientX: " + x + ", clientY: " + y + ", layerX: " + x + ", layerY: " + y;
  script += ", pageX: " + x + ", pageY: " + y;
  script += ", screenX: window.screenX + " + x + ", screenY: window.screenY + " + y;
  script += ", detail: " + std::to_string(e.click_count);
  script += ", bubbles: true, cancelable: true, composed: true, cancelBubble: false";
  script += ", ctrlKey: ";
  script += js_bool(e.ctrl);
  script += ", metaKey: ";
  script += js_bool(e.meta);
  script += ", shiftKey: ";
  script += js_bool(e.shift);
  script += ", altKey: ";
  script += js_bool(e.alt);
  script += "});\n";
  if (e.pressed) {
    script += "  target.dispatchEvent(event);\n";
  } else {
    // dispatchEvent answers false once a listener calls preventDefault on this cancelable event,
    // which suppresses the navigation; a release of button 3 that no listener cancels runs
    // history.back().
    script += "  if (target.dispatchEvent(event)) history.";
    script += e.button == kBackButton ? "back" : "forward";
    script += "();\n";
  }
  script += "})();";
  return script;
}

}  // namespace corvane
