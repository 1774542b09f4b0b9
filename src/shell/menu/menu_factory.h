#pragma once
// Makes menu nodes. Native menus may only be touched on the main thread, so
// every creation first asks the shell's main-thread check and fails with
// "can only create menu item on the main thread" elsewhere. Nodes given no
// menu id get a generated one, unique within the process.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "shell/menu/menu_model.h"
#include "util/result.h"

namespace corvane {

inline constexpr std::string_view kMenuOffMainThreadError = "can only create menu item on the main thread";

// What plain, check and icon items and submenus are made from.
struct MenuItemOptions {
  std::optional<std::string> id;  // none: generated
  std::string text;
  bool enabled = true;
  std::optional<Accelerator> accelerator;
};

struct SubmenuOptions {
  std::optional<std::string> id;  // none: generated
  std::string text;
  bool enabled = true;
  std::optional<MenuIcon> icon;
};

class MenuFactory {
 public:
  // `on_main_thread` answers whether the caller runs on the main thread; an
  // empty function answers no.
  explicit MenuFactory(std::function<bool()> on_main_thread);

  Result<std::shared_ptr<MenuBar>> new_menu_bar(std::optional<std::string> id = std::nullopt) const;
  Result<std::shared_ptr<Submenu>> new_submenu(SubmenuOptions options) const;
  Result<std::shared_ptr<PlainItem>> new_item(MenuItemOptions options) const;
  Result<std::shared_ptr<CheckItem>> new_check_item(MenuItemOptions options, bool checked) const;
  Result<std::shared_ptr<IconItem>> new_icon_item(MenuItemOptions options, std::optional<MenuIcon> icon) const;
  // `text` is what the item shows; predefined_text() gives the kind's own.
  Result<std::shared_ptr<PredefinedItem>> new_predefined_item(PredefinedKind kind, std::string text,
                                                              std::optional<AboutDetails> about = std::nullopt,
                                                              std::optional<std::string> id = std::nullopt) const;

 private:
  Status check_thread() const;
  std::function<bool()> on_main_thread_;
};

// A fresh menu id: decimal digits from a process-wide counter.
std::string generate_menu_id();

}  // namespace corvane
