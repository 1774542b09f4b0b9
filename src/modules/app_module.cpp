/*
 * Answers the app module's commands from values fixed at construction. has_command checks the six
 * names in kCommands, and run dispatches on the same names and rejects any other.
 */
#include "modules/app_module.h"

#include <array>

#include "modules/bundle_type.h"

namespace corvane {
namespace {

// run compares against these same strings, so a name added here also needs a branch there.
constexpr std::array<std::string_view, 6> kCommands = {"version",    "name",        "pellor_version",
                                                       "identifier", "bundle_type", "supports_multiple_windows"};

}  // namespace

// The version is formatted to text once here, not on each request.
AppModule::AppModule(const ProductInfo& product, std::string identifier)
    : version_(product.version.to_string()), name_(product.name), identifier_(std::move(identifier)) {}

bool AppModule::has_command(std::string_view command) const {
  for (auto known : kCommands)
    if (known == command) return true;
  return false;
}

void AppModule::run(Invocation inv) {
  const std::string& command = inv.command_name();
  if (command == "version") {
    inv.resolve(version_);
  } else if (command == "name") {
    inv.resolve(name_);
  } else if (command == "pellor_version") {
    inv.resolve(std::string(kShellVersion));
  } else if (command == "identifier") {
    inv.resolve(identifier_);
  } else if (command == "bundle_type") {
    // The marker is read again on every call. Any ending other than the five known ones, such as
    // the build's "UNK", answers null.
    auto kind = bundle_type_from_marker(bundle_marker());
    inv.resolve(kind ? Json(*kind) : Json(nullptr));
  } else if (command == "supports_multiple_windows") {
    inv.resolve(true);
  } else {
    // For example, an unknown name "foo" is rejected with "Command foo not found".
    inv.reject("Command " + command + " not found");
  }
}

}  // namespace corvane
