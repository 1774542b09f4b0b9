#pragma once
#include <string_view>

namespace corvane {

// True when every character (UTF-8) is a Unicode letter or digit (alphabetic
// or numeric), or one of '-', '/', ':' and '_'. The empty text passes.
// Invalid UTF-8 fails.
bool is_valid_label(std::string_view text);

}  // namespace corvane
