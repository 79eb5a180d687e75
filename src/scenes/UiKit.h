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

// One palette and spacing for every panel and scene of the game: one colour per role.
// Writing and icons.
constexpr eng::Color kInk{1, 1, 1, 1};
constexpr eng::Color kDarkInk{0.10f, 0.10f, 0.15f, 1};  // on white and gold fills
// Grounds: a screen of its own (splash, loading, main menu), behind a full panel (the view
// or the menu under it is off anyway), a dialog's shade, and the dark backing of what lies
// over the view or over a locked control (readings, hints, bars, locks).
constexpr eng::Color kNight{0.06f, 0.08f, 0.14f, 1};
constexpr eng::Color kBackdrop{0.04f, 0.05f, 0.08f, 0.94f};
constexpr eng::Color kShade{0, 0, 0, 0.7f};
constexpr eng::Color kOverlay{0.05f, 0.07f, 0.12f, 0.85f};
// Boxes: a panel's card (and a box standing alone, like a side offer), and a tile raised on
// a card or set in a row of its own (store packs, days of the daily rewards).
constexpr eng::Color kCard{0.12f, 0.15f, 0.23f, 0.98f};
constexpr eng::Color kTile{0.20f, 0.24f, 0.34f, 1};
// Controls by what they do.
constexpr eng::Color kAction{0.96f, 0.60f, 0.12f, 1};  // the main buttons
constexpr eng::Color kPlay{0.22f, 0.72f, 0.30f, 1};    // go ahead: play, select, watch a video
constexpr eng::Color kCalm{0.20f, 0.46f, 0.80f, 1};    // ways on: browse, levels, settings
constexpr eng::Color kQuiet{0.33f, 0.39f, 0.52f, 1};   // secondary buttons: back, later, close
constexpr eng::Color kDanger{0.80f, 0.22f, 0.20f, 1};  // leaving, warnings, the notice badge
constexpr eng::Color kTitleBar = kCalm;
// Coins, stars and filling bars, the empty part of a bar or slider, and the coin's rim.
constexpr eng::Color kGold{1, 0.82f, 0.18f, 1};
constexpr eng::Color kGoldRim{0.55f, 0.37f, 0.05f, 1};
constexpr eng::Color kTrack{0.22f, 0.25f, 0.33f, 1};

constexpr eng::Vec2 kCardSize{760, 500};
constexpr float kTitleBarHeight = 80;
constexpr int kTitleFontSize = 40;
constexpr eng::Vec2 kButtonSize{190, 64};  // a panel's buttons
constexpr float kGap = 10;                 // between a card and what stands beside it
// A card with boxes kSideWidth wide on both sides (besideCard): all three keep on the screen
// apart from each other from 5:4 to 21:9 (the canvas is 1073 wide at 5:4).
constexpr eng::Vec2 kFlankedCardSize{680, 500};
constexpr float kSideWidth = 180;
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
// The ink that reads on `fill`: kInk, or kDarkInk on light fills such as gold and white.
eng::Color inkOn(eng::Color fill);
eng::Text& write(eng::Object& o, const std::string& text, int size = 22,
                 eng::Text::Align align = eng::Text::Align::MiddleCenter);
// A painted element with a caption and a Button: rounded, lighter under the mouse, darker
// while pressed. With an icon (a sprite name, UiSprites in the frontend) the icon sits left
// of the caption. Caption and icon are dark on a light fill (inkOn).
eng::Button& button(eng::Object& parent, const std::string& name, eng::Vec2 centre, eng::Vec2 size,
                    const std::string& caption, eng::Color c, const std::string& icon = "");

// A panel's card, centred on `panel`: a rounded box with a title bar. Drawn before the
// panel's other children, which are placed on it.
eng::Object& card(eng::Object& panel, eng::Vec2 size = kCardSize);
// The title ("Title", a child of `parent`) on the bar of a card of `cardSize` centred on
// `parent`.
eng::Object& cardTitle(eng::Object& parent, const std::string& title, eng::Vec2 cardSize = kCardSize,
                       int fontSize = kTitleFontSize);

// The x of the centre of a box `width` wide beside a card `cardWidth` wide centred on its
// parent: left of it for side -1, right for +1, kGap from its edge.
float besideCard(float cardWidth, float width, int side);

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

// "BUSLINE" over "CITY BUS DRIVER", centred at `centre` of the parent.
eng::Object& gameTitle(eng::Object& parent, eng::Vec2 centre);
// A coin icon and the balance beside it; returns the balance label.
eng::Text& coinBadge(eng::Object& parent, const std::string& name, eng::Vec2 centre);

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
