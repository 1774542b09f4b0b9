/*
 * Builds the application context in dependency order: the configuration, then product info from
 * it, then access tables resolved from the permission catalogue. The first step that fails returns
 * its error unchanged, and no context is made.
 */
#include <utility>

#include "access/access_tables.h"
#include "access/capability.h"
#include "access/permission_catalogue.h"
#include "config/app_context.h"
#include "config/studio_service.h"

namespace corvane {

Result<AppContext> build_context(std::string_view studio_host) {
  auto config = make_shell_config(studio_host);
  if (!config) return config.error();
  auto product_info = make_product_info(*config);
  if (!product_info) return product_info.error();

  PermissionCatalogue catalogue = make_permission_catalogue();
  // Only the main window's capability is resolved here.
  auto tables = resolve_access_tables(catalogue, {main_window_capability()});
  if (!tables) return tables.error();

  // The catalogue is moved into the authority only after the tables have been resolved from it, so
  // these two steps cannot swap.
  AppContext context{std::move(config).value(), std::move(product_info).value(), default_window_icon(),
                     AssetTable{},
                     std::make_unique<AccessAuthority>(std::move(catalogue), std::move(tables).value())};
  return context;
}

Result<AppContext> build_context() { return build_context(studio_host()); }

}  // namespace corvane
