// What the level content gives the gameplay scene: the buses and their parts, one entry per
// vehicle in every per-bus list (index = vehicle number - 1), the passenger templates, and the
// level templates with one spawn point each (index = template number - 1). The town it builds
// needs no handle.
#pragma once

#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

struct GameplayContent {
  using Objects = std::vector<eng::Ref<eng::Object>>;

  Objects buses;              // the driven bodies, hidden until the level shows the selected one
  Objects busModels;          // the bodies parked at stops, carrying boarded passengers
  Objects doors;              // where passengers walk to and appear at
  Objects doorLeaves;         // turned about their local vertical axis to open
  Objects exteriors;          // hidden in the interior view
  Objects interiorCameras;
  Objects interiors24_29_23;  // the three interior variants chosen by screen width
  Objects interiors12_25_19_800;
  Objects interiors21;
  Objects passengers;         // passenger i of a stop is a copy of entry i
  Objects levels;             // templates 1 to 29, copied into the scene at level start
  Objects spawnPoints;
};
