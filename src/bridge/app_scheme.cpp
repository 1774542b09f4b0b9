/*
 * Maps a request URL of the app scheme to an asset path, tries that path and three fallbacks
 * against a lookup, and builds the answer with a content type chosen by extension and an
 * allow-origin taken from the requesting page's address. The AssetTable overload only wraps the
 * table's get in a lookup function and forwards to the first overload.
 */
#include "bridge/app_scheme.h"

#include "config/asset_table.h"
#include "util/url.h"

namespace corvane {

namespace {

constexpr std::string_view kAppOrigin = "pellor://localhost";

// The extension is the text after the last dot, compared case-sensitively, so "app.JS" or a name
// without a dot is served as octet-stream.
std::string_view content_type_for(std::string_view path) {
  auto dot = path.rfind('.');
  std::string_view ext = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
  if (ext == "html" || ext == "htm") return "text/html";
  if (ext == "js" || ext == "mjs") return "text/javascript";
  if (ext == "css") return "text/css";
  if (ext == "json") return "application/json";
  if (ext == "svg") return "image/svg+xml";
  if (ext == "png") return "image/png";
  if (ext == "wasm") return "application/wasm";
  return "application/octet-stream";
}

}  // namespace

std::string asset_path_of(std::string_view request_url) {
  // Query and fragment are cut first; a URL that does not start with the app origin yields an
  // empty path and so "index.html".
  std::string_view path = request_url.substr(0, request_url.find_first_of("?#"));
  if (path.substr(0, kAppOrigin.size()) == kAppOrigin)
    path.remove_prefix(kAppOrigin.size());
  else
    path = {};
  if (!path.empty() && path.back() == '/') path.remove_suffix(1);
  std::string decoded = percent_decode_lossy(path);
  if (decoded.empty()) return "index.html";
  if (decoded.front() == '/') decoded.erase(0, 1);
  return decoded;
}

std::string window_origin_of(std::string_view page_url) {
  auto url = Url::parse(page_url);
  if (!url || url->scheme() == "data") return "null";
  std::string origin = std::string(url->scheme()) + "://" + std::string(url->host().value_or(""));
  if (auto port = url->port()) origin += ":" + std::to_string(*port);
  return origin;
}

HttpResponse serve_app_scheme(std::string_view page_url, const HttpRequest& request, const AssetLookup& lookup) {
  HttpResponse response;
  response.headers.set("access-control-allow-origin", window_origin_of(page_url));

  std::string path = asset_path_of(request.url);
  // Tried in order: the exact path, path + ".html", path + "/index.html", then the root
  // "index.html"; the first hit also decides the content type.
  for (const std::string& candidate : {path, path + ".html", path + "/index.html", std::string("index.html")}) {
    if (auto content = lookup(candidate)) {
      response.status = 200;
      response.headers.set("content-type", std::string(content_type_for(candidate)));
      response.body.assign(content->begin(), content->end());
      return response;
    }
  }
  // Not even index.html was found: answered with status 500 and a plain-text message naming the
  // first path tried.
  std::string text = "asset not found: " + path;
  response.status = 500;
  response.headers.set("content-type", "text/plain");
  response.body.assign(text.begin(), text.end());
  return response;
}

HttpResponse serve_app_scheme(std::string_view page_url, const HttpRequest& request, const AssetTable& assets) {
  return serve_app_scheme(page_url, request, [&assets](std::string_view path) { return assets.get(path); });
}

}  // namespace corvane
