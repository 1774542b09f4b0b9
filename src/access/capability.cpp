/*
 * Fills a default Capability with local access, the "main" window pattern and the "core:default"
 * reference, and no remote URLs or web view patterns.
 */
#include "access/capability.h"

namespace corvane {

Capability main_window_capability() {
  Capability capability;
  capability.local = true;
  capability.windows = {"main"};
  capability.permissions = {"core:default"};
  return capability;
}

}  // namespace corvane
