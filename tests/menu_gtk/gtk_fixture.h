/*
 * Provides the shared GTK test setup: a shown 640x480 toplevel whose vertical box holds a menu-bar
 * slot above a label body. It adds helpers that pump the GLib main context, replace the menu bar,
 * type real keys through XTest and pick children by index. Tests derive from GtkWindowFixture;
 * SetUp waits until the window is mapped, and TearDown destroys it and drains pending events.
 * type_keys needs an X11 display behind the default GDK display. RecordingHandler keeps pointers,
 * so chosen items must outlive its use.
 */
#pragma once
// A shown toplevel window with a slot for a menu bar, and a handler that
// writes down the items chosen.
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "shell/menu/menu_action_handler.h"

namespace corvane::test {

// Runs the GLib main context until `done` or `timeout` passes.
inline bool pump_until(const std::function<bool()>& done,
                       std::chrono::milliseconds timeout = std::chrono::milliseconds(2000)) {
  // steady_clock keeps wall-clock changes from stretching or cutting the wait.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // done is checked before the deadline, so a condition that already holds returns true even with
  // a zero timeout.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    // Drains every ready event without blocking, then sleeps briefly so the loop does not spin.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

inline void pump_for(std::chrono::milliseconds duration) {
  // A condition that never holds makes pump_until run the whole duration, and its false result is
  // ignored.
  pump_until([] { return false; }, duration);
}

inline void pump_pending() {
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
}

class RecordingHandler : public MenuActionHandler {
 public:
  // Stores the item's address, not a copy.
  void on_menu_action(const MenuItem& item) override { chosen.push_back(&item); }
  std::vector<const MenuItem*> chosen;
};

class GtkWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_window_set_default_size(window_, 640, 480);
    box_ = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    slot_ = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    // The slot is packed first and does not expand, so a menu bar sits above the body at its
    // natural height.
    gtk_box_pack_start(GTK_BOX(box_), slot_, FALSE, FALSE, 0);
    GtkWidget* body = gtk_label_new("content");
    gtk_box_pack_start(GTK_BOX(box_), body, TRUE, TRUE, 0);
    gtk_container_add(GTK_CONTAINER(window_), box_);
    gtk_widget_show_all(GTK_WIDGET(window_));
    // The ASSERT stops the test if the window does not map within the default two seconds.
    ASSERT_TRUE(pump_until([&] { return gtk_widget_get_mapped(GTK_WIDGET(window_)); }));
  }

  void TearDown() override {
    // Destroying the toplevel also destroys the box, slot and any placed menu bar. Pending events
    // then run so destruction completes before the next test.
    if (window_) gtk_widget_destroy(GTK_WIDGET(window_));
    pump_pending();
  }

  // Puts `menu_bar` in the slot in place of the one before.
  void place(GtkWidget* menu_bar) {
    GList* children = gtk_container_get_children(GTK_CONTAINER(slot_));
    // Each old child is destroyed, not just removed, and passing null leaves the slot empty.
    for (GList* l = children; l; l = l->next) gtk_widget_destroy(GTK_WIDGET(l->data));
    g_list_free(children);
    if (menu_bar) gtk_box_pack_start(GTK_BOX(slot_), menu_bar, FALSE, FALSE, 0);
    gtk_widget_show_all(slot_);
  }

  // Types `keyval` with `modifiers` held, as real input through the X
  // server (XTest), into the fixture's window, then lets GTK handle it.
  void type_keys(guint keyval, GdkModifierType modifiers) {
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    // Focus is moved to the fixture's window so the fake keys go to it rather than to whatever
    // window had focus.
    XSetInputFocus(display, GDK_WINDOW_XID(gtk_widget_get_window(GTK_WIDGET(window_))), RevertToParent, CurrentTime);
    std::vector<KeyCode> held;
    const std::pair<GdkModifierType, KeySym> modifier_keys[] = {{GDK_CONTROL_MASK, XK_Control_L},
                                                                {GDK_SHIFT_MASK, XK_Shift_L},
                                                                {GDK_MOD1_MASK, XK_Alt_L},
                                                                {GDK_SUPER_MASK, XK_Super_L}};
    // Modifiers are pressed in table order and released in reverse, so the key itself goes down
    // and up with all of them held.
    for (const auto& [mask, sym] : modifier_keys)
      if (modifiers & mask) held.push_back(XKeysymToKeycode(display, sym));
    const KeyCode key = XKeysymToKeycode(display, keyval);
    // A keyval with no keycode in the current keyboard map cannot be typed, and the test stops
    // here.
    ASSERT_NE(key, 0) << "no key for keyval " << keyval;
    for (KeyCode code : held) XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    XTestFakeKeyEvent(display, key, False, CurrentTime);
    for (auto it = held.rbegin(); it != held.rend(); ++it) XTestFakeKeyEvent(display, *it, False, CurrentTime);
    // XSync sends the fake events to the server before 150 ms of pumping lets GTK receive and
    // handle them.
    XSync(display, False);
    pump_for(std::chrono::milliseconds(150));
  }

  // The `n`th child of a menu shell or box.
  static GtkWidget* child_at(GtkWidget* container, unsigned n) {
    GList* children = gtk_container_get_children(GTK_CONTAINER(container));
    // g_list_nth_data gives null past the end. Freeing the list does not free the child.
    auto* child = static_cast<GtkWidget*>(g_list_nth_data(children, n));
    g_list_free(children);
    return child;
  }

  // The placed menu bar, or null when the slot is empty.
  GtkWidget* placed() { return child_at(slot_, 0); }

  GtkWindow* window_ = nullptr;
  GtkWidget* box_ = nullptr;
  GtkWidget* slot_ = nullptr;
  RecordingHandler handler_;
};

}  // namespace corvane::test
