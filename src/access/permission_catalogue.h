#pragma once
#include "access/module_manifest.h"

namespace corvane {

// The manifests of every command module the product knows: for each command
// an "allow-" and a "deny-" permission, and each module's default group.
PermissionCatalogue make_permission_catalogue();

}  // namespace corvane
