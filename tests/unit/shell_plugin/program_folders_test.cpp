/*
 * Checks how a PATH value is split into the folders searched for programs: absolute entries stay
 * in their order and the rest are dropped.
 */
#include "plugins/shell/program_folders.h"

#include <gtest/gtest.h>

namespace kavri::shell_plugin {
namespace {

// An empty entry in PATH conventionally means the working folder, so a colon at either end or a
// doubled one adds nothing. "~/bin" is not expanded and counts as relative.
TEST(ProgramFolders, OnlyAbsoluteFoldersAreSearched) {
    // Used only when PATH is unset; a PATH that is set but empty gives no folders.
    const std::string standard = "/bin:/usr/bin";
    using Folders = std::vector<std::string>;
    struct Case {
        std::optional<std::string> path;
        Folders folders;
    } cases[] = {
        {"/usr/local/bin:/usr/bin:/bin", {"/usr/local/bin", "/usr/bin", "/bin"}},
        // The working folder, however it is written, is never one of them.
        {".:/usr/bin", {"/usr/bin"}},
        {"/usr/bin:.", {"/usr/bin"}},
        {":/usr/bin", {"/usr/bin"}},
        {"/usr/bin:", {"/usr/bin"}},
        {"/usr/bin::/bin", {"/usr/bin", "/bin"}},
        {"bin:./tools:../x:~/bin:/opt/app/bin", {"/opt/app/bin"}},
        {"", {}},
        {".", {}},
        {":", {}},
        // Unset: the system's standard folders, without GLib's added ".".
        {std::nullopt, {"/bin", "/usr/bin"}},
        {"/", {"/"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(program_folders(c.path ? std::optional<std::string_view>(*c.path) : std::nullopt, standard), c.folders)
            << (c.path ? *c.path : "(unset)");
    }
    // The standard list goes through the same filter, so its "." is dropped too.
    EXPECT_EQ(program_folders(std::nullopt, "/bin:/usr/bin:."), (Folders{"/bin", "/usr/bin"}));
}

}  // namespace
}  // namespace kavri::shell_plugin
