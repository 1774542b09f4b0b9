/*
 * Parses URLs with the URL standard's state machine. Input is first cleaned, then walked one byte
 * at a time into a UrlRecord. That record is serialised into a Url, whose accessors read slices of
 * a single href string through stored offsets. A base Url is turned back into a record by
 * splitting its stored path, so a relative input can copy its authority, path and query.
 * Percent-encoding sets come from percent_encoding, host parsing from url_host and UTF-8 repair
 * from utf8. The origin and default ports are worked out from the scheme.
 */
#include "util/url.h"

#include <limits>
#include <vector>

#include "util/percent_encoding.h"
#include "util/url_host.h"
#include "util/utf8.h"

namespace corvane {
namespace {

bool is_ascii_alpha(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_ascii_digit(int c) { return c >= '0' && c <= '9'; }
char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool ascii_iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  }
  return true;
}

bool is_windows_drive_letter(std::string_view s) {
  // '|' counts as a drive separator here, as in "C|"; the normalised form accepts only ':'.
  return s.size() == 2 && is_ascii_alpha(s[0]) && (s[1] == ':' || s[1] == '|');
}
bool is_normalized_windows_drive_letter(std::string_view s) {
  return s.size() == 2 && is_ascii_alpha(s[0]) && s[1] == ':';
}
// True for "C:", "C:/x" or "c|#f", but not for "C:x", where the third character is not a
// delimiter.
bool starts_with_windows_drive_letter(std::string_view s) {
  if (s.size() < 2 || !is_windows_drive_letter(s.substr(0, 2))) return false;
  if (s.size() == 2) return true;
  const char c = s[2];
  return c == '/' || c == '\\' || c == '?' || c == '#';
}

// Percent-encoded dots count in either case: "%2E" is a single dot and ".%2e" a double dot.
bool is_single_dot_segment(std::string_view s) { return s == "." || ascii_iequals(s, "%2e"); }
bool is_double_dot_segment(std::string_view s) {
  return s == ".." || ascii_iequals(s, ".%2e") || ascii_iequals(s, "%2e.") ||
         ascii_iequals(s, "%2e%2e");
}

// Leading/trailing C0 control or space stripped, tab and newlines removed,
// invalid UTF-8 replaced so every later step sees scalar values.
std::string preprocess_input(std::string_view input) {
  // Every byte up to 0x20 is trimmed from either end. Tabs, CR and LF are dropped wherever they
  // occur, so "ht\ntp:" reads as "http:".
  size_t begin = 0, end = input.size();
  while (begin < end && static_cast<unsigned char>(input[begin]) <= 0x20) ++begin;
  while (end > begin && static_cast<unsigned char>(input[end - 1]) <= 0x20) --end;
  std::string cleaned;
  cleaned.reserve(end - begin);
  for (size_t i = begin; i < end; ++i) {
    const char c = input[i];
    if (c != '\t' && c != '\n' && c != '\r') cleaned += c;
  }
  // Repair comes after removal, so a lead byte and a continuation byte separated only by a newline
  // are joined into one character.
  return to_valid_utf8(cleaned);
}

// The URL record of the standard while parsing; serialised into a Url at the end.
struct UrlRecord {
  std::string scheme;
  std::string username, password;
  std::optional<std::string> host;
  // host_kind stays None until an authority or file host is parsed. serialize writes "//" only
  // when host is set.
  HostKind host_kind = HostKind::None;
  std::optional<uint16_t> port;
  // When opaque_path is set, the path is kept in opaque_path_text and the segment vector is left
  // empty.
  bool opaque_path = false;
  std::string opaque_path_text;
  // List path segments are stored without their slashes: "/a/b/" is {"a", "b", ""}.
  std::vector<std::string> path;
  // nullopt means there is no '?' at all, while an empty string means a '?' with nothing after it;
  // serialisation keeps the two apart.
  std::optional<std::string> query;
  std::optional<std::string> fragment;

  bool special() const { return is_special_scheme(scheme); }

  // Relative references inherit username, password, host and port together.
  void copy_authority(const UrlRecord& from) {
    username = from.username;
    password = from.password;
    copy_host(from);
    port = from.port;
  }
  void copy_host(const UrlRecord& from) {
    host = from.host;
    host_kind = from.host_kind;
  }

