// Scene documents: objects, components and fields through the reflection registry, references
// resolved after the tree is built, prefabs, and every kind of bad document reported with its
// file, JSON pointer and reason, leaving nothing behind.
#include <gtest/gtest.h>

#include <ostream>

#include "gameplay/BusStop.h"
#include "gameplay/levels/Assets.h"
#include "gameplay/levels/SceneDocument.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"

namespace {

using levels::Json;

// Remembers what its fields held when `created` ran.
class CreatedProbe : public eng::Component {
 public:
  // Starts at 0, which differs both from the 7 that the test sets and from the -1 that means
  // created has not run.
  int number = 0;
  eng::Ref<eng::Object> other;
  // Stays -1 if created never runs, and would be 0 if it ran before the fields were set, so the
  // two failures can be told apart.
  int numberAtCreation = -1;
  // A plain pointer taken at the time of the call, so a reference resolved later can't change what
  // was recorded.
  eng::Object* otherAtCreation = nullptr;

  void created() override {
    numberAtCreation = number;
    otherAtCreation = other.get();
  }
  // The names given here are the keys a document uses under "fields". The two AtCreation members
  // are left out, so no document can set them.
  static void reflect(eng::TypeBuilder<CreatedProbe>& t) {
    t.field("number", &CreatedProbe::number).field("other", &CreatedProbe::other);
  }
};
// Makes the class known by name, which lets the documents below ask for "class": "CreatedProbe".
ENG_REGISTER_TYPE(CreatedProbe);

class SceneDocument : public ::testing::Test {
 protected:
  // The text is the root object itself, but it is built as if found at /root in test.json, which
  // is why the expected pointers in these tests start with /root. Text that is not JSON throws in
  // parse, so faults of syntax are tested through a file instead.
  levels::LoadedObjects build(const std::string& text) {
    return levels::buildObjects(Json::parse(text), "/root", "test.json", nullptr, levels::prefabDir());
  }
  // Each test has an engine of its own, already there when build is called.
  eng::Engine engine;
};

TEST_F(SceneDocument, BuildsObjectsComponentsAndFields) {
  auto loaded = build(R"({
    "name": "Box", "tag": "Env", "layer": 3, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
    "components": [{"class": "MeshRenderer", "fields": {"shape": "sphere", "size": [1, 2, 3], "color": "#ff000080"}}],
    "children": [{"name": "Hidden", "active": false}]
  })");
  ASSERT_TRUE(loaded.ok());
  const eng::Object& box = *loaded.root;
  EXPECT_EQ(box.name, "Box");
  EXPECT_EQ(box.tag, "Env");
  EXPECT_EQ(box.layer, 3);
  EXPECT_EQ(box.localPosition(), (eng::Vec3{1, 2, 3}));
  EXPECT_NEAR(box.localEuler().y, 90, 1e-3);
  EXPECT_EQ(box.localScale(), (eng::Vec3{2, 2, 2}));
  const auto* mesh = box.get<eng::MeshRenderer>();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->shape, eng::MeshShape::Sphere);
  EXPECT_EQ(mesh->size, (eng::Vec3{1, 2, 3}));
  // The last two hex digits are the alpha: 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(mesh->color.a, 128 / 255.0f, 1e-6);
  EXPECT_FALSE(box.child("Hidden")->activeSelf());
  // The loader also tells where each object came from, keyed by the object, with children counted
  // from 0.
  EXPECT_EQ(loaded.paths.at(box.child("Hidden")), "/root/children/0");
}

