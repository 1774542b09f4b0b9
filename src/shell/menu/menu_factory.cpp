/*
 * Creates every menu node behind one main-thread check. Each new_* method first calls check_thread
 * and returns its error unchanged when it fails. Otherwise it builds the node with make_shared,
 * passing a MenuCreationKey (which only this factory can construct) and either the caller's id or
 * a generated one. The options structs are taken by value, so their strings, icons and
 * accelerators move into the node.
 */
#include "shell/menu/menu_factory.h"

#include <atomic>

namespace corvane {
namespace {

// Moves the caller's id out of the optional, which is taken by reference so the move reaches the
// options object. With no id, a counter id such as "7" is produced instead.
std::string id_or_generated(std::optional<std::string>& id) { return id ? std::move(*id) : generate_menu_id(); }

}  // namespace

std::string generate_menu_id() {
  // A function-local static counter shared by every factory in the process. Relaxed ordering is
  // enough because only the uniqueness of each fetched value matters. The first id is "1", the
  // next "2", and so on.
  static std::atomic<uint64_t> next{1};
  return std::to_string(next.fetch_add(1, std::memory_order_relaxed));
}

MenuFactory::MenuFactory(std::function<bool()> on_main_thread) : on_main_thread_(std::move(on_main_thread)) {}

Status MenuFactory::check_thread() const {
  // An empty function counts as off the main thread, so a factory built without a check can never
  // create nodes.
  if (!on_main_thread_ || !on_main_thread_()) return make_error(std::string(kMenuOffMainThreadError));
  return {};
}

Result<std::shared_ptr<MenuBar>> MenuFactory::new_menu_bar(std::optional<std::string> id) const {
  // The thread check runs before id_or_generated, so a refused call consumes no counter value.
  if (Status s = check_thread(); !s) return s.error();
  return std::make_shared<MenuBar>(MenuCreationKey{}, id_or_generated(id));
}

Result<std::shared_ptr<Submenu>> MenuFactory::new_submenu(SubmenuOptions o) const {
  if (Status s = check_thread(); !s) return s.error();
  return std::make_shared<Submenu>(MenuCreationKey{}, id_or_generated(o.id), std::move(o.text), o.enabled,
                                   std::move(o.icon));
}

Result<std::shared_ptr<PlainItem>> MenuFactory::new_item(MenuItemOptions o) const {
  if (Status s = check_thread(); !s) return s.error();
  return std::make_shared<PlainItem>(MenuCreationKey{}, id_or_generated(o.id), std::move(o.text), o.enabled,
                                     std::move(o.accelerator));
}

Result<std::shared_ptr<CheckItem>> MenuFactory::new_check_item(MenuItemOptions o, bool checked) const {
  if (Status s = check_thread(); !s) return s.error();
  return std::make_shared<CheckItem>(MenuCreationKey{}, id_or_generated(o.id), std::move(o.text), o.enabled,
                                     std::move(o.accelerator), checked);
}

Result<std::shared_ptr<IconItem>> MenuFactory::new_icon_item(MenuItemOptions o, std::optional<MenuIcon> icon) const {
  if (Status s = check_thread(); !s) return s.error();
  return std::make_shared<IconItem>(MenuCreationKey{}, id_or_generated(o.id), std::move(o.text), o.enabled,
                                    std::move(o.accelerator), std::move(icon));
}

Result<std::shared_ptr<PredefinedItem>> MenuFactory::new_predefined_item(PredefinedKind kind, std::string text,
                                                                         std::optional<AboutDetails> about,
                                                                         std::optional<std::string> id) const {
  if (Status s = check_thread(); !s) return s.error();
  return std::make_shared<PredefinedItem>(MenuCreationKey{}, id_or_generated(id), kind, std::move(text),
                                          std::move(about));
}

}  // namespace corvane
