/*
 * Sets fixed author, description and package texts, and takes the name and version from the
 * configuration.
 */
#include "config/product_info.h"

#include "config/studio_build.h"

namespace corvane {

Result<ProductInfo> make_product_info(const ShellConfig& config) {
  ProductInfo info;
  info.authors = "you";
  info.description = "A Pellor App";
  info.package_name = "app";
  // Without a product name, the package name "app" is used.
  info.name = config.product_name.value_or(info.package_name);

  // With no configured version, the build's package version is parsed instead. For example,
  // "1.0.9" becomes a SemVer, while bad text gives an error that quotes it.
  const std::string version_text = config.version.value_or(CORVANE_PACKAGE_VERSION);
  auto version = SemVer::parse(version_text);
  if (!version) return make_error("invalid version \"" + version_text + "\": " + version.error_message());
  info.version = std::move(version).value();
  return info;
}

}  // namespace corvane