TEST_F(SceneDocument, FieldsAndReferencesAreSetBeforeCreatedRuns) {
  // Probe is listed before Target, so its reference can't be resolved while Probe itself is being
  // built. The path starts below Root and does not name it.
  auto loaded = build(R"({
    "name": "Root",
    "children": [
      {"name": "Probe", "components": [{"class": "CreatedProbe", "fields": {"number": 7, "other": "Target/Deep"}}]},
      {"name": "Target", "children": [{"name": "Deep"}]}
    ]
  })");
  ASSERT_TRUE(loaded.ok());
  // Reads the copies taken inside created, not the fields, which would look right even if they had
  // been set too late.
  const auto* probe = loaded.root->find("Probe")->get<CreatedProbe>();
  EXPECT_EQ(probe->numberAtCreation, 7);
  EXPECT_EQ(probe->otherAtCreation, loaded.root->find("Target/Deep")) << "a reference to an object built later";
}

TEST_F(SceneDocument, PrefabInstancesTakeTheirOwnPartsAndOverrides) {
  // First is a plain copy that serves as the yardstick, while Second overrides the marker's colour
  // and the list of positions. The override's reference starts at the level's root, so it has to
  // name the instance: "Second/Spot0", not "Spot0".
  auto loaded = build(R"({
    "name": "Level",
    "children": [
      {"prefab": "pick_stop", "name": "First", "position": [0, 0, 10]},
      {"prefab": "pick_stop", "name": "Second", "position": [0, 0, 50],
       "children": [{"name": "Marker", "components": [{"class": "MeshRenderer", "fields": {"color": [0, 0, 1]}}]},
                    {"name": "Spot0"}],
       "components": [{"class": "BusStop", "fields": {"PersonsPosition": ["Second/Spot0"]}}]}
    ]
  })");
  ASSERT_TRUE(loaded.ok()) << loaded.problems.front().text();
  const eng::Object& first = *loaded.root->child("First");
  const eng::Object& second = *loaded.root->child("Second");
  const BusStop* a = first.get<BusStop>();
  const BusStop* b = second.get<BusStop>();
  // The prefab's references point into each copy, not into the other.
  EXPECT_EQ(a->arrow.get(), first.child("Arrow"));
  EXPECT_EQ(b->arrow.get(), second.child("Arrow"));
  EXPECT_EQ(b->BusPositionAtPickup.get(), second.child("Parking"));
  // The override changed the second copy's marker only, and merged into the prefab's BusStop.
  EXPECT_EQ(second.child("Marker")->get<eng::MeshRenderer>()->color, (eng::Color{0, 0, 1, 1}));
  EXPECT_NE(first.child("Marker")->get<eng::MeshRenderer>()->color, (eng::Color{0, 0, 1, 1}));
  // A second BusStop entry for the instance must change the one from the prefab. Were it added as
  // another component, the stop would exist twice on one object.
  EXPECT_EQ(second.getAll<BusStop>().size(), 1u);
  ASSERT_EQ(b->PersonsPosition.size(), 1u);
  EXPECT_EQ(b->PersonsPosition[0].get(), second.child("Spot0"));
  // The override says nothing of the type, so merging in PersonsPosition must leave it as Pick.
  EXPECT_EQ(b->busStopTypes, BusStop::BusStopType::Pick);
}

