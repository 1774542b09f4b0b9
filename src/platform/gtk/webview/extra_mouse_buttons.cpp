/*
 * Takes X11 buttons 8 and 9 from the web view's press and release signals and turns each plain
 * press or release into a HistoryButtonEvent, which history_button_script may turn into script
 * that runs in the page. The instance remembers which of the two buttons is held and the last
 * press, so each event carries a held-buttons mask and a click count. Every other button returns
 * FALSE from the handler and goes on to the engine.
 */
#include "platform/gtk/webview/extra_mouse_buttons.h"

#include <cmath>
#include <string>

#include "shell/webview/history_button_script.h"

namespace corvane::gtk {
namespace {

// X11 numbers the back and forward buttons 8 and 9.
constexpr guint kX11Back = 8;
constexpr guint kX11Forward = 9;

}  // namespace

ExtraMouseButtons::ExtraMouseButtons(WebKitWebView* view, SignalConnections& signals) {
  signals.connect(view, "button-press-event", G_CALLBACK(&ExtraMouseButtons::on_button), this);
  signals.connect(view, "button-release-event", G_CALLBACK(&ExtraMouseButtons::on_button), this);
}

gboolean ExtraMouseButtons::on_button(GtkWidget* widget, GdkEventButton* event, gpointer self) {
  // Returning TRUE for buttons 8 and 9 keeps them from the engine.
  if (event->button != kX11Back && event->button != kX11Forward) return FALSE;
  return static_cast<ExtraMouseButtons*>(self)->handle(WEBKIT_WEB_VIEW(widget), *event);
}

bool ExtraMouseButtons::handle(WebKitWebView* view, const GdkEventButton& event) {
  // GTK adds double- and triple-press events after the plain ones: the
  // plain press already counts the click.
  if (event.type != GDK_BUTTON_PRESS && event.type != GDK_BUTTON_RELEASE) return true;
  const bool pressed = event.type == GDK_BUTTON_PRESS;
  const bool back = event.button == kX11Back;
  (back ? back_held_ : forward_held_) = pressed;

  HistoryButtonEvent synthetic;
  synthetic.pressed = pressed;
  synthetic.button = back ? kBackButton : kForwardButton;
  // Buttons held, numbered from the primary button as 0: primary, secondary,
  // middle, back, forward.
  const auto state = event.state;
  // With back pressed while primary is held, back_held_ is already true, so the mask is 1|8 = 9;
  // releasing back then gives 1.
  synthetic.buttons = ((state & GDK_BUTTON1_MASK) ? 1u : 0u) | ((state & GDK_BUTTON3_MASK) ? 2u : 0u) |
                      ((state & GDK_BUTTON2_MASK) ? 4u : 0u) | (back_held_ ? 8u : 0u) | (forward_held_ ? 16u : 0u);
  synthetic.x = static_cast<int64_t>(std::trunc(event.x));
  synthetic.y = static_cast<int64_t>(std::trunc(event.y));
  // A release repeats the most recent press's count, so mouseup matches its mousedown.
  synthetic.click_count = pressed ? click_count(event) : last_count_;
  synthetic.ctrl = state & GDK_CONTROL_MASK;
  synthetic.meta = state & (GDK_SUPER_MASK | GDK_META_MASK);
  synthetic.shift = state & GDK_SHIFT_MASK;
  synthetic.alt = state & GDK_MOD1_MASK;
  if (auto script = history_button_script(synthetic))
    webkit_web_view_evaluate_javascript(view, script->data(), static_cast<gssize>(script->size()), nullptr, nullptr,
                                        nullptr, nullptr, nullptr);
  return true;
}

int64_t ExtraMouseButtons::click_count(const GdkEventButton& press) {
  // Starting values, overwritten by the GTK settings read just below.
  gint double_click_time = 400;
  gint double_click_distance = 5;
  g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &double_click_time, "gtk-double-click-distance",
               &double_click_distance, nullptr);
  // The count restarts at 1 on the first press, another button, too late, or too far. Example with
  // 400 ms and 5 px: a press at time 1000, then the same button at 1300 and 3 px away, raises the
  // count from 1 to 2.
  const bool repeated = last_count_ > 0 && press.button == last_button_ &&
                        press.time - last_time_ <= static_cast<guint32>(double_click_time) &&
                        std::abs(press.x - last_x_) <= double_click_distance &&
                        std::abs(press.y - last_y_) <= double_click_distance;
  last_count_ = repeated ? last_count_ + 1 : 1;
  last_button_ = press.button;
  last_time_ = press.time;
  last_x_ = press.x;
  last_y_ = press.y;
  return last_count_;
}

}  // namespace corvane::gtk
