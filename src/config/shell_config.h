#pragma once
// The configuration record: built once into the application context and
// read-only afterwards.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "config/app_settings.h"
#include "config/build_settings.h"
#include "config/bundle_settings.h"
#include "util/json.h"
#include "util/result.h"

namespace corvane {

struct ShellConfig {
  std::optional<std::string> product_name;
  std::optional<std::string> version;  // semantic version text
  std::string identifier;              // reverse-domain bundle identifier
  AppSettings app;
  BuildSettings build;
  BundleSettings bundle;
  // Per command module: its settings as JSON.
  std::map<std::string, Json> module_settings;
};

// The record as the product ships, for the studio host of this build.
Result<ShellConfig> make_shell_config();
// The same for another studio host ("host" or "host:port"); the addresses
// are parsed here, so a host that makes either of them invalid is an error.
Result<ShellConfig> make_shell_config(std::string_view studio_host);

}  // namespace corvane
