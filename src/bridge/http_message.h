/*
 * Defines plain request and response values and an ordered header list. HttpHeaders keeps entries
 * in insertion order and allows duplicate names. get and set act on the first entry whose name
 * matches under ASCII case folding, while add always appends.
 */
#pragma once
// Plain HTTP-style values for the custom schemes: the web-view backend only
// translates between these and its engine's request/response objects.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane {

using Bytes = std::vector<uint8_t>;

// Header names compare case-insensitively; order and duplicates are kept.
class HttpHeaders {
 public:
  void add(std::string name, std::string value) { entries_.emplace_back(std::move(name), std::move(value)); }
  // Replaces only the first matching entry's value, and later duplicates keep their old values.
  // With no match, the name is appended as given.
  void set(std::string_view name, std::string value) {
    for (auto& e : entries_)
      if (equal_name(e.first, name)) { e.second = std::move(value); return; }
    add(std::string(name), std::move(value));
  }
  std::optional<std::string_view> get(std::string_view name) const {
    for (const auto& e : entries_)
      if (equal_name(e.first, name)) return std::string_view(e.second);
    return std::nullopt;
  }
  const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }

  // Only A–Z are folded, so "Content-Type" equals "content-type". Other bytes must match exactly,
  // and names of different lengths never match.
  static bool equal_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
             return lower(x) == lower(y);
           });
  }

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
};

struct HttpRequest {
  std::string method;
  std::string url;
  HttpHeaders headers;
  Bytes body;
};

struct HttpResponse {
  // Defaults to 200, so a response whose status is never set reads as success. The dispatcher's
  // OPTIONS answer relies on this.
  int status = 200;
  HttpHeaders headers;
  Bytes body;
};

}  // namespace corvane
