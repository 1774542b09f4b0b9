#pragma once
// Product name and version as the menu and the "app" module report them.
#include <string>

#include "config/shell_config.h"
#include "util/result.h"
#include "util/semver.h"

namespace corvane {

struct ProductInfo {
  std::string name;
  SemVer version;
  std::string authors;
  std::string description;
  std::string package_name;
};

// Takes name and version from the configuration; the version text is parsed
// here, so an invalid one is an error.
Result<ProductInfo> make_product_info(const ShellConfig& config);

}  // namespace corvane
