/*
 * Writes a one-line notice about the missing sandbox to standard error.
 */
#include "shell/gtk/sandbox_notice.h"

#include <cstdio>

#include "config/product.h"

namespace kavri::shell::gtk {

void report_running_without_sandbox() {
    // The precision passes the length, so product_name needs no terminating null.
    std::fprintf(stderr, "%.*s: bubblewrap cannot set up its sandbox on this machine; the web view runs without it\n",
                 static_cast<int>(config::product_name.size()), config::product_name.data());
    std::fflush(stderr);
}

}  // namespace kavri::shell::gtk
