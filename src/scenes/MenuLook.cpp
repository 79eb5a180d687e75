/*
 * Builds two small groups of interface elements, each under one parent object so that its parts
 * move together.
 */
#include "scenes/MenuLook.h"

#include "scenes/UiKit.h"

namespace look {

eng::Object& title(eng::Object& parent, eng::Vec2 centre) {
  eng::Object& o = kit::element(parent, "GameTitle", centre, {800, 170});
  eng::Text& name = kit::write(kit::element(o, "Name", {0, 30}, {800, 110}), "BUSLINE", 96);
  name.color = kGold;
  kit::label(o, "Tagline", {0, -55}, {800, 40}, "CITY BUS DRIVER", 30);
  return o;
}

eng::Text& coinBadge(eng::Object& parent, const std::string& name, eng::Vec2 centre) {
  eng::Object& badge = kit::element(parent, name, centre, {210, 56});
  kit::paint(badge, {0, 0, 0, 0.45f}, false);
  // The parts fit side by side in the 210 wide badge: the icon spans -96 to -54 and the balance
  // -50 to 100, leaving a gap of 4.
  eng::Object& icon = kit::element(badge, "CoinIcon", {-75, 0}, {42, 42});
  kit::paint(icon, kGold, false).sprite = "circle";
  eng::Text& mark = kit::write(kit::element(icon, "Mark", {0, 0}, {42, 42}), "C", 26);
  mark.color = {0.55f, 0.36f, 0.02f, 1};
  return kit::write(kit::element(badge, "Balance", {25, 0}, {150, 50}), "0", 30);
}

}  // namespace look
