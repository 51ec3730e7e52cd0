#pragma once
// Drops from other programs onto the web view: a file from the file manager,
// an address from a browser. The page has no use for them, and WebKit would
// otherwise show the dropped document in place of the page or type the
// address into the field under the pointer. Drags that start inside the
// page (text moved from one field to another) stay WebKit's.

#include <webkit2/webkit2.h>

namespace kavri::shell::gtk {

// Refuses every drag that comes from outside the web view: the pointer shows
// that nothing can be dropped, and a drop does nothing.
void refuse_outside_drops(WebKitWebView* view);

}  // namespace kavri::shell::gtk
