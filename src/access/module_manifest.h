#pragma once
// What each command module declares about access: its permissions (each
// allows or denies named commands) and its permission groups.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "util/json.h"

namespace corvane {

// Allowed and denied scope values; each value is any structured value.
struct ScopeValues {
  std::optional<std::vector<Json>> allow;
  std::optional<std::vector<Json>> deny;
};

struct CommandPermission {
  std::string identifier;  // "allow-version", "deny-version"
  std::vector<std::string> allowed_commands;
  std::vector<std::string> denied_commands;
  std::optional<std::string> description;
  std::optional<ScopeValues> scope;
  std::optional<std::vector<std::string>> platforms;
  std::optional<uint64_t> version;
};

// Members are permission identifiers of the group's own module, or qualified
// references "module-key:identifier", kept in their stored order.
struct PermissionGroup {
  std::string identifier;
  std::string description;
  std::vector<std::string> members;
};

struct ModuleManifest {
  std::optional<PermissionGroup> default_group;
  std::map<std::string, CommandPermission, std::less<>> permissions;
  std::map<std::string, PermissionGroup, std::less<>> groups;
  std::optional<Json> global_scope_schema;
};

// Module key ("core:app", "log", "core") -> its manifest.
using PermissionCatalogue = std::map<std::string, ModuleManifest, std::less<>>;

}  // namespace corvane
