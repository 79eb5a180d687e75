// Makes each passenger look like somebody of their own: clothes, skin and hair colours from
// the authored palettes and a height within the authored range, chosen once when the passenger
// first appears. The choice comes from a source seeded by the passenger's name and where it
// first stands, not from the engine-wide seed sequence: the same stop always has the same
// people, and a record replays to the same digest whatever the passengers wear.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reflection.h"

class PassengerLook : public eng::Component {
 public:
  eng::Ref<eng::Object> figure;  // scaled to the chosen height and build
  std::vector<eng::Ref<eng::Object>> shirtParts, trouserParts, skinParts, hairParts;
  std::vector<eng::Color> shirts, trousers, skins, hairs;
  float heightMin = 0.9f, heightMax = 1.05f;  // times the authored figure
  float buildMin = 0.9f, buildMax = 1.1f;     // width and depth, times the authored figure

  void firstFrame() override;

  // The seed for a passenger of this name first standing at `where` (centimetre grid).
  static uint32_t seedFor(const std::string& name, eng::Vec3 where);
  // Dresses and sizes the figure from `seed`.
  void apply(uint32_t seed);

  static void reflect(eng::TypeBuilder<PassengerLook>& t);
};
