#pragma once
// An uncompressed RGBA image for window icons.
#include <cstdint>
#include <span>

namespace corvane {

struct WindowIcon {
  // Red, green, blue, alpha per pixel; rows top to bottom.
  // Length is width * height * 4.
  std::span<const uint8_t> rgba;
  uint32_t width = 0;
  uint32_t height = 0;
};

// The product's 32x32 icon, decoded from icons/32x32.png when the program
// was built. The pixels live in the executable and are not copied.
WindowIcon default_window_icon();

}  // namespace corvane
