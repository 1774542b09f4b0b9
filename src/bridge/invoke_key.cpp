/*
 * Makes the invoke key by filling 16 bytes from an entropy source and Z85-encoding them.
 * process_invoke_key keeps the first result, key or error, in a function-local static.
 */
#include "bridge/invoke_key.h"

#include <unistd.h>
#if defined(__APPLE__)
#include <sys/random.h>
#endif

#include <array>

#include "util/z85.h"

namespace corvane {

bool system_entropy(std::span<uint8_t> out) {
  // getentropy serves at most 256 bytes per call.
  while (!out.empty()) {
    const size_t chunk = out.size() < 256 ? out.size() : 256;
    if (getentropy(out.data(), chunk) != 0) return false;
    out = out.subspan(chunk);
  }
  return true;
}

Result<std::string> make_invoke_key(const EntropySource& source) {
  std::array<uint8_t, kInvokeKeyBytes> bytes{};
  // An empty std::function source counts as a failure and is not called. An encoding failure
  // reports the same text.
  if (!source || !source(bytes)) return make_error("failed to get random bytes");
  auto key = z85_encode(bytes);
  if (!key) return make_error("failed to get random bytes");
  return std::move(*key);
}

const Result<std::string>& process_invoke_key() {
  // Initialised once, even with concurrent first calls, under C++ static-initialisation rules.
  static const Result<std::string> key = make_invoke_key();
  return key;
}

}  // namespace corvane
