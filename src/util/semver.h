#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "util/result.h"

namespace corvane {

struct SemVer {
  uint64_t major = 0, minor = 0, patch = 0;
  std::string pre_release;     // empty: none
  std::string build_metadata;  // empty: none

  static Result<SemVer> parse(std::string_view text);
  // "1.0.9", with "-pre" and "+build" when present.
  std::string to_string() const;
  friend bool operator==(const SemVer&, const SemVer&) = default;
};

}  // namespace corvane
