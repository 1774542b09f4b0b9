#pragma once
// A window's start address.
#include <string>
#include <variant>

#include "util/url.h"

namespace corvane {

// A path resolved against the frontend location ("index.html").
struct AppPathUrl {
  std::string path;
};
// An "http" or "https" address, loaded unchanged.
struct ExternalUrl {
  Url url;
};
// An address of any other scheme, loaded unchanged.
struct CustomSchemeUrl {
  Url url;
};

using WindowUrl = std::variant<AppPathUrl, ExternalUrl, CustomSchemeUrl>;

}  // namespace corvane
