#pragma once
// Where the frontend comes from, plus build-tool settings the running shell
// carries but never acts on.
#include <optional>
#include <string>
#include <vector>

#include "config/frontend_location.h"
#include "util/url.h"

namespace corvane {

struct BuildSettings {
  // Loaded by development builds only; the running shell never reads it.
  std::optional<Url> dev_server_url;
  // What window start addresses resolve against.
  std::optional<FrontendLocation> frontend_location;
  std::optional<std::string> before_dev_command;
  std::optional<std::string> before_build_command;
  std::optional<std::string> before_bundle_command;
  std::optional<std::vector<std::string>> features;
  std::optional<std::string> runner;
  std::vector<std::string> additional_watch_folders;
  bool remove_unused_commands = false;
};

}  // namespace corvane
