// Object::get and getAll remember, per class, whether a component is of the kind asked for.
// The answers stay those of dynamic_cast: the first component of the kind (a derived class
// counts), the pointer adjusted for a second base, and right however many kinds are asked.
#include <gtest/gtest.h>

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"

using namespace eng;

namespace {

class Vehicle : public Component {};
class Bus : public Vehicle {};
class DoubleDecker : public Bus {};
class Lamp : public Component {};
struct Paintable {
  virtual ~Paintable() = default;
  int coats = 3;
};
class Shelter : public Component, public Paintable {};
class Sign : public Paintable, public Component {};  // the component part sits after the paint

template <int N>
class Kind : public Component {};

TEST(ComponentLookup, FindsTheFirstComponentOfTheKindAskedForAgainAndAgain) {
  Engine engine;
  Object& o = Object::create("Depot");
  Lamp& lamp = o.add<Lamp>();
  Bus& bus = o.add<Bus>();
  DoubleDecker& tall = o.add<DoubleDecker>();
  Vehicle& plain = o.add<Vehicle>();
  Shelter& shelter = o.add<Shelter>();
  Sign& sign = o.add<Sign>();
  for (int round = 0; round < 3; ++round) {  // asked afresh, then remembered
    EXPECT_EQ(o.get<Vehicle>(), &bus);
    EXPECT_EQ(o.get<Bus>(), &bus);
    EXPECT_EQ(o.get<DoubleDecker>(), &tall);
    EXPECT_EQ(o.get<Lamp>(), &lamp);
    EXPECT_EQ(o.get<Component>(), &lamp);
    EXPECT_EQ(o.getAll<Vehicle>(), (std::vector<Vehicle*>{&bus, &tall, &plain}));
    EXPECT_EQ(o.getAll<Bus>(), (std::vector<Bus*>{&bus, &tall}));
    // A second base sits apart from the component's start: the pointer is the base's.
    Paintable* paint = o.get<Paintable>();
    ASSERT_EQ(paint, static_cast<Paintable*>(&shelter));
    EXPECT_EQ(paint->coats, 3);
    // Found from its component part, the object is the whole sign, not the part's address.
    Sign* found = o.get<Sign>();
    ASSERT_EQ(found, &sign);
    EXPECT_EQ(found->coats, 3);
    EXPECT_EQ(o.getAll<Paintable>(), (std::vector<Paintable*>{&shelter, &sign}));
  }
  Object& empty = Object::create("Empty");
  empty.add<Lamp>();
  EXPECT_EQ(empty.get<Vehicle>(), nullptr);
  EXPECT_TRUE(empty.getAll<Bus>().empty());
}

// Far more kinds asked about than the table keeps: each answer is still right.
template <int N>
void askKind(const Object& o) {
  EXPECT_EQ(o.get<Kind<N>>() != nullptr, N == 5 || N == 102 || N == 199) << "kind " << N;
}
template <int... N>
void askEveryKind(const Object& o, std::integer_sequence<int, N...>) {
  for (int round = 0; round < 2; ++round) (askKind<N>(o), ...);
}

TEST(ComponentLookup, StaysRightWhenManyKindsAreAskedAbout) {
  Engine engine;
  Object& o = Object::create("Mixed");
  o.add<Kind<5>>();
  o.add<Kind<102>>();
  o.add<Kind<199>>();
  askEveryKind(o, std::make_integer_sequence<int, 300>{});
}

}  // namespace