TEST_F(SceneDocument, AnObjectCarriesSeveralMeshesAndAPrefabInstanceAddsMore) {
  // MeshRenderer is treated unlike BusStop above, in that one object may carry several. In a plain
  // object each entry makes a mesh. In a prefab instance entries pair up by order with the meshes
  // already there, and those left over are added.
  auto loaded = build(R"({
    "name": "Body",
    "components": [{"class": "MeshRenderer", "fields": {"size": [2, 1, 9]}},
                   {"class": "MeshRenderer", "fields": {"shape": "cylinder", "offset": [0, 2, 0]}}],
    "children": [
      {"prefab": "pick_stop", "name": "Stop", "children": [{"name": "Marker", "components": [
        {"class": "MeshRenderer", "fields": {"color": [0, 0, 1]}},
        {"class": "MeshRenderer", "fields": {"color": [0, 1, 0], "offset": [0, 1, 0]}}]}]}
    ]
  })");
  ASSERT_TRUE(loaded.ok()) << loaded.problems.front().text();
  // getAll gives the meshes in the order of the document, which the indexes below rely on.
  const auto body = loaded.root->getAll<eng::MeshRenderer>();
  ASSERT_EQ(body.size(), 2u);
  EXPECT_EQ(body[0]->size, (eng::Vec3{2, 1, 9}));
  EXPECT_EQ(body[1]->shape, eng::MeshShape::Cylinder);
  EXPECT_EQ(body[1]->offset, (eng::Vec3{0, 2, 0}));
  // The first listed mesh is the prefab's own, recoloured; the second is new.
  const auto marker = loaded.root->find("Stop/Marker")->getAll<eng::MeshRenderer>();
  // Two, not three: the first entry has gone into the mesh that the prefab brought along.
  ASSERT_EQ(marker.size(), 2u);
  EXPECT_EQ(marker[0]->color, (eng::Color{0, 0, 1, 1}));
  EXPECT_EQ(marker[1]->color, (eng::Color{0, 1, 0, 1}));
  EXPECT_EQ(marker[1]->offset, (eng::Vec3{0, 1, 0}));
}

TEST_F(SceneDocument, AnimatorParametersAreAuthored) {
  // "bools" lists the names of parameters to create, not their values, so the animator knows
  // isWalking before any code sets it.
  auto loaded = build(R"({"name": "P", "components": [{"class": "Animator", "fields": {"bools": ["isWalking"]}}]})");
  ASSERT_TRUE(loaded.ok());
  EXPECT_TRUE(loaded.root->get<eng::Animator>()->hasParameter("isWalking"));
}

