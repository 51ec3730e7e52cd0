// The build step rewrites its output only when the content differs, so that
// an unchanged icon never makes the build recompile the pixel table.

#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

#include "build_files/file_bytes.h"

namespace kavri::tests {
namespace {

std::span<const std::uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(WriteFileIfChanged, WritesOnlyNewContent) {
    const std::filesystem::path path =
        std::filesystem::path(::testing::TempDir()) / "kavri_write_if_changed.txt";
    std::filesystem::remove(path);

    using tools::WriteOutcome;
    const struct {
        std::string_view content;
        WriteOutcome outcome;
    } steps[] = {
        {"first", WriteOutcome::written},    // file did not exist
        {"first", WriteOutcome::unchanged},  // same bytes
        {"firs", WriteOutcome::written},     // a prefix is a change too
        {"second", WriteOutcome::written},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.content);
        auto outcome = tools::write_file_if_changed(path, bytes_of(step.content));
        ASSERT_TRUE(outcome) << outcome.error().description;
        EXPECT_EQ(outcome.value(), step.outcome);
        auto stored = tools::read_file_bytes(path);
        ASSERT_TRUE(stored);
        EXPECT_EQ(std::string(stored.value().begin(), stored.value().end()), step.content);
    }
    std::filesystem::remove(path);
}

TEST(WriteFileIfChanged, ReportsAFolderThatDoesNotExist) {
    const std::filesystem::path path =
        std::filesystem::path(::testing::TempDir()) / "kavri_no_such_folder" / "out.cpp";
    auto outcome = tools::write_file_if_changed(path, bytes_of("x"));
    ASSERT_FALSE(outcome);
    EXPECT_NE(outcome.error().description.find("cannot create"), std::string::npos)
        << outcome.error().description;
}

}  // namespace
}  // namespace kavri::tests
