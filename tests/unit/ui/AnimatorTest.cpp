// Animators: declared parameters by name, mistakes reported, and states advancing in game time.
#include "UiFixture.h"
#include "platform/engine/Animator.h"

using namespace eng;

namespace {

// Sets up one Animator and checks it from C++ and through reflection. The constructor declares a
// bool, a float, an int and a trigger before a test runs, since undeclared names are refused and
// logged. The tests then set and read values, or step the engine frame by frame to move a state
// along. The log serves as the record of mistakes, so an empty one means that the correct calls
// went through quietly.
class AnimatorTest : public UiFixture {
 protected:
  AnimatorTest() {
    Object& o = Object::create("Passenger");
    anim = &o.add<Animator>();
    anim->declareBool("isWalking");
    anim->declareFloat("speed", 1.5f);
    anim->declareInt("lane");
    anim->declareTrigger("wave");
  }
  Animator* anim = nullptr;
};

TEST_F(AnimatorTest, ParametersKeepWhatIsSetByName) {
  anim->setBool("isWalking", true);
  anim->setFloat("speed", 2.5f);
  anim->setInteger("lane", 3);
  anim->setTrigger("wave");
  EXPECT_TRUE(anim->getBool("isWalking"));
  EXPECT_FLOAT_EQ(anim->getFloat("speed"), 2.5f);
  EXPECT_EQ(anim->getInteger("lane"), 3);
  EXPECT_TRUE(anim->getBool("wave"));
  anim->resetTrigger("wave");
  EXPECT_FALSE(anim->getBool("wave"));
  EXPECT_TRUE(log->lines().empty());

  Value got;
  // The reflected name is GetBool, with a capital, unlike the C++ method. An empty string from
  // callOperation means success.
  const OpInfo* op = Reflection::find("Animator")->op("GetBool");
  EXPECT_EQ(callOperation(anim, *op, {Value("isWalking")}, &got), "");
  EXPECT_EQ(got.toString(), Value(true).toString());
}

TEST_F(AnimatorTest, UndeclaredOrMistypedParametersAreReportedAndChangeNothing) {
  anim->setBool("isWalkng", true);
  anim->setBool("speed", true);
  EXPECT_EQ(anim->getInteger("isWalking"), 0);
  EXPECT_TRUE(log->contains("Animator on /Passenger: setBool 'isWalkng', which is not a parameter"));
  EXPECT_TRUE(log->contains("Animator on /Passenger: setBool 'speed', which is a float"));
  EXPECT_TRUE(log->contains("Animator on /Passenger: getInteger 'isWalking', which is a bool"));
  EXPECT_FLOAT_EQ(anim->getFloat("speed"), 1.5f);
}

TEST_F(AnimatorTest, AStateAdvancesWithGameTimeAndSpeed) {
  anim->addState("loading", 0.5f);
  anim->play("loading", 0.2f);
  engine.frame(0.1);
  // Play began at 0.2 of the state; 0.1 s of its 0.5 s length adds 0.2, giving 0.4.
  EXPECT_NEAR(anim->normalizedTime(), 0.4f, 1e-5f);
  anim->speed = 0;
  engine.frame(0.1);
  EXPECT_NEAR(anim->normalizedTime(), 0.4f, 1e-5f);
  // Speed goes back to 1 so that the zero time scale alone holds the state still.
  anim->speed = 1;
  engine.setTimeScale(0);
  engine.frame(0.1);
  EXPECT_NEAR(anim->normalizedTime(), 0.4f, 1e-5f) << "paused game time";
  EXPECT_FLOAT_EQ(anim->firstClipLength(), 0.5f);

  anim->play("idle");
  EXPECT_EQ(anim->currentState(), "loading");
  EXPECT_TRUE(log->contains("Animator on /Passenger: cannot play 'idle', which is not a state"));
}

}  // namespace
