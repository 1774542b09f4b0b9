#include "util/glob.h"

#include <fnmatch.h>

#include <string>

namespace corvane {

bool glob_match(std::string_view pattern, std::string_view text) {
  // fnmatch works on C strings: an embedded NUL would silently cut either side.
  if (pattern.find('\0') != std::string_view::npos || text.find('\0') != std::string_view::npos) {
    return false;
  }
  const std::string p(pattern), t(text);
  return fnmatch(p.c_str(), t.c_str(), 0) == 0;
}

}  // namespace corvane
