#pragma once
// Runs script texts the shell would hand to a page in Node, with `window`
// bound to the global object, and answers what the scripts printed.
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace corvane::testing {

inline bool node_available() { return std::string(CORVANE_NODE_EXECUTABLE).size() > 0; }

// Each script runs as its own statement, in order, after `prelude`; the
// epilogue runs once pending promises have settled.
inline std::optional<std::string> run_in_node(const std::string& prelude, const std::vector<std::string>& scripts,
                                              const std::string& epilogue) {
  char path[] = "/tmp/bridge_page_XXXXXX.js";
  int fd = mkstemps(path, 3);
  if (fd < 0) return std::nullopt;
  close(fd);
  {
    std::ofstream out(path);
    out << "globalThis.window = globalThis;\n" << prelude << ";\n";
    for (const auto& script : scripts) out << script << ";\n";
    out << "setTimeout(() => {\n" << epilogue << "\n}, 0);\n";
  }
  std::string command = std::string(CORVANE_NODE_EXECUTABLE) + " " + path + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string output;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  int status = pclose(pipe);
  unlink(path);
  if (status != 0) return "node failed: " + output;
  return output;
}

}  // namespace corvane::testing
