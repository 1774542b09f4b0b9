/*
 * Drives gtk::GtkMenuActions end to end. The default menu is rendered with gtk::render_menu_bar
 * into the fixture's slot above a WebKit view holding two text fields. Items are activated through
 * the rendered GTK widgets, and the page is queried with JavaScript to see the effect. SetUp
 * finishes loading the page before it builds the actions and the menu. Close and quit go to
 * counting callbacks, and About opens a GtkAboutDialog found among the toplevels. The index
 * constants follow the default menu's item order.
 */
#include "platform/gtk/menu/gtk_menu_actions.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <optional>
#include <string>

#include "config/product_info.h"
#include "config/shell_config.h"
#include "gtk_fixture.h"
#include "platform/gtk/menu/gtk_menu_bar.h"
#include "shell/menu/default_menu.h"

namespace corvane::test {
namespace {

// The default menu over a real web view holding two text fields; items are
// chosen through the rendered GTK widgets.
class GtkMenuActionsTest : public GtkWindowFixture {
 protected:
  void SetUp() override {
    GtkWindowFixture::SetUp();
    view_ = WEBKIT_WEB_VIEW(webkit_web_view_new());
    // The web view is packed after the slot and the fixture's label and expands into the remaining
    // space.
    gtk_box_pack_start(GTK_BOX(box_), GTK_WIDGET(view_), TRUE, TRUE, 0);
    gtk_widget_show_all(box_);
    bool loaded = false;
    // Unary plus turns the capture-less lambda into a plain function pointer usable as a
    // GCallback. The loaded flag arrives as user data.
    g_signal_connect(view_, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer done) {
                       if (event == WEBKIT_LOAD_FINISHED) *static_cast<bool*>(done) = true;
                     }),
                     &loaded);
    webkit_web_view_load_html(view_, "<input id=a value='hello menu'><input id=b>", "http://localhost/");
    // Loading the page gets 20 seconds, far beyond the default wait.
    ASSERT_TRUE(pump_until([&] { return loaded; }, std::chrono::seconds(20)));
    // The handler writes to a local flag, so it is disconnected by that data before SetUp returns.
    // This keeps later load events from writing to a dead stack slot.
    g_signal_handlers_disconnect_matched(view_, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, &loaded);

    // Close and quit only bump counters, and the third callback is left null.
    actions_ = std::make_unique<gtk::GtkMenuActions>(
        window_, view_, gtk::GtkMenuActions::Callbacks{[this] { ++closes_; }, [this] { ++quits_; }, nullptr});
    auto config = make_shell_config();
    ASSERT_TRUE(config.ok());
    auto product = make_product_info(*config);
    ASSERT_TRUE(product.ok());
    auto bar = build_default_menu(MenuFactory([] { return true; }), *product, "corvane-studio");
    ASSERT_TRUE(bar.ok());
    // bar_ keeps the model alive for the whole test, so the items behind the rendered widgets stay
    // valid.
    bar_ = *bar;
    accel_group_ = gtk_accel_group_new();
    place(gtk::render_menu_bar(*bar_, accel_group_, *actions_));
  }

  void TearDown() override {
    GtkWindowFixture::TearDown();
    // The unref comes after the fixture destroys the window, so the widgets using the group go
    // first.
    g_object_unref(accel_group_);
  }

