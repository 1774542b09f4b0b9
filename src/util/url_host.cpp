/*
 * Turns the raw host text of a URL into its serialised form and a HostKind, or an error text.
 * Bracketed input goes to the IPv6 parser. Opaque hosts are checked for forbidden characters and
 * C0-percent-encoded. Any other host is percent-decoded, mapped to ASCII (plain lower-casing when
 * it is ASCII with no "xn--" label, ICU UTS #46 otherwise), checked for forbidden domain
 * characters, and read as IPv4 when its last label looks numeric. The ICU object is opened on
 * first use and reused by later calls.
 */
#include "util/url_host.h"

#include <unicode/uidna.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "util/percent_encoding.h"


namespace corvane {
namespace {

bool is_forbidden_host_code_point(unsigned char c) {
  switch (c) {
    case 0x00: case '\t': case '\n': case '\r': case ' ': case '#': case '/': case ':':
    case '<': case '>': case '?': case '@': case '[': case '\\': case ']': case '^': case '|':
      return true;
    default:
      return false;
  }
}

// Applied only to the mapped domain, after decoding, so "%2F" in the input is refused here as "/".
bool is_forbidden_domain_code_point(unsigned char c) {
  return is_forbidden_host_code_point(c) || c <= 0x1F || c == '%' || c == 0x7F;
}

// Always returns at least one element: "" gives {""} and "a." gives {"a", ""}, so callers may call
// back() without a check.
std::vector<std::string_view> split_dots(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t dot = text.find('.', start);
    if (dot == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, dot - start));
    start = dot + 1;
  }
}

// Numbers saturate here: anything above 2^32 fails the range checks anyway.
constexpr uint64_t kSaturated = uint64_t{1} << 40;

// Radix comes from the prefix: "0x"/"0X" is hex, a leading '0' followed by more text is octal,
// anything else is decimal. For example, "08" is read as octal and fails on the digit 8.
std::optional<uint64_t> parse_ipv4_number(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int radix = 10;
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    radix = 16;
  } else if (text.size() >= 2 && text[0] == '0') {
    text.remove_prefix(1);
    radix = 8;
  }
  // A bare prefix ("0x") is the number zero.
  if (text.empty()) return 0;
  uint64_t value = 0;
  for (unsigned char c : text) {
    const int digit = hex_digit_value(static_cast<char>(c));
    if (digit < 0 || digit >= radix) return std::nullopt;
    value = value * static_cast<uint64_t>(radix) + static_cast<uint64_t>(digit);
    if (value > kSaturated) value = kSaturated;
  }
  return value;
}

// A trailing dot is ignored unless it is the only label, so "1.2.3." tests "3". An all-digit label
// counts even when it is too large; "foo.0x" also counts, because "0x" parses as zero.
bool ends_in_a_number(std::string_view text) {
  auto parts = split_dots(text);
  if (parts.back().empty()) {
    if (parts.size() == 1) return false;
    parts.pop_back();
  }
  const std::string_view last = parts.back();
  if (!last.empty() && last.find_first_not_of("0123456789") == std::string_view::npos) return true;
  return parse_ipv4_number(last).has_value();
}

Result<ParsedHost> parse_ipv4(std::string_view text) {
  auto parts = split_dots(text);
  // Drops one trailing empty label, as ends_in_a_number does; an empty label elsewhere ("1..2")
  // fails in parse_ipv4_number.
  if (parts.back().empty() && parts.size() > 1) parts.pop_back();
  if (parts.size() > 4) return make_error("invalid IPv4 address");
  std::vector<uint64_t> numbers;
  for (std::string_view part : parts) {
    auto n = parse_ipv4_number(part);
    if (!n) return make_error("invalid IPv4 address");
    numbers.push_back(*n);
  }
  for (size_t i = 0; i + 1 < numbers.size(); ++i) {
    if (numbers[i] > 255) return make_error("invalid IPv4 address");
  }
  const uint64_t limit = uint64_t{1} << (8 * (5 - numbers.size()));
  if (numbers.back() >= limit) return make_error("invalid IPv4 address");
  uint64_t address = numbers.back();
  for (size_t i = 0; i + 1 < numbers.size(); ++i) address += numbers[i] << (8 * (3 - i));
  std::string out;
  for (int shift = 24; shift >= 0; shift -= 8) {
    out += std::to_string((address >> shift) & 0xFF);
    if (shift) out += '.';
  }
  return ParsedHost{out, HostKind::IPv4};
}

