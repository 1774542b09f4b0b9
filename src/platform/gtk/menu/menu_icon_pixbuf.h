#pragma once
// Menu images as GTK images: RGBA pixels become a GdkPixbuf; native icon
// names (the macOS system image names pages use) become the closest
// freedesktop icon-theme names.
#include <gtk/gtk.h>

#include "shell/menu/menu_image.h"

namespace corvane::gtk {

// A new pixbuf holding a copy of the pixels; null when the byte count does
// not match width x height x 4 or the image is empty.
GdkPixbuf* pixbuf_from_image(const MenuImage& image);

// A floating GtkImage for a menu item; null for a native name with no
// freedesktop counterpart or an unusable image.
GtkWidget* menu_icon_image(const MenuIcon& icon);

}  // namespace corvane::gtk
