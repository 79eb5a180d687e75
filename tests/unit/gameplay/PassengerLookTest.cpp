// The shipped passengers: limbs that swing while "isWalking" is on and settle when it is off,
// and a look (clothes, skin, height) that follows from the passenger and where it first
// stands, taken without touching the engine-wide seed sequence or writing to the log.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "GameplayFixture.h"
#include "gameplay/PassengerLook.h"
#include "gameplay/PassengerWalk.h"
#include "gameplay/levels/Assets.h"
#include "gameplay/levels/SceneDocument.h"
#include "platform/engine/Animator.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Random.h"

namespace {

using eng::Object;
using eng::Vec3;

// Takes copies of the shipped passengers through their first frames and checks the swing of their
// limbs and the look they are given. The templates stay on the loaded shelf, and passenger() makes
// an active copy, places it and runs a frame. The walk is switched through the animator's flag and
// read back from limb angles. The look is read from the colours and scale of the figure's parts.
class Passengers : public GameplayFixture {
 protected:
  Passengers() {
    shelf = levels::loadSceneDocument(levels::assetPath("passengers.json"), nullptr, levels::prefabDir());
    // A constructor cannot use the fatal assertions, so a failed load is recorded here without
    // stopping.
    EXPECT_TRUE(shelf.ok());
  }

  // A copy of template i standing at `at`, after its first frame.
  Object& passenger(size_t i, Vec3 at) {
    // The copy is placed before its first frame because the look depends on where the passenger
    // first stands.
    Object& p = Object::instantiate(*shelf.root->children().at(i));
    p.setActive(true);
    p.setPosition(at);
    frames(1);
    return p;
  }

  static float pitch(const Object* limb) { return limb->localEuler().x; }
  // Turns an angle from 0 to 360 into a signed one, so a limb at 350 degrees reads as -10 and can
  // be compared with its opposite.
  static float swingOf(const Object* limb) {
    const float a = pitch(limb);
    return a > 180 ? a - 360 : a;
  }

  levels::LoadedObjects shelf;
};

TEST_F(Passengers, SwingOppositeLimbsOnlyWhileWalking) {
  Object& p = passenger(0, {3, 0, 7});
  auto* walk = p.get<PassengerWalk>();
  ASSERT_NE(walk, nullptr);
  frames(30);
  EXPECT_EQ(walk->amount(), 0) << "standing still";
  EXPECT_NEAR(swingOf(walk->legLeft.get()), 0, 1e-3f);

  const Vec3 where = p.position();
  const eng::Quat facing = p.rotation();
  p.get<eng::Animator>()->setBool("isWalking", true);
  float widest = 0;
  for (int f = 0; f < 60; ++f) {
    frames(1);
    const float left = swingOf(walk->legLeft.get());
    EXPECT_NEAR(swingOf(walk->legRight.get()), -left, 1e-3f) << "the legs swing against each other";
    // A product of zero or less means opposite signs, or a limb passing through rest: a leg at 12
    // with an arm at -9 gives -108.
    EXPECT_LE(left * swingOf(walk->armLeft.get()), 0) << "each arm against its leg";
    widest = std::max(widest, std::fabs(left));
  }
  // The second of walking must reach at least 80 percent of the set swing and never exceed it, so
  // both a feeble and an overshooting walk fail.
  EXPECT_GT(widest, walk->legSwing * 0.8f);
  EXPECT_LE(widest, walk->legSwing + 1e-3f);
  EXPECT_EQ(p.position(), where) << "the walk moves only the limbs";
  EXPECT_EQ(p.rotation(), facing);

  p.get<eng::Animator>()->setBool("isWalking", false);
  // Half a second has to be enough for the swing to die away completely.
  frames(30);
  EXPECT_EQ(walk->amount(), 0);
  EXPECT_NEAR(swingOf(walk->legLeft.get()), 0, 1e-3f) << "settled back to rest";
}

TEST_F(Passengers, LookFollowsThePassengerAndItsPlace) {
  struct Look {
    eng::Color shirt, skin, hair;
    Vec3 scale;
  };
  auto lookOf = [&](size_t i, Vec3 at) {
    Object& p = passenger(i, at);
    const Object* figure = p.get<PassengerLook>()->figure.get();
    const Object* head = figure->find("Body/Head");
    Look look{figure->find("Body")->get<eng::MeshRenderer>()->color, head->get<eng::MeshRenderer>()->color,
              head->find("Hair")->get<eng::MeshRenderer>()->color, figure->localScale()};
    EXPECT_EQ(figure->find("Body/ArmL")->get<eng::MeshRenderer>()->color, look.shirt) << "sleeves match the shirt";
    return look;
  };
  // Taken before the first passenger is made, so everything done while dressing them falls between
  // the two readings.
  const eng::Random::SequenceState before = eng::Random::sequenceState();
  const size_t linesBefore = log.sink->lines().size();

  // Two separate copies of one template at one place must match, which rules out a look drawn
  // afresh for each copy.
  const Look a = lookOf(2, {10, 0, 20}), again = lookOf(2, {10, 0, 20});
  EXPECT_EQ(a.shirt, again.shirt);
  EXPECT_EQ(a.skin, again.skin);
  EXPECT_EQ(a.scale, again.scale);

  std::set<std::tuple<float, float, float>> shirts, skins, hairs;
  // Twelve passengers stand two units apart, from z = -6 to z = 16, taking the templates in turn.
  // The sets keep distinct colours, so their sizes tell how varied the queue is.
  for (int k = 0; k < 12; ++k) {
    const size_t template_ = static_cast<size_t>(k) % shelf.root->children().size();
    const Look l = lookOf(template_, {4.5f, 0, -6.0f + 2.0f * static_cast<float>(k)});
    shirts.insert({l.shirt.r, l.shirt.g, l.shirt.b});
    skins.insert({l.skin.r, l.skin.g, l.skin.b});
    hairs.insert({l.hair.r, l.hair.g, l.hair.b});
    // The height limits belong to the template, so each copy is held to the range of its own kind.
    const auto* range = shelf.root->children()[template_]->get<PassengerLook>();
    EXPECT_GE(l.scale.y, range->heightMin);
    EXPECT_LE(l.scale.y, range->heightMax);
  }
  EXPECT_GE(shirts.size(), 4u) << "a queue of twelve is not dressed alike";
  EXPECT_GE(skins.size(), 3u);
  EXPECT_GE(hairs.size(), 3u);

  const eng::Random::SequenceState after = eng::Random::sequenceState();
  EXPECT_EQ(after.seed, before.seed);
  // The number of values taken would give away a draw even when the seed is unchanged.
  EXPECT_EQ(after.taken, before.taken) << "the game's own random sources are not disturbed";
  EXPECT_EQ(log.sink->lines().size(), linesBefore) << "dressing and walking write nothing to the log";
}

}  // namespace
