#pragma once
// The GTK 3 + WebKitGTK 4.1 application: the GLib main loop, the ordered
// main-thread queue, termination signals as quit requests, and the windows.
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/platform.h"

namespace corvane::gtk {

struct GtkPlatformOptions {
  // The studio host (no port) and the PEM certificate pinned for exactly it;
  // an empty PEM pins nothing.
  std::string pinned_host;
  std::string pinned_certificate_pem;
};

// Initialises GTK on the calling thread, which becomes the main thread.
// Fails when there is no display to open.
Result<std::unique_ptr<platform::Application>> create_gtk_platform(GtkPlatformOptions options);

}  // namespace corvane::gtk
