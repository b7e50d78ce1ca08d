/*
 * Checks that the Linux set of services has no empty member, and that the fake host's set holds
 * the very objects its accessors return, so what a test sets on a fake reaches code given only the
 * services.
 */
#include <gtest/gtest.h>

#include "host/system/FakeHost.h"

namespace {

TEST(HostServicesTest, LinuxServicesAreAllThere)
{
    auto services = THostServices::CreateLinux();
    EXPECT_TRUE(services->clock && services->process && services->folders && services->files && services->modules &&
                services->instance && services->identity && services->version);
}

TEST(HostServicesTest, FakeHostHandsOutItsFakes)
{
    TFakeHost host;
    THostServices& services = host.Services();
    EXPECT_EQ(services.clock.get(), &host.Clock());
    EXPECT_EQ(services.files.get(), &host.Files());
    EXPECT_EQ(services.process->GetModuleFolder(), host.Root() + "/program/");
    EXPECT_EQ(services.process->GetCurrentDirectory(), host.Root() + "/work");
    EXPECT_TRUE(services.files->IsFolder(host.Root() + "/program"));

    std::string root = host.Root();
    {
        // Both hosts are alive here, so their folders must differ for tests not to share files.
        TFakeHost other;
        EXPECT_NE(other.Root(), root);
    }
}

}  // namespace
