#include "access/invoke_key_check.h"

#include <ostream>

#include "util/json.h"

namespace corvane {
namespace {

// Compares without stopping at the first differing byte, so the time taken
// says nothing about how much of a guessed key was right.
bool same_key(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

}  // namespace

bool check_invoke_key(std::string_view received, std::string_view expected, std::ostream& diagnostics) {
  if (same_key(received, expected)) return true;
  diagnostics << "command request dropped: invoke key mismatch, received " << json_string_literal(received)
              << '\n';
  return false;
}

}  // namespace corvane
