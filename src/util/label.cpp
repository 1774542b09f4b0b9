/*
 * Decodes a label into code points and accepts it only if each one is '-', '/', ':', '_', an ICU
 * alphabetic character, or in one of three ICU number categories.
 */
#include "util/label.h"

#include <unicode/uchar.h>

#include "util/utf8.h"

namespace corvane {

bool is_valid_label(std::string_view text) {
  const auto code_points = decode_utf8(text);
  // Invalid UTF-8 rejects the whole label.
  if (!code_points) return false;
  for (char32_t c : *code_points) {
    if (c == '-' || c == '/' || c == ':' || c == '_') continue;
    const auto cp = static_cast<UChar32>(c);
    if (u_hasBinaryProperty(cp, UCHAR_ALPHABETIC)) continue;
    const int8_t category = u_charType(cp);
    if (category == U_DECIMAL_DIGIT_NUMBER || category == U_LETTER_NUMBER ||
        category == U_OTHER_NUMBER) {
      continue;
    }
    return false;
  }
  return true;
}

}  // namespace corvane
