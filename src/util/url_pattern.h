#pragma once
#include <string_view>

namespace corvane {

class Url;

// URL Pattern matching of `url` against a constructor-string pattern such as
// "https://*.example.com/*". A pattern that cannot be compiled matches nothing.
bool url_pattern_matches(std::string_view pattern, const Url& url);

}  // namespace corvane
