// What the player hears and feels while driving, beside the rules: the engine note rising with
// the speed, a knock (sound and a camera jolt) when the bus hits something, the brake hiss
// when it parks at a stop, the door, and each boarding passenger's step. Every sound plays
// through the scene's effect sources, so the sound switch and the volume settle it.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/audio/AudioSource.h"

namespace eng {
class ChaseCamera;
}

class DrivingFeedback : public eng::Component {
 public:
  static inline eng::Ref<DrivingFeedback> instance;

  eng::Ref<eng::AudioSource> effects;      // one-shots
  eng::Ref<eng::AudioSource> engineSound;  // the looping engine note
  eng::Ref<eng::ChaseCamera> chaseCamera;

  void created() override;
  void frame() override;

  // A one-shot of a synthesised clip ("brake_hiss", "door", "step", "impact").
  static void cue(const std::string& clip, float volume = 1);
  // The bus hit something at `speed` m/s.
  static void knock(float speed);

  static void reflect(eng::TypeBuilder<DrivingFeedback>& t);
};

// On each bus: its contacts with anything solid come to DrivingFeedback::knock.
class ImpactSensor : public eng::Component {
 public:
  void contactBegin(eng::Object& other) override;
  static void reflect(eng::TypeBuilder<ImpactSensor>& t);
};
