/*
 * Parses semantic version strings. The text after the first '+' is split off as build metadata,
 * then the text after the first '-' as the pre-release, and what is left must be exactly three
 * dot-separated numbers. Helpers check identifier characters, leading zeros and 64-bit overflow.
 * to_string rebuilds the text from the stored fields.
 */
#include "util/semver.h"

#include <vector>

namespace corvane {
namespace {

bool is_digits(std::string_view s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// Numeric version part: digits, no leading zero, fits in 64 bits.
bool parse_number(std::string_view s, uint64_t& out) {
  if (!is_digits(s) || (s.size() > 1 && s[0] == '0')) return false;
  uint64_t value = 0;
  for (char c : s) {
    const auto digit = static_cast<uint64_t>(c - '0');
    // The overflow guard keeps value*10+digit within UINT64_MAX, so "18446744073709551616" fails
    // at its last digit while "...615" passes.
    if (value > (UINT64_MAX - digit) / 10) return false;
    value = value * 10 + digit;
  }
  out = value;
  return true;
}

std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t at = s.find(sep, start);
    // Adjacent separators or separators at either end yield empty parts, so "1..2" gives three
    // parts with an empty middle, which the callers reject.
    parts.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

bool is_identifier_char(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}

// Dot-separated, non-empty identifiers of [0-9A-Za-z-]; numeric ones in the
// pre-release carry no leading zero.
bool valid_identifiers(std::string_view s, bool numeric_without_leading_zero) {
  for (std::string_view id : split(s, '.')) {
    if (id.empty()) return false;
    for (char c : id) {
      if (!is_identifier_char(c)) return false;
    }
    if (numeric_without_leading_zero && is_digits(id) && id.size() > 1 && id[0] == '0') return false;
  }
  return true;
}

}  // namespace

Result<SemVer> SemVer::parse(std::string_view text) {
  SemVer v;
  std::string_view core = text;
  // Build metadata is split off first, so a '-' inside it, as in "1.0.0+a-b", is not taken for a
  // pre-release.
  if (const size_t plus = core.find('+'); plus != std::string_view::npos) {
    const std::string_view build = core.substr(plus + 1);
    if (!valid_identifiers(build, false)) return make_error("invalid build metadata in version `" + std::string(text) + "`");
    v.build_metadata = std::string(build);
    core = core.substr(0, plus);
  }
  // The first '-' in the core starts the pre-release, and later dashes belong to it, as in
  // "1.0.0-rc-1".
  if (const size_t dash = core.find('-'); dash != std::string_view::npos) {
    const std::string_view pre = core.substr(dash + 1);
    if (!valid_identifiers(pre, true)) return make_error("invalid pre-release in version `" + std::string(text) + "`");
    v.pre_release = std::string(pre);
    core = core.substr(0, dash);
  }
  const auto parts = split(core, '.');
  // Example: "1.2" gives two parts and fails, and "01.2.3" fails on the leading zero.
  if (parts.size() != 3 || !parse_number(parts[0], v.major) || !parse_number(parts[1], v.minor) ||
      !parse_number(parts[2], v.patch)) {
    return make_error("invalid version `" + std::string(text) + "`");
  }
  return v;
}

std::string SemVer::to_string() const {
  std::string out = std::to_string(major) + '.' + std::to_string(minor) + '.' + std::to_string(patch);
  if (!pre_release.empty()) out += '-' + pre_release;
  if (!build_metadata.empty()) out += '+' + build_metadata;
  return out;
}

}  // namespace corvane
