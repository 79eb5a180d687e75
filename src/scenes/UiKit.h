// The scene authors' kit for interface elements: placing, painting, writing, buttons, the
// screen canvas, and the on-screen driving controls.
#pragma once

#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Value.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"

namespace kit {

constexpr eng::Color kInk{1, 1, 1, 1};

// An element placed by its centre relative to its parent's centre, in canvas units.
eng::Object& element(eng::Object& parent, const std::string& name, eng::Vec2 centre, eng::Vec2 size);
// An element covering its whole parent.
eng::Object& stretched(eng::Object& parent, const std::string& name);
// An element tied to the parent's top-left corner, placed by its own top-left corner.
eng::Object& topLeft(eng::Object& parent, const std::string& name, eng::Vec2 offset, eng::Vec2 size);

eng::Image& paint(eng::Object& o, eng::Color c, bool catchesPointers = true);
eng::Text& write(eng::Object& o, const std::string& text, int size = 22,
                 eng::Text::Align align = eng::Text::Align::MiddleCenter);
// A painted element with a caption and a Button.
eng::Button& button(eng::Object& parent, const std::string& name, eng::Vec2 centre, eng::Vec2 size,
                    const std::string& caption, eng::Color c);

// An element with a label on it.
eng::Object& label(eng::Object& parent, const std::string& name, eng::Vec2 centre, eng::Vec2 size,
                   const std::string& text, int fontSize = 22);
// A button whose click calls `operation` of the `component` on `target`, with `argument`.
eng::Button& opButton(eng::Object& parent, const std::string& name, eng::Vec2 centre, eng::Vec2 size,
                      const std::string& caption, eng::Color c, eng::Object& target, const std::string& component,
                      const std::string& operation, eng::Value argument = {});
// A slider in whole steps 0 to `steps` whose every change calls `operation`.
eng::Slider& stepSlider(eng::Object& parent, const std::string& name, eng::Vec2 centre, eng::Vec2 size, int steps,
                        eng::Object& target, const std::string& component, const std::string& operation,
                        eng::Color track, eng::Color fill);
// A full-screen panel, painted (it covers and blocks what is behind it), with a title near the top.
eng::Object& panel(eng::Object& parent, const std::string& name, eng::Color c, const std::string& title);

// A root canvas laid out for 1280 x 720 and scaled with the screen.
eng::Object& screenCanvas(const std::string& name, int sortingOrder);

// Arrow buttons and a steering wheel beside the gas and brake pedals, fed into the active bus
// by an OnScreenControlsPanel on `panel`. The brake's home is anchored position (0, 0).
struct DrivingControls {
  eng::Object* arrows;
  eng::Object* wheel;
  eng::Object* gas;
  eng::Object* brake;
};
DrivingControls drivingControls(eng::Object& panel, eng::Color c);

}  // namespace kit
