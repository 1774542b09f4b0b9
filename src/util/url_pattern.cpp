#include "util/url_pattern.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "util/percent_encoding.h"
#include "util/url.h"
#include "util/url_host.h"

// URL Pattern matching for constructor strings without a base URL.
//
// Supported in every component: literal text, "\x" escapes, "*" (any run of
// characters) and ":name" (one or more characters up to the component's
// delimiter: "/" in the pathname, "." in the hostname). Modifiers ("?", "+",
// "*" after a part), "{...}" groups and "(...)" regular expressions are not
// supported: a pattern using them does not compile and so matches nothing.
// Matching is a linear-time table walk rather than a regex engine, so a long
// address from a page cannot blow the stack.

namespace corvane {
namespace {

// ---- tokenizer (lenient: odd characters become InvalidChar, never an error) ----

enum class TokenType { Open, Close, Regexp, Name, Char, EscapedChar, OtherModifier, Asterisk, End, InvalidChar };

struct Token {
  TokenType type;
  size_t index;       // byte offset in the input
  std::string value;  // the character, the name, or the regexp body
};

bool is_name_start(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
}
bool is_name_continue(unsigned char c) { return is_name_start(c) || (c >= '0' && c <= '9'); }

std::vector<Token> tokenize(std::string_view in) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < in.size()) {
    const auto c = static_cast<unsigned char>(in[i]);
    auto push = [&](TokenType type, size_t length, std::string value) {
      tokens.push_back({type, i, std::move(value)});
      i += length;
    };
    if (c == '*') {
      push(TokenType::Asterisk, 1, "*");
    } else if (c == '+' || c == '?') {
      push(TokenType::OtherModifier, 1, std::string(1, static_cast<char>(c)));
    } else if (c == '\\') {
      if (i + 1 == in.size()) {
        push(TokenType::InvalidChar, 1, "\\");
      } else {
        push(TokenType::EscapedChar, 2, std::string(1, in[i + 1]));
      }
    } else if (c == '{') {
      push(TokenType::Open, 1, "{");
    } else if (c == '}') {
      push(TokenType::Close, 1, "}");
    } else if (c == ':') {
      size_t end = i + 1;
      if (end < in.size() && is_name_start(static_cast<unsigned char>(in[end]))) {
        ++end;
        while (end < in.size() && is_name_continue(static_cast<unsigned char>(in[end]))) ++end;
        push(TokenType::Name, end - i, std::string(in.substr(i + 1, end - i - 1)));
      } else {
        push(TokenType::InvalidChar, 1, ":");
      }
    } else if (c == '(') {
      // Only the extent matters here (so separators inside are not split on);
      // regular expressions are refused when the component is compiled.
      size_t end = i + 1;
      int depth = 1;
      while (end < in.size() && depth > 0) {
        if (in[end] == '\\') {
          end += 2;
          continue;
        }
        if (in[end] == '(') ++depth;
        if (in[end] == ')') --depth;
        ++end;
      }
      if (depth == 0 && end > i + 2) {
        push(TokenType::Regexp, end - i, std::string(in.substr(i + 1, end - i - 2)));
      } else {
        push(TokenType::InvalidChar, 1, "(");
      }
    } else {
      push(TokenType::Char, 1, std::string(1, static_cast<char>(c)));
    }
  }
  tokens.push_back({TokenType::End, in.size(), ""});
  return tokens;
}

// ---- constructor string: split into components ----

enum Component { kProtocol, kUsername, kPassword, kHostname, kPort, kPathname, kSearch, kHash, kComponentCount };
using Components = std::array<std::optional<std::string>, kComponentCount>;

class ConstructorStringParser {
 public:
  explicit ConstructorStringParser(std::string_view input) : input_(input), tokens_(tokenize(input)) {}

  // nullopt when the pattern is relative (no protocol), which needs a base URL.
  std::optional<Components> parse();

 private:
  enum class State { Init, Protocol, Authority, Username, Password, Hostname, Port, Pathname, Search, Hash, Done };

