#pragma once
// The scripts injected at document start into the main frame of every page:
// the bridge object, its command transport, labels, callback registry, event
// dispatch and the additions of the built-in modules.
#include <string>
#include <string_view>
#include <vector>

#include "util/result.h"

namespace corvane {

struct PageScript {
  std::string text;
  bool main_frame_only = true;
};

// Window properties shared with the shell's event scripts.
inline constexpr std::string_view kListenersFunctionName = "__internal_unstable_listeners_function_id__";
inline constexpr std::string_view kListenersObjectName = "__internal_unstable_listeners_object_id__";

// The operating system's name as pages see it.
#if defined(__APPLE__)
inline constexpr std::string_view kPageOsName = "macos";
#else
inline constexpr std::string_view kPageOsName = "linux";
#endif

// Defines window.ipc, the page's way to the "ipc" message handler. The web
// view registers it itself, ahead of build_page_scripts.
std::string message_path_script();

// Scripts that the built-in modules add to every page (their page_script()).
std::string path_module_script();
std::string event_module_script();
// Draggable regions; the OS name decides how a double click is handled.
std::string window_module_script(std::string_view os_name = kPageOsName);
std::string webview_module_script();

// The invoke transport with this process's invoke key, rendered once.
// Fails with "failed to get random bytes" when no key could be made.
const Result<std::string>& invoke_transport_script();

// The scripts registered with a web view about to be created, in order:
// marker and bridge object, invoke transport, labels, the bundle (pattern,
// ipc, core, event dispatch), then each module script in module registration
// order, wrapped in its own closure.
Result<std::vector<PageScript>> build_page_scripts(std::string_view window_label,
                                                   std::string_view webview_label,
                                                   const std::vector<std::string>& module_scripts);

}  // namespace corvane