  // Chooses item `item` of menu `menu` in the rendered bar.
  void choose(unsigned menu, unsigned item) {
    // menu picks a child of the bar and item a child of its submenu. The constants below assume
    // one GTK child per model item, separators included.
    GtkWidget* submenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(child_at(placed(), menu)));
    gtk_menu_item_activate(GTK_MENU_ITEM(child_at(submenu, item)));
  }

  // Runs `script` in the page and answers its value as text.
  std::string run(const std::string& script) {
    std::optional<std::string> answer;
    // The callback fills the optional, and pumping until it has a value makes the call
    // synchronous. A failed evaluation comes back as text starting with "error: ".
    webkit_web_view_evaluate_javascript(
        view_, script.c_str(), -1, nullptr, nullptr, nullptr,
        +[](GObject* view, GAsyncResult* result, gpointer out) {
          GError* error = nullptr;
          JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
          auto& text = *static_cast<std::optional<std::string>*>(out);
          if (!value) {
            text = std::string("error: ") + error->message;
            g_error_free(error);
            return;
          }
          gchar* s = jsc_value_to_string(value);
          text = s;
          g_free(s);
          g_object_unref(value);
        },
        &answer);
    EXPECT_TRUE(pump_until([&] { return answer.has_value(); }, std::chrono::seconds(10)));
    // If the wait times out the optional stays empty, and "(no answer)" is returned.
    return answer.value_or("(no answer)");
  }

  // Waits until the page answers `expected` to `script`.
  bool page_reaches(const std::string& script, const std::string& expected) {
    // The script is re-run on each pump round until the page gives the expected text or five
    // seconds pass.
    return pump_until([&] { return run(script) == expected; }, std::chrono::seconds(5));
  }

  WebKitWebView* view_ = nullptr;
  std::unique_ptr<gtk::GtkMenuActions> actions_;
  std::shared_ptr<MenuBar> bar_;
  GtkAccelGroup* accel_group_ = nullptr;
  int closes_ = 0;
  int quits_ = 0;
};

constexpr unsigned kAppMenu = 0, kFileMenu = 1, kEditMenu = 2;
// Positions in the Edit menu: Undo first, then Redo and a separator, then Cut, Copy, Paste and
// Select All.
constexpr unsigned kCut = 3, kCopy = 4, kPaste = 5, kSelectAll = 6, kUndo = 0;

TEST_F(GtkMenuActionsTest, EditItemsCopyAndPasteBetweenPageFields) {
  // Gives the web view keyboard focus before a field inside it is focused by script.
  gtk_widget_grab_focus(GTK_WIDGET(view_));
  run("document.getElementById('a').focus()");
  choose(kEditMenu, kSelectAll);
  choose(kEditMenu, kCopy);
  run("document.getElementById('b').focus()");
  choose(kEditMenu, kPaste);
  // The pasted value is polled rather than read once.
  EXPECT_TRUE(page_reaches("document.getElementById('b').value", "hello menu"));

  // Cut empties the field it acts on; Undo brings the text back.
  run("document.getElementById('a').focus(); document.getElementById('a').select()");
  choose(kEditMenu, kCut);
  EXPECT_TRUE(page_reaches("document.getElementById('a').value", ""));
  choose(kEditMenu, kUndo);
  EXPECT_TRUE(page_reaches("document.getElementById('a').value", "hello menu"));
}

TEST_F(GtkMenuActionsTest, CloseAndQuitGoToTheShellAndAboutOpensTheDialog) {
  // Item 0 of File is Close Window, and app-menu item 7 is Quit.
  choose(kFileMenu, 0);
  EXPECT_EQ(closes_, 1);
  choose(kAppMenu, 7);
  EXPECT_EQ(quits_, 1);
  // Hide (no Linux meaning) does nothing.
  choose(kAppMenu, 4);
  // Choosing Hide, app-menu item 4, leaves both counters at one.
  EXPECT_EQ(closes_ + quits_, 2);

  choose(kAppMenu, 0);
  GtkAboutDialog* about = nullptr;
  // The dialog is found by type among all toplevels; if several match, the last one listed is
  // checked.
  GList* toplevels = gtk_window_list_toplevels();
  for (GList* l = toplevels; l; l = l->next)
    if (GTK_IS_ABOUT_DIALOG(l->data)) about = GTK_ABOUT_DIALOG(l->data);
  g_list_free(toplevels);
  ASSERT_NE(about, nullptr);
  EXPECT_STREQ(gtk_about_dialog_get_program_name(about), "corvane-studio");
  EXPECT_STREQ(gtk_about_dialog_get_version(about), "1.0.9");
}

}  // namespace
}  // namespace corvane::test
