// The gloss clock: 0.02 per second of real time, back to 0.95 once past 2.5.
#include "BehaviourFixture.h"
#include "menu/ui/GlossTimeScript.h"

namespace {
// The clock before one frame, the length of that frame in real seconds, and the clock expected
// after it.
struct GlossCase {
  float before;
  double frameSeconds;
  float after;
};
}  // namespace

class GlossTimeStep : public BehaviourFixture, public ::testing::WithParamInterface<GlossCase> {};

TEST_P(GlossTimeStep, OneFrame) {
  const auto& c = GetParam();
  auto& gloss = eng::Object::create("Gloss").add<GlossTimeScript>();
  gloss.glossTime = c.before;
  frames(1, c.frameSeconds);
  EXPECT_NEAR(gloss.glossTime, c.after, 1e-5f);
}

// At 0.02 per second, 2.47 reaches 2.49 and stays, while 2.49 reaches 2.51 and goes back to 0.95.
// The limit itself does not reset, and 3.0 resets even in a frame of no length.
INSTANTIATE_TEST_SUITE_P(Frames, GlossTimeStep,
                         ::testing::Values(GlossCase{0, 0.5, 0.01f}, GlossCase{2.47f, 1.0, 2.49f},
                                           GlossCase{2.49f, 1.0, 0.95f}, GlossCase{2.5f, 0.0, 2.5f},
                                           GlossCase{3.0f, 0.0, 0.95f}));

using GlossTimeScriptTest = BehaviourFixture;

// Sixty frames make one real second, worth 0.02.
TEST_F(GlossTimeScriptTest, RunsOnRealTimeWhilePaused) {
  auto& gloss = eng::Object::create("Gloss").add<GlossTimeScript>();
  engine.setTimeScale(0);
  frames(60, 1.0 / 60);
  EXPECT_NEAR(gloss.glossTime, 0.02f, 1e-5f);
}
