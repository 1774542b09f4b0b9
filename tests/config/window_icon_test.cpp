/*
 * Checks default_window_icon against the 32-pixel PNG: 32 by 32 pixels at four bytes each, 4096
 * bytes in all, pixels identical to a separate libpng decode of CORVANE_ICON_32_PNG, and the same
 * buffer on every call.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <vector>

#include "config/window_icon.h"

namespace corvane {
namespace {

// Decodes the packaging input independently of the build step.
std::vector<uint8_t> decode_png_rgba(const char* path, uint32_t& width, uint32_t& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // Any read failure returns an empty vector, which the size assertion then reports.
  if (!png_image_begin_read_from_file(&image, path)) return {};
  image.format = PNG_FORMAT_RGBA;
  // PNG_IMAGE_SIZE uses the RGBA format just set, four bytes per pixel; a stride of 0 means the
  // rows are packed.
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  width = image.width;
  height = image.height;
  return pixels;
}

TEST(DefaultWindowIcon, Is32By32RgbaWith4096Bytes) {
  const WindowIcon icon = default_window_icon();
  EXPECT_EQ(icon.width, 32u);
  EXPECT_EQ(icon.height, 32u);
  EXPECT_EQ(icon.rgba.size(), 4096u);
}

TEST(DefaultWindowIcon, HoldsThePixelsOfThe32PixelPng) {
  uint32_t width = 0, height = 0;
  const std::vector<uint8_t> expected = decode_png_rgba(CORVANE_ICON_32_PNG, width, height);
  ASSERT_EQ(expected.size(), 4096u);
  const WindowIcon icon = default_window_icon();
  EXPECT_TRUE(std::equal(icon.rgba.begin(), icon.rgba.end(), expected.begin(), expected.end()));
  // The mark sits on a rounded square: corners see-through, middle opaque.
  EXPECT_EQ(icon.rgba[3], 0);
  EXPECT_EQ(icon.rgba[(16 * 32 + 16) * 4 + 3], 255);
}

TEST(DefaultWindowIcon, PixelsAreUsedInPlace) {
  EXPECT_EQ(default_window_icon().rgba.data(), default_window_icon().rgba.data());
}

}  // namespace
}  // namespace corvane
