#pragma once
// Where the frontend lives: a site loaded over the network, a folder the shell
// serves itself, or a list of files.
#include <string>
#include <variant>
#include <vector>

#include "util/url.h"

namespace corvane {

struct FrontendUrl {
  Url url;
};
struct FrontendDirectory {
  std::string path;
};
struct FrontendFiles {
  std::vector<std::string> paths;
};

using FrontendLocation = std::variant<FrontendUrl, FrontendDirectory, FrontendFiles>;

}  // namespace corvane
