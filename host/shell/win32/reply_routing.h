#pragma once
// Which document a bridge reply belongs to. A reply is worked out on a worker
// and may come back after the page was reloaded or replaced; it then belongs
// to no document any more and is dropped, so that it can never settle a
// request of the new page that happens to carry the same number. The page's
// script checks the same on its side: each document names itself in its
// messages and takes only replies that carry its own name. Platform-neutral.

#include <cstdint>

namespace kavri::shell::win32 {

class ReplyRouting {
public:
    // The document now shown, to remember with each request.
    std::uint64_t current_document() const { return current_; }
    // The web view starts another top-level document (a navigation of the
    // main frame, a reload after a failed renderer, a new web view).
    void document_replaced() { ++current_; }
    // Whether a reply to a request made in `document` is still delivered.
    bool delivers(std::uint64_t document) const { return document == current_; }

private:
    std::uint64_t current_ = 0;
};

}  // namespace kavri::shell::win32
