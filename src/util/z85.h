#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace corvane {

// Z85 (ZeroMQ RFC 32). Input length must be a multiple of 4: nullopt otherwise.
std::optional<std::string> z85_encode(std::span<const uint8_t> data);
// Input length must be a multiple of 5 and use the alphabet: nullopt otherwise.
std::optional<std::vector<uint8_t>> z85_decode(std::string_view text);

}  // namespace corvane
