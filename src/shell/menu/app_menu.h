#pragma once
// The application's menu bar: one for the whole process, shown by each
// window on desktops where menu bars live in windows. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include "config/bundle_settings.h"
#include "config/product_info.h"
#include "shell/menu/menu_factory.h"
#include "util/result.h"

namespace corvane {

class AppMenu {
 public:
  using Listener = std::function<void(const std::shared_ptr<MenuBar>&)>;
  using ListenerId = uint64_t;

  // Makes `bar` the application's menu bar and registers its submenus
  // "__pellor_window_menu__" and "__pellor_help_menu__" as the windows and
  // help menus; a lookup that finds nothing or no submenu leaves that role
  // as it was. Listeners then get the new bar. Answers the bar it replaced.
  std::shared_ptr<MenuBar> install(std::shared_ptr<MenuBar> bar);

  const std::shared_ptr<MenuBar>& bar() const { return bar_; }
  const std::shared_ptr<Submenu>& windows_menu() const { return windows_menu_; }
  const std::shared_ptr<Submenu>& help_menu() const { return help_menu_; }
  void set_windows_menu(std::shared_ptr<Submenu> submenu) { windows_menu_ = std::move(submenu); }
  void set_help_menu(std::shared_ptr<Submenu> submenu) { help_menu_ = std::move(submenu); }

  // Called after every install, so each window can show the new bar.
  ListenerId subscribe(Listener listener);
  void unsubscribe(ListenerId id);

 private:
  std::shared_ptr<MenuBar> bar_;
  std::shared_ptr<Submenu> windows_menu_;
  std::shared_ptr<Submenu> help_menu_;
  std::map<ListenerId, Listener> listeners_;
  ListenerId next_listener_ = 1;
};

// Start-up: builds the default menu bar (see build_default_menu) and
// installs it in `app_menu`.
Status build_and_install_app_menu(AppMenu& app_menu, const MenuFactory& factory, const ProductInfo& product,
                                  std::string_view app_name, const BundleSettings& packaging = BundleSettings{});

}  // namespace corvane
