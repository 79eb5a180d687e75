// Control events bound by name: resolved through reflection when they fire, with clear errors
// for bindings that do not fit, and remapped when a control is copied.
#include "UiFixture.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Slider.h"

using namespace eng;

namespace {

// Binds control events to operations of a small counter component and checks what a tap or a
// slider change does to its fields. A binding holds the target object, a class name, an operation
// name and perhaps an argument. The names are looked up when the event fires, so a test must
// trigger the control before it reads the counter or looks for an error in the log. The last two
// tests treat bindings as reflected values, and one of them also follows a binding into a copy.
class UiTestCounter : public Component {
 public:
  int count = 0;
  float level = 0;
  void Bump() { ++count; }
  void Add(int n) { count += n; }
  void SetLevel(float v) { level = v; }
  // The strings given here are the names that bindings and Reflection use; a binding to "Bump"
  // finds the method through this table, not through its C++ name.
  static void reflect(TypeBuilder<UiTestCounter>& t) {
    t.field("count", &UiTestCounter::count).op("Bump", &UiTestCounter::Bump).op("Add", &UiTestCounter::Add).op(
        "SetLevel", &UiTestCounter::SetLevel);
  }
};
// Registration makes the class known by name; a class name without it is reported as not
// registered.
ENG_REGISTER_TYPE(UiTestCounter);

class BindingTest : public UiFixture {
 protected:
  BindingTest() {
    Object& c = canvas();
    manager = &Object::create("Manager");
    counter = &manager->add<UiTestCounter>();
    play = &image(c, "Play", {0, 0}, {200, 80});
    button = &play->add<Button>();
  }
  Object* manager = nullptr;
  UiTestCounter* counter = nullptr;
  Object* play = nullptr;
  Button* button = nullptr;
};

TEST_F(BindingTest, ClickCallsTheBoundOperationsThenTheListeners) {
  std::vector<int> order;
  button->onClick.bind(*manager, "UiTestCounter", "Bump");
  button->onClick.bind(*manager, "UiTestCounter", "Add", 10);
  // The listener records the count at the moment it runs: 1 from Bump and 10 from Add make 11, so
  // a smaller number would mean it ran too early.
  button->onClick.addListener([&] { order.push_back(counter->count); });
  tapAt(fromCentre({0, 0}));
  EXPECT_EQ(counter->count, 11);
  EXPECT_EQ(order, (std::vector<int>{11})) << "listeners run after the bound operations";
  EXPECT_TRUE(log->lines().empty());
}

TEST_F(BindingTest, ASliderPassesItsValueToAnOperationThatTakesOne) {
  Object& s = image(*play->parent(), "Volume", {0, -200}, {200, 20});
  auto& slider = s.add<Slider>();
  slider.setMaxValue(10);
  slider.onValueChanged.bind(*manager, "UiTestCounter", "SetLevel");
  slider.onValueChanged.bind(*manager, "UiTestCounter", "Bump");  // takes nothing: called without
  slider.setValue(7);
  EXPECT_FLOAT_EQ(counter->level, 7);
  EXPECT_EQ(counter->count, 1);
}

struct BadBinding {
  const char* name;
  const char* component;
  const char* operation;
  // An empty Value stands for no argument: the MissingArgument case passes one and is told that
  // Add got 0.
  Value argument;
  const char* why;  // the end of the error line
};

// Takes its parameter through WithParamInterface because BindingTest already brings in the gtest
// Test base; TestWithParam would add a second one.
class BadBindingTest : public BindingTest, public ::testing::WithParamInterface<BadBinding> {};

TEST_P(BadBindingTest, IsReportedNamingTheControlTheTargetAndTheOperation) {
  const BadBinding& b = GetParam();
  button->onClick.bind(*manager, b.component, b.operation, b.argument);
  button->onClick.bind(*manager, "UiTestCounter", "Bump");  // a good one after it still runs
  tapAt(fromCentre({0, 0}));
  const std::string expected = std::string("Button on /Canvas/Play: onClick: cannot call ") + b.component + "." +
                               b.operation + " on /Manager: " + b.why;
  EXPECT_TRUE(log->contains(expected)) << "wanted: " << expected << "\ngot: "
                                       << (log->lines().empty() ? "nothing" : log->lines().front().text);
  // Exactly 1, from the good binding; the bad one neither stopped it nor touched the counter.
  EXPECT_EQ(counter->count, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadBindingTest,
    ::testing::Values(BadBinding{"UnknownOperation", "UiTestCounter", "Bmup", {}, "UiTestCounter has no operation Bmup"},
                      BadBinding{"UnknownClass", "UiTestCountr", "Bump", {}, "no class UiTestCountr is registered"},
                      BadBinding{"ClassNotOnTarget", "Button", "click", {}, "the object has no Button"},
                      BadBinding{"WrongArgumentType", "UiTestCounter", "Add", Value("ten"),
                                 "Add argument 1: expected int, got string"},
                      BadBinding{"MissingArgument", "UiTestCounter", "Add", {}, "Add takes 1 argument(s), got 0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BindingTest, ABindingToADestroyedObjectIsReported) {
  button->onClick.bind(*manager, "UiTestCounter", "Bump");
  Object::destroy(*manager);
  // Destruction takes effect at the end of a frame, so one has to run before the tap.
  engine.frame(1.0 / 60);
  tapAt(fromCentre({0, 0}));
  EXPECT_TRUE(log->contains("Button on /Canvas/Play: onClick: cannot call UiTestCounter.Bump: its target object is missing"));
}

TEST_F(BindingTest, BindingsAreReflectedAndCopiesPointIntoTheCopy) {
  Object& panel = element(*play->parent(), "Panel", {0, 0}, {400, 400});
  Object& inner = Object::create("Inner", &panel);
  auto& innerCounter = inner.add<UiTestCounter>();
  Object& ok = image(panel, "Ok", {0, 0}, {100, 100});
  ok.add<Button>().onClick.bind(inner, "UiTestCounter", "Add", 2);

  const FieldInfo* f = Reflection::find("Button")->field("onClick");
  ASSERT_NE(f, nullptr);
  // The field reads as a list of bindings, each itself a list: object, class, operation, argument.
  // Both sides are compared as text.
  EXPECT_EQ(f->get(ok.get<Button>()).toString(), Value(ValueList{Value(ValueList{Value(&inner), Value("UiTestCounter"),
                                                                                 Value("Add"), Value(2)})})
                                                      .toString());

  Object& copy = Object::instantiate(panel, play->parent());
  panel.setActive(false);  // only the copy can be hit now
  tapAt(fromCentre({0, 0}));
  // The copied button's binding now names the copy's Inner, so the 2 lands there and the original
  // stays at 0.
  EXPECT_EQ(copy.find("Inner")->get<UiTestCounter>()->count, 2);
  EXPECT_EQ(innerCounter.count, 0);
}

TEST_F(BindingTest, ReflectionRefusesABindingOfTheWrongShape) {
  const FieldInfo* f = Reflection::find("Button")->field("onClick");
  // Two entries where three are needed: the operation is left out.
  std::string err = f->set(button, Value(ValueList{Value(ValueList{Value(manager), Value("UiTestCounter")})}));
  EXPECT_NE(err.find("expected [object, \"Class\", \"operation\"]"), std::string::npos) << err;
  EXPECT_TRUE(button->onClick.bindings.empty());
}

}  // namespace
