// Whether a request comes from the application's own content or from
// elsewhere.
#include <algorithm>
#include <optional>
#include <variant>

#include "access/access_decision.h"
#include "config/shell_config.h"

namespace corvane {
namespace {

// The shell's app-path address; content under it is always the application's.
const Url& app_path_base() {
  static const Url base = Url::parse("pellor://localhost").value();
  return base;
}

// The host when it is a name rather than an IP address. Hosts of
// non-special schemes ("pellor") parse as opaque names, so they count too.
std::optional<std::string_view> domain_name(const Url& url) {
  if (url.host_kind() == HostKind::Domain || url.host_kind() == HostKind::Opaque) return url.host();
  return std::nullopt;
}

// `url` can be written relative to `base`: base is hierarchical and both
// share scheme, host and port (a default port counts as no port).
bool relative_to(const Url& base, const Url& url) {
  return !base.has_opaque_path() && base.scheme() == url.scheme() && base.host() == url.host() &&
         base.port() == url.port();
}

}  // namespace

RequestOrigin classify_origin(const Url& url, const ShellConfig& config,
                              const std::vector<std::string>& registered_schemes) {
  const Url& app_base = app_path_base();
  if (url.scheme() == app_base.scheme()) {
    auto domain = domain_name(url);
    if (domain && domain == domain_name(app_base)) return RequestOrigin::make_local();
  }

  const Url* base = &app_base;
  if (config.build.frontend_location) {
    if (const auto* frontend = std::get_if<FrontendUrl>(&*config.build.frontend_location)) base = &frontend->url;
  }
  if (relative_to(*base, url)) return RequestOrigin::make_local();

  if (std::find(registered_schemes.begin(), registered_schemes.end(), url.scheme()) != registered_schemes.end())
    return RequestOrigin::make_local();

  return RequestOrigin::make_remote(url);
}

}  // namespace corvane
