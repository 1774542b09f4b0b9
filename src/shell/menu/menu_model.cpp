/*
 * Implements editing and lookup for the shared menu tree. A container keeps an ordered vector of
 * shared item pointers, and append and prepend both funnel into insert. Insert checks the
 * position, then rejects null items and submenus that would close a loop. Removal compares
 * children by address and lookup compares them by menu id. Submenu::contains walks the tree
 * recursively and is what the loop check relies on.
 */
#include "shell/menu/menu_model.h"

#include <algorithm>
#include <array>

#include "shell/menu/menu_text.h"

namespace corvane {

std::string_view menu_kind_name(MenuKind kind) {
  // Indexed by the enum's underlying value, so this array must keep MenuKind's enumerator order;
  // e.g. MenuKind::Check, value 4, gives "Check".
  static constexpr std::array<std::string_view, 6> kNames{"Menu", "MenuItem", "Predefined", "Submenu", "Check", "Icon"};
  return kNames[static_cast<size_t>(kind)];
}

std::string MenuItem::display_text() const { return strip_mnemonic(text_); }

Status MenuContainer::check_insertable(const std::shared_ptr<MenuItem>& item) const {
  if (!item) return make_error("no menu item to add");
  const Submenu* self = as_submenu();
  // Only a submenu target can end up inside a loop: if the incoming submenu is this one or already
  // holds it, adding it would place this submenu below itself. A menu bar is never an item, so its
  // as_submenu is null and the check is skipped.
  if (self && item->kind() == MenuKind::Submenu && static_cast<const Submenu&>(*item).contains(*self))
    return make_error("a submenu cannot be added to itself or to a menu below it");
  return {};
}

Status MenuContainer::append(std::shared_ptr<MenuItem> item) { return insert(std::move(item), items_.size()); }

Status MenuContainer::prepend(std::shared_ptr<MenuItem> item) { return insert(std::move(item), 0); }

Status MenuContainer::insert(std::shared_ptr<MenuItem> item, size_t position) {
  // A position equal to the size is accepted and appends; with 3 items, position 3 succeeds and 4
  // fails.
  if (position > items_.size())
    return make_error("position " + std::to_string(position) + " is past the end of a menu of " +
                      std::to_string(items_.size()) + " items");
  if (Status insertable = check_insertable(item); !insertable) return insertable;
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(position), std::move(item));
  return {};
}

bool MenuContainer::remove(const MenuItem& item) {
  // Matches by address, not by id, so only that exact shared node goes, and only its first
  // occurrence; a node added twice stays once.
  auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& child) { return child.get() == &item; });
  if (it == items_.end()) return false;
  items_.erase(it);
  return true;
}

std::shared_ptr<MenuItem> MenuContainer::remove_at(size_t position) {
  if (position >= items_.size()) return nullptr;
  std::shared_ptr<MenuItem> removed = std::move(items_[position]);
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(position));
  return removed;
}

std::shared_ptr<MenuItem> MenuContainer::get(std::string_view id) const {
  // Scans direct children only; nested submenus are not searched, and with duplicate ids the first
  // match wins.
  for (const auto& child : items_)
    if (child->id() == id) return child;
  return nullptr;
}

bool Submenu::contains(const MenuItem& item) const {
  // The recursion ends because insertion refuses loops, so the tree below a submenu holds no
  // cycle.
  if (&item == this) return true;
  for (const auto& child : items())
    if (child.get() == &item ||
        (child->kind() == MenuKind::Submenu && static_cast<const Submenu&>(*child).contains(item)))
      return true;
  return false;
}

std::shared_ptr<Submenu> find_submenu_by_id(const MenuContainer& menu, std::string_view id) {
  std::shared_ptr<MenuItem> found = menu.get(id);
  if (!found || found->kind() != MenuKind::Submenu) return nullptr;
  return std::static_pointer_cast<Submenu>(found);
}

std::optional<PredefinedKind> predefined_kind_of(const MenuItem& item) {
  if (item.kind() != MenuKind::Predefined) return std::nullopt;
  return static_cast<const PredefinedItem&>(item).predefined_kind();
}

}  // namespace corvane
