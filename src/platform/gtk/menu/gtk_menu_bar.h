#pragma once
// Renders the platform-neutral menu tree as GTK widgets, and reads a
// rendered bar back as plain data.
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "shell/menu/menu_action_handler.h"
#include "shell/menu/menu_model.h"

namespace corvane::gtk {

// A floating GtkMenuBar showing `bar`: one GtkMenuItem per node, labels
// without mnemonic markers, separators, submenus, check items, icons, and
// each shortcut (see linux_shortcut_of) added to `accel_group`, which the
// caller attaches to the window. Choosing an item calls `handler`, which
// must outlive the widgets. Each widget keeps its model node alive. Items
// that act only on macOS are shown insensitive. The widgets show the tree
// as it is now; a changed tree is shown by rendering it again.
GtkWidget* render_menu_bar(const MenuBar& bar, GtkAccelGroup* accel_group, MenuActionHandler& handler);

// One rendered entry, as GTK holds it.
struct RenderedMenuEntry {
  bool separator = false;
  std::string label;        // the shown text
  std::string accelerator;  // gtk_accelerator_get_label of its shortcut; empty: none
  bool sensitive = true;
  bool check = false;
  bool checked = false;
  bool has_image = false;
  bool has_submenu = false;
  std::vector<RenderedMenuEntry> children;  // the submenu's entries
};

// The entries of a GtkMenuBar or GtkMenu, read from the widget tree.
std::vector<RenderedMenuEntry> describe_menu(GtkWidget* menu_shell);

// One line per entry, two spaces of indent per level: the label, then
// "\t" + the accelerator when there is one, then " (disabled)",
// " (checked)", " (unchecked)" as they apply; a separator is "---".
std::string menu_outline(const std::vector<RenderedMenuEntry>& entries);

}  // namespace corvane::gtk
