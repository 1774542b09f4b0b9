#pragma once
// Media types as written in a Content-Type header: "type/subtype" followed by
// optional "; name=value" parameters.
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

struct MediaType {
  std::string type;     // lower case
  std::string subtype;  // lower case
  bool has_parameters = false;
  std::string text;  // as written, surrounding whitespace removed

  // The whole media type equals `type`/`subtype`: parameters make it differ.
  bool is(std::string_view type_name, std::string_view subtype_name) const {
    return !has_parameters && type == type_name && subtype == subtype_name;
  }
};

std::optional<MediaType> parse_media_type(std::string_view text);

}  // namespace corvane
