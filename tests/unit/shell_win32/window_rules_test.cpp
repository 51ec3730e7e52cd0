// The Windows window's rules that need no Windows: the order of the DPI
// calls, the frame's theme, what a failed runtime process asks for and the
// steps of its recovery, and which document a bridge reply still reaches.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "shell/win32/dpi_awareness.h"
#include "shell/win32/process_recovery.h"
#include "shell/win32/reply_routing.h"
#include "shell/win32/theme_mode.h"

namespace kavri::shell::win32 {
namespace {

using Call = DpiAwarenessCall;
using Outcome = DpiCallOutcome;

// Checks the window's decisions as plain values in and answers out, so no window, registry or
// browser runtime is needed. Most tests walk a table of cases. The recovery tests pass in
// callbacks that record their names and time points made up by the test, so that order and budget
// can be checked without waiting. The DPI and reply tests follow a sequence instead, feeding each
// answer into the next question. Nothing is shared between tests.
TEST(DpiAwareness, FallsBackThroughOlderCallsUntilOneTakes) {
    struct Case {
        Call call;
        Outcome outcome;
        DpiAwarenessStep step;
    };
    // A step holds two answers: whether the process is now aware, and which call to try next. An
    // awareness that was already set counts as success, since it can no longer be changed by
    // trying an older call.
    const Case cases[] = {
        {Call::per_monitor_v2_context, Outcome::set, {true, std::nullopt}},
        {Call::per_monitor_v2_context, Outcome::already_set, {true, std::nullopt}},
        // Windows 10 before 1703 knows the function but not the v2 context.
        {Call::per_monitor_v2_context, Outcome::refused, {false, Call::per_monitor_context}},
        {Call::per_monitor_v2_context, Outcome::unavailable, {false, Call::per_monitor_context}},
        {Call::per_monitor_context, Outcome::unavailable, {false, Call::per_monitor_process}},
        {Call::per_monitor_context, Outcome::refused, {false, Call::per_monitor_process}},
        {Call::per_monitor_context, Outcome::set, {true, std::nullopt}},
        {Call::per_monitor_process, Outcome::unavailable, {false, Call::system_aware}},
        {Call::per_monitor_process, Outcome::already_set, {true, std::nullopt}},
        {Call::system_aware, Outcome::set, {true, std::nullopt}},
        // Nothing left: the process could not be made aware at all.
        {Call::system_aware, Outcome::refused, {false, std::nullopt}},
        {Call::system_aware, Outcome::unavailable, {false, std::nullopt}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(after_dpi_awareness_call(c.call, c.outcome), c.step)
            << static_cast<int>(c.call) << " " << static_cast<int>(c.outcome);
    }
    EXPECT_EQ(first_dpi_awareness_call, Call::per_monitor_v2_context);
}

TEST(DpiAwareness, EveryChainEndsAfterAtMostFourCalls) {
    // Failing the same way throughout gives the longest chain: v2 context, per-monitor context,
    // per-monitor process, system aware, then nothing. A cycle in the rules would keep the loop
    // below from ending.
    for (const Outcome outcome : {Outcome::refused, Outcome::unavailable}) {
        std::optional<Call> next = first_dpi_awareness_call;
        int calls = 0;
        while (next) {
            ++calls;
            next = after_dpi_awareness_call(*next, outcome).next;
        }
        EXPECT_EQ(calls, 4);
    }
}

TEST(FrameTheme, FollowsTheSystemUnlessTheWindowHasItsOwnTheme) {
    struct Case {
        std::optional<config::ThemeChoice> configured;
        std::optional<std::uint32_t> apps_use_light_theme;
        bool dark;
    };
    // The window's own theme wins over the system's value. Without one, exactly 0 means dark; a
    // missing value or an unexpected one such as 2 means light.
    const Case cases[] = {
        {std::nullopt, 0u, true},
        {std::nullopt, 1u, false},
        {std::nullopt, std::nullopt, false},  // no dark mode in this Windows
        {std::nullopt, 2u, false},
        {config::ThemeChoice::dark, 1u, true},
        {config::ThemeChoice::dark, std::nullopt, true},
        {config::ThemeChoice::light, 0u, false},
    };
    for (const Case& c : cases) EXPECT_EQ(frame_is_dark(c.configured, c.apps_use_light_theme), c.dark);
}

TEST(FrameTheme, OnlyTheColourModeSettingChangesTheFrame) {
    EXPECT_TRUE(names_colour_mode(u"ImmersiveColorSet"));
    // The match is exact: an empty name, another case or a trailing space does not count.
    for (const std::u16string_view area : {u"", u"immersivecolorset", u"ImmersiveColorSet ", u"Policy", u"intl",
                                      u"WindowsThemeElement", u"TraySettings"}) {
        EXPECT_FALSE(names_colour_mode(area));
    }
    // The order matters as well as the values: 20 comes before 19.
    EXPECT_EQ(dark_mode_attributes[0], 20u);
    EXPECT_EQ(dark_mode_attributes[1], 19u);
}

TEST(ProcessFailure, EachKindGetsTheRecoveryMicrosoftDocuments) {
    struct Case {
        int kind;
        ProcessRecovery recovery;
    };
    // Kinds outside the known range, above or below, must fall to none, so that a newer runtime
    // cannot set off a reload by reporting something unknown.
    const Case cases[] = {
        {0, ProcessRecovery::recreate_web_view},     // browser process exited
        {1, ProcessRecovery::reload_start_address},  // render process exited
        {2, ProcessRecovery::none},                  // render process unresponsive
        {3, ProcessRecovery::reload_start_address},  // a frame's render process exited
        {4, ProcessRecovery::none},                  // utility
        {5, ProcessRecovery::none},                  // sandbox helper
        {6, ProcessRecovery::none},                  // GPU
        {7, ProcessRecovery::none},                  // PPAPI plugin
        {8, ProcessRecovery::none},                  // PPAPI broker
        {9, ProcessRecovery::none},                  // unknown process
        {10, ProcessRecovery::none},                 // added by a later runtime
        {-1, ProcessRecovery::none},
    };
    for (const Case& c : cases) EXPECT_EQ(recovery_for_failure(c.kind), c.recovery) << c.kind;
}

// The steps a recovery took, in order.
struct TakenSteps {
    std::vector<std::string> taken;
    // The callbacks capture this, so the TakenSteps object must stay where it is and outlive the
    // WindowRecovery that holds them. The tests declare it first for that reason.
    RecoverySteps steps() {
        return {[this] { taken.push_back("forget_document"); }, [this] { taken.push_back("reload_start_address"); },
                [this] { taken.push_back("recreate_web_view"); }};
    }
};

TEST(WindowRecovery, EachRecoveryForgetsTheDocumentThenTakesItsOwnStep) {
    struct Case {
        ProcessRecovery recovery;
        std::vector<std::string> taken;
    };
    // Forgetting comes first, so that the old document is already given up when its replacement
    // starts to load. With nothing to recover, it must not be forgotten at all.
    const Case cases[] = {
        {ProcessRecovery::none, {}},
        {ProcessRecovery::reload_start_address, {"forget_document", "reload_start_address"}},
        {ProcessRecovery::recreate_web_view, {"forget_document", "recreate_web_view"}},
    };
    for (const Case& c : cases) {
        TakenSteps steps;
        WindowRecovery recovery(steps.steps());
        recovery.recover(c.recovery, ReloadBudget::Clock::time_point{});
        EXPECT_EQ(steps.taken, c.taken) << static_cast<int>(c.recovery);
    }
}

TEST(WindowRecovery, KeepsToTheReloadBudgetWhichNothingToDoDoesNotSpend) {
    TakenSteps steps;
    WindowRecovery recovery(steps.steps());
    const ReloadBudget::Clock::time_point start{};
    // Alternating the two kinds shows that they draw on one common budget. Each real recovery
    // records two steps and none records nothing, so a budget of 3 would give 6 entries after 6
    // calls.
    for (std::size_t index = 0; index < ReloadBudget::reloads_per_period; ++index) {
        recovery.recover(ProcessRecovery::none, start);
        recovery.recover(index % 2 == 0 ? ProcessRecovery::reload_start_address : ProcessRecovery::recreate_web_view,
                         start);
    }
    EXPECT_EQ(steps.taken.size(), 2 * ReloadBudget::reloads_per_period);
    // Past the budget the window is left as it is, whatever the failure.
    recovery.recover(ProcessRecovery::recreate_web_view, start + ReloadBudget::period / 2);
    // Both kinds are tried, since either could have slipped past the limit. These refused attempts
    // must not push back the moment when the budget returns.
    recovery.recover(ProcessRecovery::reload_start_address, start + ReloadBudget::period / 2);
    EXPECT_EQ(steps.taken.size(), 2 * ReloadBudget::reloads_per_period);
    // A minute on, the budget is there again.
    recovery.recover(ProcessRecovery::reload_start_address, start + ReloadBudget::period);
    // The two extra entries are the forgetting and the reload of this one recovery.
    EXPECT_EQ(steps.taken.size(), 2 * ReloadBudget::reloads_per_period + 2);
}

TEST(ReplyRouting, AReplyReachesOnlyTheDocumentThatAsked) {
    ReplyRouting routing;
    // The number is taken when a request arrives and shown again when its reply is ready.
    const std::uint64_t first = routing.current_document();
    EXPECT_TRUE(routing.delivers(first));
    routing.document_replaced();  // reloaded
    const std::uint64_t second = routing.current_document();
    EXPECT_NE(first, second);
    EXPECT_FALSE(routing.delivers(first)) << "a reply from before the reload";
    EXPECT_TRUE(routing.delivers(second));
    // Two replacements in a row: numbers that merely switched between two values would come back
    // to second here and deliver an old reply.
    routing.document_replaced();
    routing.document_replaced();
    EXPECT_FALSE(routing.delivers(second));
    EXPECT_TRUE(routing.delivers(routing.current_document()));
}

}  // namespace
}  // namespace kavri::shell::win32
