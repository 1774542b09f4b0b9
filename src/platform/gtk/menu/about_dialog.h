#pragma once
// The standard GTK About dialog for an About menu item.
#include <gtk/gtk.h>

#include "shell/menu/about_details.h"

namespace corvane::gtk {

// Shows a GtkAboutDialog for `parent` (may be null) with only the details
// present; GTK fills the rest (the program name from the application name,
// the logo from the default window icon). Version: the version, followed by
// the short version in parentheses when both are given. Credits: a "Credits"
// section, one line per credited name. An About dialog already open for the
// same parent is replaced. Answers the dialog, which closes itself on any
// response.
GtkAboutDialog* show_about_dialog(GtkWindow* parent, const AboutDetails& about);

}  // namespace corvane::gtk