  void shorten_path() {
    // A file URL whose only segment is a drive letter such as "C:" keeps it, so ".." cannot climb
    // above the drive.
    if (scheme == "file" && path.size() == 1 && is_normalized_windows_drive_letter(path[0])) return;
    if (!path.empty()) path.pop_back();
  }
};

}  // namespace

// Groups parsing with the conversions between a Url and the working record. All three functions
// are static, so the parser carries no state between calls.
class UrlParser {
 public:
  static Result<Url> parse(std::string_view raw_input, const Url* base_url);

 private:
  static UrlRecord record_of(const Url& url);
  static Result<Url> serialize(const UrlRecord& record);
};

// Rebuilds a parse record from a serialised Url so that a base URL can feed the state machine. It
// reads host_kind_, port_ and opaque_path_ directly.
UrlRecord UrlParser::record_of(const Url& url) {
  UrlRecord r;
  r.scheme = std::string(url.scheme());
  r.username = std::string(url.username());
  r.password = std::string(url.password());
  if (auto host = url.host()) r.host = std::string(*host);
  r.host_kind = url.host_kind_;
  r.port = url.port_;
  r.opaque_path = url.opaque_path_;
  const std::string_view path = url.path();
  if (r.opaque_path) {
    r.opaque_path_text = std::string(path);
  } else if (!path.empty()) {
    // A serialised list path always starts with '/'.
    size_t start = 1;
    // Example: "/a/b/" splits into "a", "b" and a final empty segment, matching the way serialize
    // joins them.
    while (true) {
      const size_t slash = path.find('/', start);
      if (slash == std::string_view::npos) {
        r.path.emplace_back(path.substr(start));
        break;
      }
      r.path.emplace_back(path.substr(start, slash - start));
      start = slash + 1;
    }
  }
  if (auto q = url.query()) r.query = std::string(*q);
  if (auto f = url.fragment()) r.fragment = std::string(*f);
  return r;
}

// Writes href once and records where each component starts and ends, so the Url accessors are
// substrings and no component is stored twice. Offsets are 32-bit, so the size check guards them
// once the text is built.
Result<Url> UrlParser::serialize(const UrlRecord& r) {
  Url url;
  std::string& h = url.href_;
  h = r.scheme;
  url.scheme_end_ = static_cast<uint32_t>(h.size());
  h += ':';
  if (r.host) {
    h += "//";
    url.username_begin_ = static_cast<uint32_t>(h.size());
    h += r.username;
    url.username_end_ = static_cast<uint32_t>(h.size());
    // With no password, password_begin_ equals password_end_ at the end of the username, giving an
    // empty slice and no ':'.
    if (!r.password.empty()) {
      h += ':';
      url.password_begin_ = static_cast<uint32_t>(h.size());
      h += r.password;
    } else {
      url.password_begin_ = static_cast<uint32_t>(h.size());
    }
    url.password_end_ = static_cast<uint32_t>(h.size());
    if (!r.username.empty() || !r.password.empty()) h += '@';
    url.host_begin_ = static_cast<uint32_t>(h.size());
    h += *r.host;
    url.host_end_ = static_cast<uint32_t>(h.size());
    // A port is present only when the Port state found it different from the scheme default.
    if (r.port) h += ':' + std::to_string(*r.port);
  } else {
    // Without a host, every authority offset collapses to one point just after "scheme:", so
    // username, password and host read as empty.
    const auto here = static_cast<uint32_t>(h.size());
    url.username_begin_ = url.username_end_ = url.password_begin_ = url.password_end_ = here;
    url.host_begin_ = url.host_end_ = here;
    // "/." keeps a path starting with "//" from being read back as an authority.
    if (!r.opaque_path && r.path.size() > 1 && r.path[0].empty()) h += "/.";
  }
  // path_begin_ is taken after any "/." prefix. For example, path {"", "x"} without a host becomes
  // "s:/.//x", and path() still returns "//x".
  url.path_begin_ = static_cast<uint32_t>(h.size());
  if (r.opaque_path) {
    h += r.opaque_path_text;
  } else {
    for (const std::string& segment : r.path) {
      h += '/';
      h += segment;
    }
  }
  url.path_end_ = static_cast<uint32_t>(h.size());
  if (r.query) {
    h += '?';
    // Offsets point past the '?' and the '#', so query() and fragment() exclude the delimiters.
    url.query_begin_ = static_cast<uint32_t>(h.size());
    h += *r.query;
  }
  if (r.fragment) {
    h += '#';
    url.fragment_begin_ = static_cast<uint32_t>(h.size());
    h += *r.fragment;
  }
  if (h.size() > std::numeric_limits<uint32_t>::max()) {
    return make_error("URLs more than 4 GB are not supported");
  }
  // host_kind_ is None exactly when there is no host, which host() uses to tell nullopt from an
  // empty host.
  url.host_kind_ = r.host ? r.host_kind : HostKind::None;
  url.port_ = r.port;
  url.opaque_path_ = r.opaque_path;
  return url;
}

