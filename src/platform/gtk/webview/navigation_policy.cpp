#include "platform/gtk/webview/navigation_policy.h"

namespace corvane::gtk {
namespace {

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                          gpointer data) {
  auto& observer = *static_cast<platform::WindowObserver*>(data);
  switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION: {
      WebKitNavigationAction* action =
          webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
      const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
      if (observer.on_navigation_requested(uri ? uri : ""))
        webkit_policy_decision_use(decision);
      else
        webkit_policy_decision_ignore(decision);
      return TRUE;
    }
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
      // No web view is ever created for it, so there is nothing to navigate.
      webkit_policy_decision_ignore(decision);
      return TRUE;
    case WEBKIT_POLICY_DECISION_TYPE_RESPONSE:
      // The engine's own default would turn what it cannot show into a
      // download; here nothing is ever saved.
      if (webkit_response_policy_decision_is_mime_type_supported(WEBKIT_RESPONSE_POLICY_DECISION(decision)))
        webkit_policy_decision_use(decision);
      else
        webkit_policy_decision_ignore(decision);
      return TRUE;
    default:
      return FALSE;
  }
}

GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer) {
  // window.open answers null in the page; nothing opens.
  return nullptr;
}

}  // namespace

void install_navigation_policy(WebKitWebView* view, platform::WindowObserver& observer, SignalConnections& signals) {
  signals.connect(view, "decide-policy", G_CALLBACK(on_decide_policy), &observer);
  signals.connect(view, "create", G_CALLBACK(on_create), nullptr);
}

}  // namespace corvane::gtk
