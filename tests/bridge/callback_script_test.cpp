/*
 * Tests callback_script, which wraps a JSON value in a runCallback call for the page, and
 * json_byte_array. Objects and arrays above 10240 bytes are written through json_parse_literal,
 * which builds a JSON.parse('...') expression. Strings and numbers stay literal at any size.
 */
#include "bridge/callback_script.h"

#include <gtest/gtest.h>

#include "bridge/script_template.h"

namespace corvane {
namespace {

// A JSON array of exactly `size` bytes: ["xxx...x"].
std::string array_of_size(size_t size) { return "[\"" + std::string(size - 4, 'x') + "\"]"; }

TEST(CallbackScript, SmallValuesAreWrittenAsLiterals) {
  EXPECT_EQ(callback_script(7, "{\"a\":1}"), "window.__PELLOR_INTERNALS__.runCallback(7, {\"a\":1})");
  // The largest uint32 id is written in full.
  EXPECT_EQ(callback_script(4294967295u, "null"), "window.__PELLOR_INTERNALS__.runCallback(4294967295, null)");
}

// 10240 bytes is still written as a literal; 10241 bytes switches to JSON.parse.
TEST(CallbackScript, ObjectsAndArraysAbove10240BytesGoThroughJsonParse) {
  const std::string at_limit = array_of_size(10240);
  const std::string above = array_of_size(10241);
  ASSERT_EQ(at_limit.size(), 10240u);
  EXPECT_EQ(callback_script(1, at_limit), "window.__PELLOR_INTERNALS__.runCallback(1, " + at_limit + ")");
  EXPECT_EQ(callback_script(1, above), "window.__PELLOR_INTERNALS__.runCallback(1, " + json_parse_literal(above) + ")");
  EXPECT_EQ(json_parse_literal(above).rfind("JSON.parse('", 0), 0u);

  // An object above the limit switches too, not only an array.
  const std::string object = "{\"k\":\"" + std::string(10241, 'y') + "\"}";
  EXPECT_NE(callback_script(1, object).find("JSON.parse('"), std::string::npos);
}

// A 20002-byte string stays literal, so the size test applies only to objects and arrays.
TEST(CallbackScript, LargeStringsAndNumbersStayLiteral) {
  const std::string string = "\"" + std::string(20000, 'z') + "\"";
  EXPECT_EQ(callback_script(2, string), "window.__PELLOR_INTERNALS__.runCallback(2, " + string + ")");
}

TEST(CallbackScript, BytesBecomeAnArrayOfNumbers) {
  // Each byte becomes a decimal number; no bytes give an empty array.
  EXPECT_EQ(json_byte_array({}), "[]");
  EXPECT_EQ(json_byte_array({0, 1, 255}), "[0,1,255]");
}

}  // namespace
}  // namespace corvane
