#pragma once
// What every backend's Backend::hand_off promises, checked the same way on
// each: the work runs on another thread, the delivery after it on the thread
// that handed the job off (never during the call), and the job's functions
// are let go there too; a job without work is only delivered. And what the
// end of the run promises of the jobs still at hand: it waits for them, but
// not beyond its limit.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <functional>
#include <memory>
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

}  // namespace kavri::shell
