// Channel argument texts: whatever is accepted names exactly the id that its
// canonical text names; whatever is refused is refused with its own text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "bridge/page_channel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto id = corvane::parse_channel_id(text);
  if (id) {
    if (text.substr(0, corvane::kChannelPrefix.size()) != corvane::kChannelPrefix) std::abort();
    auto canonical = corvane::parse_channel_id(std::string(corvane::kChannelPrefix) + std::to_string(*id));
    if (!canonical || *canonical != *id) std::abort();
  } else if (id.error_message().find(text) == std::string::npos) {
    std::abort();
  }
  return 0;
}
