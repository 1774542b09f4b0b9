#pragma once
// GDK monitors as the platform-neutral record, in physical pixels.
#include <gdk/gdk.h>

#include "platform/platform.h"

namespace corvane::gtk {

platform::Monitor describe_monitor(GdkMonitor* monitor);

}  // namespace corvane::gtk
