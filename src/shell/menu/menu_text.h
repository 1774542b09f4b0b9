#pragma once
// Text rules of menus: the mnemonic marker and white-space trimming.
#include <string>
#include <string_view>

namespace corvane {

// `text` as shown: each single "&" removed, "&&" kept as one literal "&".
// "C&lose Window" shows as "Close Window"; "Save && Quit" as "Save & Quit".
std::string strip_mnemonic(std::string_view text);

// `text` without surrounding ASCII white space.
std::string_view trim_white_space(std::string_view text);

}  // namespace corvane
