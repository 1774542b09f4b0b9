/*
 * Tests render_menu_bar, which turns a menu model into GTK widgets. Each test builds a bar, either
 * the default one from the shipped shell configuration or one made by hand through the shared
 * factory. It renders that bar into the fixture's window with the fixture's accelerator group and
 * handler. It then reads the widgets back through describe_menu and menu_outline, or drives them
 * by activating items and typing keys, and compares the model items gathered in handler_.chosen
 * with the model. The last test checks WindowMenuBar, which shows each bar that AppMenu installs
 * and must stop answering the shortcuts of the bar it replaced.
 */
#include "platform/gtk/menu/gtk_menu_bar.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <memory>
#include <string>

#include "../menu/menu_options.h"
#include "config/product_info.h"
#include "config/shell_config.h"
#include "gtk_fixture.h"
#include "platform/gtk/menu/window_menu_bar.h"
#include "shell/menu/app_menu.h"
#include "shell/menu/default_menu.h"

namespace corvane::test {
namespace {

// Uses EXPECT_TRUE rather than ASSERT_TRUE because gtest's fatal assertions only work in functions
// returning void.
ProductInfo shipped_product() {
  auto config = make_shell_config();
  EXPECT_TRUE(config.ok());
  auto product = make_product_info(*config);
  EXPECT_TRUE(product.ok());
  return *product;
}

// A function-local static, so one factory is built on first use and then shared by every test.
const MenuFactory& factory() {
  static const MenuFactory f([] { return true; });
  return f;
}

// The app name passed here is the one that reappears in the first menu of kDefaultOutline.
std::shared_ptr<MenuBar> default_bar() {
  auto bar = build_default_menu(factory(), shipped_product(), "corvane-studio");
  EXPECT_TRUE(bar.ok());
  return *bar;
}

// The default bar as GTK shows it: the six menus, each item's label and
// accelerator label in order; the items that act only on macOS greyed out.
constexpr const char* kDefaultOutline =
    "corvane-studio\n"
    "  About corvane-studio\n"
    "  ---\n"
    "  Services (disabled)\n"
    "  ---\n"
    "  Hide corvane-studio (disabled)\n"
    "  Hide Others (disabled)\n"
    "  ---\n"
    "  Quit corvane-studio\tCtrl+Q\n"
    "File\n"
    "  Close Window\tCtrl+W\n"
    "Edit\n"
    "  Undo\tCtrl+Z\n"
    "  Redo\tShift+Ctrl+Z\n"
    "  ---\n"
    "  Cut\tCtrl+X\n"
    "  Copy\tCtrl+C\n"
    "  Paste\tCtrl+V\n"
    "  Select All\tCtrl+A\n"
    "View\n"
    "  Toggle Full Screen\tF11\n"
    "Window\n"
    "  Minimize\tCtrl+M\n"
    "  Zoom\n"
    "  ---\n"
    "  Close Window\tCtrl+W\n"
    "Help\n";

// Attaches an accelerator group to the fixture window, so rendered items can register their
// shortcuts on it and type_keys can reach them.
class GtkMenuBarTest : public GtkWindowFixture {
 protected:
  void SetUp() override {
    // The base SetUp runs first because it creates window_, which the group is added to.
    GtkWindowFixture::SetUp();
    accel_group_ = gtk_accel_group_new();
    gtk_window_add_accel_group(window_, accel_group_);
  }
  void TearDown() override {
    // The base fixture tears down first; then the single reference that gtk_accel_group_new handed
    // out is dropped.
    GtkWindowFixture::TearDown();
    g_object_unref(accel_group_);
  }

