#include "modules/bundle_type.h"

namespace corvane {
namespace {

// Kept in the executable and read through a volatile pointer, so the
// compiler neither drops it nor folds the build-time ending into the code.
[[gnu::used]] volatile const char kBundleMarker[kBundleMarkerLength + 1] = "CORVANE_STUDIO_PKG_KIND_UNK";
static_assert(sizeof(kBundleMarker) == kBundleMarkerLength + 1);

}  // namespace

std::string bundle_marker() {
  std::string copy(kBundleMarkerLength, '\0');
  for (size_t i = 0; i < kBundleMarkerLength; ++i) copy[i] = kBundleMarker[i];
  return copy;
}

std::optional<std::string> bundle_type_from_marker(std::string_view marker) {
  if (marker.size() != kBundleMarkerLength || !marker.starts_with(kBundleMarkerPrefix)) return std::nullopt;
  std::string_view ending = marker.substr(kBundleMarkerPrefix.size());
  if (ending == "DEB") return "deb";
  if (ending == "RPM") return "rpm";
  if (ending == "APP") return "appimage";
  if (ending == "MSI") return "msi";
  if (ending == "NSS") return "nsis";
  return std::nullopt;
}

}  // namespace corvane
