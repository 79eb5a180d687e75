/*
 * Guards the fill settings of an image and links them to reflection; the filled shape itself is
 * computed elsewhere from these values. Fill amount and origin each have a trySet form returning a
 * refusal text, empty on success, which the public setters log and the properties use directly.
 */
#include "platform/engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/EnumNames.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"

namespace eng {

namespace {
// The names by which the fillMethod property reads and writes the enum; a new method needs an
// entry here and a larger count.
constexpr EnumNames<Image::FillMethod, 4> kFillMethods{{{{Image::FillMethod::None, "none"},
                                                         {Image::FillMethod::Horizontal, "horizontal"},
                                                         {Image::FillMethod::Vertical, "vertical"},
                                                         {Image::FillMethod::Radial360, "radial360"}}}};
}

std::string Image::trySetFill(float f) {
  if (!std::isfinite(f)) return "the fill amount must be a number from 0 to 1";
  // Out-of-range amounts are pulled in, so 1.4 becomes a full image; a radial fill relies on this
  // to sweep at most 360 degrees.
  fill_ = std::clamp(f, 0.0f, 1.0f);
  return {};
}

std::string Image::trySetOrigin(int origin) {
  // Refused, not clamped, since each number names a side and the nearest one would be arbitrary.
  // The radial fill uses the origin as an index into four start angles, so this range must hold.
  // Straight fills look only at odd or even: 3 acts like 1.
  if (origin < 0 || origin > 3) return "the fill origin must be 0 to 3, got " + std::to_string(origin);
  origin_ = origin;
  return {};
}

std::string Image::fillMethodName() const { return kFillMethods.name(fillMethod); }
std::string Image::trySetFillMethodName(std::string name) { return kFillMethods.assign(name, fillMethod); }

void Image::report(const std::string& refusal) const {
  if (!refusal.empty()) Log::error("Image on " + object().path() + ": " + refusal);
}

void Image::setFillAmount(float f) { report(trySetFill(f)); }
void Image::setFillOrigin(int origin) { report(trySetOrigin(origin)); }

ENG_REGISTER_TYPE(Image);

void Image::reflect(TypeBuilder<Image>& t) {
  // The base brings in the colour and raycastTarget properties of Graphic.
  t.base<Graphic>()
      .field("sprite", &Image::sprite)
      .property("fill", &Image::fillAmount, &Image::trySetFill)
      .property("fillMethod", &Image::fillMethodName, &Image::trySetFillMethodName)
      .property("fillOrigin", &Image::fillOrigin, &Image::trySetOrigin)
      .field("fillClockwise", &Image::fillClockwise);
}

}  // namespace eng
