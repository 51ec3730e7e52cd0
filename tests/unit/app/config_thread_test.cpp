#include <gtest/gtest.h>
#include <pthread.h>

#include <string>

#include "app/config_thread.h"
#include "app/startup_data.h"
#include "assets/embedded_asset_table.h"

namespace kavri::app {
namespace {

TEST(ConfigThread, RunsTheWorkOnANamedThreadWithAnEightMebibyteStack) {
    std::size_t stack_size = 0;
    std::string name;
    bool on_other_thread = false;
    const pthread_t caller = pthread_self();

    const Result<Done> ran = run_on_new_thread(config_thread_stack_size, config_thread_name, [&] {
        pthread_attr_t attributes;
        ASSERT_EQ(pthread_getattr_np(pthread_self(), &attributes), 0);
        pthread_attr_getstacksize(&attributes, &stack_size);
        pthread_attr_destroy(&attributes);
        char buffer[16] = {};
        pthread_getname_np(pthread_self(), buffer, sizeof buffer);
        name = buffer;
        on_other_thread = !pthread_equal(caller, pthread_self());
    });

    ASSERT_TRUE(ran.ok());
    EXPECT_EQ(config_thread_stack_size, 8'388'608u);
    EXPECT_EQ(stack_size, 8'388'608u);
    EXPECT_EQ(name, config_thread_name);
    EXPECT_TRUE(on_other_thread);
    EXPECT_LE(name.size(), 15u) << "Linux cuts longer thread names";
}

TEST(ConfigThread, ReportsTheSystemsReasonWhenTheThreadCannotStart) {
    // A stack below the system minimum makes the attributes refuse it.
    const Result<Done> ran = run_on_new_thread(1, "tiny", [] { FAIL() << "must not run"; });
    ASSERT_FALSE(ran.ok());
    EXPECT_EQ(ran.error().description, "Invalid argument");
}

TEST(StartupData, HoldsTheConfigurationTheIconAndTheAssetTable) {
    const assets::AssetTable& table = assets::embedded_asset_table();
    const Result<shell::StartupData> data = make_startup_data(table);
    ASSERT_TRUE(data.ok());
    EXPECT_EQ(data.value().config.product_name, "naltoKAVRI");
    EXPECT_EQ(data.value().package.name, "naltoKAVRI");
    EXPECT_EQ(data.value().default_window_icon.rgba.size(), 4096u);
    EXPECT_EQ(data.value().assets, &table);
}

}  // namespace
}  // namespace kavri::app
