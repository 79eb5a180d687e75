// The driving HUD's live readings: the speedometer (a dial and km/h), "Stop 2 of 3", the
// passengers on board, and a minimap of the town's roads with the bus and the next stop.
// It only reads the level; nothing of the rules depends on it.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/KeptPosition.h"
#include "platform/engine/RecentResults.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

class DrivingHud : public eng::Component {
 public:
  eng::Ref<eng::Text> speedText;
  eng::Ref<eng::Image> speedDial;  // radial fill: share of the bus's top speed
  eng::Ref<eng::Text> stopText;
  eng::Ref<eng::Text> passengersText;
  eng::Ref<eng::Object> minimap;    // the map's square; roads are drawn into it on the first frame
  eng::Ref<eng::Object> busMarker;  // children of the map, moved every frame
  eng::Ref<eng::Object> stopMarker;
  eng::Color roadColor;  // the map's roads, in the interface's palette

  void firstFrame() override;
  void frame() override;

  static void reflect(eng::TypeBuilder<DrivingHud>& t);

 private:
  struct MapFrame {
    float minX = 0, minZ = 0, scale = 1;  // world metres to map units
    float size = 0;
  };
  void drawRoads();
  void place(eng::Object& marker, float worldX, float worldZ) const;
  MapFrame map_;
  bool mapReady_ = false;
  // The bus turns now and then, and the stops stand still.
  eng::RecentResults<eng::FloatBits<4>, float> yaws_;
  eng::RecentQuats<eng::FloatBits<1>> turns_;
  eng::KeptPosition stopAt_;
};
