/*
 * Tests linux_shortcut, which maps a parsed Accelerator to a GTK keyval and modifier pair, and
 * linux_shortcut_of, which gives a menu item's shortcut. Results are compared through GTK's own
 * label text, so the tests never depend on raw keyval numbers.
 */
#include "platform/gtk/menu/linux_shortcut.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>

#include "shell/menu/menu_factory.h"

namespace corvane::test {
namespace {

// gtk_accelerator_get_label returns a newly allocated string, which is copied and then released
// with g_free; an empty optional is shown as "(none)".
std::string label_of(const std::optional<gtk::LinuxShortcut>& shortcut) {
  if (!shortcut) return "(none)";
  gchar* text = gtk_accelerator_get_label(shortcut->keyval, shortcut->modifiers);
  std::string out = text;
  g_free(text);
  return out;
}

// CmdOrCtrl maps to Ctrl, and combining it with Control still yields a single Ctrl; names such as
// Plus and PageDown become GTK keys whose labels differ from the input text.
TEST(LinuxShortcut, MapsModifiersAndKeysOntoGtk) {
  struct Case {
    const char* accelerator;
    const char* label;
  } const cases[] = {
      {"CmdOrCtrl+S", "Ctrl+S"},
      {"Control+S", "Ctrl+S"},
      {"CmdOrCtrl+Control+S", "Ctrl+S"},
      {"Super+S", "Super+S"},
      {"Alt+Shift+Left", "Shift+Alt+Left"},
      {"CmdOrCtrl+Plus", "Ctrl++"},
      {"CmdOrCtrl+,", "Ctrl+,"},
      {"CmdOrCtrl+`", "Ctrl+`"},
      {"CmdOrCtrl+PageDown", "Ctrl+Page Down"},
      {"Shift+F24", "Shift+F24"},
      {"CmdOrCtrl+9", "Ctrl+9"},
      {"Escape", "Escape"},
      // GTK takes no bare Tab as an accelerator.
      {"Tab", "(none)"},
  };
  for (const Case& c : cases) {
    auto accelerator = Accelerator::parse(c.accelerator);
    ASSERT_TRUE(accelerator.ok()) << c.accelerator;
    EXPECT_EQ(label_of(gtk::linux_shortcut(*accelerator)), c.label) << c.accelerator;
  }
}

// Predefined items get their kind's Linux shortcut; Hide, HideOthers, Maximize and About get none.
TEST(LinuxShortcut, PredefinedItemsFollowLinuxConventions) {
  const MenuFactory factory([] { return true; });
  struct Case {
    PredefinedKind kind;
    const char* label;
  } const cases[] = {
      {PredefinedKind::Copy, "Ctrl+C"},        {PredefinedKind::Redo, "Shift+Ctrl+Z"},
      {PredefinedKind::Fullscreen, "F11"},     {PredefinedKind::Minimize, "Ctrl+M"},
      {PredefinedKind::CloseWindow, "Ctrl+W"}, {PredefinedKind::Quit, "Ctrl+Q"},
      {PredefinedKind::Hide, "(none)"},        {PredefinedKind::HideOthers, "(none)"},
      {PredefinedKind::Maximize, "(none)"},    {PredefinedKind::About, "(none)"},
  };
  for (const Case& c : cases) {
    // predefined_text supplies each kind's standard text for the app name "app".
    auto item = factory.new_predefined_item(c.kind, predefined_text(c.kind, "app"));
    ASSERT_TRUE(item.ok());
    EXPECT_EQ(label_of(gtk::linux_shortcut_of(**item)), c.label) << predefined_kind_name(c.kind);
  }
}

}  // namespace
}  // namespace corvane::test
