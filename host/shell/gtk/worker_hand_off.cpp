#include "shell/gtk/worker_hand_off.h"

#include <gio/gio.h>

#include <memory>

namespace kavri::shell::gtk {
namespace {

void work_on_worker(GTask* task, gpointer, gpointer data, GCancellable*) {
    if (const HandOff* job = static_cast<HandOff*>(data); job->work) job->work();
    g_task_return_boolean(task, TRUE);
}

}  // namespace

void WorkerHandOff::deliver_on_main(GObject*, GAsyncResult* result, gpointer self) {
    auto* job = static_cast<HandOff*>(g_task_get_task_data(G_TASK(result)));
    job->deliver();
    // The task, and with it this record, may be freed on the worker thread;
    // what the two functions hold is let go here, on the main one.
    job->work = nullptr;
    job->deliver = nullptr;
    --static_cast<WorkerHandOff*>(self)->pending_;
}

void WorkerHandOff::hand_off(HandOff job) {
    // The callback runs in the thread-default main context of this thread.
    GTask* task = g_task_new(nullptr, nullptr, &WorkerHandOff::deliver_on_main, this);
    g_task_set_task_data(task, new HandOff(std::move(job)), [](gpointer data) { delete static_cast<HandOff*>(data); });
    ++pending_;
    g_task_run_in_thread(task, work_on_worker);
    g_object_unref(task);
}

bool WorkerHandOff::finish_pending_work(std::chrono::milliseconds limit) {
    if (pending_ == 0) return true;
    // Each delivery wakes the context; the time-out wakes it once at the end,
    // so the wait never outlasts the limit when a job hangs in the system.
    bool timed_out = false;
    GMainContext* context = g_main_context_get_thread_default();
    struct SourceDestroy {
        void operator()(GSource* source) const {
            g_source_destroy(source);
            g_source_unref(source);
        }
    };
    std::unique_ptr<GSource, SourceDestroy> deadline(g_timeout_source_new(static_cast<guint>(limit.count())));
    g_source_set_callback(
        deadline.get(),
        [](gpointer flag) -> gboolean {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &timed_out, nullptr);
    g_source_attach(deadline.get(), context);
    while (pending_ > 0 && !timed_out) g_main_context_iteration(context, TRUE);
    return pending_ == 0;
}

}  // namespace kavri::shell::gtk
