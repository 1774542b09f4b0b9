/*
 * Builds the access tables from capabilities. For each capability, a fresh PermissionExpander
 * follows its permission references through the catalogue's manifests and groups. Each reached
 * permission then records one entry per grant context under each of its allowed and denied
 * commands, keyed by module command key. A scoped permission gets a new id, and its scope is
 * stored under that id.
 */
#include "access/access_tables.h"

#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "access/command_key.h"

namespace corvane {
namespace {

// Both views point into the text that was split, so a Reference must not outlive it.
struct Reference {
  std::string_view module_key;
  std::string_view identifier;
};

// "core:app:default" -> ("core:app", "default"). Module keys may contain ':'
// but permission and group identifiers never do, so the last ':' splits.
std::optional<Reference> split_reference(std::string_view text) {
  const size_t colon = text.rfind(':');
  // Text without ':' is not a reference; the caller decides what that means.
  if (colon == std::string_view::npos) return std::nullopt;
  return Reference{text.substr(0, colon), text.substr(colon + 1)};
}

// module_key and permission point into the catalogue and stay valid as long as it does.
struct ReachedPermission {
  std::string_view module_key;
  const CommandPermission* permission;
};

// Collects the permissions one capability reaches, each once, in the order
// they are first reached. A group met again (including through a cycle)
// adds nothing.
class PermissionExpander {
 public:
  explicit PermissionExpander(const PermissionCatalogue& catalogue) : catalogue_(catalogue) {}

  Status expand(std::string_view module_key, std::string_view identifier) {
    std::string qualified = std::string(module_key) + ":" + std::string(identifier);
    // Marking before the lookup is what stops cycles: a group reached again returns at once.
    if (!seen_.insert(qualified).second) return Status::success();

    auto manifest = catalogue_.find(module_key);
    if (manifest == catalogue_.end())
      return make_error("unknown module \"" + std::string(module_key) + "\" in permission \"" + qualified + "\"");
    const ModuleManifest& m = manifest->second;

    // Permissions are looked up before groups, so a permission named "default" shadows the default
    // group.
    if (auto p = m.permissions.find(identifier); p != m.permissions.end()) {
      // manifest->first is kept instead of module_key, so the view refers to catalogue storage.
      reached_.push_back({manifest->first, &p->second});
      return Status::success();
    }
    const PermissionGroup* group = nullptr;
    if (identifier == "default" && m.default_group) {
      group = &*m.default_group;
    } else if (auto g = m.groups.find(identifier); g != m.groups.end()) {
      group = &g->second;
    }
    if (!group) return make_error("unknown permission \"" + qualified + "\"");

    // Members containing ':' name another module's permission or group; bare members belong to
    // this manifest. The first error stops the walk.
    for (const std::string& member : group->members) {
      auto reference = split_reference(member);
      Status status = reference ? expand(reference->module_key, reference->identifier)
                                : expand(manifest->first, member);
      if (!status) return status;
    }
    return Status::success();
  }

  const std::vector<ReachedPermission>& reached() const { return reached_; }

 private:
  const PermissionCatalogue& catalogue_;
  std::set<std::string, std::less<>> seen_;
  std::vector<ReachedPermission> reached_;
};

std::vector<GrantContext> contexts_of(const Capability& capability) {
  std::vector<GrantContext> contexts;
  // Local comes first, then one Remote context per pattern; a capability with neither yields no
  // contexts and so records nothing.
  if (capability.local) contexts.push_back({GrantContext::Kind::Local, {}});
  for (const std::string& pattern : capability.remote_urls)
    contexts.push_back({GrantContext::Kind::Remote, pattern});
  return contexts;
}

void record(CommandGrantTable& table, std::string_view module_key,
            const std::vector<std::string>& commands, const GrantEntry& entry) {
  for (const std::string& command : commands) table[module_command_key(module_key, command)].push_back(entry);
}

}  // namespace

Result<AccessTables> resolve_access_tables(const PermissionCatalogue& catalogue,
                                           const std::vector<Capability>& capabilities) {
  AccessTables tables;
  uint64_t next_scope_id = 1;

  for (const Capability& capability : capabilities) {
    // Deduplication is per capability: a permission reached by two capabilities is recorded twice,
    // with separate scope ids.
    PermissionExpander expander(catalogue);
    for (const std::string& text : capability.permissions) {
      // The application declares no manifest of its own, so a capability can
      // only name module permissions, always with their module key.
      auto reference = split_reference(text);
      if (!reference) return make_error("unknown permission \"" + text + "\"");
      Status status = expander.expand(reference->module_key, reference->identifier);
      // The first failing reference ends the whole resolution, and no partial tables are returned.
      if (!status) return status.error();
    }

    const std::vector<GrantContext> contexts = contexts_of(capability);
    for (const ReachedPermission& reached : expander.reached()) {
      const CommandPermission& permission = *reached.permission;
      std::optional<uint64_t> scope_id;
      if (permission.scope) {
        // Ids start at 1 and are unique across all capabilities; all contexts of one reached
        // permission share the id.
        scope_id = next_scope_id++;
        tables.command_scopes.emplace(*scope_id, *permission.scope);
      }
      for (const GrantContext& context : contexts) {
        const GrantEntry entry{context, capability.windows, capability.webviews, scope_id};
        record(tables.allowed_commands, reached.module_key, permission.allowed_commands, entry);
        record(tables.denied_commands, reached.module_key, permission.denied_commands, entry);
      }
    }
  }
  // The catalogue holds module manifests only.
  tables.app_manifest_present = false;
  return tables;
}

}  // namespace corvane
