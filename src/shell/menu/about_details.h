#pragma once
// What the About item shows. Every field is optional; the About dialog
// shows only those present.
#include <optional>
#include <string>
#include <vector>

#include "shell/menu/menu_image.h"

namespace corvane {

struct AboutDetails {
  std::optional<std::string> name;
  std::optional<std::string> version;
  std::optional<std::string> short_version;
  std::optional<std::vector<std::string>> authors;
  std::optional<std::string> comments;
  std::optional<std::string> copyright;
  std::optional<std::string> license;
  std::optional<std::string> website;
  std::optional<std::string> website_label;
  std::optional<std::string> credits;
  std::optional<MenuImage> icon;

  friend bool operator==(const AboutDetails&, const AboutDetails&) = default;
};

}  // namespace corvane