  const Token& token(size_t i) const { return tokens_[std::min(i, tokens_.size() - 1)]; }
  bool is_char(size_t i, char c) const {
    const Token& t = token(i);
    return (t.type == TokenType::Char || t.type == TokenType::EscapedChar ||
            t.type == TokenType::InvalidChar) &&
           t.value.size() == 1 && t.value[0] == c;
  }
  bool is_search_prefix() const {
    if (is_char(index_, '?')) return true;
    if (token(index_).value != "?") return false;
    if (index_ == 0) return true;
    const TokenType previous = token(index_ - 1).type;
    return previous != TokenType::Name && previous != TokenType::Regexp &&
           previous != TokenType::Close && previous != TokenType::Asterisk;
  }
  std::string component_text() const {
    const size_t begin = token(component_start_).index;
    const size_t end = token(index_).index;
    return std::string(input_.substr(begin, end > begin ? end - begin : 0));
  }
  void rewind() {
    index_ = component_start_;
    increment_ = 0;
  }
  void rewind_and_set(State state) {
    rewind();
    state_ = state;
  }
  void change_state(State next, size_t skip);
  // The search or the hash starts where the path may end.
  void leave_path() {
    if (is_search_prefix()) {
      change_state(State::Search, 1);
    } else if (is_char(index_, '#')) {
      change_state(State::Hash, 1);
    }
  }
  // After the host or the port: the path, the search or the hash.
  void leave_authority_part() {
    if (is_char(index_, '/')) {
      change_state(State::Pathname, 0);
    } else {
      leave_path();
    }
  }
  static std::optional<Component> component_of(State s);

  std::string_view input_;
  std::vector<Token> tokens_;
  Components result_;
  State state_ = State::Init;
  size_t index_ = 0, increment_ = 1, component_start_ = 0;
  int group_depth_ = 0, bracket_depth_ = 0;
  bool protocol_is_special_ = false;
};

std::optional<Component> ConstructorStringParser::component_of(State s) {
  switch (s) {
    case State::Protocol: return kProtocol;
    case State::Username: return kUsername;
    case State::Password: return kPassword;
    case State::Hostname: return kHostname;
    case State::Port: return kPort;
    case State::Pathname: return kPathname;
    case State::Search: return kSearch;
    case State::Hash: return kHash;
    default: return std::nullopt;
  }
}

void ConstructorStringParser::change_state(State next, size_t skip) {
  if (auto c = component_of(state_)) result_[*c] = component_text();
  // Components left out between two that are present are empty, not wildcards.
  if (state_ != State::Init && next != State::Done) {
    const bool before_host = state_ == State::Protocol || state_ == State::Authority ||
                             state_ == State::Username || state_ == State::Password;
    const bool up_to_port = before_host || state_ == State::Hostname || state_ == State::Port;
    if (before_host && (next == State::Port || next == State::Pathname || next == State::Search ||
                        next == State::Hash) && !result_[kHostname]) {
      result_[kHostname] = "";
    }
    if (up_to_port && (next == State::Search || next == State::Hash) && !result_[kPathname]) {
      result_[kPathname] = protocol_is_special_ ? "/" : "";
    }
    if ((up_to_port || state_ == State::Pathname) && next == State::Hash && !result_[kSearch]) {
      result_[kSearch] = "";
    }
  }
  state_ = next;
  index_ += skip;
  component_start_ = index_;
  increment_ = 0;
}

bool protocol_pattern_matches_special(const std::string& protocol);

