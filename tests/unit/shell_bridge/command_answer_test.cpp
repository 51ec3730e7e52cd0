/*
 * Checks how answer_command carries a prepared command to its reply, using a backend that only
 * stores jobs. A ready reply is sent during the call or queued as a job without work, depending on
 * the ImmediateReplies value. A CommandWork becomes one job in both modes: its work makes the
 * reply and its delivery sends it. The tests call those two functions by hand, so the effect of
 * each step can be seen separately.
 */
#include "shell/bridge/command_answer.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace kavri::shell::bridge {
namespace {

// Keeps what it is handed off, so that a test runs the work and the delivery
// itself, one step at a time.
class RecordingBackend final : public Backend {
public:
    // Opening a window and running a loop answer with an error, since these tests need only
    // hand_off.
    Result<Done> open_window(const WindowSpec&) override { return Error{"no windows here"}; }
    Result<int> run(std::function<Result<Done>()>) override { return Error{"no loop here"}; }
    void hand_off(HandOff job) override { jobs.push_back(std::move(job)); }

    std::vector<HandOff> jobs;
};

TEST(AnswerCommand, AReplyThatNeedsNoWorkGoesOutAtOnceOrFromTheLoopAsTheTransportAsks) {
    const std::string refusal = CommandReply::refusal("not allowed").bridge_json();
    for (const ImmediateReplies immediate : {ImmediateReplies::sent_at_once, ImmediateReplies::queued_to_the_loop}) {
        const bool at_once = immediate == ImmediateReplies::sent_at_once;
        RecordingBackend backend;
        std::vector<std::string> sent;
        answer_command(backend, CommandReply::refusal("not allowed"), immediate,
                       [&](const CommandReply& reply) { sent.push_back(reply.bridge_json()); });
        EXPECT_EQ(sent.size(), at_once ? 1u : 0u) << at_once;
        // Has to end the test on a failure, because jobs[0] is read next and does not exist in an
        // empty vector.
        ASSERT_EQ(backend.jobs.size(), at_once ? 0u : 1u) << at_once;
        if (!at_once) {
            EXPECT_FALSE(backend.jobs[0].work) << "a refusal needs no worker";
            backend.jobs[0].deliver();
        }
        // Both modes must end with the same single reply, so one sent twice fails here too.
        EXPECT_EQ(sent, std::vector<std::string>{refusal}) << at_once;
    }
}

TEST(AnswerCommand, WorkRunsInTheHandOffAndItsReplyIsSentOnlyWhenDelivered) {
    for (const ImmediateReplies immediate : {ImmediateReplies::sent_at_once, ImmediateReplies::queued_to_the_loop}) {
        RecordingBackend backend;
        int work_runs = 0;
        std::vector<std::string> sent;
        // Answers with its run count, so a second run would show in the reply as well as in
        // work_runs.
        const CommandWork work = [&] {
            ++work_runs;
            return CommandReply::answer(work_runs);
        };
        answer_command(backend, work, immediate, [&](const CommandReply& reply) { sent.push_back(reply.bridge_json()); });
        ASSERT_EQ(backend.jobs.size(), 1u);
        EXPECT_EQ(work_runs, 0) << "the work belongs on the worker, not on the receiving thread";

        backend.jobs[0].work();
        EXPECT_EQ(work_runs, 1);
        EXPECT_TRUE(sent.empty()) << "the reply goes out from the loop's thread, not from the worker";

        backend.jobs[0].deliver();
        EXPECT_EQ(work_runs, 1);
        EXPECT_EQ(sent, std::vector<std::string>{CommandReply::answer(1).bridge_json()});
    }
}

}  // namespace
}  // namespace kavri::shell::bridge
