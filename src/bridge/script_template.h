#pragma once
// Page-script templates: placeholders "__TEMPLATE_<name>__" take a JSON value
// (written as a JSON.parse call) and "__RAW_<name>__" take text verbatim.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "util/json.h"
#include "util/result.h"

namespace corvane {

// "JSON.parse('" + json_text with a backslash before every backslash and
// apostrophe + "')": a string literal the page parses back to the value.
std::string json_parse_literal(std::string_view json_text);

// The values to fill into one template.
class TemplateValues {
 public:
  // __TEMPLATE_<name>__ := json_parse_literal(JSON of value). Fails when the
  // value cannot be serialised (invalid UTF-8 in a string).
  Status set_json(std::string_view name, const Json& value);
  // __TEMPLATE_<name>__ for a string value; invalid UTF-8 is replaced, so this
  // cannot fail.
  TemplateValues& set_string(std::string_view name, std::string_view text);
  // __RAW_<name>__ := text.
  TemplateValues& set_raw(std::string_view name, std::string text);

  // Placeholder token and its replacement, in the order they were set.
  const std::vector<std::pair<std::string, std::string>>& replacements() const { return replacements_; }

 private:
  std::vector<std::pair<std::string, std::string>> replacements_;
};

// Replaces every occurrence of each placeholder. The text is scanned once, so
// a replacement that happens to contain a placeholder is left as it is;
// placeholders without a value stay in the text.
std::string fill_template(std::string_view text, const TemplateValues& values);

}  // namespace corvane
