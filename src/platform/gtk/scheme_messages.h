#pragma once
// Translation between the engine's custom-scheme requests and the shell's
// plain HTTP values.
#include <webkit2/webkit2.h>

#include "bridge/http_message.h"

namespace corvane::gtk {

HttpRequest read_scheme_request(WebKitURISchemeRequest* request);

// Finishes `request` with `response`. Content-Type goes into the header map:
// once headers are set, the engine ignores a separately set content type.
void finish_scheme_request(WebKitURISchemeRequest* request, const HttpResponse& response);

}  // namespace corvane::gtk
