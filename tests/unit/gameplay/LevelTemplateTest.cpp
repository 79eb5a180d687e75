// Which template a level builds: its own up to level 29, and above that the template drawn
// once per scene from 10 to 29.
#include <set>

#include "GameplayFixture.h"
#include "gameplay/LevelManager.h"
#include "platform/engine/Random.h"
#include "state/PrefKeys.h"

namespace {

// Starts level managers on a shelf of numbered templates and checks which one each builds. The
// manager reads the level from MainManager::levelIndex and does its work in its first frame, so
// start() sets the level, hands over the templates and only then runs a frame. Copies appear at
// the root as /T10, apart from the original at /Shelf/T10.
class LevelTemplate : public GameplayFixture {
 protected:
  LevelTemplate() {
    eng::prefs().setInt(keys::Mode, 1);
    eng::Object& shelf = eng::Object::create("Shelf");
    for (int t = 1; t <= LevelManager::kOwnTemplates; ++t)
      templates.emplace_back(&eng::Object::create("T" + std::to_string(t), &shelf));
    // The inactive shelf keeps the originals out of play, so an active object at the root must be
    // a copy.
    shelf.setActive(false);
  }

  // A level manager for `level`, through its first frame.
  LevelManager& start(int level) {
    MainManager::levelIndex = level;
    auto& manager = eng::Object::create("LevelManager").add<LevelManager>();
    manager.Levels = templates;
    frames(1);
    return manager;
  }

  std::vector<eng::Ref<eng::Object>> templates;
};

}  // namespace

TEST_F(LevelTemplate, LevelsUpTo29BuildTheirOwnTemplate) {
  for (int level : {1, 10, 29}) {
    LevelManager& manager = start(level);
    EXPECT_EQ(manager.templateNumber(), level);
    eng::Object* copy = eng::Object::findPath("/T" + std::to_string(level));
    ASSERT_NE(copy, nullptr) << level;
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_TRUE(copy->activeInHierarchy());
    // The log gathers over the whole loop, so no repeat may have been reported for this level or
    // an earlier one.
    EXPECT_FALSE(logged("Repeating levle ")) << level;
  }
}

TEST_F(LevelTemplate, LevelsFrom30ReplayTheDrawnTemplate) {
  for (int level : {30, 45, 60}) {
    LevelManager& manager = start(level);
    const int drawn = manager.RepeatingLevel;
    EXPECT_GE(drawn, 10);
    EXPECT_LE(drawn, 29);
    EXPECT_EQ(manager.templateNumber(), drawn);
    EXPECT_NE(eng::Object::findPath("/T" + std::to_string(drawn)), nullptr) << level;
    EXPECT_TRUE(logged("Repeating levle " + std::to_string(drawn))) << level;
  }
}

TEST_F(LevelTemplate, EveryTemplateFrom10To29CanBeDrawnAndNoOther) {
  eng::Random::seedAll(11);
  std::vector<LevelManager*> managers;
  // The draw happens at any level; the fixture's level 1 is in force here. With 400 draws the
  // chance of missing one of 20 templates is about 20 * 0.95^400, or 2.5e-8, and the seed makes
  // the run repeatable.
  for (int i = 0; i < 400; ++i) managers.push_back(&eng::Object::create("LevelManager").add<LevelManager>());
  frames(1);
  std::set<int> drawn;
  for (auto* m : managers) drawn.insert(m->RepeatingLevel);
  // Twenty different whole numbers from 10 to 29 leave no gap, so these three checks prove the
  // full range.
  EXPECT_EQ(drawn.size(), 20u);
  EXPECT_EQ(*drawn.begin(), 10);
  EXPECT_EQ(*drawn.rbegin(), 29);
}