Result<ParsedHost> parse_ipv6(std::string_view input) {
  const auto fail = [] { return make_error("invalid IPv6 address"); };
  std::array<uint16_t, 8> address{};
  int piece = 0;
  std::optional<int> compress;
  size_t p = 0;
  const size_t n = input.size();
  // Returns -1 past the end, so lookahead never needs a bounds check.
  auto at = [&](size_t i) -> int { return i < n ? static_cast<unsigned char>(input[i]) : -1; };

  // A leading ':' is only allowed as "::"; compress records the piece index where the zero run
  // goes.
  if (at(p) == ':') {
    if (at(p + 1) != ':') return fail();
    p += 2;
    compress = ++piece;
  }
  while (at(p) != -1) {
    if (piece == 8) return fail();
    if (at(p) == ':') {
      if (compress) return fail();
      ++p;
      compress = ++piece;
      continue;
    }
    int value = 0, length = 0;
    // At most four hex digits per piece; a fifth digit is neither ':' nor the end and fails below.
    while (length < 4 && at(p) != -1 && hex_digit_value(static_cast<char>(at(p))) >= 0) {
      value = value * 16 + hex_digit_value(static_cast<char>(at(p)));
      ++p;
      ++length;
    }
    // Embedded IPv4 tail: rewind over the digits just read and re-read them as decimal. Needs
    // piece <= 6 so that two pieces are left; each pair of numbers fills one piece.
    if (at(p) == '.') {
      if (length == 0) return fail();
      p -= static_cast<size_t>(length);
      if (piece > 6) return fail();
      int numbers_seen = 0;
      while (at(p) != -1) {
        int ipv4_piece = -1;
        if (numbers_seen > 0) {
          if (at(p) == '.' && numbers_seen < 4) {
            ++p;
          } else {
            return fail();
          }
        }
        if (at(p) < '0' || at(p) > '9') return fail();
        while (at(p) >= '0' && at(p) <= '9') {
          const int number = at(p) - '0';
          if (ipv4_piece == -1) {
            ipv4_piece = number;
          } else if (ipv4_piece == 0) {
            return fail();
          } else {
            ipv4_piece = ipv4_piece * 10 + number;
          }
          if (ipv4_piece > 255) return fail();
          ++p;
        }
        address[piece] = static_cast<uint16_t>(address[piece] * 0x100 + ipv4_piece);
        ++numbers_seen;
        if (numbers_seen == 2 || numbers_seen == 4) ++piece;
      }
      if (numbers_seen != 4) return fail();
      // The dotted tail must end the address.
      break;
    }
    if (at(p) == ':') {
      ++p;
      // A single trailing ':' fails.
      if (at(p) == -1) return fail();
    } else if (at(p) != -1) {
      return fail();
    }
    address[piece] = static_cast<uint16_t>(value);
    ++piece;
  }
  // Moves the pieces written after the "::" to the end. For example, with "1::2", compress=1 and
  // piece=2, so address[7] and address[1] swap, giving 1,0,0,0,0,0,0,2.
  if (compress) {
    int swaps = piece - *compress;
    piece = 7;
    while (piece != 0 && swaps > 0) {
      std::swap(address[piece], address[*compress + swaps - 1]);
      --piece;
      --swaps;
    }
  } else if (piece != 8) {
    return fail();
  }

  // Serialise: the first longest run of two or more zero pieces becomes "::".
  int best_start = -1, best_length = 1;
  // best_length starts at 1, so a lone zero piece is never compressed; the strict '>' keeps the
  // first of equal runs.
  for (int i = 0; i < 8;) {
    if (address[i] != 0) {
      ++i;
      continue;
    }
    int j = i;
    while (j < 8 && address[j] == 0) ++j;
    if (j - i > best_length) {
      best_start = i;
      best_length = j - i;
    }
    i = j;
  }
  static const char* const kHex = "0123456789abcdef";
  std::string out = "[";
  bool ignore0 = false;
  for (int i = 0; i < 8; ++i) {
    if (ignore0 && address[i] == 0) continue;
    ignore0 = false;
    // The piece before the run has already written its ':', so only one more is added; ignore0
    // then skips the rest of the run. For example, 1,0,...,0,2 prints "[1::2]".
    if (i == best_start) {
      out += i == 0 ? "::" : ":";
      ignore0 = true;
      continue;
    }
    std::string hex;
    uint16_t v = address[i];
    // The do-while writes a zero piece as "0"; hex is lower case with no leading zeros.
    do {
      hex.insert(hex.begin(), kHex[v & 0xF]);
      v >>= 4;
    } while (v);
    out += hex;
    if (i != 7) out += ':';
  }
  out += ']';
  return ParsedHost{out, HostKind::IPv6};
}

Result<ParsedHost> parse_opaque_host(std::string_view input) {
  for (unsigned char c : input) {
    if (is_forbidden_host_code_point(c)) return make_error("invalid domain character");
  }
  std::string out = percent_encode(input, PercentEncodeSet::C0Control);
  // Empty input is allowed here and comes back as HostKind::Empty.
  const HostKind kind = out.empty() ? HostKind::Empty : HostKind::Opaque;
  return ParsedHost{std::move(out), kind};
}