std::optional<Components> ConstructorStringParser::parse() {
  while (index_ < tokens_.size()) {
    increment_ = 1;
    if (token(index_).type == TokenType::End) {
      if (state_ == State::Init) return std::nullopt;  // relative: needs a base URL
      if (state_ == State::Authority) {
        rewind_and_set(State::Hostname);
        index_ += increment_;
        continue;
      }
      change_state(State::Done, 0);
      break;
    }
    // Separators inside "{...}" belong to the group, not to the URL structure.
    if (token(index_).type == TokenType::Open) {
      ++group_depth_;
      index_ += increment_;
      continue;
    }
    if (group_depth_ > 0) {
      if (token(index_).type == TokenType::Close) {
        --group_depth_;
      } else {
        index_ += increment_;
        continue;
      }
    }
    switch (state_) {
      case State::Init:
        if (is_char(index_, ':')) rewind_and_set(State::Protocol);
        break;
      case State::Protocol:
        if (is_char(index_, ':')) {
          protocol_is_special_ = protocol_pattern_matches_special(component_text());
          State next = State::Pathname;
          size_t skip = 1;
          if (is_char(index_ + 1, '/') && is_char(index_ + 2, '/')) {
            next = State::Authority;
            skip = 3;
          } else if (protocol_is_special_) {
            next = State::Authority;
          }
          change_state(next, skip);
        }
        break;
      case State::Authority:
        if (is_char(index_, '@')) {
          rewind_and_set(State::Username);
        } else if (is_char(index_, '/') || is_search_prefix() || is_char(index_, '#')) {
          rewind_and_set(State::Hostname);
        }
        break;
      case State::Username:
        if (is_char(index_, ':')) {
          change_state(State::Password, 1);
        } else if (is_char(index_, '@')) {
          change_state(State::Hostname, 1);
        }
        break;
      case State::Password:
        if (is_char(index_, '@')) change_state(State::Hostname, 1);
        break;
      case State::Hostname:
        if (is_char(index_, '[')) {
          ++bracket_depth_;
        } else if (is_char(index_, ']')) {
          --bracket_depth_;
        } else if (is_char(index_, ':') && bracket_depth_ == 0) {
          change_state(State::Port, 1);
        } else {
          leave_authority_part();
        }
        break;
      case State::Port:
        leave_authority_part();
        break;
      case State::Pathname:
        leave_path();
        break;
      case State::Search:
        if (is_char(index_, '#')) change_state(State::Hash, 1);
        break;
      case State::Hash:
      case State::Done:
        break;
    }
    index_ += increment_;
  }
  // A pattern naming a host without a port means the default port.
  if (result_[kHostname] && !result_[kPort]) result_[kPort] = "";
  return result_;
}

// ---- component patterns ----

struct Part {
  enum Kind { Literal, Anything, Segment } kind;
  std::string text;  // Literal only
};

enum class Encoding { Protocol, Hostname, OpaqueHostname, Port, Percent };

struct LiteralRule {
  Encoding encoding = Encoding::Percent;
  PercentEncodeSet set = PercentEncodeSet::C0Control;
  char delimiter = '\0';  // what ":name" stops at; '\0' for none
};

