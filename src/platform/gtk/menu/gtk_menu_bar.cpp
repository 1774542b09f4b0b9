/*
 * Builds GTK widgets from the menu model and reads them back. render_menu_bar passes each
 * top-level node to render_item, which recurses through render_menu for submenus, with one
 * accelerator group shared by every GtkMenu. Each activatable widget gets a heap Activation that
 * keeps its node alive and points at the handler; GLib frees it through free_activation when the
 * signal handler goes away with the widget. describe_menu and describe_item walk a rendered tree
 * into RenderedMenuEntry values, and menu_outline prints them as indented text.
 */
#include "platform/gtk/menu/gtk_menu_bar.h"

#include <memory>
#include <optional>

#include "platform/gtk/menu/linux_shortcut.h"
#include "platform/gtk/menu/menu_icon_pixbuf.h"
#include "shell/menu/standard_menu_actions.h"

namespace corvane::gtk {
namespace {

// What an item's "activate" handler needs; freed with the signal handler.
struct Activation {
  // Shared ownership keeps the node valid for as long as the widget can fire, even if the model
  // drops it.
  std::shared_ptr<MenuItem> item;
  MenuActionHandler* handler;
};

void on_activate(GtkMenuItem* widget, gpointer data) {
  auto* activation = static_cast<Activation*>(data);
  // GTK has already flipped a check item; the model follows the widget.
  if (activation->item->kind() == MenuKind::Check)
    static_cast<CheckItem&>(*activation->item).set_checked(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(widget)));
  activation->handler->on_menu_action(*activation->item);
}

// GClosureNotify run when the handler is disconnected; deleting the record releases its node
// reference.
void free_activation(gpointer data, GClosure*) { delete static_cast<Activation*>(data); }

// A menu item whose child is an image and a label side by side.
GtkWidget* item_with_icon(const std::string& text, const MenuIcon& icon) {
  GtkWidget* item = gtk_menu_item_new();
  // Six pixels separate the image from the label. The image is added first, so it sits at the
  // start, and the label is packed at the end and expands to fill the rest.
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
  if (GtkWidget* image = menu_icon_image(icon)) gtk_container_add(GTK_CONTAINER(box), image);
  GtkWidget* label = gtk_accel_label_new(text.c_str());
  gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
  // Ties the label to the item, so the label shows the accelerators added to the item.
  gtk_accel_label_set_accel_widget(GTK_ACCEL_LABEL(label), item);
  gtk_box_pack_end(GTK_BOX(box), label, TRUE, TRUE, 0);
  gtk_container_add(GTK_CONTAINER(item), box);
  return item;
}

GtkWidget* render_item(const std::shared_ptr<MenuItem>& node, GtkAccelGroup* accel_group, MenuActionHandler& handler);

GtkWidget* render_menu(const MenuContainer& container, GtkAccelGroup* accel_group, MenuActionHandler& handler) {
  GtkWidget* menu = gtk_menu_new();
  gtk_menu_set_accel_group(GTK_MENU(menu), accel_group);
  for (const auto& child : container.items())
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), render_item(child, accel_group, handler));
  return menu;
}

GtkWidget* render_item(const std::shared_ptr<MenuItem>& node, GtkAccelGroup* accel_group, MenuActionHandler& handler) {
  const std::optional<PredefinedKind> predefined = predefined_kind_of(*node);
  // Separators are checked first, so they get no label, sensitivity, shortcut or handler.
  if (predefined == PredefinedKind::Separator) return gtk_separator_menu_item_new();

  const std::string text = node->display_text();
  GtkWidget* widget = nullptr;
  switch (node->kind()) {
    case MenuKind::Submenu: {
      const auto& submenu = static_cast<const Submenu&>(*node);
      widget = submenu.icon() ? item_with_icon(text, *submenu.icon()) : gtk_menu_item_new_with_label(text.c_str());
      // The submenu shares the accelerator group, so its items' shortcuts work from the window
      // too.
      gtk_menu_item_set_submenu(GTK_MENU_ITEM(widget), render_menu(submenu, accel_group, handler));
      break;
    }
    case MenuKind::Check:
      widget = gtk_check_menu_item_new_with_label(text.c_str());
      // Set before the activate handler is connected: GTK activates a check item whose state
      // changes, and that must not reach the handler as a menu choice.
      gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(widget), static_cast<const CheckItem&>(*node).checked());
      break;
    case MenuKind::Icon: {
      const auto& icon = static_cast<const IconItem&>(*node).icon();
      widget = icon ? item_with_icon(text, *icon) : gtk_menu_item_new_with_label(text.c_str());
      break;
    }
    default:
      widget = gtk_menu_item_new_with_label(text.c_str());
      break;
  }

  // Items that are not predefined always act. A predefined item that acts only on macOS is shown
  // insensitive even when the model enables it.
  const bool acts = !predefined || acts_outside_macos(*predefined);
  gtk_widget_set_sensitive(widget, node->enabled() && acts);
  // A submenu header only opens its menu, so it gets neither a shortcut nor an activate handler.
  if (node->kind() == MenuKind::Submenu) return widget;

  if (auto shortcut = linux_shortcut_of(*node))
    gtk_widget_add_accelerator(widget, "activate", accel_group, shortcut->keyval, shortcut->modifiers,
                               GTK_ACCEL_VISIBLE);
  // The widget's handler owns the Activation and frees it through free_activation. Flags 0 mean
  // the handler is neither swapped nor run after the default handler.
  g_signal_connect_data(widget, "activate", G_CALLBACK(on_activate), new Activation{node, &handler}, free_activation,
                        static_cast<GConnectFlags>(0));
  return widget;
}

