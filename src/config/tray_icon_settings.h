#pragma once
// A status-bar (tray) icon. The product has none; the record exists so the
// configuration can say so.
#include <optional>
#include <string>

namespace corvane {

struct TrayIconSettings {
  std::optional<std::string> id;
  std::string icon_path;
  bool icon_as_template = false;
  bool menu_on_left_click = true;
  std::optional<std::string> title;
  std::optional<std::string> tooltip;
};

}  // namespace corvane
