#include "shell/gtk/worker_hand_off.h"

#include <gio/gio.h>

namespace kavri::shell::gtk {
namespace {

void work_on_worker(GTask* task, gpointer, gpointer data, GCancellable*) {
    if (const HandOff* job = static_cast<HandOff*>(data); job->work) job->work();
    g_task_return_boolean(task, TRUE);
}

void deliver_on_main(GObject*, GAsyncResult* result, gpointer) {
    auto* job = static_cast<HandOff*>(g_task_get_task_data(G_TASK(result)));
    job->deliver();
    // The task, and with it this record, may be freed on the worker thread;
    // what the two functions hold is let go here, on the main one.
    job->work = nullptr;
    job->deliver = nullptr;
}

}  // namespace

void hand_off_to_worker(HandOff job) {
    // The callback runs in the thread-default main context of this thread.
    GTask* task = g_task_new(nullptr, nullptr, deliver_on_main, nullptr);
    g_task_set_task_data(task, new HandOff(std::move(job)), [](gpointer data) { delete static_cast<HandOff*>(data); });
    g_task_run_in_thread(task, work_on_worker);
    g_object_unref(task);
}

}  // namespace kavri::shell::gtk
