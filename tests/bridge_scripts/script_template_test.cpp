/*
 * Tests template filling. json_parse_literal wraps JSON text in a single-quoted JSON.parse call
 * and escapes only backslashes and apostrophes. TemplateValues holds JSON, string and raw values
 * by name, and fill_template replaces __TEMPLATE_name__ with the parse literal and __RAW_name__
 * with the raw text verbatim, in a single scan.
 */
#include "bridge/script_template.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(JsonParseLiteral, EscapesOnlyBackslashesAndApostrophes) {
  struct Case {
    std::string json;
    std::string literal;
  };
  // The multibyte separator case passes through unescaped, and an empty JSON text still gets a
  // literal.
  const Case cases[] = {
      {R"("macos")", R"(JSON.parse('"macos"'))"},
      {R"("it's")", R"(JSON.parse('"it\'s"'))"},
      {R"("a\\b")", R"(JSON.parse('"a\\\\b"'))"},
      {R"("say \"hi\"")", R"(JSON.parse('"say \\"hi\\""'))"},
      {R"({"pattern":"brownfield"})", R"(JSON.parse('{"pattern":"brownfield"}'))"},
      {"\"line\xE2\x80\xA8sep\"", "JSON.parse('\"line\xE2\x80\xA8sep\"')"},
      {"", "JSON.parse('')"},
  };
  for (const auto& c : cases) EXPECT_EQ(json_parse_literal(c.json), c.literal) << c.json;
}

TEST(FillTemplate, JsonValuesAreWrittenAsParseLiterals) {
  TemplateValues values;
  ASSERT_TRUE(values.set_json("pattern", Json{{"pattern", "brownfield"}}));
  // set_string stores the text as a JSON string, so it fills in as a quoted parse literal.
  values.set_string("os_name", "macos");
  // One value can fill several placeholders; both os_name uses get the same literal.
  EXPECT_EQ(fill_template("a = __TEMPLATE_os_name__; b = __TEMPLATE_pattern__; c = __TEMPLATE_os_name__", values),
            R"(a = JSON.parse('"macos"'); b = JSON.parse('{"pattern":"brownfield"}'); c = JSON.parse('"macos"'))");
}

TEST(FillTemplate, StringValuesWithApostrophesAndBackslashes) {
  TemplateValues values;
  values.set_string("v", "O'Brien\\x");
  // JSON gives "O'Brien\\x"; each apostrophe and backslash gets one more.
  EXPECT_EQ(fill_template("__TEMPLATE_v__", values), R"(JSON.parse('"O\'Brien\\\\x"'))");
}

// Raw placeholders: plain substring replacement, scanned once.
TEST(FillTemplate, RawReplacement) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> raw;
    std::string text;
    std::string filled;
  };
  // Only the exact form __RAW_a__ counts: an unknown name, a missing closing pair, a single
  // leading underscore or the __TEMPLATE_ prefix leave the text alone. ___RAW_a__ keeps its first
  // underscore and fills the rest. __RAW_a__b__ could be read as a followed by b__, but the longer
  // name a__b wins.
  const Case cases[] = {
      {"verbatim, empty allowed",
       {{"fn", "function () { return '\\' }"}, {"empty", ""}},
       "x(__RAW_fn__)[__RAW_empty__]",
       "x(function () { return '\\' })[]"},
      {"unknown placeholders and lookalikes stay",
       {{"a", "1"}},
       "__RAW_b__ __RAW_a _RAW_a__ ___RAW_a__ __TEMPLATE_a__",
       "__RAW_b__ __RAW_a _RAW_a__ _1 __TEMPLATE_a__"},
      {"replacement text is not scanned again",
       {{"outer", "__RAW_inner__"}, {"inner", "gone"}},
       "[__RAW_outer__][__RAW_inner__]",
       "[__RAW_inner__][gone]"},
      {"longest placeholder wins", {{"a", "short"}, {"a__b", "long"}}, "__RAW_a__b__ __RAW_a__", "long short"},
  };
  for (const auto& c : cases) {
    TemplateValues values;
    for (const auto& [name, text] : c.raw) values.set_raw(name, text);
    EXPECT_EQ(fill_template(c.text, values), c.filled) << c.what;
  }
}

TEST(FillTemplate, UnserialisableValueIsAnError) {
  TemplateValues values;
  auto set = values.set_json("bad", Json(std::string("\xFF\xFE")));
  ASSERT_FALSE(set);
  EXPECT_FALSE(set.error_message().empty());
  // The rejected value leaves the name unset, and unknown placeholders stay, so the text comes
  // back unchanged.
  EXPECT_EQ(fill_template("__TEMPLATE_bad__", values), "__TEMPLATE_bad__");
}

}  // namespace
}  // namespace corvane
