/*
 * Checks that work handed to run_on_new_thread runs on another thread with the configured stack
 * size and name, that a refused stack size comes back as an error, and that the startup data is
 * built around the caller's asset table. The thread facts are gathered inside the work and
 * compared on the calling thread afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "app/config_thread.h"
#include "app/make_startup_data.h"
#include "assets/embedded_asset_table.h"
#include "thread_facts.h"

namespace kavri::app {
namespace {

TEST(ConfigThread, RunsTheWorkOnANamedThreadWithAnEightMebibyteStack) {
    std::size_t stack_size = 0;
    std::string name;
    bool on_other_thread = false;
    const std::thread::id caller = std::this_thread::get_id();

    // The work writes to these locals by reference and they are read right after the call, so the
    // test relies on the call returning only once the work has ended.
    const Result<Done> ran = run_on_new_thread(config_thread_stack_size, config_thread_name, [&] {
        const testing::ThreadFacts facts = testing::current_thread_facts();
        stack_size = facts.stack_size;
        name = facts.name;
        on_other_thread = caller != std::this_thread::get_id();
    });

    ASSERT_TRUE(ran.ok());
    EXPECT_EQ(config_thread_stack_size, 8'388'608u);
    EXPECT_EQ(stack_size, 8'388'608u);
    EXPECT_EQ(name, config_thread_name);
    EXPECT_TRUE(on_other_thread);
    // With its terminating null, a 15-character name fills the 16 bytes that Linux keeps.
    EXPECT_LE(name.size(), 15u) << "Linux cuts longer thread names";
}

TEST(ConfigThread, ReportsTheSystemsReasonWhenTheThreadCannotStart) {
    const Result<Done> ran = run_on_new_thread(testing::refused_stack_size(), "refused", [] { FAIL() << "must not run"; });
    ASSERT_FALSE(ran.ok());
    EXPECT_EQ(ran.error().description, testing::refused_stack_size_description());
}

TEST(StartupData, HoldsTheConfigurationTheIconAndTheAssetTable) {
    const assets::AssetTable& table = assets::embedded_asset_table();
    const Result<shell::StartupData> data = make_startup_data(table);
    ASSERT_TRUE(data.ok());
    EXPECT_EQ(data.value().config.product_name, "naltoKAVRI");
    EXPECT_EQ(data.value().package.name, "naltoKAVRI");
    EXPECT_EQ(data.value().default_window_icon.rgba.size(), 4096u);
    // Compares addresses: the startup data must point at the caller's table, not at a copy.
    EXPECT_EQ(data.value().assets, &table);
}

}  // namespace
}  // namespace kavri::app
