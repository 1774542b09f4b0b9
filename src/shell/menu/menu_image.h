#pragma once
// Images shown in menus: the About icon and the icons of icon items.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace corvane {

// Owned RGBA pixels, 4 bytes per pixel, rows top to bottom.
struct MenuImage {
  std::vector<uint8_t> rgba;
  uint32_t width = 0;
  uint32_t height = 0;

  friend bool operator==(const MenuImage&, const MenuImage&) = default;
};

// An icon named after a system image ("Add", "Folder", ...); each window
// system maps the names it knows.
struct NativeIcon {
  std::string name;
  friend bool operator==(const NativeIcon&, const NativeIcon&) = default;
};

using MenuIcon = std::variant<NativeIcon, MenuImage>;

}  // namespace corvane
