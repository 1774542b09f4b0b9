#pragma once
// Security settings that govern the web views and the content the shell serves.
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace corvane {

// One policy text, or directive name -> its sources.
using CspDirectives = std::map<std::string, std::vector<std::string>>;
using ContentSecurityPolicy = std::variant<std::string, CspDirectives>;

// Either a flag, or the directives the shell leaves as they are when it adds
// its own sources to served assets.
using AssetCspUntouched = std::variant<bool, std::vector<std::string>>;

// The local-file scheme: whether it is on and which paths it may serve.
struct AssetProtocolSettings {
  bool enabled = false;
  std::vector<std::string> scope;
};

// Pages talk to the shell directly ...
struct BrownfieldPattern {};
// ... or through an isolation frame whose files lie in `dir`.
struct IsolationPattern {
  std::string dir;
};
using SecurityPattern = std::variant<BrownfieldPattern, IsolationPattern>;

// Extra response headers for content the shell serves: name -> value.
using ResponseHeaders = std::map<std::string, std::string>;

struct SecuritySettings {
  std::optional<ContentSecurityPolicy> content_security_policy;
  std::optional<ContentSecurityPolicy> dev_content_security_policy;
  bool freeze_prototype = false;
  AssetCspUntouched asset_csp_untouched = false;
  AssetProtocolSettings asset_protocol;
  SecurityPattern pattern = BrownfieldPattern{};
  // Empty: apply every capability defined for the product.
  std::vector<std::string> capability_names;
  std::optional<ResponseHeaders> response_headers;
};

}  // namespace corvane
