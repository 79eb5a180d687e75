// The canvas reference-size setter: the scaler's reference resolution becomes the screen size.
#include "BehaviourFixture.h"
#include "menu/ui/SetCanvasSize.h"
#include "platform/engine/ui/CanvasScaler.h"

using SetCanvasSizeTest = BehaviourFixture;

// Once the reference equals the screen, both ratios are 1 (2400 / 2400 and 1080 / 1080), so the
// scale factor is 1 whichever side it follows. The scaler is assigned after the setter is added,
// which is early enough because it is first used in the frame.
TEST_F(SetCanvasSizeTest, ReferenceResolutionIsTheScreenSize) {
  engine.device.screenWidth = 2400;
  engine.device.screenHeight = 1080;
  eng::Object& root = canvas();
  auto& scaler = root.add<eng::CanvasScaler>();
  scaler.mode = eng::CanvasScaler::Mode::ScaleWithScreenSize;
  root.add<SetCanvasSize>().CanvasScalar = &scaler;
  EXPECT_EQ(scaler.referenceResolution(), (eng::Vec2{800, 600})) << "not before the first frame";
  frames(1);
  EXPECT_EQ(scaler.referenceResolution(), (eng::Vec2{2400, 1080}));
  EXPECT_FLOAT_EQ(root.get<eng::Canvas>()->scaleFactor(), 1) << "one canvas unit per pixel";
}

TEST_F(SetCanvasSizeTest, WithoutAScalerSaysSo) {
  canvas().add<SetCanvasSize>();
  frames(1);
  EXPECT_TRUE(logged("CanvasScalar is Null"));
}
