/*
 * Shows an About dialog built from the given details, with at most one dialog per parent window
 * and one for callers without a window. Opening a new dialog destroys the previous one. A
 * "destroy" handler forgets the remembered pointer, and any response closes the dialog.
 */
#include "platform/gtk/menu/about_dialog.h"

#include <string>
#include <vector>

#include "platform/gtk/menu/menu_icon_pixbuf.h"

namespace corvane::gtk {
namespace {

constexpr const char* kOpenDialogKey = "corvane-about-dialog";

// The dialog shown for windowless callers.
GtkWidget* g_unparented_dialog = nullptr;

// Splits text on '\n', strips a trailing '\r' and drops empty lines. For example, "Ann\r\n\nBob"
// gives {"Ann", "Bob"}. The loop runs until start passes the size, so a last line without a
// newline is kept.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

// A null-terminated array of C strings borrowed from `texts`.
std::vector<const char*> c_strings(const std::vector<std::string>& texts) {
  std::vector<const char*> out;
  for (const auto& t : texts) out.push_back(t.c_str());
  out.push_back(nullptr);
  return out;
}

void close_open_dialog(GtkWindow* parent) {
  // Parented dialogs are tracked on the parent object; dialogs without a parent use the single
  // global pointer.
  GtkWidget* open =
      parent ? static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(parent), kOpenDialogKey)) : g_unparented_dialog;
  if (open) gtk_widget_destroy(open);
}

void remember(GtkWindow* parent, GtkWidget* dialog) {
  if (parent) {
    g_object_set_data(G_OBJECT(parent), kOpenDialogKey, dialog);
    // The parent may outlive the dialog: forget it when it goes.
    g_signal_connect(dialog, "destroy", G_CALLBACK(+[](GtkWidget* self, gpointer parent) {
                       if (g_object_get_data(G_OBJECT(parent), kOpenDialogKey) == self)
                         g_object_set_data(G_OBJECT(parent), kOpenDialogKey, nullptr);
                     }),
                     parent);
  } else {
    g_unparented_dialog = dialog;
    g_signal_connect(dialog, "destroy", G_CALLBACK(+[](GtkWidget* self, gpointer) {
                       if (g_unparented_dialog == self) g_unparented_dialog = nullptr;
                     }),
                     nullptr);
  }
}

}  // namespace

GtkAboutDialog* show_about_dialog(GtkWindow* parent, const AboutDetails& about) {
  close_open_dialog(parent);
  auto* dialog = GTK_ABOUT_DIALOG(gtk_about_dialog_new());

  if (about.name) gtk_about_dialog_set_program_name(dialog, about.name->c_str());
  // With both versions set, the result reads like "1.2.3 (1.2)". With only one set, that one is
  // shown alone.
  if (about.version && about.short_version)
    gtk_about_dialog_set_version(dialog, (*about.version + " (" + *about.short_version + ")").c_str());
  else if (about.version || about.short_version)
    gtk_about_dialog_set_version(dialog, (about.version ? *about.version : *about.short_version).c_str());
  if (about.authors) {
    auto authors = c_strings(*about.authors);
    gtk_about_dialog_set_authors(dialog, authors.data());
  }
  if (about.comments) gtk_about_dialog_set_comments(dialog, about.comments->c_str());
  if (about.copyright) gtk_about_dialog_set_copyright(dialog, about.copyright->c_str());
  if (about.license) {
    gtk_about_dialog_set_license(dialog, about.license->c_str());
    gtk_about_dialog_set_wrap_license(dialog, TRUE);
  }
  if (about.website) gtk_about_dialog_set_website(dialog, about.website->c_str());
  if (about.website_label) gtk_about_dialog_set_website_label(dialog, about.website_label->c_str());
  if (about.credits) {
    const auto names = lines_of(*about.credits);
    auto people = c_strings(names);
    // The Credits section is added only when the text has at least one non-empty line.
    if (!names.empty()) gtk_about_dialog_add_credit_section(dialog, "Credits", people.data());
  }
  if (about.icon) {
    if (GdkPixbuf* logo = pixbuf_from_image(*about.icon)) {
      gtk_about_dialog_set_logo(dialog, logo);
      g_object_unref(logo);
    }
  }

  if (parent) {
    gtk_window_set_transient_for(GTK_WINDOW(dialog), parent);
    // A dialog with a parent stays above it and is destroyed together with it.
    gtk_window_set_destroy_with_parent(GTK_WINDOW(dialog), TRUE);
  }
  // Any response, including closing the dialog, destroys it, and that triggers the forgetting
  // handler from remember().
  g_signal_connect(dialog, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
  remember(parent, GTK_WIDGET(dialog));
  gtk_window_present(GTK_WINDOW(dialog));
  return dialog;
}

}  // namespace corvane::gtk
