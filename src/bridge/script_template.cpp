/*
 * Builds page-script text by replacing placeholder tokens. TemplateValues collects token and
 * replacement pairs, with JSON values wrapped as JSON.parse calls. fill_template then copies the
 * template in one pass, swapping each token it finds for its replacement.
 */
#include "bridge/script_template.h"

namespace corvane {

std::string json_parse_literal(std::string_view json_text) {
  std::string out = "JSON.parse('";
  out.reserve(json_text.size() + 16);
  for (char c : json_text) {
    // Escaping backslash and apostrophe keeps the single-quoted literal whole; for example
    // {"a":"it's"} becomes JSON.parse('{"a":"it\'s"}').
    if (c == '\\' || c == '\'') out += '\\';
    out += c;
  }
  out += "')";
  return out;
}

Status TemplateValues::set_json(std::string_view name, const Json& value) {
  auto text = to_json_text(value);
  if (!text) return text.error();
  // On failure nothing is appended.
  replacements_.emplace_back("__TEMPLATE_" + std::string(name) + "__", json_parse_literal(*text));
  return {};
}

TemplateValues& TemplateValues::set_string(std::string_view name, std::string_view text) {
  replacements_.emplace_back("__TEMPLATE_" + std::string(name) + "__",
                             json_parse_literal(json_string_literal(text)));
  return *this;
}

TemplateValues& TemplateValues::set_raw(std::string_view name, std::string text) {
  replacements_.emplace_back("__RAW_" + std::string(name) + "__", std::move(text));
  return *this;
}

std::string fill_template(std::string_view text, const TemplateValues& values) {
  const auto& replacements = values.replacements();
  std::string out;
  out.reserve(text.size());
  size_t copied = 0;
  // Every placeholder starts with "__"; only those spots need a closer look.
  for (size_t at = text.find("__"); at != std::string_view::npos;) {
    const std::pair<std::string, std::string>* match = nullptr;
    // The longest token wins, should one name extend another.
    for (const auto& entry : replacements) {
      // A token set twice keeps its first entry, since a later one of equal length does not win.
      if (text.substr(at).starts_with(entry.first) && (!match || entry.first.size() > match->first.size()))
        match = &entry;
    }
    if (!match) {
      // Advancing by one still catches a token that begins inside a run such as "___".
      at = text.find("__", at + 1);
      continue;
    }
    out.append(text.substr(copied, at - copied));
    out += match->second;
    // Scanning resumes after the token in the source, so inserted text is never scanned again.
    copied = at + match->first.size();
    at = text.find("__", copied);
  }
  out.append(text.substr(copied));
  return out;
}

}  // namespace corvane
