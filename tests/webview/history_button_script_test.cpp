/*
 * Checks history_button_script, which turns a back or forward mouse button into page script. A
 * press only dispatches a mousedown at the point. A release dispatches a mouseup and moves through
 * history only if no handler cancelled the event.
 */
#include "shell/webview/history_button_script.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

bool has(const std::string& script, std::string_view part) { return script.find(part) != std::string::npos; }

TEST(HistoryButtonScript, PressDispatchesAMousedownAndNeverMovesThroughHistory) {
  // The expected text shows kBackButton as button 3; the buttons mask, the click count and the
  // modifier flags are copied into the event unchanged.
  HistoryButtonEvent press{.pressed = true, .button = kBackButton, .buttons = 9, .x = 401, .y = 295,
                           .click_count = 2, .ctrl = true, .shift = true};
  auto script = history_button_script(press);
  ASSERT_TRUE(script);
  EXPECT_TRUE(has(*script, "document.elementFromPoint(401, 295)"));
  EXPECT_TRUE(has(*script, "new MouseEvent('mousedown', {view: window, button: 3, buttons: 9, x: 401, y: 295, "
                           "clientX: 401, clientY: 295, layerX: 401, layerY: 295, pageX: 401, pageY: 295, "
                           "screenX: window.screenX + 401, screenY: window.screenY + 295, detail: 2, bubbles: true, "
                           "cancelable: true, composed: true, cancelBubble: false, ctrlKey: true, metaKey: false, "
                           "shiftKey: true, altKey: false})"));
  EXPECT_FALSE(has(*script, "history."));
}

TEST(HistoryButtonScript, AReleaseNotCancelledGoesBackOrForward) {
  struct Case {
    int button;
    std::string_view move;
  };
  for (const Case& c : {Case{kBackButton, "history.back()"}, Case{kForwardButton, "history.forward()"}}) {
    // Unset fields keep their defaults, so only pressed and button matter here.
    auto script = history_button_script({.pressed = false, .button = c.button});
    ASSERT_TRUE(script);
    EXPECT_TRUE(has(*script, "new MouseEvent('mouseup', {view: window, button: " + std::to_string(c.button)));
    EXPECT_TRUE(has(*script, std::string("if (target.dispatchEvent(event)) ") + std::string(c.move)));
  }
}

TEST(HistoryButtonScript, OtherButtonsGetNoScript) {
  // No button in this list is one of the two history buttons, so each one yields no script.
  for (int button : {0, 1, 2, 5, 8, 9}) EXPECT_FALSE(history_button_script({.button = button})) << button;
}

}  // namespace
}  // namespace corvane
