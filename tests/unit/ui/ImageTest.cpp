// Images: the fill amount stays within 0..1, and the filled shape the window draws.
#include <cmath>

#include "UiFixture.h"
#include "platform/engine/ui/ImageFill.h"

using namespace eng;

namespace {

// Checks an image's fill settings through its setters and its reflection fields, then the polygon
// imageFillShape returns for them. The fixture puts a single image on a canvas and keeps it in
// img, which each test changes in its own way. The shape tests pass a rectangle of their own to
// imageFillShape, so the expected points lie in that rectangle and not in the element's 100 by
// 100.
class ImageTest : public UiFixture {
 protected:
  ImageTest() { img = image(canvas(), "Bar", {0, 0}, {100, 100}).get<Image>(); }
  Image* img = nullptr;
};

TEST_F(ImageTest, FillAmountIsClampedAndNotANumberIsRefused) {
  const FieldInfo* fill = Reflection::find("Image")->field("fill");
  ASSERT_NE(fill, nullptr);
  const struct {
    float set, expected;
  } cases[] = {{0.3f, 0.3f}, {1.7f, 1}, {-0.2f, 0}, {0, 0}, {1, 1}};
  for (const auto& c : cases) {
    img->setFillAmount(c.set);
    EXPECT_FLOAT_EQ(img->fillAmount(), c.expected) << "set in code to " << c.set;
    // Moves the amount away from the expected value, so the check by reflection cannot pass on
    // what the setter left behind.
    img->setFillAmount(0.5f);
    // An empty string means the value was accepted: 1.7 is not an error here but is stored as 1.
    EXPECT_EQ(fill->set(img, Value(c.set)), "");
    EXPECT_FLOAT_EQ(*fill->get(img).as<float>(), c.expected) << "set by reflection to " << c.set;
  }
  // The last case left the amount at 1, so reading 1 afterwards shows that the refused value
  // changed nothing.
  img->setFillAmount(std::nanf(""));
  EXPECT_FLOAT_EQ(img->fillAmount(), 1);
  EXPECT_TRUE(log->contains("Image on /Canvas/Bar: the fill amount must be a number from 0 to 1"));
}

TEST_F(ImageTest, FillMethodAndOriginAreCheckedByName) {
  const TypeInfo* t = Reflection::find("Image");
  EXPECT_EQ(t->field("fillMethod")->set(img, Value("radial360")), "");
  EXPECT_EQ(img->fillMethod, Image::FillMethod::Radial360);
  EXPECT_EQ(t->field("fillMethod")->set(img, Value("radial180")),
            "expected one of none, horizontal, vertical, radial360; got 'radial180'");
  // The cases below use origins 0 to 3; 4 gives an error text and the origin stays at 0.
  EXPECT_NE(t->field("fillOrigin")->set(img, Value(4)), "");
  EXPECT_EQ(img->fillOrigin(), 0);
}

// Points are compared one by one, so the starting point and the direction round the shape matter
// as well as the area.
struct ShapeCase {
  const char* name;
  Image::FillMethod method;
  int origin;
  bool clockwise;
  float fill;
  std::vector<Vec2> shape;  // in the rectangle (0,0)..(2,2)
};

class FillShape : public ImageTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(FillShape, CoversTheFilledShare) {
  const ShapeCase& c = GetParam();
  img->fillMethod = c.method;
  img->setFillOrigin(c.origin);
  img->fillClockwise = c.clockwise;
  img->setFillAmount(c.fill);
  std::vector<Vec2> got = imageFillShape(*img, {0, 0}, {2, 2});
  ASSERT_EQ(got.size(), c.shape.size()) << c.name;
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, c.shape[i].x, 1e-5f) << c.name << " point " << i;
    EXPECT_NEAR(got[i].y, c.shape[i].y, 1e-5f) << c.name << " point " << i;
  }
}

using M = Image::FillMethod;
// On this 2 by 2 square a quarter filled from the right is 0.5 wide and starts at x = 1.5. Radial
// shapes start with the centre (1,1), then the middle of the origin's side, then the corners
// passed: an eighth is 45 degrees, so from (1,0) anticlockwise it ends exactly on the corner
// (2,0).
INSTANTIATE_TEST_SUITE_P(
    Cases, FillShape,
    ::testing::Values(
        ShapeCase{"Plain", M::None, 0, true, 0.2f, {{0, 0}, {0, 2}, {2, 2}, {2, 0}}},
        ShapeCase{"HorizontalFromLeft", M::Horizontal, 0, true, 0.5f, {{0, 0}, {0, 2}, {1, 2}, {1, 0}}},
        ShapeCase{"HorizontalFromRight", M::Horizontal, 1, true, 0.25f, {{1.5f, 0}, {1.5f, 2}, {2, 2}, {2, 0}}},
        ShapeCase{"VerticalFromTop", M::Vertical, 1, true, 0.5f, {{0, 1}, {0, 2}, {2, 2}, {2, 1}}},
        ShapeCase{"Empty", M::Vertical, 0, true, 0, {}},
        ShapeCase{"QuarterFromTopClockwise", M::Radial360, 2, true, 0.25f, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}},
        ShapeCase{"EighthFromBottomAnticlockwise", M::Radial360, 0, false, 0.125f, {{1, 1}, {1, 0}, {2, 0}}},
        ShapeCase{"HalfFromLeftClockwise", M::Radial360, 3, true, 0.5f, {{1, 1}, {0, 1}, {0, 2}, {2, 2}, {2, 1}}},
        ShapeCase{"FullFromRight", M::Radial360, 1, true, 1, {{1, 1}, {2, 1}, {2, 0}, {0, 0}, {0, 2}, {2, 2}, {2, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageTest, ARoundImageFillsAPieSliceOfItsEllipse) {
  img->sprite = "circle";
  img->fillMethod = Image::FillMethod::Radial360;
  img->setFillOrigin(1);  // from the right
  img->fillClockwise = false;
  img->setFillAmount(0.125f);
  const std::vector<Vec2> got = imageFillShape(*img, {0, 0}, {4, 2});
  ASSERT_GE(got.size(), 4u);
  EXPECT_NEAR(got.front().x, 2, 1e-5f);  // the centre first
  EXPECT_NEAR(got.front().y, 1, 1e-5f);
  for (size_t i = 1; i < got.size(); ++i) {  // every other point on the ellipse, 0..45 degrees
    // Dividing by the half width 2 (the half height is 1) turns the ellipse into a unit circle.
    // The 45 degrees are measured there, so the last point has x = 2 + 2 * cos 45°, about 3.41.
    const float ex = (got[i].x - 2) / 2, ey = got[i].y - 1;
    EXPECT_NEAR(ex * ex + ey * ey, 1, 1e-4f) << i;
    EXPECT_GE(ey, -1e-5f);
    EXPECT_LE(std::atan2(ey, ex), kPi / 4 + 1e-4f);
  }
  EXPECT_NEAR(got.back().x, 2 + 2 * std::cos(kPi / 4), 1e-4f);
  img->setFillAmount(0);
  EXPECT_TRUE(imageFillShape(*img, {0, 0}, {4, 2}).empty());
}

}  // namespace
