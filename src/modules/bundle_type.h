#pragma once
// The kind of package the program was installed from, as recorded by the
// packaging tools in a marker inside the executable.
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// 24 bytes of prefix, then three letters that packaging overwrites in place
// in the finished executable: "DEB", "RPM", "APP" (AppImage), "MSI", "NSS"
// (NSIS). The build writes "UNK".
inline constexpr std::string_view kBundleMarkerPrefix = "CORVANE_STUDIO_PKG_KIND_";
inline constexpr size_t kBundleMarkerLength = 27;

// "deb", "rpm", "appimage", "msi" or "nsis" for a known ending; none for any
// other ending or a marker of the wrong shape.
std::optional<std::string> bundle_type_from_marker(std::string_view marker);

// The marker as it is in this executable now.
std::string bundle_marker();

}  // namespace corvane
