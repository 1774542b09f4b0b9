#pragma once
// The per-process token every command request must carry: 16 bytes from the
// operating system's entropy source, Z85-encoded to 20 characters.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "util/result.h"

namespace corvane {

inline constexpr size_t kInvokeKeyBytes = 16;
inline constexpr size_t kInvokeKeyLength = 20;

// Fills the buffer with random bytes; false on failure.
using EntropySource = std::function<bool(std::span<uint8_t>)>;

// The operating system's source (getentropy).
bool system_entropy(std::span<uint8_t> out);

// A fresh key from `source`; "failed to get random bytes" when it fails.
Result<std::string> make_invoke_key(const EntropySource& source = system_entropy);

// The key of this process, made on first use and the same ever after
// (an entropy failure is remembered too).
const Result<std::string>& process_invoke_key();

}  // namespace corvane
