/*
 * Tests the invoke key. The process-wide key is a cached Z85 text of kInvokeKeyLength characters,
 * two fresh keys differ, bytes from a supplied source are Z85-encoded, and a failing source gives
 * an error.
 */
#include "bridge/invoke_key.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace corvane {
namespace {

constexpr std::string_view kZ85Alphabet =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-:+=^!/*?&<>()[]{}@%$#";

// True when every character is one of the 85 Z85 symbols; an empty text passes.
bool in_z85_alphabet(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return kZ85Alphabet.find(c) != std::string_view::npos; });
}

TEST(InvokeKey, ProcessKeyIsTwentyZ85CharactersAndStable) {
  const auto& key = process_invoke_key();
  ASSERT_TRUE(key) << key.error_message();
  EXPECT_EQ(key->size(), kInvokeKeyLength);
  EXPECT_TRUE(in_z85_alphabet(*key)) << *key;
  // Same address: process_invoke_key hands back one stored result rather than making a new key on
  // each call.
  EXPECT_EQ(&process_invoke_key(), &key);
  EXPECT_EQ(*process_invoke_key(), *key);
}

TEST(InvokeKey, FreshKeysDiffer) {
  auto a = make_invoke_key();
  auto b = make_invoke_key();
  ASSERT_TRUE(a && b);
  EXPECT_NE(*a, *b);
}

TEST(InvokeKey, EncodesTheSourceBytesAsZ85) {
  // RFC 32's test vector: 86 4F D2 6F B5 59 F7 5B -> "HelloWorld", twice.
  auto key = make_invoke_key([](std::span<uint8_t> out) {
    const uint8_t hello[] = {0x86, 0x4F, 0xD2, 0x6F, 0xB5, 0x59, 0xF7, 0x5B};
    // Any request other than 16 bytes fails the key, so this also pins the byte count: 16 bytes at
    // five characters per four give 20.
    if (out.size() != 16) return false;
    std::copy(std::begin(hello), std::end(hello), out.begin());
    std::copy(std::begin(hello), std::end(hello), out.begin() + 8);
    return true;
  });
  ASSERT_TRUE(key) << key.error_message();
  EXPECT_EQ(*key, "HelloWorldHelloWorld");
}

TEST(InvokeKey, EntropyFailureIsAnError) {
  auto key = make_invoke_key([](std::span<uint8_t>) { return false; });
  ASSERT_FALSE(key);
  EXPECT_EQ(key.error_message(), "failed to get random bytes");
}

}  // namespace
}  // namespace corvane
