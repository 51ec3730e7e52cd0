#pragma once
// Backend::hand_off on GLib: the work runs in GIO's pool of worker threads
// (a GTask), and its delivery in the main context. The jobs still on their
// way are counted, so that the end of the run can wait for them: an open
// handed to the desktop must not be cut off by the process's exit.

#include <gio/gio.h>

#include <chrono>

#include "shell/backend.h"

namespace kavri::shell::gtk {

class WorkerHandOff {
public:
    WorkerHandOff() = default;
    WorkerHandOff(const WorkerHandOff&) = delete;
    WorkerHandOff& operator=(const WorkerHandOff&) = delete;

    // Called on the main loop's thread.
    void hand_off(HandOff job);

    // Runs the main context until every job handed off so far has been
    // delivered, or until `limit` has passed; true when none is left. Called
    // on the main loop's thread, after its loop has ended.
    bool finish_pending_work(std::chrono::milliseconds limit);

private:
    static void deliver_on_main(GObject*, GAsyncResult* result, gpointer self);

    int pending_ = 0;  // touched on the main loop's thread only
};

}  // namespace kavri::shell::gtk
