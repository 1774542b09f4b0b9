#pragma once
// The studio service this build talks to, fixed when the program is built.
#include <string_view>

namespace corvane {

// "host" or "host:port".
std::string_view studio_host();
// Path of the PEM certificate pinned for the studio host; empty when none.
std::string_view studio_certificate_path();
// The pinned certificate's PEM text, compiled in; empty when none.
std::string_view studio_pinned_certificate_pem();

}  // namespace corvane