// The label that shows an item's text and shortcut, anywhere below it.
GtkAccelLabel* find_accel_label(GtkWidget* widget) {
  if (GTK_IS_ACCEL_LABEL(widget)) return GTK_ACCEL_LABEL(widget);
  if (!GTK_IS_CONTAINER(widget)) return nullptr;
  GtkAccelLabel* found = nullptr;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  for (GList* l = children; l && !found; l = l->next) found = find_accel_label(GTK_WIDGET(l->data));
  g_list_free(children);
  return found;
}

bool has_image(GtkWidget* widget) {
  if (GTK_IS_IMAGE(widget)) return true;
  if (!GTK_IS_CONTAINER(widget)) return false;
  bool found = false;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  for (GList* l = children; l && !found; l = l->next) found = has_image(GTK_WIDGET(l->data));
  g_list_free(children);
  return found;
}

// The visible shortcut registered for `item` through gtk_widget_add_accelerator.
std::string accelerator_label(GtkWidget* item) {
  std::string label;
  // Each accelerator added to the widget is a closure on it. The group and key bound to each
  // closure are looked up in turn, and the first visible key with a nonzero keyval gives the
  // label.
  GList* closures = gtk_widget_list_accel_closures(item);
  for (GList* l = closures; l && label.empty(); l = l->next) {
    auto* closure = static_cast<GClosure*>(l->data);
    GtkAccelGroup* group = gtk_accel_group_from_accel_closure(closure);
    if (!group) continue;
    GtkAccelKey* key = gtk_accel_group_find(
        group, [](GtkAccelKey*, GClosure* candidate, gpointer wanted) -> gboolean { return candidate == wanted; },
        closure);
    if (key && key->accel_key != 0 && (key->accel_flags & GTK_ACCEL_VISIBLE)) {
      gchar* text = gtk_accelerator_get_label(key->accel_key, key->accel_mods);
      label = text;
      g_free(text);
    }
  }
  g_list_free(closures);
  return label;
}

RenderedMenuEntry describe_item(GtkWidget* widget) {
  RenderedMenuEntry entry;
  if (GTK_IS_SEPARATOR_MENU_ITEM(widget)) {
    entry.separator = true;
    return entry;
  }
  if (GtkAccelLabel* label = find_accel_label(widget)) entry.label = gtk_label_get_text(GTK_LABEL(label));
  entry.accelerator = accelerator_label(widget);
  entry.sensitive = gtk_widget_get_sensitive(widget);
  entry.has_image = has_image(widget);
  if (GTK_IS_CHECK_MENU_ITEM(widget)) {
    entry.check = true;
    entry.checked = gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(widget));
  }
  // Recursion goes through describe_menu, so a submenu's entries are read the same way as the
  // bar's.
  if (GtkWidget* submenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(widget))) {
    entry.has_submenu = true;
    entry.children = describe_menu(submenu);
  }
  return entry;
}

void outline(const std::vector<RenderedMenuEntry>& entries, int depth, std::string& out) {
  for (const RenderedMenuEntry& e : entries) {
    // Example: a disabled, checked item "Wrap" one level down with accelerator "Ctrl+W" prints two
    // spaces, Wrap, a tab and Ctrl+W, then " (disabled) (checked)".
    out.append(static_cast<size_t>(depth) * 2, ' ');
    if (e.separator) {
      out += "---\n";
      continue;
    }
    out += e.label;
    if (!e.accelerator.empty()) out += "\t" + e.accelerator;
    if (!e.sensitive) out += " (disabled)";
    if (e.check) out += e.checked ? " (checked)" : " (unchecked)";
    out += '\n';
    outline(e.children, depth + 1, out);
  }
}

}  // namespace

GtkWidget* render_menu_bar(const MenuBar& bar, GtkAccelGroup* accel_group, MenuActionHandler& handler) {
  GtkWidget* menu_bar = gtk_menu_bar_new();
  for (const auto& child : bar.items())
    gtk_menu_shell_append(GTK_MENU_SHELL(menu_bar), render_item(child, accel_group, handler));
  // New widgets start hidden, so the whole tree is shown here; the bar stays floating until the
  // caller's container takes it.
  gtk_widget_show_all(menu_bar);
  return menu_bar;
}

std::vector<RenderedMenuEntry> describe_menu(GtkWidget* menu_shell) {
  std::vector<RenderedMenuEntry> entries;
  GList* children = gtk_container_get_children(GTK_CONTAINER(menu_shell));
  for (GList* l = children; l; l = l->next)
    if (GTK_IS_MENU_ITEM(l->data)) entries.push_back(describe_item(GTK_WIDGET(l->data)));
  g_list_free(children);
  return entries;
}

std::string menu_outline(const std::vector<RenderedMenuEntry>& entries) {
  std::string out;
  outline(entries, 0, out);
  return out;
}

}  // namespace corvane::gtk
