// Gives copies of one model their own colours: at its first frame, every mesh of this object
// and its children that wears `paint` takes one colour of `palette`, chosen from where the
// object stands. A car in a level therefore always wears the same colour, and no draw of the
// game's seeded random sources is spent on a look.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Reflection.h"

class PaintVariety : public eng::Component {
 public:
  eng::Color paint{0.55f, 0.59f, 0.63f, 1};
  std::vector<eng::Color> palette;

  void firstFrame() override;
  // The palette entry for a place on the ground (x, z in metres); 0 with an empty palette.
  size_t choiceFor(eng::Vec3 position) const;

  static void reflect(eng::TypeBuilder<PaintVariety>& t);
};
