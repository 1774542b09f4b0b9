/*
 * Answers which grant entries apply to one command request, using the resolved allow and deny
 * tables. lookup_grants checks the deny table first, then filters the command's allow entries by
 * caller context and by window or web view label patterns, copying each entry that passes.
 */
#include "access/access_authority.h"

#include <algorithm>

#include "util/glob.h"
#include "util/url_pattern.h"

namespace corvane {
namespace {

bool context_matches(const GrantContext& context, const RequestOrigin& origin) {
  // A local caller matches only Local contexts; a remote caller needs a Remote context, a URL, and
  // a pattern match on that URL.
  if (origin.local) return context.kind == GrantContext::Kind::Local;
  return context.kind == GrantContext::Kind::Remote && origin.remote_url &&
         url_pattern_matches(context.remote_url_pattern, *origin.remote_url);
}

bool any_pattern_matches(const std::vector<std::string>& patterns, std::string_view label) {
  return std::any_of(patterns.begin(), patterns.end(),
                     [label](const std::string& pattern) { return glob_match(pattern, label); });
}

// Web view patterns are tried first; the first match settles the entry.
bool labels_match(const GrantEntry& entry, std::string_view window_label, std::string_view webview_label) {
  return any_pattern_matches(entry.webview_patterns, webview_label) ||
         any_pattern_matches(entry.window_patterns, window_label);
}

}  // namespace

std::vector<GrantEntry> AccessAuthority::lookup_grants(std::string_view command, std::string_view window_label,
                                                       std::string_view webview_label,
                                                       const RequestOrigin& origin) const {
  // One deny entry whose context matches is enough to empty the result; labels are not checked for
  // deny entries.
  if (auto denied = tables_.denied_commands.find(command); denied != tables_.denied_commands.end()) {
    for (const GrantEntry& entry : denied->second)
      if (context_matches(entry.context, origin)) return {};
  }
  auto allowed = tables_.allowed_commands.find(command);
  if (allowed == tables_.allowed_commands.end()) return {};

  std::vector<GrantEntry> grants;
  for (const GrantEntry& entry : allowed->second)
    if (context_matches(entry.context, origin) && labels_match(entry, window_label, webview_label))
      grants.push_back(entry);
  return grants;
}

}  // namespace corvane
