#pragma once
// What every backend's Backend::hand_off promises, checked the same way on
// each: the work runs on another thread, the delivery after it on the thread
// that handed the job off (never during the call), and the job's functions
// are let go there too; a job without work is only delivered.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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

}  // namespace kavri::shell
