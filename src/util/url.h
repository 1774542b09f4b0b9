#pragma once
// WHATWG URL parsing and serialisation for the addresses the shell sees:
// frontend and start addresses, Origin headers, frame URLs, custom schemes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "util/result.h"

namespace corvane {

enum class HostKind { None, Domain, IPv4, IPv6, Opaque, Empty };

class Url {
 public:
  // Parses `input` (optionally against `base`) by the WHATWG URL standard.
  // The error text names the failure ("relative URL without a base", ...).
  static Result<Url> parse(std::string_view input, const Url* base = nullptr);

  const std::string& href() const { return href_; }  // full serialisation
  std::string_view scheme() const;                   // lower case, no ':'
  std::string_view username() const;
  std::string_view password() const;
  HostKind host_kind() const { return host_kind_; }
  // Serialised host: domain lower-cased and IDNA-mapped, IPv4 dotted,
  // IPv6 in brackets; nullopt when the URL has no host.
  std::optional<std::string_view> host() const;
  // The host when it is a domain (not an IP address, not opaque/empty).
  std::optional<std::string_view> domain() const;
  // Explicit port; nullopt when absent or equal to the scheme's default.
  std::optional<uint16_t> port() const { return port_; }
  std::optional<uint16_t> port_or_known_default() const;
  std::string_view path() const;  // serialised path ("/" for "https://a")
  std::optional<std::string_view> query() const;     // without '?'
  std::optional<std::string_view> fragment() const;  // without '#'
  bool has_opaque_path() const { return opaque_path_; }
  bool is_special() const;
  // ASCII serialisation of the origin: "scheme://host[:port]" for http(s),
  // ws(s) and ftp; "null" for everything else (opaque origin).
  std::string origin() const;

  friend bool operator==(const Url& a, const Url& b) { return a.href_ == b.href_; }

 private:
  friend class UrlParser;
  std::string href_;
  // Offsets into href_ for each component; see url.cpp.
  uint32_t scheme_end_ = 0;      // index of ':'
  uint32_t username_begin_ = 0, username_end_ = 0;
  uint32_t password_begin_ = 0, password_end_ = 0;
  uint32_t host_begin_ = 0, host_end_ = 0;
  uint32_t path_begin_ = 0, path_end_ = 0;
  std::optional<uint32_t> query_begin_;     // index after '?'
  std::optional<uint32_t> fragment_begin_;  // index after '#'
  HostKind host_kind_ = HostKind::None;
  std::optional<uint16_t> port_;
  bool opaque_path_ = false;
};

// http, https, ws, wss, ftp and file: the schemes with hosts the parser
// normalises (lower-cased, IDNA, IP addresses) and "\\" read as "/".
bool is_special_scheme(std::string_view scheme);

// Default port of a special scheme (http 80, https 443, ws 80, wss 443, ftp 21).
std::optional<uint16_t> default_port_for_scheme(std::string_view scheme);

// Percent-decodes bytes; invalid UTF-8 in the result is replaced by U+FFFD.
std::string percent_decode_lossy(std::string_view text);

}  // namespace corvane