  GtkAccelGroup* accel_group_ = nullptr;
};

// Checks the whole rendered tree at once: six top-level entries, each with a submenu, an outline
// matching kDefaultOutline exactly, and the bar mapped in the shown window.
TEST_F(GtkMenuBarTest, DefaultBarShowsSixMenusWithLabelsAndAcceleratorsInOrder) {
  auto bar = default_bar();
  place(gtk::render_menu_bar(*bar, accel_group_, handler_));
  ASSERT_TRUE(GTK_IS_MENU_BAR(placed()));
  const auto entries = gtk::describe_menu(placed());
  ASSERT_EQ(entries.size(), 6u);
  for (const auto& menu : entries) EXPECT_TRUE(menu.has_submenu) << menu.label;
  EXPECT_EQ(gtk::menu_outline(entries), kDefaultOutline);
  EXPECT_TRUE(gtk_widget_get_mapped(placed()));
}

TEST_F(GtkMenuBarTest, ChoosingAnItemHandsTheModelItemToTheHandler) {
  auto bar = default_bar();
  place(gtk::render_menu_bar(*bar, accel_group_, handler_));
  // Index 2 is Edit in both the model and the rendered bar (application menu 0, File 1), so a
  // model submenu and its widget can be paired by position.
  const auto& edit = static_cast<const Submenu&>(*bar->items()[2]);
  // Edit > Copy, the fifth item of the rendered Edit menu.
  GtkWidget* edit_menu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(child_at(placed(), 2)));
  // Widget children include separators, so index 5 counts Undo 0, Redo 1, separator 2, Cut 3, Copy
  // 4, Paste 5; that is why the kind checked below is Paste.
  gtk_menu_item_activate(GTK_MENU_ITEM(child_at(edit_menu, 5)));
  ASSERT_EQ(handler_.chosen.size(), 1u);
  // The handler receives the model's own item object, so pointer equality with the Submenu's child
  // holds.
  EXPECT_EQ(handler_.chosen[0], edit.items()[5].get());
  EXPECT_EQ(predefined_kind_of(*handler_.chosen[0]), PredefinedKind::Paste);
}

TEST_F(GtkMenuBarTest, ShortcutsTypedOnTheKeyboardReachTheirItems) {
  auto bar = default_bar();
  place(gtk::render_menu_bar(*bar, accel_group_, handler_));
  struct Case {
    guint keyval;
    GdkModifierType modifiers;
    std::optional<PredefinedKind> chosen;  // nullopt: nothing happens
  } const cases[] = {
      {GDK_KEY_c, GDK_CONTROL_MASK, PredefinedKind::Copy},
      {GDK_KEY_v, GDK_CONTROL_MASK, PredefinedKind::Paste},
      {GDK_KEY_z, GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK), PredefinedKind::Redo},
      {GDK_KEY_F11, GdkModifierType(0), PredefinedKind::Fullscreen},
      // Two items share Ctrl+W; one of them answers, once.
      {GDK_KEY_w, GDK_CONTROL_MASK, PredefinedKind::CloseWindow},
      {GDK_KEY_q, GDK_CONTROL_MASK, PredefinedKind::Quit},
      // Hide has no key on Linux.
      {GDK_KEY_h, GDK_CONTROL_MASK, std::nullopt},
  };
  // The record is cleared before each key, so a key that reaches two items or none shows up as a
  // wrong count; SCOPED_TRACE tags failures with GTK's text for the key.
  for (const Case& c : cases) {
    SCOPED_TRACE(gtk_accelerator_get_label(c.keyval, c.modifiers));
    handler_.chosen.clear();
    type_keys(c.keyval, c.modifiers);
    if (!c.chosen) {
      EXPECT_TRUE(handler_.chosen.empty());
      continue;
    }
    // ASSERT stops the loop at the first key that fires zero items or several, for example if both
    // Close Window items answered Ctrl+W.
    ASSERT_EQ(handler_.chosen.size(), 1u);
    EXPECT_EQ(predefined_kind_of(*handler_.chosen[0]), c.chosen);
  }
}

