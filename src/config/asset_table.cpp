/*
 * Read-only lookups into the asset tables; get returns the stored span itself, so the bytes are
 * not copied.
 */
#include "config/asset_table.h"

namespace corvane {

std::optional<std::span<const uint8_t>> AssetTable::get(std::string_view path) const {
  auto it = files_.find(path);
  if (it == files_.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string_view> AssetTable::script_hashes(std::string_view html_path) const {
  // Global hashes come first; a page with no entry of its own gets only these.
  std::vector<std::string_view> hashes = global_script_hashes_;
  if (auto it = page_script_hashes_.find(html_path); it != page_script_hashes_.end())
    hashes.insert(hashes.end(), it->second.begin(), it->second.end());
  return hashes;
}

}  // namespace corvane