// Runs the standard's basic parser without a state override. p is signed so that a state can step
// back with --p and have the loop's ++p reprocess the same character, or restart with p = -1. Once
// p reaches n, one more pass runs with c == kEof. The loop stops only after a pass that leaves p
// at n or beyond.
Result<Url> UrlParser::parse(std::string_view raw_input, const Url* base_url) {
  enum class State {
    SchemeStart, Scheme, NoScheme, SpecialRelativeOrAuthority, PathOrAuthority, Relative,
    RelativeSlash, SpecialAuthoritySlashes, SpecialAuthorityIgnoreSlashes, Authority, Host,
    Port, File, FileSlash, FileHost, PathStart, Path, OpaquePath, Query, Fragment,
  };
  const std::string input = preprocess_input(raw_input);
  // The base is converted to a record up front so that the Relative and File states can copy its
  // fields directly.
  std::optional<UrlRecord> base;
  if (base_url) base = record_of(*base_url);

  UrlRecord url;
  State state = State::SchemeStart;
  std::string buffer;
  // at_sign_seen and password_token_seen persist across several '@' in one authority.
  // inside_brackets keeps the colons of an IPv6 literal such as "[::1]" from starting the port.
  bool at_sign_seen = false, inside_brackets = false, password_token_seen = false;
  const auto n = static_cast<std::ptrdiff_t>(input.size());
  constexpr int kEof = -1;

  // '?' opens the query and '#' the fragment wherever a path may end.
  auto begin_query_or_fragment = [&](int ch) {
    if (ch == '?') {
      url.query = "";
      state = State::Query;
      return true;
    }
    if (ch == '#') {
      url.fragment = "";
      state = State::Fragment;
      return true;
    }
    return false;
  };
  auto remaining_starts_with = [&](std::ptrdiff_t p, char c) {
    return p + 1 < n && input[static_cast<size_t>(p + 1)] == c;
  };
  auto rest_from = [&](std::ptrdiff_t p) {
    return p < n ? std::string_view(input).substr(static_cast<size_t>(p)) : std::string_view();
  };

  for (std::ptrdiff_t p = 0;; ++p) {
    const int c = p < n ? static_cast<unsigned char>(input[static_cast<size_t>(p)]) : kEof;
    // A backslash acts as '/' only for special schemes, tested against the scheme parsed so far.
    const bool special_backslash = c == '\\' && url.special();
    switch (state) {
      case State::SchemeStart:
        if (is_ascii_alpha(c)) {
          buffer += ascii_lower(static_cast<char>(c));
          state = State::Scheme;
        } else {
          state = State::NoScheme;
          // Stepping back lets NoScheme read the same first character again, so "/x" with a base
          // reaches Relative with its '/' unread.
          --p;
        }
        break;

      case State::Scheme:
        if (is_ascii_alpha(c) || is_ascii_digit(c) || c == '+' || c == '-' || c == '.') {
          buffer += ascii_lower(static_cast<char>(c));
        } else if (c == ':') {
          url.scheme = std::move(buffer);
          buffer.clear();
          if (url.scheme == "file") {
            state = State::File;
          } else if (url.special() && base && base->scheme == url.scheme) {
            state = State::SpecialRelativeOrAuthority;
          } else if (url.special()) {
            state = State::SpecialAuthoritySlashes;
          } else if (remaining_starts_with(p, '/')) {
            state = State::PathOrAuthority;
            // Skips the first '/' of "//"; PathOrAuthority then checks the second one.
            ++p;
          } else {
            // A non-special scheme not followed by '/', as in "mailto:x", gets an opaque path.
            url.opaque_path = true;
            state = State::OpaquePath;
          }
        } else {
          buffer.clear();
          url.scheme.clear();
          state = State::NoScheme;
          // With no valid scheme, the whole input is read again from the start as relative, since
          // the loop's ++p brings p to 0.
          p = -1;
        }
        break;

      case State::NoScheme:
        // A base with an opaque path, such as "mailto:x", accepts only a fragment-only reference
        // like "#y".
        if (!base || (base->opaque_path && c != '#')) {
          return make_error(base ? "relative URL with a cannot-be-a-base base"
                                 : "relative URL without a base");
        }
        if (base->opaque_path && c == '#') {
          url.scheme = base->scheme;
          url.opaque_path = true;
          url.opaque_path_text = base->opaque_path_text;
          url.query = base->query;
          url.fragment = "";
          state = State::Fragment;
        } else if (base->scheme != "file") {
          state = State::Relative;
          --p;
        } else {
          state = State::File;
          --p;
        }
        break;

      case State::SpecialRelativeOrAuthority:
        if (c == '/' && remaining_starts_with(p, '/')) {
          state = State::SpecialAuthorityIgnoreSlashes;
          ++p;
        } else {
          state = State::Relative;
          --p;
        }
        break;

      case State::PathOrAuthority:
        if (c == '/') {
          state = State::Authority;
        } else {
          state = State::Path;
          --p;
        }
        break;

      case State::Relative:
        url.scheme = base->scheme;
        if (c == '/' || (c == '\\' && url.special())) {
          state = State::RelativeSlash;
        } else {
          url.copy_authority(*base);
          url.path = base->path;
          url.query = base->query;
          // "?q" keeps the base path and replaces the query. "#f" and an empty reference keep both
          // the base path and the base query. Anything else drops the last base segment and is
          // read again as a path.
          if (!begin_query_or_fragment(c) && c != kEof) {
            url.query.reset();
            url.shorten_path();
            state = State::Path;
            --p;
          }
        }
        break;

      case State::RelativeSlash:
        if (url.special() && (c == '/' || c == '\\')) {
          state = State::SpecialAuthorityIgnoreSlashes;
        } else if (c == '/') {
          state = State::Authority;
        } else {
          // A single leading slash, as in "/x", keeps the base's authority but replaces the whole
          // path, since base->path is not copied.
          url.copy_authority(*base);
          state = State::Path;
          --p;
        }
        break;

      case State::SpecialAuthoritySlashes:
        state = State::SpecialAuthorityIgnoreSlashes;
        if (c == '/' && remaining_starts_with(p, '/')) {
          ++p;
        } else {
          --p;
        }
        break;

      case State::SpecialAuthorityIgnoreSlashes:
        if (c != '/' && c != '\\') {
          state = State::Authority;
          --p;
        }
        break;

      case State::Authority:
        if (c == '@') {
          // A second '@' shows that the earlier one belonged to the credentials, so it is put back
          // as "%40" before the buffer is encoded; "a@b@h" gives username "a%40b". Only the first
          // ':' across all pieces splits username from password.
          if (at_sign_seen) buffer.insert(0, "%40");
          at_sign_seen = true;
          for (char b : buffer) {
            if (b == ':' && !password_token_seen) {
              password_token_seen = true;
              continue;
            }
            append_percent_encoded(password_token_seen ? url.password : url.username, b,
                           PercentEncodeSet::Userinfo);
          }
          buffer.clear();
        } else if (c == kEof || c == '/' || c == '?' || c == '#' || special_backslash) {
          if (at_sign_seen && buffer.empty()) return make_error("empty host");
          p -= static_cast<std::ptrdiff_t>(buffer.size()) + 1;
          buffer.clear();
          state = State::Host;
        } else {
          buffer += static_cast<char>(c);
        }
        break;

      case State::Host:
        if (c == ':' && !inside_brackets) {
          if (buffer.empty()) return make_error("empty host");
          auto host = parse_url_host(buffer, !url.special());
          if (!host) return host.error();
          url.host = std::move(host->serialized);
          url.host_kind = host->kind;
          buffer.clear();
          state = State::Port;
        } else if (c == kEof || c == '/' || c == '?' || c == '#' || special_backslash) {
          --p;
          // Only special schemes reject an empty host here; for others, the empty text goes on to
          // parse_url_host.
          if (url.special() && buffer.empty()) return make_error("empty host");
          auto host = parse_url_host(buffer, !url.special());
          if (!host) return host.error();
          url.host = std::move(host->serialized);
          url.host_kind = host->kind;
          buffer.clear();
          state = State::PathStart;
        } else {
          if (c == '[') inside_brackets = true;
          if (c == ']') inside_brackets = false;
          buffer += static_cast<char>(c);
        }
        break;

      case State::Port:
        if (is_ascii_digit(c)) {
          buffer += static_cast<char>(c);
        } else if (c == kEof || c == '/' || c == '?' || c == '#' || special_backslash) {
          if (!buffer.empty()) {
            uint32_t port = 0;
            for (char d : buffer) {
              // The limit is checked after each digit, so a long input like "99999999999" fails
              // before uint32_t could overflow.
              port = port * 10 + static_cast<uint32_t>(d - '0');
              if (port > 65535) return make_error("invalid port number");
            }
            if (default_port_for_scheme(url.scheme) == port) {
              url.port.reset();
            } else {
              url.port = static_cast<uint16_t>(port);
            }
            buffer.clear();
          }
          state = State::PathStart;
          --p;
        } else {
          return make_error("invalid port number");
        }
        break;

      case State::File:
        url.scheme = "file";
        // A file URL starts with an empty host, which the base or the FileHost state may replace.
        url.host = "";
        url.host_kind = HostKind::Empty;
        if (c == '/' || c == '\\') {
          state = State::FileSlash;
        } else if (base && base->scheme == "file") {
          url.copy_host(*base);
          url.path = base->path;
          url.query = base->query;
          if (!begin_query_or_fragment(c) && c != kEof) {
            url.query.reset();
            if (!starts_with_windows_drive_letter(rest_from(p))) {
              url.shorten_path();
            } else {
              url.path.clear();
            }
            state = State::Path;
            --p;
          }
        } else {
          state = State::Path;
          --p;
        }
        break;

      case State::FileSlash:
        if (c == '/' || c == '\\') {
          state = State::FileHost;
        } else {
          if (base && base->scheme == "file") {
            url.copy_host(*base);
            if (!starts_with_windows_drive_letter(rest_from(p)) && !base->path.empty() &&
                is_normalized_windows_drive_letter(base->path[0])) {
              url.path.push_back(base->path[0]);
            }
          }
          state = State::Path;
          --p;
        }
        break;

      case State::FileHost:
        if (c == kEof || c == '/' || c == '\\' || c == '?' || c == '#') {
          --p;
          if (is_windows_drive_letter(buffer)) {
            // The buffer is the first path segment, not a host.
            state = State::Path;
          } else if (buffer.empty()) {
            url.host = "";
            url.host_kind = HostKind::Empty;
            state = State::PathStart;
          } else {
            auto host = parse_url_host(buffer, false);
            if (!host) return host.error();
            if (host->serialized == "localhost") {
              url.host = "";
              url.host_kind = HostKind::Empty;
            } else {
              url.host = std::move(host->serialized);
              url.host_kind = host->kind;
            }
            buffer.clear();
            state = State::PathStart;
          }
        } else {
          buffer += static_cast<char>(c);
        }
        break;

      case State::PathStart:
        // A leading slash is consumed here so that Path does not record an empty first segment;
        // any other character is read again as the start of the first segment.
        if (url.special()) {
          state = State::Path;
          if (c != '/' && c != '\\') --p;
        } else if (!begin_query_or_fragment(c) && c != kEof) {
          state = State::Path;
          if (c != '/') --p;
        }
        break;

      case State::Path:
        if (c == kEof || c == '/' || special_backslash || c == '?' || c == '#') {
          const bool slash = c == '/' || special_backslash;
          // ".." drops the last segment. At the end of input or before '?' or '#', it adds an
          // empty segment to keep the trailing slash, so "/a/b/.." gives "/a/".
          if (is_double_dot_segment(buffer)) {
            url.shorten_path();
            if (!slash) url.path.emplace_back();
          } else if (is_single_dot_segment(buffer) && !slash) {
            url.path.emplace_back();
          } else if (!is_single_dot_segment(buffer)) {
            // Only the first segment of a file path is treated as a drive: "C|" becomes "C:".
            if (url.scheme == "file" && url.path.empty() && is_windows_drive_letter(buffer)) {
              buffer[1] = ':';
            }
            url.path.push_back(buffer);
          }
          buffer.clear();
          // At '/' or end of input this does nothing, and the state stays Path.
          begin_query_or_fragment(c);
        } else {
          // Bytes are encoded into the buffer one at a time. '%' is not in the Path set, so an
          // input "%2e" stays as written, which is why the dot checks match that form.
          append_percent_encoded(buffer, static_cast<char>(c), PercentEncodeSet::Path);
        }
        break;

      case State::OpaquePath:
        if (!begin_query_or_fragment(c) && c != kEof) {
          // Opaque paths encode only control and non-ASCII bytes; spaces and punctuation stay as
          // written.
          append_percent_encoded(url.opaque_path_text, static_cast<char>(c), PercentEncodeSet::C0Control);
        }
        break;

      case State::Query:
        if (c == '#') {
          url.fragment = "";
          state = State::Fragment;
        } else if (c != kEof) {
          // Special schemes also encode the apostrophe in queries.
          append_percent_encoded(*url.query, static_cast<char>(c),
                         url.special() ? PercentEncodeSet::SpecialQuery : PercentEncodeSet::Query);
        }
        break;

      case State::Fragment:
        // Everything after the first '#' is fragment, including further '#' characters, since no
        // state follows this one.
        if (c != kEof) append_percent_encoded(*url.fragment, static_cast<char>(c), PercentEncodeSet::Fragment);
        break;
    }
    if (p >= n) break;
  }
  return serialize(url);
}

