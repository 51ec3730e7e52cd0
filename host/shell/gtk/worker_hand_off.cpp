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

struct WorkerHandOff::Posted {
    WorkerHandOff* owner;
    HandOff job;
};

void WorkerHandOff::deliver(HandOff& job) {
    job.deliver();
    // The record may be freed elsewhere: GLib 2.74's GTask can let its last
    // reference, and with it the task's data, go on the worker thread. What
    // the two functions hold is let go here, on the main one, for as long as
    // the work runs in a GTask.
    job.work = nullptr;
    job.deliver = nullptr;
    --pending_;
}

void WorkerHandOff::deliver_on_main(GObject*, GAsyncResult* result, gpointer self) {
    static_cast<WorkerHandOff*>(self)->deliver(*static_cast<HandOff*>(g_task_get_task_data(G_TASK(result))));
}

gboolean WorkerHandOff::deliver_posted(gpointer posted) {
    auto* record = static_cast<Posted*>(posted);
    record->owner->deliver(record->job);
    return G_SOURCE_REMOVE;
}

void WorkerHandOff::post(HandOff job) {
    GSource* source = g_idle_source_new();
    // The priority at which a task's delivery is dispatched, so that the
    // two kinds of job reach the loop alike.
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    g_source_set_callback(source, &WorkerHandOff::deliver_posted, new Posted{this, std::move(job)},
                          [](gpointer posted) { delete static_cast<Posted*>(posted); });
    // The context a task delivers in: this thread's default.
    GMainContext* context = g_main_context_ref_thread_default();
    g_source_attach(source, context);
    g_main_context_unref(context);
    g_source_unref(source);
}

void WorkerHandOff::hand_off(HandOff job) {
    ++pending_;
    if (!job.work) {
        post(std::move(job));
        return;
    }
    // The callback runs in the thread-default main context of this thread.
    GTask* task = g_task_new(nullptr, nullptr, &WorkerHandOff::deliver_on_main, this);
    g_task_set_task_data(task, new HandOff(std::move(job)), [](gpointer data) { delete static_cast<HandOff*>(data); });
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
