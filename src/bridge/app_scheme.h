#pragma once
// The app-path scheme "pellor://localhost": content compiled into the program.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "bridge/http_message.h"

namespace corvane {

class AssetTable;

// The stored content of one asset path, or none.
using AssetLookup = std::function<std::optional<std::span<const uint8_t>>(std::string_view path)>;

// Answers a request of the "pellor" scheme. `page_url` is the address of the
// page loaded in the requesting web view; its origin becomes the
// access-control-allow-origin of the answer.
HttpResponse serve_app_scheme(std::string_view page_url, const HttpRequest& request, const AssetLookup& lookup);
HttpResponse serve_app_scheme(std::string_view page_url, const HttpRequest& request, const AssetTable& assets);

// The asset path a request URL names, as looked up first: "index.html" for
// the root, otherwise the decoded path without its leading "/".
std::string asset_path_of(std::string_view request_url);

// "null" for a data: page, otherwise scheme://host[:port].
std::string window_origin_of(std::string_view page_url);

}  // namespace corvane
