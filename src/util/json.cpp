/*
 * Wraps the JSON library so that parse and dump errors come back as error results instead of
 * exceptions, and quotes text as a JSON string literal.
 */
#include "util/json.h"

namespace corvane {

Result<Json> parse_json(std::string_view text) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    return make_error(e.what());
  }
}

Result<std::string> to_json_text(const Json& value) {
  try {
    return value.dump();
  } catch (const Json::exception& e) {
    return make_error(e.what());
  }
}

std::string json_string_literal(std::string_view text) {
  // The replace handler turns invalid UTF-8 into U+FFFD instead of throwing, so this call needs no
  // error result.
  return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace corvane
