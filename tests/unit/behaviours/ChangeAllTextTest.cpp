// The font switcher: every listed label takes the new font on the first frame and keeps it.
#include "BehaviourFixture.h"
#include "menu/ui/ChangeAllText.h"
#include "platform/engine/ui/Text.h"

// The fixture holds the lifecycle while it builds three labels and the changer, so the font list
// and the font name are in place before the changer wakes. The tests then step frames and read the
// labels and the log. The null entry between the two listed labels must be skipped, and the
// unlisted label must stay as it was.
class ChangeAllTextTest : public BehaviourFixture {
 protected:
  ChangeAllTextTest() {
    eng::Object& root = canvas();
    engine.holdLifecycle();
    first = &element(root, "First", {}).add<eng::Text>();
    second = &element(root, "Second", {}).add<eng::Text>();
    unlisted = &element(root, "Unlisted", {}).add<eng::Text>();
    changer = &eng::Object::create("Fonts").add<ChangeAllText>();
    changer->Texts = {first, nullptr, second};
    changer->newFont = "Rounded";
    engine.releaseLifecycle();
  }
  eng::Text* first = nullptr;
  eng::Text* second = nullptr;
  eng::Text* unlisted = nullptr;
  ChangeAllText* changer = nullptr;
};

TEST_F(ChangeAllTextTest, ListedLabelsTakeTheFontOnTheFirstFrame) {
  EXPECT_EQ(ChangeAllText::instance.get(), changer);
  EXPECT_EQ(first->font, "");
  frames(1);
  EXPECT_EQ(first->font, "Rounded");
  EXPECT_EQ(second->font, "Rounded");
  EXPECT_EQ(unlisted->font, "");
  EXPECT_EQ(loggedCount("Editor causes this Awake"), 1);
}

// Another font is written between two frames, which shows that the changer applies its own again
// each frame and not just once.
TEST_F(ChangeAllTextTest, KeepsTheFontEveryFrame) {
  frames(1);
  first->font = "Serif";
  frames(1);
  EXPECT_EQ(first->font, "Rounded");
}

TEST_F(ChangeAllTextTest, WritesTheUpdateLineOnceNotEveryFrame) {
  frames(120);
  EXPECT_EQ(loggedCount("Editor causes this Update"), 1);
  EXPECT_EQ(loggedCount("Editor causes this Awake"), 1);
}
