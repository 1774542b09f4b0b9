/*
 * Plain records nested under BundleSettings, one for each target platform, beside the shared
 * fields. None of the types has behaviour of its own, and each default a field declares is what a
 * default-constructed record carries.
 */
#pragma once
// Packaging metadata: how the installable application bundle is described.
// Nothing in it is read by the running program.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace corvane {

// Package formats that targets can name one at a time.
enum class BundleKind { App, Dmg, Deb, Rpm, AppImage, Msi, Nsis };

// Produce every package kind.
struct AllBundleKinds {};
using BundleTargets = std::variant<AllBundleKinds, BundleKind, std::vector<BundleKind>>;

struct FileAssociation {
  std::vector<std::string> extensions;
  std::optional<std::string> name;
  std::optional<std::string> description;
};

struct DmgPoint {
  uint32_t x = 0;
  uint32_t y = 0;
};
struct DmgSize {
  uint32_t width = 0;
  uint32_t height = 0;
};

// The disk-image window shown when the package is opened.
struct DmgSettings {
  std::optional<std::string> background;
  // When none is given, the window position is left unset.
  std::optional<DmgPoint> window_position;
  // With these defaults the window is 660 by 400, with the application at 180,170 and the folder
  // link at 480,170, so both sit on one row, 300 apart.
  DmgSize window_size{660, 400};
  DmgPoint app_position{180, 170};
  DmgPoint application_folder_position{480, 170};
};

struct MacOsBundleSettings {
  std::optional<std::vector<std::string>> frameworks;
  std::optional<std::vector<std::string>> files;
  std::optional<std::string> bundle_version;
  // Although optional, this holds "10.13" by default, so a record states a minimum unless the
  // field is reset.
  std::optional<std::string> minimum_system_version = "10.13";
  std::optional<std::string> exception_domain;
  std::optional<std::string> signing_identity;
  std::optional<std::string> provider_short_name;
  std::optional<std::string> entitlements;
  bool hardened_runtime = true;
  DmgSettings dmg;
};

struct IosBundleSettings {
  std::optional<std::vector<std::string>> frameworks;
  std::optional<std::string> development_team;
  std::optional<std::string> bundle_version;
  // Unlike the macOS field, this one is not optional, so a minimum is always present, "14.0" by
  // default.
  std::string minimum_system_version = "14.0";
};

struct AndroidBundleSettings {
  // The lowest Android SDK level, 24 unless changed.
  uint32_t min_sdk_version = 24;
  // Unset by default, and automatic incrementing is also off by default.
  std::optional<uint32_t> version_code;
  bool auto_increment_version_code = false;
};

// Windows and Linux packages are not produced for this product; their
// settings keep the packager's defaults.
struct WindowsBundleSettings {
  std::optional<std::string> certificate_thumbprint;
  std::optional<std::string> timestamp_url;
};
struct LinuxBundleSettings {
  std::vector<std::string> deb_depends;
  std::vector<std::string> rpm_depends;
};

struct BundleSettings {
  bool active = true;
  // Defaults to every package kind; the variant may instead hold a single kind or a list of kinds.
  BundleTargets targets = AllBundleKinds{};
  std::vector<std::string> icon_files;
  std::optional<std::string> publisher;
  std::optional<std::string> homepage;
  std::optional<std::string> copyright;
  std::optional<std::string> license;
  std::optional<std::string> license_file;
  std::optional<std::string> category;
  std::optional<std::string> short_description;
  std::optional<std::string> long_description;
  std::optional<std::vector<std::string>> resources;
  std::optional<std::vector<FileAssociation>> file_associations;
  std::optional<std::vector<std::string>> external_binaries;
  MacOsBundleSettings macos;
  IosBundleSettings ios;
  AndroidBundleSettings android;
  WindowsBundleSettings windows_installer;
  LinuxBundleSettings linux_packages;
};

}  // namespace corvane