// Each bad document: where the problem is and what the reason says.
struct BadDocument {
  // Names the row in the test's output and in its failure message, and has no part in the check.
  const char* what;
  const char* json;
  // Has to match in full, unlike the reason, so a problem reported at the parent or at a
  // neighbouring key does not count.
  const char* path;
  const char* reason;  // a part of the reason
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadDocument. Without it a row would be printed as raw bytes.
void PrintTo(const BadDocument& b, std::ostream* os) { *os << b.what; }

// Some pointers are less exact than one might expect. A bad element of a reference list is
// reported at the field, with its index in the reason, and a collider's size at the object that
// carries it. The whole numbers step across the parser's types: 2^63 no longer fits a signed
// 64-bit value, 2^64 - 1 is the last unsigned one, and anything larger arrives as a float. 1e39 is
// a good double but beyond the float range.
const BadDocument kBadDocuments[] = {
    {"unknown class", R"({"name": "A", "components": [{"class": "Nope"}]})", "/root/components/0/class",
     "unknown class 'Nope'"},
    {"component without class", R"({"name": "A", "components": [{"fields": {}}]})", "/root/components/0",
     "missing required key 'class'"},
    {"unknown field", R"({"name": "A", "components": [{"class": "MeshRenderer", "fields": {"colour": [1, 0, 0]}}]})",
     "/root/components/0/fields/colour", "unknown field 'colour' of class 'MeshRenderer'"},
    {"vector as text", R"({"name": "A", "components": [{"class": "MeshRenderer", "fields": {"size": "big"}}]})",
     "/root/components/0/fields/size", "expected [x, y, z], got a string"},
    {"fraction for a whole number", R"({"name": "A", "components": [{"class": "TrafficCars", "fields": {"movingSpeed": 2.5}}]})",
     "/root/components/0/fields/movingSpeed", "expected a whole number, got a number with a fraction"},
    {"colour out of range", R"({"name": "A", "components": [{"class": "MeshRenderer", "fields": {"color": [2, 0, 0]}}]})",
     "/root/components/0/fields/color", "expected a colour"},
    {"unknown enumeration name", R"({"name": "A", "components": [{"class": "BusStop", "fields": {"busStopTypes": "Walk"}}]})",
     "/root/components/0/fields/busStopTypes", "expected one of Pick, Drop; got 'Walk'"},
    {"read-only field", R"({"name": "A", "components": [{"class": "BusStop", "fields": {"PersionSitted": 3}}]})",
     "/root/components/0/fields/PersionSitted", "read-only"},
    {"class-wide field", R"({"name": "A", "components": [{"class": "BusStop", "fields": {"instance": "."}}]})",
     "/root/components/0/fields/instance", "shared by the whole class"},
    {"unknown mesh shape", R"({"name": "A", "components": [{"class": "MeshRenderer", "fields": {"shape": "cube"}}]})",
     "/root/components/0/fields/shape", "unknown shape 'cube'"},
    {"parameters not a list", R"({"name": "A", "components": [{"class": "Animator", "fields": {"bools": 1}}]})",
     "/root/components/0/fields/bools", "expected an array"},
    {"reference to nothing", R"({"name": "A", "components": [{"class": "BusStop", "fields": {"arrow": "Nowhere"}}]})",
     "/root/components/0/fields/arrow", "'Nowhere' resolves to nothing below 'A'"},
    {"reference list element", R"({"name": "A", "children": [{"name": "S"}],
       "components": [{"class": "BusStop", "fields": {"PersonsPosition": ["S", 3]}}]})",
     "/root/components/0/fields/PersonsPosition", "element 1: expected an object path"},
    {"reference lacking the component", R"({"name": "A", "components": [{"class": "LevelManager", "fields": {"MainCamera": "."}}]})",
     "/root/components/0/fields/MainCamera", "no component of the field's type"},
    {"object without a name", R"({"tag": "Env"})", "/root", "missing required key 'name'"},
    {"unknown object key", R"({"name": "A", "colour": 1})", "/root/colour", "unknown key 'colour'"},
    {"name with a slash", R"({"name": "A/B"})", "/root/name", "contain no '/'"},
    {"two children of one name", R"({"name": "A", "children": [{"name": "B"}, {"name": "B"}]})",
     "/root/children/1/name", "a second child named 'B'"},
    {"children not a list", R"({"name": "A", "children": {"name": "B"}})", "/root/children", "expected an array of objects"},
    {"position of two numbers", R"({"name": "A", "position": [1, 2]})", "/root/position", "expected [x, y, z], got an array of 2"},
    {"unknown prefab", R"({"name": "A", "children": [{"prefab": "nothing"}]})", "/root/children/0/prefab",
     "prefab 'nothing' is not usable"},
    {"float field beyond the float range", R"({"name": "A", "components": [{"class": "RigidBody", "fields": {"drag": 1e39}}]})",
     "/root/components/0/fields/drag", "within the float range"},
    {"vector element beyond the float range", R"({"name": "A", "position": [0, -1e39, 0]})", "/root/position",
     "expected [x, y, z]"},
    {"whole number of 2^63", R"({"name": "A", "components": [{"class": "TrafficCars", "fields": {"movingSpeed": 9223372036854775808}}]})",
     "/root/components/0/fields/movingSpeed", "fits 32 bits"},
    {"whole number of 2^64 - 1", R"({"name": "A", "components": [{"class": "TrafficCars", "fields": {"movingSpeed": 18446744073709551615}}]})",
     "/root/components/0/fields/movingSpeed", "fits 32 bits"},
    {"whole number past 2^64", R"({"name": "A", "components": [{"class": "TrafficCars", "fields": {"movingSpeed": 123456789012345678901234567890}}]})",
     "/root/components/0/fields/movingSpeed", "expected a whole number"},
    {"box collider of zero size", R"({"name": "A", "children": [{"name": "Zone",
       "components": [{"class": "BoxCollider", "fields": {"isTrigger": true, "size": [0, 2, 4]}}]}]})",
     "/root/children/0", "must be positive"},
    {"sphere collider of negative radius", R"({"name": "A", "components": [{"class": "SphereCollider", "fields": {"radius": -1}}]})",
     "/root", "must be positive"},
    {"collider flattened by its scale", R"({"name": "A", "scale": [1, 0, 1], "components": [{"class": "BoxCollider"}]})",
     "/root", "flattens it"},
};

