#pragma once
// Run-time owner of the permission catalogue and the resolved access tables.
// The data never changes after start; the lock only orders readers.
#include <mutex>
#include <string_view>
#include <vector>

#include "access/access_decision.h"
#include "access/access_tables.h"
#include "access/grant_entry.h"
#include "access/module_manifest.h"

namespace corvane {

class AccessAuthority {
 public:
  AccessAuthority(PermissionCatalogue catalogue, AccessTables tables)
      : catalogue_(std::move(catalogue)), tables_(std::move(tables)) {}

  AccessAuthority(const AccessAuthority&) = delete;
  AccessAuthority& operator=(const AccessAuthority&) = delete;

  // Take this before lookup_grants and app_manifest_present.
  [[nodiscard]] std::unique_lock<std::mutex> lock() const { return std::unique_lock(mutex_); }

  // Copies of the entries of `command` (the whole text is the key) whose
  // context matches `origin` and whose webview or window patterns match the
  // labels, in table order. Empty means no grants; a matching deny entry also
  // gives none. Call with the lock held.
  std::vector<GrantEntry> lookup_grants(std::string_view command, std::string_view window_label,
                                        std::string_view webview_label, const RequestOrigin& origin) const;

  // Whether the application has a manifest of its own. Call with the lock held.
  bool app_manifest_present() const { return tables_.app_manifest_present; }

  const PermissionCatalogue& catalogue() const { return catalogue_; }
  const AccessTables& tables() const { return tables_; }

 private:
  mutable std::mutex mutex_;
  PermissionCatalogue catalogue_;
  AccessTables tables_;
};

}  // namespace corvane
