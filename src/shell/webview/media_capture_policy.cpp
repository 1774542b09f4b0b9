/*
 * Grants capture only when the requesting address parses and the access decision classifies its
 * origin as local.
 */
#include "shell/webview/media_capture_policy.h"

#include "access/access_decision.h"
#include "util/url.h"

namespace corvane {

bool media_capture_allowed(const ShellConfig& config, std::string_view origin_url) {
  auto url = Url::parse(origin_url);
  return url && classify_origin(*url, config).local;
}

}  // namespace corvane
