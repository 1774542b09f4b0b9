/*
 * Produces the GtkImage shown beside a menu label. A native icon name is looked up in a fixed
 * table of theme names, and raw RGBA pixels are checked, copied into a GdkPixbuf and shrunk to fit
 * the menu icon size.
 */
#include "platform/gtk/menu/menu_icon_pixbuf.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace corvane::gtk {
namespace {

// Only names with a clear counterpart among the freedesktop standard icon
// names; the rest show no image.
const char* theme_icon_name(std::string_view native) {
  static constexpr std::array<std::pair<std::string_view, const char*>, 28> kNames{{
      {"Add", "list-add"},
      {"Remove", "list-remove"},
      {"Bookmarks", "user-bookmarks"},
      {"Caution", "dialog-warning"},
      {"Computer", "computer"},
      {"EnterFullScreen", "view-fullscreen"},
      {"ExitFullScreen", "view-restore"},
      {"Folder", "folder"},
      {"FolderBurnable", "folder"},
      {"FolderSmart", "folder-saved-search"},
      {"GoLeft", "go-previous"},
      {"GoRight", "go-next"},
      {"Home", "go-home"},
      {"Info", "dialog-information"},
      {"LockLocked", "changes-prevent"},
      {"LockUnlocked", "changes-allow"},
      {"Network", "network-workgroup"},
      {"PreferencesGeneral", "preferences-system"},
      {"Refresh", "view-refresh"},
      {"RefreshFreestanding", "view-refresh"},
      {"Share", "emblem-shared"},
      {"StopProgress", "process-stop"},
      {"StopProgressFreestanding", "process-stop"},
      {"TrashEmpty", "user-trash"},
      {"TrashFull", "user-trash-full"},
      {"User", "avatar-default"},
      {"UserAccounts", "system-users"},
      {"UserGroup", "system-users"},
  }};
  // A linear search over the table; a name not in it, or spelled in another case, gives null.
  for (const auto& [name, theme] : kNames)
    if (name == native) return theme;
  return nullptr;
}

}  // namespace

GdkPixbuf* pixbuf_from_image(const MenuImage& image) {
  // Widened to 64 bits before multiplying, so the expected count cannot overflow; an image of 2 x
  // 3 pixels must come with 24 bytes.
  const uint64_t expected = uint64_t{image.width} * image.height * 4;
  // The width limit keeps the row stride, width x 4, within an int for GdkPixbuf.
  if (image.width == 0 || image.height == 0 || image.rgba.size() != expected || image.width > INT32_MAX / 4 ||
      image.height > INT32_MAX)
    return nullptr;
  // g_bytes_new copies the pixels, and the pixbuf takes its own reference to the bytes, so this
  // reference is dropped.
  GBytes* bytes = g_bytes_new(image.rgba.data(), image.rgba.size());
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(image.width),
                                                static_cast<int>(image.height), static_cast<int>(image.width * 4));
  g_bytes_unref(bytes);
  return pixbuf;
}

GtkWidget* menu_icon_image(const MenuIcon& icon) {
  if (const auto* native = std::get_if<NativeIcon>(&icon)) {
    const char* name = theme_icon_name(native->name);
    return name ? gtk_image_new_from_icon_name(name, GTK_ICON_SIZE_MENU) : nullptr;
  }
  GdkPixbuf* pixbuf = pixbuf_from_image(std::get<MenuImage>(icon));
  if (!pixbuf) return nullptr;
  // Larger images shrink to the menu's icon size, keeping their shape.
  int width = 16, height = 16;
  // If the lookup fails, 16 x 16 stays in use.
  gtk_icon_size_lookup(GTK_ICON_SIZE_MENU, &width, &height);
  const int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
  if (w > width || h > height) {
    // One factor for both sides keeps the shape: a 32 x 16 image in a 16 x 16 size gets 0.5 and
    // becomes 16 x 8. The max(1, ...) keeps a very thin image at least one pixel across.
    const double scale = std::min(double(width) / w, double(height) / h);
    GdkPixbuf* scaled =
        gdk_pixbuf_scale_simple(pixbuf, std::max(1, int(w * scale)), std::max(1, int(h * scale)), GDK_INTERP_BILINEAR);
    g_object_unref(pixbuf);
    pixbuf = scaled;
  }
  GtkWidget* image = gtk_image_new_from_pixbuf(pixbuf);
  g_object_unref(pixbuf);
  return image;
}

}  // namespace corvane::gtk