// Joins the fixture, with its engine and build, to the table's parameter. WithParamInterface is
// used because TestWithParam would bring in a second ::testing::Test base.
class BadDocuments : public SceneDocument, public ::testing::WithParamInterface<BadDocument> {};

TEST_P(BadDocuments, AreReportedWithFilePathAndReason) {
  const BadDocument& bad = GetParam();
  auto loaded = build(bad.json);
  EXPECT_FALSE(loaded.ok());
  // One problem is enough to refuse the document: no partly built tree is handed out.
  EXPECT_EQ(loaded.root, nullptr);
  // One problem has to match in file, path and reason at once. Others may stand beside it, since a
  // single mistake can lead to several reports.
  bool found = false;
  for (const levels::Problem& p : loaded.problems)
    found = found || (p.file == "test.json" && p.path == bad.path && p.reason.find(bad.reason) != std::string::npos);
  // Gathers what was really reported, so a failure shows the texts to compare with the row.
  std::string all;
  for (const levels::Problem& p : loaded.problems) all += p.text() + "\n";
  EXPECT_TRUE(found) << bad.what << ": wanted " << bad.path << ": ..." << bad.reason << "...; got\n" << all;
}

// Makes one test of each row, so a new kind of bad document needs only a new entry in the table.
INSTANTIATE_TEST_SUITE_P(Table, BadDocuments, ::testing::ValuesIn(kBadDocuments));

TEST_F(SceneDocument, ABadDocumentLeavesNothingAwakeOrBehind) {
  // The BusStop is faultless and comes before the probe whose number is text, so the good part may
  // already be built when the problem is found.
  auto loaded = build(R"({
    "name": "Broken",
    "children": [{"name": "Stop", "components": [{"class": "BusStop"}, {"class": "CreatedProbe", "fields": {"number": "x"}}]}]
  })");
  EXPECT_FALSE(loaded.ok());
  // Gives anything left in the engine a frame in which to wake, without which the checks below
  // could pass too early.
  engine.runFrames(1, 1.0 / 60);
  EXPECT_EQ(eng::Object::findPath("/Broken"), nullptr);
  EXPECT_FALSE(BusStop::instance) << "a stop of a refused document must never wake";
}

TEST_F(SceneDocument, FilesThatDoNotParseSayWhere) {
  const std::string dir = ::testing::TempDir();
  // The file carries the test's name because the temporary folder is shared with other tests.
  const std::string file = dir + "/SceneDocument_FilesThatDoNotParseSayWhere.json";
  FILE* f = std::fopen(file.c_str(), "w");
  std::fputs("{\n  \"root\": {\n    \"name\": \"A\",,\n  }\n}\n", f);
  std::fclose(f);
  // Loads from disk, unlike build, so reading and parsing are covered too, and a syntax error has
  // to come back as a problem, not as an exception.
  auto loaded = levels::loadSceneDocument(file, nullptr, levels::prefabDir());
  ASSERT_EQ(loaded.problems.size(), 1u);
  EXPECT_EQ(loaded.problems[0].file, file);
  // Only the line is pinned. The column is left open, as its exact value is up to the parser.
  EXPECT_NE(loaded.problems[0].reason.find("line 3 column"), std::string::npos) << loaded.problems[0].text();

  // A file that does not exist is reported in the same way, as a single problem, so callers have
  // one kind of failure to handle.
  auto missing = levels::loadSceneDocument(dir + "/absent.json", nullptr, levels::prefabDir());
  ASSERT_EQ(missing.problems.size(), 1u);
  EXPECT_EQ(missing.problems[0].reason, "cannot be read");
}

}  // namespace
