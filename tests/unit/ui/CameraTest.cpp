// Cameras: the main and active ones, layers, and the settings the console writes by name.
#include "UiFixture.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Cameras.h"

using namespace eng;

namespace {

// Creates cameras with chosen depths and tags and checks which ones the engine lists as active and
// which as the main one. The helper makes an object, tags it and gives it a Camera, so the order
// of the calls sets the scene order until a test moves an object under a parent or keeps it across
// scenes. The answers follow a change at once, for no frame is run between a change and the next
// query.
class CameraTest : public UiFixture {
 protected:
  Camera& camera(const std::string& name, float depth, const std::string& tag = "Untagged") {
    Object& o = Object::create(name);
    o.tag = tag;
    auto& c = o.add<Camera>();
    c.depth = depth;
    return c;
  }
};

TEST_F(CameraTest, MainIsTheFirstActiveTaggedCameraAndActiveOnesGoByDepth) {
  Camera& interior = camera("Interior", 2, "MainCamera");
  Camera& chase = camera("Chase", 0, "MainCamera");
  Camera& overlay = camera("Overlay", 1);
  // Creation order decides, not depth: Interior came first and is main though its depth is the
  // highest.
  EXPECT_EQ(Cameras::main(), &interior);
  EXPECT_EQ(Cameras::active(), (std::vector<Camera*>{&chase, &overlay, &interior}));

  interior.object().setActive(false);
  EXPECT_EQ(Cameras::main(), &chase);
  chase.setEnabled(false);
  EXPECT_EQ(Cameras::main(), nullptr);
  EXPECT_EQ(Cameras::active(), (std::vector<Camera*>{&overlay}));
}

// Equal depths keep scene order, survivors of scene changes after the scene's own objects;
// cameras under an object awaiting destruction, or removed, no longer render.
TEST_F(CameraTest, ActiveCamerasAtOneDepthKeepSceneOrder) {
  Camera& kept = camera("Kept", 0);
  kept.object().dontDestroyOnLoad();
  Object& rig = Object::create("Rig");
  Camera& inner = camera("Inner", 0);
  inner.object().setParent(&rig);
  Camera& last = camera("Last", 0);
  Camera& dying = camera("Dying", 0);
  dying.object().setParent(&rig);
  // No frame follows, so the object is still awaiting destruction when the cameras are listed.
  Object::destroy(dying.object());
  Camera& removed = camera("Removed", 0);
  removed.object().removeComponent(removed);
  EXPECT_EQ(Cameras::active(), (std::vector<Camera*>{&inner, &last, &kept}));
  EXPECT_EQ(Cameras::main(), nullptr);
  last.object().tag = "MainCamera";
  EXPECT_EQ(Cameras::main(), &last);
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
  Camera& c = camera("Main", 0);
  // Bit n of the mask stands for layer n. 0b100 has bit 2 alone, so layer 2 is drawn and layer 1
  // is not; -1 has all 32 bits set, yet layer 32 lies past the last and is refused.
  const struct {
    int mask, layer;
    bool drawn;
  } cases[] = {{-1, 0, true}, {-1, 31, true}, {0, 0, false}, {0b100, 2, true}, {0b100, 1, false}, {-1, 32, false}};
  for (const auto& k : cases) {
    c.cullingMask = k.mask;
    EXPECT_EQ(c.drawsLayer(k.layer), k.drawn) << "mask " << k.mask << " layer " << k.layer;
  }
}

TEST_F(CameraTest, SettingsByNameAreCheckedAsTheGameSetsThem) {
  Camera& c = camera("Main", 0);
  const TypeInfo* t = Reflection::find("Camera");
  // An empty string means the value was taken; anything else is the reason for the refusal.
  EXPECT_EQ(t->field("clearMode")->set(&c, Value("solid")), "");
  EXPECT_EQ(c.clearMode, Camera::ClearMode::Solid);
  EXPECT_EQ(*t->field("clearMode")->get(&c).as<std::string>(), "solid");
  EXPECT_EQ(t->field("clearMode")->set(&c, Value("skybox")), "expected one of sky, solid; got 'skybox'");
  EXPECT_EQ(t->field("farClip")->set(&c, Value(2.0f)), "");
  EXPECT_FLOAT_EQ(c.farClip, 2);
  EXPECT_NE(t->field("farClip")->set(&c, Value(0.1f)), "") << "not beyond the near plane";
  EXPECT_EQ(t->field("cullingMask")->set(&c, Value(0)), "");
  EXPECT_EQ(t->field("enabled")->set(&c, Value(false)), "");
  EXPECT_FALSE(c.enabled());
}

}  // namespace
