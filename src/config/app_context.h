#pragma once
// Everything fixed at build time that the shell receives at start.
#include <memory>
#include <optional>
#include <string_view>

#include "access/access_authority.h"
#include "config/asset_table.h"
#include "config/product_info.h"
#include "config/shell_config.h"
#include "config/window_icon.h"
#include "util/result.h"

namespace corvane {

struct AppContext {
  ShellConfig config;
  ProductInfo product_info;
  std::optional<WindowIcon> default_window_icon;
  AssetTable asset_table;
  // Held by pointer: the authority owns a mutex and the context must move.
  std::unique_ptr<AccessAuthority> access_authority;
};

// Builds the context for the studio host of this build. An address or
// version that does not parse is the error.
Result<AppContext> build_context();
// The same for another studio host.
Result<AppContext> build_context(std::string_view studio_host);

}  // namespace corvane
