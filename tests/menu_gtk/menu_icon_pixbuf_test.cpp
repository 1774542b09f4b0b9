/*
 * Tests the conversion of a MenuImage, RGBA bytes plus a width and height, into a GdkPixbuf and
 * into a GtkImage sized for menus.
 */
#include "platform/gtk/menu/menu_icon_pixbuf.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <vector>

namespace corvane::test {
namespace {

TEST(MenuIconPixbuf, CopiesRgbaPixelsRowByRow) {
  // 3 pixels by 1 row at 4 bytes each is 12 bytes; with a single row no rowstride padding can
  // appear, so the bytes compare one to one.
  const MenuImage image{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 3, 1};
  // The returned pixbuf belongs to the caller, hence the unref at the end.
  GdkPixbuf* pixbuf = gtk::pixbuf_from_image(image);
  ASSERT_NE(pixbuf, nullptr);
  EXPECT_EQ(gdk_pixbuf_get_width(pixbuf), 3);
  EXPECT_EQ(gdk_pixbuf_get_height(pixbuf), 1);
  EXPECT_TRUE(gdk_pixbuf_get_has_alpha(pixbuf));
  const guint8* pixels = gdk_pixbuf_read_pixels(pixbuf);
  EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + 12), image.rgba);
  g_object_unref(pixbuf);
}

// The byte count must equal width*height*4: for 2x2 that is 16, so 15 and 17 are refused, and so
// are images with zero width.
TEST(MenuIconPixbuf, RefusesImagesWhosePixelsDoNotMatchTheirSize) {
  const MenuImage cases[] = {
      {std::vector<uint8_t>(15), 2, 2},
      {std::vector<uint8_t>(17), 2, 2},
      {{}, 0, 0},
      {{}, 0, 5},
  };
  for (const MenuImage& image : cases) EXPECT_EQ(gtk::pixbuf_from_image(image), nullptr) << image.rgba.size();
}

// A 256x128 image shrinks to the menu icon width while keeping its 2:1 ratio, so its height
// becomes half the menu icon height.
TEST(MenuIconPixbuf, LargeImagesShrinkToMenuSize) {
  GtkWidget* image = gtk::menu_icon_image(MenuImage{std::vector<uint8_t>(256 * 128 * 4, 0x40), 256, 128});
  ASSERT_NE(image, nullptr);
  // The new widget is floating; ref_sink takes that reference so the final unref frees it.
  g_object_ref_sink(image);
  GdkPixbuf* shown = gtk_image_get_pixbuf(GTK_IMAGE(image));
  int width = 0, height = 0;
  gtk_icon_size_lookup(GTK_ICON_SIZE_MENU, &width, &height);
  EXPECT_EQ(gdk_pixbuf_get_width(shown), width);
  EXPECT_EQ(gdk_pixbuf_get_height(shown), height / 2);
  g_object_unref(image);
}

}  // namespace
}  // namespace corvane::test
