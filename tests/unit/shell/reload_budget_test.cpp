/*
 * Checks the sliding one-minute limit on reloads by feeding each case's times of death to a fresh
 * budget and comparing the answers in order. The times are made up, so nothing waits.
 */
#include "shell/reload_budget.h"

#include <gtest/gtest.h>

#include <vector>

namespace kavri::shell {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// A grant stops counting once it is a full minute old. With deaths at 0, 10, 20, 60, 65 and 75
// seconds, 60 is allowed because 0 has just expired, 65 is refused because 10, 20 and 60 still
// count, and 75 is allowed because 10 has expired.
TEST(ReloadBudget, AllowsThreeReloadsWithinAnyMinute) {
    struct Case {
        const char* what;
        std::vector<milliseconds> deaths;  // since the start of the run
        std::vector<bool> reloaded;
    };
    const Case cases[] = {
        {"one death", {seconds(5)}, {true}},
        {"three in a row", {seconds(1), seconds(2), seconds(3)}, {true, true, true}},
        {"the fourth within the minute is refused", {seconds(1), seconds(2), seconds(3), seconds(4)},
         {true, true, true, false}},
        {"a refusal does not count", {seconds(0), seconds(1), seconds(2), seconds(30), seconds(60)},
         {true, true, true, false, true}},
        {"just under a minute after the first is still too soon",
         {seconds(0), seconds(10), seconds(20), milliseconds(59'999)}, {true, true, true, false}},
        {"the minute slides", {seconds(0), seconds(10), seconds(20), seconds(60), seconds(65), seconds(75)},
         {true, true, true, true, false, true}},
        {"far apart", {seconds(0), seconds(100), seconds(200), seconds(300), seconds(400)},
         {true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        ReloadBudget budget;
        // An arbitrary start; the offsets in the table are added to it.
        const ReloadBudget::Clock::time_point start{seconds(1000)};
        std::vector<bool> reloaded;
        for (const milliseconds death : c.deaths) reloaded.push_back(budget.allow(start + death));
        EXPECT_EQ(reloaded, c.reloaded) << c.what;
    }
}

}  // namespace
}  // namespace kavri::shell
