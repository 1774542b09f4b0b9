#pragma once
// The first address a window's web view loads.
#include <optional>

#include "config/frontend_location.h"
#include "config/window_url.h"
#include "util/result.h"
#include "util/url.h"

namespace corvane {

inline constexpr std::string_view kDataUrlRefused =
    "data URLs are not supported without the `webview-data-url` feature.";

// App paths resolve against the frontend URL ("index.html" is the frontend
// URL itself, query and all; other paths lose its query) or, without a
// frontend URL, against "pellor://localhost". External and custom-scheme
// URLs are loaded unchanged; "data" URLs are refused.
Result<Url> resolve_start_address(const WindowUrl& start_url, const std::optional<FrontendLocation>& frontend);

}  // namespace corvane
