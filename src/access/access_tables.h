#pragma once
// The capabilities expanded against the catalogue: per command key, the
// grants that reach it. Only these tables are consulted per request.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "access/capability.h"
#include "access/grant_entry.h"
#include "access/module_manifest.h"
#include "util/result.h"

namespace corvane {

// Keyed by std::string with transparent comparison, so a lookup by
// std::string_view neither converts nor allocates.
using CommandGrantTable = std::map<std::string, std::vector<GrantEntry>, std::less<>>;

struct AccessTables {
  CommandGrantTable allowed_commands;
  CommandGrantTable denied_commands;
  std::map<uint64_t, ScopeValues> command_scopes;
  std::map<std::string, ScopeValues, std::less<>> global_scopes;  // by module key
  bool app_manifest_present = false;
};

// Expands every permission reference of every capability: a group becomes its
// members, recursively; a member without a module prefix is taken in the
// group's own module. Each command a reached permission allows (denies) gets
// one entry per context of the capability under its key. An unknown module,
// permission or group is an error.
Result<AccessTables> resolve_access_tables(const PermissionCatalogue& catalogue,
                                           const std::vector<Capability>& capabilities);

}  // namespace corvane
