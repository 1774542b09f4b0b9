#pragma once
// Content the shell can serve from the program itself, and the script hashes
// its pages allow. The frontend of this product is remote, so all tables are
// empty and every lookup misses.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class AssetTable {
 public:
  // The content stored for `path`, in place; none when there is no such file.
  std::optional<std::span<const uint8_t>> get(std::string_view path) const;
  // Hashes of scripts every page may run, then those of the page at `html_path`.
  std::vector<std::string_view> script_hashes(std::string_view html_path) const;
  // Called once after the configured windows exist; nothing to prepare here.
  void prepare() const {}

 private:
  std::map<std::string, std::span<const uint8_t>, std::less<>> files_;
  std::vector<std::string_view> global_script_hashes_;
  std::map<std::string, std::vector<std::string_view>, std::less<>> page_script_hashes_;
};

}  // namespace corvane
