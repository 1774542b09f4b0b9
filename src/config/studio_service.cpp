/*
 * Returns values fixed at build time: the host and certificate path come from build macros, and
 * the PEM text comes from an embedded symbol that is linked in only when a certificate was
 * compiled in.
 */
#include "config/studio_service.h"

#include "config/studio_build.h"

#if CORVANE_HAS_STUDIO_CERT
namespace corvane::embedded {
extern const std::string_view studio_certificate_pem;
}
#endif

namespace corvane {

std::string_view studio_host() { return CORVANE_STUDIO_HOST; }

std::string_view studio_certificate_path() { return CORVANE_STUDIO_CERT_PATH; }

std::string_view studio_pinned_certificate_pem() {
#if CORVANE_HAS_STUDIO_CERT
  return embedded::studio_certificate_pem;
#else
  return {};
#endif
}

}  // namespace corvane
