#pragma once
// The menu bar installed at start-up: the application menu, File, Edit,
// View, Window and Help, made of predefined items only.
#include <memory>
#include <string_view>

#include "config/bundle_settings.h"
#include "config/product_info.h"
#include "shell/menu/menu_factory.h"
#include "util/result.h"

namespace corvane {

// Submenu ids the window system gives a special role: the windows menu and
// the help menu.
inline constexpr std::string_view kWindowMenuId = "__pellor_window_menu__";
inline constexpr std::string_view kHelpMenuId = "__pellor_help_menu__";

// The About details of the default menu: name and version from the product,
// copyright and (as the only author) the publisher from the packaging
// settings when those are set.
AboutDetails default_about_details(const ProductInfo& product, const BundleSettings& packaging);

// `app_name` is the name the window system reports for the running
// application; it follows "About", "Hide" and "Quit". The application menu's
// title is the product name.
Result<std::shared_ptr<MenuBar>> build_default_menu(const MenuFactory& factory, const ProductInfo& product,
                                                    std::string_view app_name,
                                                    const BundleSettings& packaging = BundleSettings{});

}  // namespace corvane
