#include "shell/system_services.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace quilla {
namespace {

// The start time comes from the kernel's process table: a misread field
// would give nothing, a time before the program, or one that stands still.
TEST(SystemServicesTest, TheTimeSinceStartCountsFromThisProcessAndGoesOn)
{
    QtSystemServices system;
    const qint64 first = system.millisecondsSinceStart();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 10 * 60 * 1000) << "not since the computer started";
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_GE(system.millisecondsSinceStart(), first + 50);
}

}  // namespace
}  // namespace quilla
