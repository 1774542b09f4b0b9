#pragma once
// A capability hands permissions and groups to windows chosen by label
// pattern, for the application's own content and/or remote addresses.
#include <string>
#include <vector>

namespace corvane {

struct Capability {
  bool local = true;                     // grants reach the application's own content
  std::vector<std::string> remote_urls;  // URL Patterns of remote content it reaches
  std::vector<std::string> windows;      // glob patterns over window labels
  std::vector<std::string> webviews;     // glob patterns over web view labels
  std::vector<std::string> permissions;  // qualified references ("core:default")
};

// The product's one capability: the umbrella group "core:default" for local
// content in windows labelled "main".
Capability main_window_capability();

}  // namespace corvane