Result<Url> Url::parse(std::string_view input, const Url* base) {
  return UrlParser::parse(input, base);
}

// Each accessor slices href_ with the offsets fixed by serialize.
std::string_view Url::scheme() const { return std::string_view(href_).substr(0, scheme_end_); }

std::string_view Url::username() const {
  return std::string_view(href_).substr(username_begin_, username_end_ - username_begin_);
}

std::string_view Url::password() const {
  return std::string_view(href_).substr(password_begin_, password_end_ - password_begin_);
}

std::optional<std::string_view> Url::host() const {
  // An empty file host reads as an empty view, not nullopt.
  if (host_kind_ == HostKind::None) return std::nullopt;
  return std::string_view(href_).substr(host_begin_, host_end_ - host_begin_);
}

std::optional<std::string_view> Url::domain() const {
  if (host_kind_ != HostKind::Domain) return std::nullopt;
  return host();
}

// An explicit port wins. Otherwise http and ws give 80, https and wss give 443, ftp gives 21, and
// any other scheme gives nullopt.
std::optional<uint16_t> Url::port_or_known_default() const {
  if (port_) return port_;
  return default_port_for_scheme(scheme());
}

std::string_view Url::path() const {
  return std::string_view(href_).substr(path_begin_, path_end_ - path_begin_);
}

