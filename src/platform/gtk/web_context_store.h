#pragma once
// The web engine contexts behind the web views: one per browsing-data store
// (the application's persistent store, an ephemeral one for incognito views,
// or an explicit data folder). Each is set up once: sandboxed web processes,
// persistent cookies, the pinned studio certificate, and the custom schemes
// routed to the web view that made the request.
#include <webkit2/webkit2.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "util/result.h"

namespace corvane::gtk {

// One certificate trusted for exactly one host, on top of the system's trust.
struct PinnedCertificate {
  std::string host;  // without a port
  std::string pem;
};

// Called for every request of a registered scheme; finds the web view's own handler.
using SchemeRouter = void (*)(WebKitURISchemeRequest* request, gpointer user_data);

class WebContextStore {
 public:
  WebContextStore(std::optional<PinnedCertificate> pin, SchemeRouter router, gpointer router_data)
      : pin_(std::move(pin)), router_(router), router_data_(router_data) {}
  WebContextStore(const WebContextStore&) = delete;
  WebContextStore& operator=(const WebContextStore&) = delete;
  ~WebContextStore();

  // The context for a store: `data_directory` wins over `store_name`
  // (a folder name under the XDG data and cache folders); `incognito` wins
  // over both.
  Result<WebKitWebContext*> context_for(const std::string& store_name,
                                        const std::optional<std::string>& data_directory,
                                        bool incognito);

  // Makes sure `scheme` reaches the router from pages of `context`.
  void register_scheme(WebKitWebContext* context, const std::string& scheme);

 private:
  Status configure(WebKitWebContext* context);

  std::optional<PinnedCertificate> pin_;
  SchemeRouter router_;
  gpointer router_data_;
  std::map<std::string, WebKitWebContext*> contexts_;  // key: store kind + folder
  std::map<WebKitWebContext*, std::set<std::string>> schemes_;
};

}  // namespace corvane::gtk
