#pragma once
// The decision taken for every command request before anything runs.
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "access/grant_entry.h"
#include "util/url.h"

namespace corvane {

class AccessAuthority;
struct ShellConfig;

// Local: the application's own content. Remote carries the caller's URL.
struct RequestOrigin {
  bool local = true;
  std::optional<Url> remote_url;

  static RequestOrigin make_local() { return {true, std::nullopt}; }
  static RequestOrigin make_remote(Url url) { return {false, std::move(url)}; }
};

// Classifies the calling content's URL against the frontend location.
// `registered_schemes` are URL schemes the application itself registered.
RequestOrigin classify_origin(const Url& url, const ShellConfig& config,
                              const std::vector<std::string>& registered_schemes = {});

struct AccessRequest {
  std::string_view command;
  const Url* origin_url;
  std::string_view invoke_key;
  std::string_view webview_label;
  std::string_view window_label;
};

// Outcomes: dropped (wrong key, no answer at all), refused with its text,
// a module command hand-over, or an application command hand-over.
struct AccessDropped {};
struct AccessRefused {
  std::string text;
};
struct ModuleHandOver {
  std::string module;
  std::string command;
  std::vector<GrantEntry> grants;
};
struct AppCommandHandOver {
  std::string command;
  std::vector<GrantEntry> grants;
};
using AccessOutcome = std::variant<AccessDropped, AccessRefused, ModuleHandOver, AppCommandHandOver>;

// Runs classification, the invoke-key check (a mismatch writes one line with
// the received key to `diagnostics`), grant lookup, command-key split and gate.
// `registered_schemes` is passed on to classify_origin. Takes the authority's
// lock for the lookup and releases it before returning.
AccessOutcome decide_access(const AccessAuthority& authority, const ShellConfig& config,
                            const AccessRequest& request, std::string_view expected_invoke_key,
                            std::ostream& diagnostics,
                            const std::vector<std::string>& registered_schemes = {});

}  // namespace corvane
