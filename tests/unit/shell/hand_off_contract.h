#pragma once
// What every backend's Backend::hand_off promises, checked the same way on
// each: the work runs on another thread, the delivery after it on the thread
// that handed the job off (never during the call), and the job's functions
// are let go there too; a job without work is only delivered. And what the
// end of the run promises of the jobs still at hand: it waits for them, but
// not beyond its limit (checked by each backend's own shape of that wait).

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <functional>
#include <memory>
#include <mutex>
#include <condition_variable>
#include <thread>

#include "shell/backend.h"

namespace kavri::shell {

// Hands one job off through `hand_off`, with work or without, then runs
// `pump` (one round of the calling thread's event loop, which may wait a
// little for events) until the job has been delivered and let go.
template <typename HandOffFunction, typename PumpFunction>
void expect_hand_off_contract(HandOffFunction hand_off, PumpFunction pump, bool with_work) {
    struct Seen {
        std::atomic<bool> worked{false};
        std::atomic<bool> delivered{false};
        std::atomic<bool> released{false};
        std::thread::id work_thread;
        std::thread::id deliver_thread;
        std::thread::id release_thread;
        bool worked_before_delivery = false;
    } seen;
    // Held by both functions only; its end tells where they were let go.
    struct ReleaseProbe {
        explicit ReleaseProbe(Seen* into) : seen(into) {}
        ~ReleaseProbe() {
            seen->release_thread = std::this_thread::get_id();
            seen->released = true;
        }
        Seen* seen;
    };
    auto probe = std::make_shared<ReleaseProbe>(&seen);
    std::function<void()> work;
    if (with_work) {
        work = [&seen, probe] {
            seen.work_thread = std::this_thread::get_id();
            seen.worked = true;
        };
    }
    hand_off(HandOff{
        .work = std::move(work),
        .deliver =
            [&seen, probe] {
                seen.deliver_thread = std::this_thread::get_id();
                seen.worked_before_delivery = seen.worked;
                seen.delivered = true;
            },
    });
    probe.reset();
    EXPECT_FALSE(seen.delivered) << "delivered during the hand-off itself";

    const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!(seen.delivered && seen.released) && std::chrono::steady_clock::now() < give_up) pump();

    ASSERT_TRUE(seen.delivered) << "the job was never delivered";
    ASSERT_TRUE(seen.released) << "the job was never let go";
    if (with_work) {
        EXPECT_NE(seen.work_thread, std::this_thread::get_id()) << "the work ran on the loop's thread";
        EXPECT_TRUE(seen.worked_before_delivery);
    }
    EXPECT_EQ(seen.deliver_thread, std::this_thread::get_id());
    EXPECT_EQ(seen.release_thread, std::this_thread::get_id());
}

// Hands off one job whose work is still running when `finish(limit)` (the
// end of the run's wait) is called, and one whose work hangs until after it:
// the first is finished and delivered when the wait returns true; for the
// second the wait returns false once its limit has passed, the job not yet
// delivered. `pump` runs one round of the calling thread's event loop.
template <typename HandOffFunction, typename FinishFunction, typename PumpFunction>
void expect_end_of_run_waits_for_work(HandOffFunction hand_off, FinishFunction finish, PumpFunction pump) {
    struct Job {
        std::promise<void> release;
        std::shared_future<void> released{release.get_future().share()};
        std::atomic<bool> started{false};
        std::atomic<bool> finished{false};
        std::atomic<bool> delivered{false};
    };
    const auto hand_off_job = [&hand_off](Job& job) {
        hand_off(HandOff{
            .work =
                [&job] {
                    job.started = true;
                    job.released.wait();
                    job.finished = true;
                },
            .deliver = [&job] { job.delivered = true; },
        });
    };

    {
        SCOPED_TRACE("work that finishes while the run ends");
        Job job;
        std::atomic<bool> ending{false};
        hand_off_job(job);
        // Lets the work finish only once the wait has been entered, so the
        // job is still at hand when it starts.
        std::thread releaser([&] {
            while (!job.started || !ending) std::this_thread::yield();
            job.release.set_value();
        });
        ending = true;
        const bool none_left = finish(std::chrono::milliseconds(std::chrono::minutes(1)));
        releaser.join();
        EXPECT_TRUE(none_left);
        EXPECT_TRUE(job.finished) << "the wait ended before the work";
        EXPECT_TRUE(job.delivered) << "the wait ended before the delivery";
    }
    {
        SCOPED_TRACE("work that hangs beyond the limit");
        Job job;
        hand_off_job(job);
        EXPECT_FALSE(finish(std::chrono::milliseconds(50)));
        EXPECT_FALSE(job.delivered);
        job.release.set_value();
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!job.delivered && std::chrono::steady_clock::now() < give_up) pump();
        EXPECT_TRUE(job.delivered) << "the job was lost after the wait gave up";
        EXPECT_TRUE(finish(std::chrono::milliseconds(50))) << "a delivered job still counted";
    }
}

// A worker's job that runs until it is let go.
class HeldWork {
public:
    std::function<void()> work() {
        return [this] {
            std::unique_lock<std::mutex> lock(mutex_);
            released_.wait(lock, [this] { return let_go_; });
            finished_ = true;
        };
    }
    void let_go() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            let_go_ = true;
        }
        released_.notify_all();
    }
    bool finished() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return finished_;
    }

private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool let_go_ = false;
    bool finished_ = false;
};

// `wait_for_work(limit)` is the backend's wait at close, called on the loop's
// thread after its loop has ended; true when nothing was left at work.
// `on_loop_thread(f)`, called from another thread, runs f on the loop's
// thread while that thread serves the system's calls into it (as it must
// during the wait) and returns true once f has run, false when it gave up.
template <typename HandOffFunction, typename WaitFunction, typename OnLoopThreadFunction>
void expect_wait_for_work_contract(HandOffFunction hand_off, WaitFunction wait_for_work,
                                   OnLoopThreadFunction on_loop_thread) {
    const std::chrono::milliseconds limit = pending_work_wait_limit;
    // Nothing at work: nothing to wait for.
    EXPECT_TRUE(wait_for_work(limit));

    {
        SCOPED_TRACE("work that finishes while the wait runs");
        HeldWork held;
        hand_off(HandOff{.work = held.work(), .deliver = [] {}});
        std::atomic<bool> reached_during_wait{false};
        // Let go only from inside the wait, so that a wait that returned
        // early would find the work still running.
        std::thread releaser([&] {
            reached_during_wait = on_loop_thread([] {});
            held.let_go();
        });
        const bool idle = wait_for_work(std::chrono::minutes(1));
        const bool finished = held.finished();
        held.let_go();
        releaser.join();
        EXPECT_TRUE(reached_during_wait) << "the loop's thread did not serve the system's calls while it waited";
        EXPECT_TRUE(idle);
        EXPECT_TRUE(finished) << "the wait ended before the work had finished";
    }

    {
        SCOPED_TRACE("work that outlasts the limit");
        HeldWork held;
        hand_off(HandOff{.work = held.work(), .deliver = [] {}});
        const auto began = std::chrono::steady_clock::now();
        const bool idle = wait_for_work(limit);
        const auto waited = std::chrono::steady_clock::now() - began;
        EXPECT_FALSE(idle);
        EXPECT_FALSE(held.finished());
        EXPECT_GE(waited, limit - std::chrono::milliseconds(20)) << "gave up before the limit";
        held.let_go();
        EXPECT_TRUE(wait_for_work(std::chrono::minutes(1))) << "work let go after the limit was not seen to finish";
        EXPECT_TRUE(held.finished());
    }
}

}  // namespace kavri::shell
