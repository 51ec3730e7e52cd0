#pragma once
// Backend::hand_off on GLib, and the backend's one way onto its loop: the
// work runs in GIO's pool of worker threads (a GTask), and its delivery in
// the main context; a job without work is posted to the main context
// straight away (an idle source), with no worker. The jobs still on their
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
    struct Posted;

    static void deliver_on_main(GObject*, GAsyncResult* result, gpointer self);
    static gboolean deliver_posted(gpointer posted);
    void post(HandOff job);
    void deliver(HandOff& job);

    int pending_ = 0;  // touched on the main loop's thread only
};

}  // namespace kavri::shell::gtk
