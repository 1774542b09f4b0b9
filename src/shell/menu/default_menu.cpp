/*
 * Builds the default menu bar as six submenus of predefined items. They are the application menu
 * (titled with the product name), File, Edit, View, Window and Help. Window and Help carry
 * kWindowMenuId and kHelpMenuId, so AppMenu::install can register them as the windows and help
 * menus. The first error from the factory or from an append is returned, and the partly built bar
 * is dropped.
 */
#include "shell/menu/default_menu.h"

#include <vector>

namespace corvane {
namespace {

using Kind = PredefinedKind;

// A submenu holding predefined items of `kinds`, in order.
Result<std::shared_ptr<Submenu>> predefined_submenu(const MenuFactory& factory, std::string title,
                                                    std::optional<std::string_view> id, const std::vector<Kind>& kinds,
                                                    std::string_view app_name, const AboutDetails& about) {
  SubmenuOptions options;
  options.text = std::move(title);
  if (id) options.id = std::string(*id);
  auto submenu = factory.new_submenu(std::move(options));
  if (!submenu) return submenu.error();
  for (Kind kind : kinds) {
    // Only About items receive the About details; every other kind gets none.
    std::optional<AboutDetails> details;
    if (kind == Kind::About) details = about;
    auto item = factory.new_predefined_item(kind, predefined_text(kind, app_name), std::move(details));
    if (!item) return item.error();
    if (Status added = (*submenu)->append(std::move(item).value()); !added) return added.error();
  }
  return submenu;
}

}  // namespace

AboutDetails default_about_details(const ProductInfo& product, const BundleSettings& packaging) {
  AboutDetails about;
  about.name = product.name;
  about.version = product.version.to_string();
  about.copyright = packaging.copyright;
  if (packaging.publisher) about.authors = std::vector<std::string>{*packaging.publisher};
  return about;
}

Result<std::shared_ptr<MenuBar>> build_default_menu(const MenuFactory& factory, const ProductInfo& product,
                                                    std::string_view app_name, const BundleSettings& packaging) {
  auto bar = factory.new_menu_bar();
  if (!bar) return bar.error();
  const AboutDetails about = default_about_details(product, packaging);

  struct SubmenuLayout {
    std::string title;
    std::optional<std::string_view> id;
    std::vector<Kind> kinds;
  };
  // Close Window appears in both File and Window as separate items. Help starts out empty.
  const SubmenuLayout layouts[] = {
      {product.name,
       std::nullopt,
       {Kind::About, Kind::Separator, Kind::Services, Kind::Separator, Kind::Hide, Kind::HideOthers, Kind::Separator,
        Kind::Quit}},
      {"File", std::nullopt, {Kind::CloseWindow}},
      {"Edit",
       std::nullopt,
       {Kind::Undo, Kind::Redo, Kind::Separator, Kind::Cut, Kind::Copy, Kind::Paste, Kind::SelectAll}},
      {"View", std::nullopt, {Kind::Fullscreen}},
      {"Window", kWindowMenuId, {Kind::Minimize, Kind::Maximize, Kind::Separator, Kind::CloseWindow}},
      {"Help", kHelpMenuId, {}},
  };
  for (const SubmenuLayout& layout : layouts) {
    auto submenu = predefined_submenu(factory, layout.title, layout.id, layout.kinds, app_name, about);
    if (!submenu) return submenu.error();
    if (Status added = (*bar)->append(std::move(submenu).value()); !added) return added.error();
  }
  return bar;
}

}  // namespace corvane
