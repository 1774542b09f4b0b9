#pragma once
// The menu tree, independent of any window system: a menu bar holds
// submenus and items; a submenu holds items. Nodes are shared, so one item
// may stand in several menus and a change to it shows in all of them.
// Nodes are made by MenuFactory and used on the main thread only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/menu/about_details.h"
#include "shell/menu/accelerator.h"
#include "shell/menu/menu_image.h"
#include "shell/menu/predefined_kind.h"
#include "util/result.h"

namespace corvane {

// The kinds of menu node, named as pages name them.
enum class MenuKind { Menu, MenuItem, Predefined, Submenu, Check, Icon };
std::string_view menu_kind_name(MenuKind kind);

// Only MenuFactory can make one, so every node passes its creation checks.
class MenuCreationKey {
  friend class MenuFactory;
  MenuCreationKey() = default;
};

class Submenu;

// Any child of a menu bar or submenu.
class MenuItem {
 public:
  virtual ~MenuItem() = default;
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  MenuKind kind() const { return kind_; }
  const std::string& id() const { return id_; }
  // The text as given, "&" mnemonic markers included.
  const std::string& text() const { return text_; }
  void set_text(std::string text) { text_ = std::move(text); }
  // The text as shown: markers removed.
  std::string display_text() const;
  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled) { enabled_ = enabled; }

 protected:
  MenuItem(MenuKind kind, std::string id, std::string text, bool enabled)
      : kind_(kind), id_(std::move(id)), text_(std::move(text)), enabled_(enabled) {}

 private:
  MenuKind kind_;
  std::string id_;
  std::string text_;
  bool enabled_;
};

// An ordered list of items: the menu bar and every submenu.
class MenuContainer {
 public:
  using Items = std::vector<std::shared_ptr<MenuItem>>;

  const Items& items() const { return items_; }
  // Adding fails for a null item and for a submenu that holds this
  // container, which would make the tree a loop.
  Status append(std::shared_ptr<MenuItem> item);
  Status prepend(std::shared_ptr<MenuItem> item);
  Status insert(std::shared_ptr<MenuItem> item, size_t position);
  // Removes the first occurrence of `item` (by identity); false when absent.
  bool remove(const MenuItem& item);
  // The removed item, or null when `position` is past the end.
  std::shared_ptr<MenuItem> remove_at(size_t position);
  // The direct child with that menu id, or null.
  std::shared_ptr<MenuItem> get(std::string_view id) const;

 protected:
  MenuContainer() = default;
  ~MenuContainer() = default;
  // The submenu this container is, for the loop check; null for a menu bar.
  virtual const Submenu* as_submenu() const { return nullptr; }

 private:
  Status check_insertable(const std::shared_ptr<MenuItem>& item) const;
  Items items_;
};

class MenuBar final : public MenuContainer {
 public:
  MenuBar(MenuCreationKey, std::string id) : id_(std::move(id)) {}
  MenuBar(const MenuBar&) = delete;
  MenuBar& operator=(const MenuBar&) = delete;

  static constexpr MenuKind kind() { return MenuKind::Menu; }
  const std::string& id() const { return id_; }

 private:
  std::string id_;
};

class Submenu final : public MenuItem, public MenuContainer {
 public:
  Submenu(MenuCreationKey, std::string id, std::string text, bool enabled, std::optional<MenuIcon> icon)
      : MenuItem(MenuKind::Submenu, std::move(id), std::move(text), enabled), icon_(std::move(icon)) {}

  const std::optional<MenuIcon>& icon() const { return icon_; }
  void set_icon(std::optional<MenuIcon> icon) { icon_ = std::move(icon); }
  // True when `item` is this submenu or stands anywhere below it.
  bool contains(const MenuItem& item) const;

 protected:
  const Submenu* as_submenu() const override { return this; }

 private:
  std::optional<MenuIcon> icon_;
};

// An item that runs an action when chosen: the "MenuItem" kind, and the base
// of check and icon items.
class PlainItem : public MenuItem {
 public:
  PlainItem(MenuCreationKey, std::string id, std::string text, bool enabled, std::optional<Accelerator> accelerator)
      : PlainItem(MenuKind::MenuItem, std::move(id), std::move(text), enabled, std::move(accelerator)) {}

  const std::optional<Accelerator>& accelerator() const { return accelerator_; }
  void set_accelerator(std::optional<Accelerator> accelerator) { accelerator_ = std::move(accelerator); }

 protected:
  PlainItem(MenuKind kind, std::string id, std::string text, bool enabled, std::optional<Accelerator> accelerator)
      : MenuItem(kind, std::move(id), std::move(text), enabled), accelerator_(std::move(accelerator)) {}

 private:
  std::optional<Accelerator> accelerator_;
};

class CheckItem final : public PlainItem {
 public:
  CheckItem(MenuCreationKey, std::string id, std::string text, bool enabled, std::optional<Accelerator> accelerator,
            bool checked)
      : PlainItem(MenuKind::Check, std::move(id), std::move(text), enabled, std::move(accelerator)),
        checked_(checked) {}

  bool checked() const { return checked_; }
  void set_checked(bool checked) { checked_ = checked; }

 private:
  bool checked_;
};

class IconItem final : public PlainItem {
 public:
  IconItem(MenuCreationKey, std::string id, std::string text, bool enabled, std::optional<Accelerator> accelerator,
           std::optional<MenuIcon> icon)
      : PlainItem(MenuKind::Icon, std::move(id), std::move(text), enabled, std::move(accelerator)),
        icon_(std::move(icon)) {}

  const std::optional<MenuIcon>& icon() const { return icon_; }
  void set_icon(std::optional<MenuIcon> icon) { icon_ = std::move(icon); }

 private:
  std::optional<MenuIcon> icon_;
};

// A standard action of the catalogue; its shortcut is the kind's.
class PredefinedItem final : public MenuItem {
 public:
  PredefinedItem(MenuCreationKey, std::string id, PredefinedKind predefined, std::string text,
                 std::optional<AboutDetails> about)
      : MenuItem(MenuKind::Predefined, std::move(id), std::move(text), true),
        predefined_(predefined),
        about_(std::move(about)) {}

  PredefinedKind predefined_kind() const { return predefined_; }
  std::optional<Accelerator> accelerator() const { return predefined_accelerator(predefined_); }
  // For About items: the details the About dialog shows; none for others.
  const std::optional<AboutDetails>& about() const { return about_; }

 private:
  PredefinedKind predefined_;
  std::optional<AboutDetails> about_;
};

// The direct child of `menu` with menu id `id` when that child is a
// submenu; null when there is no such child or it is not a submenu.
std::shared_ptr<Submenu> find_submenu_by_id(const MenuContainer& menu, std::string_view id);

// The predefined kind of `item`, or nullopt when it is not predefined.
std::optional<PredefinedKind> predefined_kind_of(const MenuItem& item);

}  // namespace corvane