std::optional<std::string_view> Url::query() const {
  if (!query_begin_) return std::nullopt;
  // The query runs up to the '#' before the fragment, or to the end of href_.
  const uint32_t end = fragment_begin_ ? *fragment_begin_ - 1 : static_cast<uint32_t>(href_.size());
  return std::string_view(href_).substr(*query_begin_, end - *query_begin_);
}

std::optional<std::string_view> Url::fragment() const {
  if (!fragment_begin_) return std::nullopt;
  return std::string_view(href_).substr(*fragment_begin_);
}

bool Url::is_special() const { return is_special_scheme(scheme()); }

std::string Url::origin() const {
  const std::string_view s = scheme();
  if (s == "blob") {
    // A blob URL's origin is that of the URL in its path, for http(s) only.
    auto inner = Url::parse(path());
    if (inner && (inner->scheme() == "http" || inner->scheme() == "https")) return inner->origin();
    return "null";
  }
  if (s == "http" || s == "https" || s == "ws" || s == "wss" || s == "ftp") {
    std::string out(s);
    out += "://";
    out += *host();
    if (port_) out += ':' + std::to_string(*port_);
    return out;
  }
  return "null";
}

bool is_special_scheme(std::string_view scheme) {
  return scheme == "http" || scheme == "https" || scheme == "ws" || scheme == "wss" ||
         scheme == "ftp" || scheme == "file";
}

std::optional<uint16_t> default_port_for_scheme(std::string_view scheme) {
  if (scheme == "http" || scheme == "ws") return 80;
  if (scheme == "https" || scheme == "wss") return 443;
  if (scheme == "ftp") return 21;
  return std::nullopt;
}

// Percent-decodes to raw bytes, then repairs invalid UTF-8 so that the result can be used as text.
std::string percent_decode_lossy(std::string_view text) {
  return to_valid_utf8(percent_decode_bytes(text));
}

}  // namespace corvane
