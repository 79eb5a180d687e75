/*
 * Sets the words of two on-screen hints each time they are shown, so that they follow the route's
 * progress and the current key bindings. Both classes write through one helper, which leaves an
 * object without a Text as it is.
 */
#include "gameplay/HintTexts.h"

#include "gameplay/AllBusStop.h"
#include "gameplay/KeyBindings.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Text.h"

namespace {

void writeOn(eng::Object& o, const std::string& words) {
  if (auto* text = o.get<eng::Text>()) text->text = words;
}

}  // namespace

void RaceHintWording::shown() {
  const AllBusStop* route = AllBusStop::instance.get();
  // With no route in the scene this is false, so the first-stop wording is the fallback.
  const bool started = route && route->currentBusStopIndex > 0;
  writeOn(object(), started ? "Drive on to the next stop" : "Follow the arrow to the bus stop");
}

void ControlsLegend::shown() {
  using gameplay::BoundAction;
  using gameplay::boundKey;
  writeOn(object(), boundKey(BoundAction::Drive) + " / " + boundKey(BoundAction::Brake) +
                        " and arrows: drive  |  " + boundKey(BoundAction::Handbrake) + ": handbrake  |  " +
                        boundKey(BoundAction::Horn) + ": horn  |  Esc: pause");
}

ENG_REGISTER_TYPE(RaceHintWording);
ENG_REGISTER_TYPE(ControlsLegend);

void RaceHintWording::reflect(eng::TypeBuilder<RaceHintWording>&) {}
void ControlsLegend::reflect(eng::TypeBuilder<ControlsLegend>&) {}
