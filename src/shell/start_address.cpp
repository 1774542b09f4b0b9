/*
 * Turns a window's configured start URL into the first address its web view loads; app paths
 * resolve against a base taken from the frontend location, while external and custom-scheme URLs
 * pass through.
 */
#include "shell/start_address.h"

#include <variant>

namespace corvane {
namespace {

Result<Url> base_address(const std::optional<FrontendLocation>& frontend) {
  if (frontend)
    if (const auto* url = std::get_if<FrontendUrl>(&*frontend)) return url->url;
  return Url::parse("pellor://localhost");
}

}  // namespace

Result<Url> resolve_start_address(const WindowUrl& start_url, const std::optional<FrontendLocation>& frontend) {
  Result<Url> address = make_error("");
  if (const auto* app_path = std::get_if<AppPathUrl>(&start_url)) {
    auto base = base_address(frontend);
    if (!base) return base.error();
    if (app_path->path == "index.html") {
      address = std::move(base);
    } else {
      address = Url::parse(app_path->path, &*base);
      if (!address) return make_error("failed to resolve app path `" + app_path->path + "`: " + address.error_message());
    }
  } else if (const auto* external = std::get_if<ExternalUrl>(&start_url)) {
    address = external->url;
  } else {
    address = std::get<CustomSchemeUrl>(start_url).url;
  }
  // This check runs after every branch, so no kind of start URL yields a data address.
  if (address->scheme() == "data") return make_error(std::string(kDataUrlRefused));
  return address;
}

}  // namespace corvane