// Literal text is canonicalised the way the URL parser would write it, so a
// pattern's "Example.COM" matches the parsed host "example.com".
std::optional<std::string> encode_literal(std::string_view text, const LiteralRule& rule) {
  std::string out;
  switch (rule.encoding) {
    case Encoding::Protocol:
      for (char ch : text) {
        const char c = (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')) {
          return std::nullopt;
        }
        out += c;
      }
      return out;
    case Encoding::Port:
      if (text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
      return std::string(text);
    case Encoding::Hostname: {
      const bool ascii = std::all_of(text.begin(), text.end(),
                                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
      if (ascii) {
        for (char c : text) {
          if (c == ' ' || c == '#' || c == '/' || c == '?' || c == '@' || c == '\\' || c == '%' ||
              c == '<' || c == '>' || c == '^' || c == '|' || static_cast<unsigned char>(c) < 0x20) {
            return std::nullopt;
          }
          out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        }
        return out;
      }
      auto host = parse_url_host(text, false);
      if (!host) return std::nullopt;
      return host->serialized;
    }
    case Encoding::OpaqueHostname: {
      // Hosts of other schemes keep their case, as the URL parser leaves them.
      auto host = parse_url_host(text, true);
      if (!host) return std::nullopt;
      return host->serialized;
    }
    case Encoding::Percent:
      return percent_encode(text, rule.set);
  }
  return std::nullopt;
}

struct ComponentPattern {
  std::vector<Part> parts;
  char delimiter = '\0';  // what ":name" stops at; '\0' for none
};

std::optional<ComponentPattern> compile_component(std::string_view pattern, const LiteralRule& rule) {
  ComponentPattern compiled;
  compiled.delimiter = rule.delimiter;
  std::string pending;
  auto flush = [&]() -> bool {
    if (pending.empty()) return true;
    auto encoded = encode_literal(pending, rule);
    pending.clear();
    if (!encoded) return false;
    if (!compiled.parts.empty() && compiled.parts.back().kind == Part::Literal) {
      compiled.parts.back().text += *encoded;
    } else {
      compiled.parts.push_back({Part::Literal, std::move(*encoded)});
    }
    return true;
  };
  const auto tokens = tokenize(pattern);
  for (size_t i = 0; i + 1 < tokens.size(); ++i) {
    const Token& t = tokens[i];
    const TokenType next = tokens[i + 1].type;
    switch (t.type) {
      case TokenType::Char:
      case TokenType::EscapedChar:
        pending += t.value;
        break;
      case TokenType::Asterisk:
      case TokenType::Name:
        if (next == TokenType::OtherModifier || next == TokenType::Asterisk) return std::nullopt;
        if (!flush()) return std::nullopt;
        compiled.parts.push_back({t.type == TokenType::Asterisk ? Part::Anything : Part::Segment, ""});
        break;
      default:  // groups, regular expressions, stray modifiers, invalid characters
        return std::nullopt;
    }
  }
  if (!flush()) return std::nullopt;
  return compiled;
}

// Whole-text match. Row i of the table says, for each text position, whether
// parts[i..] match the rest of the text; rows are filled from the last part.
bool component_matches(const ComponentPattern& pattern, std::string_view text) {
  const size_t n = text.size();
  std::vector<char> next(n + 1, 0), row(n + 1, 0);
  next[n] = 1;  // no parts left: only the end of the text matches
  for (size_t i = pattern.parts.size(); i-- > 0;) {
    const Part& part = pattern.parts[i];
    std::fill(row.begin(), row.end(), 0);
    for (size_t p = n + 1; p-- > 0;) {
      switch (part.kind) {
        case Part::Literal:
          row[p] = text.substr(p).starts_with(part.text) && next[p + part.text.size()];
          break;
        case Part::Anything:
          row[p] = next[p] || (p < n && row[p + 1]);
          break;
        case Part::Segment: {
          // One or more characters, none of them the delimiter.
          const bool can_take = p < n && (pattern.delimiter == '\0' || text[p] != pattern.delimiter);
          row[p] = can_take && (next[p + 1] || row[p + 1]);
          break;
        }
      }
    }
    std::swap(row, next);
  }
  return next[0] != 0;
}

bool protocol_pattern_matches_special(const std::string& protocol) {
  auto compiled = compile_component(protocol, LiteralRule{Encoding::Protocol});
  if (!compiled) return false;
  for (std::string_view scheme : {"http", "https", "ws", "wss", "ftp", "file"}) {
    if (component_matches(*compiled, scheme)) return true;
  }
  return false;
}

struct CompiledPattern {
  std::array<ComponentPattern, kComponentCount> components;
};

std::optional<CompiledPattern> compile_pattern(std::string_view text) {
  auto parsed = ConstructorStringParser(text).parse();
  if (!parsed) return std::nullopt;
  Components& c = *parsed;
  for (auto& component : c) {
    if (!component) component = "*";
  }
  const bool special = protocol_pattern_matches_special(*c[kProtocol]);
  // An explicit default port is the same as none, as in a parsed URL.
  std::string protocol = *c[kProtocol];
  for (char& ch : protocol) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  if (is_special_scheme(protocol)) {
    auto default_port = default_port_for_scheme(protocol);
    if (default_port && *c[kPort] == std::to_string(*default_port)) c[kPort] = "";
  }
  using Set = PercentEncodeSet;
  const std::array<LiteralRule, kComponentCount> rules = {{
      {Encoding::Protocol},
      {Encoding::Percent, Set::Userinfo},
      {Encoding::Percent, Set::Userinfo},
      {special ? Encoding::Hostname : Encoding::OpaqueHostname, Set::C0Control, '.'},
      {Encoding::Port},
      {Encoding::Percent, special ? Set::Path : Set::C0Control, special ? '/' : '\0'},
      {Encoding::Percent, special ? Set::SpecialQuery : Set::Query},
      {Encoding::Percent, Set::Fragment},
  }};
  CompiledPattern compiled;
  for (size_t i = 0; i < kComponentCount; ++i) {
    auto component = compile_component(*c[i], rules[i]);
    if (!component) return std::nullopt;
    compiled.components[i] = std::move(*component);
  }
  return compiled;
}

}  // namespace

bool url_pattern_matches(std::string_view pattern, const Url& url) {
  const auto compiled = compile_pattern(pattern);
  if (!compiled) return false;
  const std::string port = url.port() ? std::to_string(*url.port()) : "";
  const std::array<std::string_view, kComponentCount> values = {
      url.scheme(),
      url.username(),
      url.password(),
      url.host().value_or(""),
      port,
      url.path(),
      url.query().value_or(""),
      url.fragment().value_or(""),
  };
  for (size_t i = 0; i < kComponentCount; ++i) {
    if (!component_matches(compiled->components[i], values[i])) return false;
  }
  return true;
}

}  // namespace corvane
