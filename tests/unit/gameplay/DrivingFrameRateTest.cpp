// The driving view's frame-rate target by device memory: 30 up to 4096 MB, 60 above.
#include <gtest/gtest.h>

#include "gameplay/RenderSettings.h"

namespace {
struct Device {
  int memoryMB;
  int frameRate;
};
}  // namespace

class DrivingFrameRate : public ::testing::TestWithParam<Device> {};

TEST_P(DrivingFrameRate, FollowsMemory) {
  EXPECT_EQ(gameplay::drivingFrameRate(GetParam().memoryMB), GetParam().frameRate) << GetParam().memoryMB;
}

INSTANTIATE_TEST_SUITE_P(Memory, DrivingFrameRate,
                         ::testing::Values(Device{0, 30}, Device{2048, 30}, Device{4095, 30}, Device{4096, 30},
                                           Device{4097, 60}, Device{8192, 60}, Device{65536, 60}));
