/*
 * Checks that the first remember_callers_variable call for a name fixes its record, whatever
 * happens to the environment later. Each test sets up a variable, has it remembered, changes it
 * and looks the record up through record_of. A missing record differs from a record whose value is
 * nullopt, which means the variable was unset.
 */
#include "shell/callers_environment.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <optional>
#include <string>

namespace kavri::shell {
namespace {

// The records are the process's own; each test uses names of its own.
std::optional<CallersVariable> record_of(const std::string& name) {
    const std::vector<CallersVariable> records = callers_variables();
    const auto found = std::find_if(records.begin(), records.end(),
                                    [&](const CallersVariable& record) { return record.name == name; });
    // Copied out, because the vector holding the record ends with this function.
    return found == records.end() ? std::nullopt : std::optional<CallersVariable>(*found);
}

TEST(CallersEnvironment, RecordsTheValueBeforeTheChangeAndKeepsItThroughLaterChanges) {
    setenv("KAVRI_TEST_CALLERS_SET", "the caller's", 1);
    remember_callers_variable("KAVRI_TEST_CALLERS_SET");
    setenv("KAVRI_TEST_CALLERS_SET", "ours", 1);
    // This call sees "ours"; a record that followed the latest call would fail below.
    remember_callers_variable("KAVRI_TEST_CALLERS_SET");
    unsetenv("KAVRI_TEST_CALLERS_SET");

    const std::optional<CallersVariable> record = record_of("KAVRI_TEST_CALLERS_SET");
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->value, std::optional<std::string>("the caller's"));
}

TEST(CallersEnvironment, AVariableTheCallerHadNotSetIsRecordedAsNone) {
    unsetenv("KAVRI_TEST_CALLERS_UNSET");
    remember_callers_variable("KAVRI_TEST_CALLERS_UNSET");
    setenv("KAVRI_TEST_CALLERS_UNSET", "ours", 1);
    // The variable exists by now, so taking a recorded nullopt for "not yet recorded" would store
    // "ours" here.
    remember_callers_variable("KAVRI_TEST_CALLERS_UNSET");

    const std::optional<CallersVariable> record = record_of("KAVRI_TEST_CALLERS_UNSET");
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->value, std::nullopt);
    const std::vector<CallersVariable> records = callers_variables();
    // record_of stops at the first match, so only a count reveals a duplicate.
    EXPECT_EQ(std::count_if(records.begin(), records.end(),
                            [](const CallersVariable& r) { return r.name == "KAVRI_TEST_CALLERS_UNSET"; }),
              1);
    unsetenv("KAVRI_TEST_CALLERS_UNSET");
}

TEST(CallersEnvironment, AnEmptyValueIsAValue) {
    setenv("KAVRI_TEST_CALLERS_EMPTY", "", 1);
    remember_callers_variable("KAVRI_TEST_CALLERS_EMPTY");
    unsetenv("KAVRI_TEST_CALLERS_EMPTY");

    const std::optional<CallersVariable> record = record_of("KAVRI_TEST_CALLERS_EMPTY");
    ASSERT_TRUE(record.has_value());
    // An empty string and nullopt compare unequal, so recording empty as unset fails here.
    EXPECT_EQ(record->value, std::optional<std::string>(""));
}

}  // namespace
}  // namespace kavri::shell
