#pragma once
#include <string_view>

namespace corvane {

// Unix shell wildcard match of the whole text: "*" any run (including "/"),
// "?" one character, "[...]" a set ("[!...]" negated). Case-sensitive.
// Same results as POSIX fnmatch() without FNM_PATHNAME.
bool glob_match(std::string_view pattern, std::string_view text);

}  // namespace corvane
