#pragma once
// Nothing is ever downloaded: every download a web context starts (a link
// with a download attribute, for example) is cancelled before it is saved.
#include <webkit2/webkit2.h>

namespace corvane::gtk {

// Once per context; later calls for the same context do nothing.
void refuse_downloads(WebKitWebContext* context);

}  // namespace corvane::gtk
