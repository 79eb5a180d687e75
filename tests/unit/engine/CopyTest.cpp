// Copying objects: children and components deep-copied, references remapped into the copy.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reflection.h"

using namespace eng;

namespace {

// Carries one field of each shape the copy has to deal with: a plain number, a vector of values, a
// reference to an object, one to a component, and a list of references.
class Holder : public Component {
 public:
  int count = 0;
  std::vector<float> times;
  Ref<Object> target;
  Ref<Holder> peer;
  std::vector<Ref<Object>> list;
  // Left out of reflect on purpose of the check: the value read from the copy is the one its own
  // created call stored.
  bool createdSeenTarget = false;
  void created() override { createdSeenTarget = static_cast<bool>(target); }
  static void reflect(TypeBuilder<Holder>& t) {
    t.field("count", &Holder::count)
        .field("times", &Holder::times)
        .field("target", &Holder::target)
        .field("peer", &Holder::peer)
        .field("list", &Holder::list);
  }
};
ENG_REGISTER_TYPE(Holder);

}  // namespace

TEST(CopyTest, ReferencesInsideTheCopyPointIntoTheCopyAndOutsideOnesStay) {
  Engine engine;
  Object& outside = Object::create("Outside");
  Object& tmpl = Object::create("Template");
  tmpl.setLocalPosition({5, 0, 2});
  Object& a = Object::create("A", &tmpl);
  Object& b = Object::create("B", &a);
  // The hidden B checks two things: its own switch is copied, and references to it and to its
  // Holder are remapped although it is not active.
  b.setActive(false);
  auto& ha = a.add<Holder>();
  auto& hb = b.add<Holder>();
  ha.count = 7;
  ha.times = {1.5f, 2.5f};
  ha.target = &b;
  ha.peer = &hb;
  // One entry from outside the copied tree, one for its root and one for a descendant; in the copy
  // they should become outside, copy and cb, in the same order.
  ha.list = {&outside, &tmpl, &b};
  tmpl.tag = "Env";

  // No parent is given, so the copy ends up at the top level with the template's position.
  Object& copy = Object::instantiate(tmpl);
  Object* ca = copy.child("A");
  ASSERT_NE(ca, nullptr);
  Object* cb = ca->child("B");
  ASSERT_NE(cb, nullptr);
  auto* hca = ca->get<Holder>();
  ASSERT_NE(hca, nullptr);
  // Without this, a Holder shared with the template would pass the value checks that follow.
  EXPECT_NE(hca, &ha);
  EXPECT_EQ(hca->count, 7);
  EXPECT_EQ(hca->times, (std::vector<float>{1.5f, 2.5f}));
  EXPECT_EQ(hca->target.get(), cb);
  EXPECT_EQ(hca->peer.get(), cb->get<Holder>());
  ASSERT_EQ(hca->list.size(), 3u);
  EXPECT_EQ(hca->list[0].get(), &outside);
  EXPECT_EQ(hca->list[1].get(), &copy);
  EXPECT_EQ(hca->list[2].get(), cb);
  EXPECT_TRUE(hca->createdSeenTarget) << "references are remapped before created runs";
  EXPECT_FALSE(cb->activeSelf());
  EXPECT_EQ(copy.tag, "Env");
  EXPECT_EQ(copy.position(), (Vec3{5, 0, 2}));
  EXPECT_EQ(copy.parent(), nullptr);

  // The original is untouched.
  EXPECT_EQ(ha.target.get(), &b);
}
