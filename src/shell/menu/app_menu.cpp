/*
 * Holds the process's single menu bar and the submenus serving as the windows and help menus. It
 * tells subscribers each time a bar is installed. install swaps the bar in, looks up the two role
 * submenus by id, and then calls every listener with the new bar.
 */
#include "shell/menu/app_menu.h"

#include <vector>

#include "shell/menu/default_menu.h"

namespace corvane {

std::shared_ptr<MenuBar> AppMenu::install(std::shared_ptr<MenuBar> bar) {
  std::shared_ptr<MenuBar> replaced = std::exchange(bar_, std::move(bar));
  if (bar_) {
    if (auto windows = find_submenu_by_id(*bar_, kWindowMenuId)) windows_menu_ = std::move(windows);
    if (auto help = find_submenu_by_id(*bar_, kHelpMenuId)) help_menu_ = std::move(help);
  }
  // A listener may unsubscribe while being told; walk a copy.
  std::vector<Listener> listeners;
  // A copy is needed because erasing from listeners_ during the loop would invalidate the
  // iterator. As a result, a listener removed during the calls may still be called this round, and
  // one added during the calls is not.
  for (const auto& [id, listener] : listeners_) listeners.push_back(listener);
  // Listeners are called even when the new bar is null.
  for (const Listener& listener : listeners) listener(bar_);
  return replaced;
}

AppMenu::ListenerId AppMenu::subscribe(Listener listener) {
  // Ids start at 1 and only ever increase, so an id is never reused. unsubscribe with an unknown
  // id does nothing.
  const ListenerId id = next_listener_++;
  listeners_.emplace(id, std::move(listener));
  return id;
}

void AppMenu::unsubscribe(ListenerId id) { listeners_.erase(id); }

Status build_and_install_app_menu(AppMenu& app_menu, const MenuFactory& factory, const ProductInfo& product,
                                  std::string_view app_name, const BundleSettings& packaging) {
  auto bar = build_default_menu(factory, product, app_name, packaging);
  // If building fails, the current bar, its roles and its listeners are left untouched.
  if (!bar) return bar.error();
  app_menu.install(std::move(bar).value());
  return {};
}

}  // namespace corvane
