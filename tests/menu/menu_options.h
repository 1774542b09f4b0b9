#pragma once
// Short forms of the factory's option records for the menu tests.
#include <optional>
#include <string>

#include "shell/menu/menu_factory.h"

namespace corvane::test {

inline MenuItemOptions item_options(std::string text, std::optional<std::string> id = std::nullopt) {
  MenuItemOptions options;
  options.text = std::move(text);
  options.id = std::move(id);
  return options;
}

inline SubmenuOptions submenu_options(std::string text, std::optional<std::string> id = std::nullopt) {
  SubmenuOptions options;
  options.text = std::move(text);
  options.id = std::move(id);
  return options;
}

}  // namespace corvane::test
