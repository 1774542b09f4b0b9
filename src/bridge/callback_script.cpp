/*
 * Builds the script that hands a command's answer to a page callback, choosing between a literal
 * expression and a parse call, and renders raw bytes as a JSON array of numbers.
 */
#include "bridge/callback_script.h"

#include "bridge/script_template.h"

namespace corvane {

namespace {
constexpr size_t kLiteralThreshold = 10240;
// Longest string the engine's parser takes, minus the two quotes.
constexpr size_t kMaxParseLiteral = (size_t(1) << 30) - 2;
}  // namespace

std::string callback_script(uint32_t callback_id, std::string_view json_text) {
  std::string expression;
  // Only objects and arrays over the threshold switch; a 20000-byte JSON string starts with a
  // quote and stays a literal.
  if (json_text.size() > kLiteralThreshold && (json_text.front() == '{' || json_text.front() == '[')) {
    expression = json_parse_literal(json_text);
    // If the wrapped literal would exceed the parser's limit, the plain JSON text is used instead.
    if (expression.size() >= kMaxParseLiteral) expression = std::string(json_text);
  } else {
    expression = std::string(json_text);
  }
  std::string script = "window.__PELLOR_INTERNALS__.runCallback(";
  script += std::to_string(callback_id);
  script += ", ";
  script += expression;
  script += ")";
  return script;
}

std::string json_byte_array(const Bytes& bytes) {
  std::string out;
  // At most three digits and a comma per byte, plus the two brackets.
  out.reserve(bytes.size() * 4 + 2);
  out += '[';
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i) out += ',';
    out += std::to_string(bytes[i]);
  }
  out += ']';
  return out;
}

}  // namespace corvane
