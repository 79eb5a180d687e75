// The connector line: centred between its ends, as long as they are apart, as thick as
// sizeDeltaScale, turned by the plain arc tangent of the slope.
#include <cmath>

#include "BehaviourFixture.h"
#include "gameplay/LineBetweenObjects.h"
#include "platform/engine/ui/Image.h"

namespace {

// The expected angle is that of the line from left to right, in degrees.
struct SlopeCase {
  eng::Vec2 left, right;
  float degrees;
};

}  // namespace

// All three elements hang under one canvas, so their positions can be compared directly. The ends
// start 200 apart in x and 100 in y, which gives a midpoint of (0, 50) and a slope of 0.5.
class LineBetweenObjectsTest : public BehaviourFixture {
 protected:
  LineBetweenObjectsTest() {
    eng::Object& root = canvas();
    left = &element(root, "Left", {-100, 0}, {20, 20});
    right = &element(root, "Right", {100, 100}, {20, 20});
    lineObject = &element(root, "Line", {0, 0}, {10, 10});
    lineObject->add<eng::Image>();
    line = &lineObject->add<LineBetweenObjects>();
  }
  eng::RectTransform& rect() const { return *lineObject->get<eng::RectTransform>(); }
  // Brings an Euler angle above 180 back below zero, so 315 reads as -45 and can be compared with
  // an arc tangent.
  float angle() const {  // -180..180
    float z = lineObject->localEuler().z;
    return z > 180 ? z - 360 : z;
  }
  void step() { frames(1, 0.02); }  // one physics step

  eng::Object* left = nullptr;
  eng::Object* right = nullptr;
  eng::Object* lineObject = nullptr;
  LineBetweenObjects* line = nullptr;
};

TEST_F(LineBetweenObjectsTest, StretchesBetweenTheEnds) {
  line->offset = {0, 10, 0};
  line->SetObjects(left, right);
  step();
  EXPECT_NEAR(rect().localPosition().x, 0, 1e-3f);
  EXPECT_NEAR(rect().localPosition().y, 60, 1e-3f);  // midpoint 50, plus the offset
  EXPECT_NEAR(rect().sizeDelta.x, std::sqrt(200.0f * 200 + 100 * 100), 1e-3f);
  EXPECT_FLOAT_EQ(rect().sizeDelta.y, 5) << "the thickness is sizeDeltaScale, 5 at creation";
  EXPECT_NEAR(angle(), std::atan(0.5f) * eng::kRad2Deg, 1e-3f);
}

// SetObjects orders the ends by their x position, so the arguments may come either way round.
TEST_F(LineBetweenObjectsTest, EitherOrderGivesTheSameLine) {
  line->SetObjects(right, left);
  EXPECT_EQ(line->object1.get(), left->get<eng::RectTransform>()) << "the left end comes first";
  EXPECT_EQ(line->object2.get(), right->get<eng::RectTransform>());
  step();
  EXPECT_NEAR(angle(), std::atan(0.5f) * eng::kRad2Deg, 1e-3f);
}

// With the right end at (100, -200) the midpoint's y is (0 - 200) / 2 = -100, and the slope is
// -200 / 200 = -1, or -45 degrees.
TEST_F(LineBetweenObjectsTest, FollowsMovingEndsEveryPhysicsStep) {
  line->SetObjects(left, right);
  step();
  right->get<eng::RectTransform>()->anchoredPosition = {100, -200};
  step();
  EXPECT_NEAR(rect().localPosition().y, -100, 1e-3f);
  EXPECT_NEAR(angle(), -45, 1e-3f);
}

// The end moves while it is hidden, and the line must ignore that until the end is shown again.
// Then the midpoint's x becomes (-100 + 300) / 2 = 100.
TEST_F(LineBetweenObjectsTest, AHiddenEndFreezesTheLastLayout) {
  line->SetObjects(left, right);
  step();
  const eng::Vec2 laidOut = rect().localPosition();
  right->setActive(false);
  right->get<eng::RectTransform>()->anchoredPosition = {300, 300};
  step();
  EXPECT_EQ(rect().localPosition(), laidOut);
  right->setActive(true);
  step();
  EXPECT_NEAR(rect().localPosition().x, 100, 1e-3f);
}

TEST_F(LineBetweenObjectsTest, NothingHappensUntilBothEndsAreSet) {
  const eng::Vec2 before = rect().sizeDelta;
  step();
  EXPECT_EQ(rect().sizeDelta, before);
  line->SetObjects(left, nullptr);
  step();
  EXPECT_EQ(rect().sizeDelta, before);
}

// Both ends at (-100, 0) leave no slope to compute, as it would be 0 / 0. The length still drops
// to 0, but the angle stays at the earlier 26.57 degrees.
TEST_F(LineBetweenObjectsTest, EndsInOnePlaceKeepTheLastAngle) {
  line->SetObjects(left, right);
  step();
  const float before = angle();
  right->get<eng::RectTransform>()->anchoredPosition = {-100, 0};
  step();
  EXPECT_FLOAT_EQ(rect().sizeDelta.x, 0);
  EXPECT_NEAR(angle(), before, 1e-4f);
}

class LineSlope : public ::testing::TestWithParam<SlopeCase> {};

TEST_P(LineSlope, PlainArcTangent) {
  const auto& c = GetParam();
  EXPECT_NEAR(LineBetweenObjects::slopeDegrees(c.left, c.right), c.degrees, 1e-3f);
}

// Ends with the same x give 90 or -90 by the sign of the height difference. In the last case -10 /
// -10 = 1 gives 45, where a two-argument arc tangent would give -135.
INSTANTIATE_TEST_SUITE_P(Ends, LineSlope,
                         ::testing::Values(SlopeCase{{0, 0}, {10, 10}, 45}, SlopeCase{{0, 0}, {10, -10}, -45},
                                           SlopeCase{{0, 0}, {10, 0}, 0}, SlopeCase{{5, 0}, {5, 30}, 90},
                                           SlopeCase{{5, 0}, {5, -30}, -90},
                                           // Right to left still reads as the slope, never beyond ±90.
                                           SlopeCase{{10, 10}, {0, 0}, 45}));
