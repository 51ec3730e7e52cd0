#pragma once
// Gives the host's freed start-up heap back to the system once the page has
// loaded.

#include <webkit2/webkit2.h>

namespace kavri::shell::gtk {

// Once, at the first load-finished of `view`. Opening the toolkit, the web
// view's set-up and the first page's answers leave about 1.7 MiB of freed
// heap that glibc keeps, written and private, for the whole run; nothing
// later in the life of this one small page needs it again.
void trim_heap_after_first_load(WebKitWebView* view);

}  // namespace kavri::shell::gtk
