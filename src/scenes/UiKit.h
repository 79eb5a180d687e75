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

// One palette and spacing for every panel of the game.
constexpr eng::Color kInk{1, 1, 1, 1};
constexpr eng::Color kBackdrop{0.04f, 0.05f, 0.08f, 0.94f};  // behind a panel: the view is off anyway
constexpr eng::Color kCard{0.12f, 0.15f, 0.23f, 0.98f};
constexpr eng::Color kTitleBar{0.18f, 0.42f, 0.78f, 1};
constexpr eng::Color kAction{0.96f, 0.60f, 0.12f, 1};  // the main buttons
constexpr eng::Color kCalm{0.33f, 0.39f, 0.52f, 1};    // secondary buttons
constexpr eng::Color kGoldColor{1, 0.82f, 0.18f, 1};
constexpr eng::Vec2 kCardSize{760, 500};
constexpr float kTitleBarHeight = 80;
constexpr eng::Vec2 kScreenSize{1280, 720};  // the canvases' reference resolution

// An element placed by its centre relative to its parent's centre, in canvas units.
eng::Object& element(eng::Object& parent, const std::string& name, eng::Vec2 centre, eng::Vec2 size);
// An element covering its whole parent.
eng::Object& stretched(eng::Object& parent, const std::string& name);
// An element tied to the parent's top-left corner, placed by its own top-left corner.
eng::Object& topLeft(eng::Object& parent, const std::string& name, eng::Vec2 offset, eng::Vec2 size);

// Ties an element placed by `element` to a point of its parent (0..1 each way: {0, 1} the
// top-left corner, {1, 0.5} the middle of the right edge), keeping where it sits in a parent
// of `parentSize` (the 1280 x 720 screen by default): on a wider or narrower screen it stays
// by that edge instead of sliding off it or into the middle.
void pin(eng::Object& o, eng::Vec2 anchor, eng::Vec2 parentSize = kScreenSize);

eng::Image& paint(eng::Object& o, eng::Color c, bool catchesPointers = true);
eng::Text& write(eng::Object& o, const std::string& text, int size = 22,
                 eng::Text::Align align = eng::Text::Align::MiddleCenter);
// A painted element with a caption and a Button: rounded, lighter under the mouse, darker
// while pressed. With an icon (a sprite name, UiSprites in the frontend) the icon sits left
// of the caption.
eng::Button& button(eng::Object& parent, const std::string& name, eng::Vec2 centre, eng::Vec2 size,
                    const std::string& caption, eng::Color c, const std::string& icon = "");

// A panel's card, centred on `panel`: a rounded box with a title bar. Drawn before the
// panel's other children, which are placed on it.
eng::Object& card(eng::Object& panel, eng::Vec2 size = kCardSize);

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
// A full-screen panel, painted (it covers and blocks what is behind it), with its card and
// the title ("Title", a child of the panel) on the card's title bar.
eng::Object& panel(eng::Object& parent, const std::string& name, eng::Color c, const std::string& title,
                   eng::Vec2 cardSize = kCardSize);

// Makes `panel` a focus group (arrows and Enter work its buttons) whose Escape clicks `cancel`.
void cancelWith(eng::Object& panel, eng::Button& cancel);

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
