/*
 * Converts one GdkMonitor's geometry and work area from GDK's logical units to physical pixels by
 * multiplying by its integer scale factor.
 */
#include "platform/gtk/monitors.h"

#include <cmath>

namespace corvane::gtk {

platform::Monitor describe_monitor(GdkMonitor* monitor) {
  const int scale = gdk_monitor_get_scale_factor(monitor);
  GdkRectangle area, work;
  gdk_monitor_get_geometry(monitor, &area);
  gdk_monitor_get_workarea(monitor, &work);
  platform::Monitor out;
  if (const char* model = gdk_monitor_get_model(monitor)) out.name = model;
  out.scale_factor = scale;
  // Example: a 1920 x 1080 area at scale 2 is reported as 3840 x 2160, and the positions are
  // scaled the same way.
  out.size = {static_cast<uint32_t>(area.width * scale), static_cast<uint32_t>(area.height * scale)};
  out.position = {area.x * scale, area.y * scale};
  out.work_area_size = {static_cast<uint32_t>(work.width * scale), static_cast<uint32_t>(work.height * scale)};
  out.work_area_position = {work.x * scale, work.y * scale};
  return out;
}

}  // namespace corvane::gtk
