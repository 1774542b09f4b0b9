#include "config/window_icon.h"

// Defined by the source generated from icons/32x32.png at build time.
namespace corvane::generated {
extern const uint8_t default_icon_rgba[];
extern const uint32_t default_icon_width;
extern const uint32_t default_icon_height;
}  // namespace corvane::generated

namespace corvane {

WindowIcon default_window_icon() {
  using namespace generated;
  const size_t length = size_t{default_icon_width} * default_icon_height * 4;
  return WindowIcon{std::span<const uint8_t>(default_icon_rgba, length), default_icon_width,
                    default_icon_height};
}

}  // namespace corvane