// One child of each item kind under a Tools submenu, checked for mnemonic removal, the "&&" escape
// giving a single "&", CmdOrCtrl shown as Ctrl, check state, disabled state, images, separators
// and a nested submenu.
TEST_F(GtkMenuBarTest, RendersPageItemsOfEveryKind) {
  auto bar = factory().new_menu_bar();
  auto submenu = factory().new_submenu(submenu_options("&Tools"));
  ASSERT_TRUE(bar.ok() && submenu.ok());
  MenuItemOptions save;
  save.text = "&Save && Close";
  // Dereferencing the parse result relies on the accelerator text being valid.
  save.accelerator = *Accelerator::parse("CmdOrCtrl+Alt+S");
  MenuItemOptions wrap;
  wrap.text = "Wrap";
  MenuItemOptions add;
  add.text = "Add";
  add.enabled = false;
  MenuItemOptions pixels;
  pixels.text = "Pixels";
  pixels.accelerator = *Accelerator::parse("Super+Control+F5");
  MenuItemOptions unknown_icon;
  unknown_icon.text = "Plain";
  auto more = submenu_options("More");
  more.enabled = false;
  auto nested = factory().new_submenu(more);
  ASSERT_TRUE(nested.ok());
  const std::shared_ptr<MenuItem> children[] = {
      *factory().new_item(save),
      *factory().new_check_item(wrap, true),
      *factory().new_icon_item(add, NativeIcon{"Add"}),
      *factory().new_icon_item(pixels, MenuImage{std::vector<uint8_t>(4 * 4 * 4, 0xff), 4, 4}),
      *factory().new_icon_item(unknown_icon, NativeIcon{"IChatTheater"}),
      *factory().new_predefined_item(PredefinedKind::Separator, ""),
      *factory().new_predefined_item(PredefinedKind::BringAllToFront, "Bring All to Front"),
      *nested,
  };
  for (const auto& child : children) ASSERT_TRUE((*submenu)->append(child).ok());
  ASSERT_TRUE((*bar)->append(*submenu).ok());

  place(gtk::render_menu_bar(**bar, accel_group_, handler_));
  const auto entries = gtk::describe_menu(placed());
  EXPECT_EQ(gtk::menu_outline(entries),
            "Tools\n"
            "  Save & Close\tCtrl+Alt+S\n"
            "  Wrap (checked)\n"
            "  Add (disabled)\n"
            "  Pixels\tCtrl+Super+F5\n"
            "  Plain\n"
            "  ---\n"
            "  Bring All to Front (disabled)\n"
            "  More (disabled)\n");
  // Indices follow the outline: 2 is Add with a native icon, 3 is Pixels with its RGBA image, 4 is
  // Plain whose NativeIcon yields no image, 7 is the nested More.
  const auto& tools = entries[0].children;
  EXPECT_TRUE(tools[2].has_image);
  EXPECT_TRUE(tools[3].has_image);
  EXPECT_FALSE(tools[4].has_image);
  EXPECT_TRUE(tools[7].has_submenu);
}

// Each activation flips the model's checked state, first to true and then back to false, and still
// reaches the handler, so two choices are recorded.
TEST_F(GtkMenuBarTest, ACheckItemKeepsTheModelInStepWhenChosen) {
  auto bar = factory().new_menu_bar();
  MenuItemOptions options;
  options.text = "Wrap";
  auto check = factory().new_check_item(options, false);
  ASSERT_TRUE(bar.ok() && check.ok());
  ASSERT_TRUE((*bar)->append(*check).ok());
  place(gtk::render_menu_bar(**bar, accel_group_, handler_));
  GtkMenuItem* widget = GTK_MENU_ITEM(child_at(placed(), 0));

  gtk_menu_item_activate(widget);
  EXPECT_TRUE((*check)->checked());
  gtk_menu_item_activate(widget);
  EXPECT_FALSE((*check)->checked());
  EXPECT_EQ(handler_.chosen.size(), 2u);
}

TEST_F(GtkMenuBarTest, WindowMenuBarFollowsTheInstalledBar) {
  AppMenu app_menu;
  app_menu.install(default_bar());
  auto window_bar =
      std::make_unique<gtk::WindowMenuBar>(app_menu, window_, handler_, [this](GtkWidget* bar) { place(bar); });
  EXPECT_EQ(gtk::menu_outline(gtk::describe_menu(placed())), kDefaultOutline);

  // A page installs a bar of its own: only its items and keys remain.
  auto replacement = factory().new_menu_bar();
  auto file = factory().new_submenu(submenu_options("File"));
  MenuItemOptions open;
  open.text = "Open";
  open.accelerator = *Accelerator::parse("CmdOrCtrl+O");
  auto open_item = factory().new_item(open);
  ASSERT_TRUE(replacement.ok() && file.ok() && open_item.ok());
  ASSERT_TRUE((*file)->append(*open_item).ok());
  ASSERT_TRUE((*replacement)->append(*file).ok());
  // Installing the replacement makes WindowMenuBar build and place a new bar with only the File >
  // Open item.
  app_menu.install(*replacement);
  EXPECT_EQ(gtk::menu_outline(gtk::describe_menu(placed())), "File\n  Open\tCtrl+O\n");

  // Ctrl+Q existed only on the default bar, so no record means its accelerator left the group
  // along with the bar.
  type_keys(GDK_KEY_q, GDK_CONTROL_MASK);
  EXPECT_TRUE(handler_.chosen.empty()) << "the replaced bar's Ctrl+Q still answers";
  type_keys(GDK_KEY_o, GDK_CONTROL_MASK);
  ASSERT_EQ(handler_.chosen.size(), 1u);
  EXPECT_EQ(handler_.chosen[0], open_item->get());

  // The window may go first; the object then lets go quietly.
  gtk_widget_destroy(GTK_WIDGET(window_));
  window_ = nullptr;
  app_menu.install(default_bar());
  window_bar.reset();
}

}  // namespace
}  // namespace corvane::test
