/*
 * Hands out one WebKitWebContext per storage key and keeps it. Incognito calls share a single
 * ephemeral context, an explicit data directory gets its own context, and otherwise the store name
 * picks folders under the user data and cache directories. Each new context gets its TLS policy,
 * sandbox and optional pinned certificate before it is cached; register_scheme adds each custom
 * scheme to a context once.
 */
#include "platform/gtk/web_context_store.h"

namespace corvane::gtk {

WebContextStore::~WebContextStore() {
  // The store holds one reference per cached context; the pointers it hands out carry no reference
  // for the caller.
  for (auto& [key, context] : contexts_) g_object_unref(context);
}

Result<WebKitWebContext*> WebContextStore::context_for(const std::string& store_name,
                                                       const std::optional<std::string>& data_directory,
                                                       bool incognito) {
  // Incognito wins over a directory, and a directory over the store name, so one store name with
  // and without a directory gives two contexts.
  std::string key = incognito ? std::string("ephemeral:")
                              : data_directory ? "folder:" + *data_directory : "store:" + store_name;
  // A cached context is returned as it was configured. A context that failed configuration was
  // never cached, so the next call tries again.
  if (auto it = contexts_.find(key); it != contexts_.end()) return it->second;

  WebKitWebsiteDataManager* data = nullptr;
  std::string cookie_file;
  if (incognito) {
    data = webkit_website_data_manager_new_ephemeral();
  } else {
    // Example: store name "notes" keeps data and cookies.sqlite in a "notes" folder under the user
    // data directory, and cache in one under the user cache directory; a data directory D uses D,
    // D/cache and D/cookies.sqlite.
    gchar* data_dir = data_directory ? g_strdup(data_directory->c_str())
                                     : g_build_filename(g_get_user_data_dir(), store_name.c_str(), nullptr);
    gchar* cache_dir = data_directory ? g_build_filename(data_directory->c_str(), "cache", nullptr)
                                      : g_build_filename(g_get_user_cache_dir(), store_name.c_str(), nullptr);
    data = webkit_website_data_manager_new("base-data-directory", data_dir, "base-cache-directory", cache_dir,
                                           nullptr);
    gchar* cookies = g_build_filename(data_dir, "cookies.sqlite", nullptr);
    cookie_file = cookies;
    g_free(cookies);
    g_free(data_dir);
    g_free(cache_dir);
  }
  // Certificate errors always fail the load; only the pinned certificate is
  // accepted besides the system's trust.
  webkit_website_data_manager_set_tls_errors_policy(data, WEBKIT_TLS_ERRORS_POLICY_FAIL);
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data);
  g_object_unref(data);
  // Left empty for incognito, whose cookies stay in memory.
  if (!cookie_file.empty()) {
    webkit_cookie_manager_set_persistent_storage(webkit_web_context_get_cookie_manager(context),
                                                 cookie_file.c_str(), WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
  }
  if (auto status = configure(context); !status) {
    g_object_unref(context);
    return status.error();
  }
  contexts_.emplace(key, context);
  return context;
}

Status WebContextStore::configure(WebKitWebContext* context) {
  // Must happen before the context starts its first web process.
  webkit_web_context_set_sandbox_enabled(context, TRUE);
  if (pin_ && !pin_->pem.empty()) {
    GError* error = nullptr;
    GTlsCertificate* certificate = g_tls_certificate_new_from_pem(pin_->pem.c_str(), -1, &error);
    if (!certificate) {
      std::string text = std::string("invalid pinned studio certificate: ") + error->message;
      g_error_free(error);
      return make_error(std::move(text));
    }
    webkit_web_context_allow_tls_certificate_for_host(context, certificate, pin_->host.c_str());
    g_object_unref(certificate);
  }
  return {};
}

void WebContextStore::register_scheme(WebKitWebContext* context, const std::string& scheme) {
  auto& known = schemes_[context];
  // The set is kept per context, so a scheme is registered only the first time; a repeat for the
  // same context and scheme returns here.
  if (!known.insert(scheme).second) return;
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), router_, router_data_, nullptr);
  // Secure, or an https page's fetch to the scheme is blocked as mixed
  // content; CORS-enabled so cross-origin fetches with headers are allowed.
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

}  // namespace corvane::gtk
