#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

// Whose content a grant reaches: the application's own, or remote content
// whose address matches a URL Pattern.
struct GrantContext {
  enum class Kind { Local, Remote };
  Kind kind = Kind::Local;
  std::string remote_url_pattern;  // only for Remote

  friend bool operator==(const GrantContext&, const GrantContext&) = default;
};

// One grant of one command.
struct GrantEntry {
  GrantContext context;
  std::vector<std::string> window_patterns;   // globs over window labels
  std::vector<std::string> webview_patterns;  // globs over web view labels
  std::optional<uint64_t> scope_id;

  friend bool operator==(const GrantEntry&, const GrantEntry&) = default;
};

}  // namespace corvane
