// The generator run as the build runs it, on copies of the fixture folder.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

#include "command_output.h"
#include "folder_files.h"

namespace kavri::assets {
namespace {

namespace fs = std::filesystem;

// Gives each test a fresh copy of the fixture folder and no output file, so a test may edit
// `input` freely and may take a missing `output` as proof that the generator wrote nothing.
class EmbedAssetsTool : public ::testing::Test {
protected:
    void SetUp() override {
        // A crashed run that had the same process id may have left its folder behind, and its old
        // files would mix with this copy.
        fs::remove_all(work);
        fs::create_directories(work);
        fs::copy(KAVRI_ASSET_FIXTURE_DIR, input, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(work); }

    // The exit status of the generator.
    int run(const fs::path& folder) const {
        const std::string command = std::string("'") + KAVRI_EMBED_ASSETS_TOOL + "' '" +
                                    folder.string() + "' '" + output.string() +
                                    "' kavri::assets::testing::copy_table 2>/dev/null";
        // On POSIX this is a wait status: an exit code of 1 arrives as 256. The tests therefore
        // compare it only with 0.
        return std::system(command.c_str());
    }

    // The process id keeps test processes that run side by side apart. `input` and `output` are
    // built from `work`, and members are initialised in declaration order, so `work` has to stay
    // first.
    const fs::path work = fs::temp_directory_path() / ("kavri_embed_assets_" + std::to_string(::getpid()));
    const fs::path input = work / "dist";
    const fs::path output = work / "table.cpp";
};

TEST_F(EmbedAssetsTool, WritesTheSameSourceAgainAndLeavesAnUnchangedFileAlone) {
    ASSERT_EQ(run(input), 0);
    const std::string first = testing::read_file(output);
    EXPECT_NE(first.find("const kavri::assets::AssetTable& copy_table()"), std::string::npos);
    EXPECT_NE(first.find("namespace kavri::assets::testing {"), std::string::npos);

    // A time stamp far in the past shows whether the second run touched it.
    const auto old_time = fs::last_write_time(output) - std::chrono::hours(24);
    fs::last_write_time(output, old_time);
    ASSERT_EQ(run(input), 0);
    EXPECT_EQ(testing::read_file(output), first);
    EXPECT_EQ(fs::last_write_time(output), old_time);

    // A folder removed and made again comes back to the same place in the source.
    fs::remove_all(input / "about");
    ASSERT_EQ(run(input), 0);
    const std::string without_folder = testing::read_file(output);
    // Shows that the generator noticed the removal; without this, the final comparison would also
    // pass for a tool that never looked at the folder again.
    EXPECT_NE(without_folder, first);
    fs::create_directories(input / "about");
    // The text has to repeat the fixture's own page byte for byte, newline included, or the last
    // comparison fails.
    std::ofstream(input / "about" / "index.html") << "<!doctype html><p>about folder</p>\n";
    ASSERT_EQ(run(input), 0);
    EXPECT_EQ(testing::read_file(output), first);
}

TEST_F(EmbedAssetsTool, RewritesTheSourceWhenAFileChanges) {
    ASSERT_EQ(run(input), 0);
    const std::string first = testing::read_file(output);
    std::ofstream(input / "app.js") << "console.log('changed');\n";
    ASSERT_EQ(run(input), 0);
    const std::string second = testing::read_file(output);
    EXPECT_NE(second, first);
    const std::optional<std::string> hash = testing::openssl_script_hash((input / "app.js").string());
    ASSERT_TRUE(hash);
    // The hash comes from openssl reading the changed file, so finding it shows that the new
    // content, not just some difference, reached the source.
    EXPECT_NE(second.find(*hash), std::string::npos);
}

TEST_F(EmbedAssetsTool, FailsWithoutWritingOnAMissingFolderOrABadAccessor) {
    EXPECT_NE(run(work / "no-such-folder"), 0);
    EXPECT_FALSE(fs::exists(output));
    // Spelled out because `run` has a fixed accessor name; only that last argument is wrong here.
    const std::string bad_accessor = std::string("'") + KAVRI_EMBED_ASSETS_TOOL + "' '" +
                                     input.string() + "' '" + output.string() + "' 'not a name' 2>/dev/null";
    EXPECT_NE(std::system(bad_accessor.c_str()), 0);
    EXPECT_FALSE(fs::exists(output));
}

}  // namespace
}  // namespace kavri::assets