// An ASCII name with an "xn--" label (in any case) still goes through ICU, so its Punycode is
// validated rather than only lower-cased.
bool has_punycode_label(std::string_view domain) {
  for (std::string_view label : split_dots(domain)) {
    if (label.size() >= 4 && (label[0] == 'x' || label[0] == 'X') &&
        (label[1] == 'n' || label[1] == 'N') && label[2] == '-' && label[3] == '-') {
      return true;
    }
  }
  return false;
}

// UTS #46 ToASCII with the URL Standard's options: CheckHyphens, UseSTD3ASCIIRules
// and VerifyDnsLength off, CheckBidi and CheckJoiners on, nontransitional.
Result<std::string> domain_to_ascii(const std::string& domain) {
  const bool ascii = std::all_of(domain.begin(), domain.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii && !has_punycode_label(domain)) {
    std::string lowered = domain;
    for (char& c : lowered) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lowered;
  }
  // ICU's UTS #46 object is immutable once opened and safe to share between threads.
  static const std::unique_ptr<UIDNA, decltype(&uidna_close)> idna = [] {
    UErrorCode open_status = U_ZERO_ERROR;
    const uint32_t options = UIDNA_CHECK_BIDI | UIDNA_CHECK_CONTEXTJ |
                             UIDNA_NONTRANSITIONAL_TO_ASCII | UIDNA_NONTRANSITIONAL_TO_UNICODE;
    // If opening fails, the pointer stays null and every later non-ASCII domain fails at the check
    // below.
    UIDNA* opened = uidna_openUTS46(options, &open_status);
    return std::unique_ptr<UIDNA, decltype(&uidna_close)>(U_SUCCESS(open_status) ? opened : nullptr,
                                                          &uidna_close);
  }();
  if (!idna) return make_error("invalid international domain name");
  UErrorCode status = U_ZERO_ERROR;
  // The first buffer is a guess. On overflow ICU reports the needed length, and the call is
  // repeated with a buffer of exactly that size and with fresh status and info.
  std::string out(domain.size() * 4 + 64, '\0');
  UIDNAInfo info = UIDNA_INFO_INITIALIZER;
  int32_t length = uidna_nameToASCII_UTF8(idna.get(), domain.data(), static_cast<int32_t>(domain.size()),
                                          out.data(), static_cast<int32_t>(out.size()), &info, &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    status = U_ZERO_ERROR;
    info = UIDNA_INFO_INITIALIZER;
    out.assign(static_cast<size_t>(length), '\0');
    length = uidna_nameToASCII_UTF8(idna.get(), domain.data(), static_cast<int32_t>(domain.size()),
                                    out.data(), static_cast<int32_t>(out.size()), &info, &status);
  }
  if (U_FAILURE(status)) return make_error("invalid international domain name");
  // Errors of the checks the URL Standard turns off do not count.
  const uint32_t ignored = UIDNA_ERROR_EMPTY_LABEL | UIDNA_ERROR_LABEL_TOO_LONG |
                           UIDNA_ERROR_DOMAIN_NAME_TOO_LONG | UIDNA_ERROR_LEADING_HYPHEN |
                           UIDNA_ERROR_TRAILING_HYPHEN | UIDNA_ERROR_HYPHEN_3_4;
  // Any other error bit, such as bidi or joiner violations or a bad Punycode label, rejects the
  // name.
  if (info.errors & ~ignored) return make_error("invalid international domain name");
  out.resize(static_cast<size_t>(length));
  // Input that maps to nothing at all is an error, not an empty domain.
  if (out.empty()) return make_error("invalid international domain name");
  return out;
}

}  // namespace

Result<ParsedHost> parse_url_host(std::string_view input, bool is_opaque) {
  // Brackets are checked before is_opaque, so every scheme parses "[...]" as IPv6.
  if (!input.empty() && input.front() == '[') {
    if (input.back() != ']' || input.size() < 2) return make_error("invalid IPv6 address");
    return parse_ipv6(input.substr(1, input.size() - 2));
  }
  if (is_opaque) return parse_opaque_host(input);
  // Only special schemes reach this point, and they need a non-empty host.
  if (input.empty()) return make_error("empty host");
  // Decoding comes before IDNA, so "%41" arrives as "A" and is stored as "a".
  const std::string domain = percent_decode_lossy(input);
  auto ascii = domain_to_ascii(domain);
  if (!ascii) return ascii.error();
  for (unsigned char c : *ascii) {
    if (is_forbidden_domain_code_point(c)) return make_error("invalid domain character");
  }
  // A host ending in a number must be a valid IPv4 address: "example.1" is an error rather than a
  // domain.
  if (ends_in_a_number(*ascii)) return parse_ipv4(*ascii);
  return ParsedHost{std::move(*ascii), HostKind::Domain};
}

}  // namespace corvane
