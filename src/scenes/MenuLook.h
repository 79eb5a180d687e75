// The look shared by the splash, menu and loading scenes: colours, the game's title, the coin
// balance badge.
#pragma once

#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Text.h"

namespace look {

constexpr eng::Color kNight{0.06f, 0.08f, 0.14f, 1};
constexpr eng::Color kPanel{0.09f, 0.12f, 0.20f, 0.96f};
constexpr eng::Color kCard{0.14f, 0.18f, 0.29f, 1};
constexpr eng::Color kShade{0, 0, 0, 0.7f};
constexpr eng::Color kTrack{0.22f, 0.25f, 0.33f, 1};
constexpr eng::Color kGold{1, 0.80f, 0.16f, 1};
constexpr eng::Color kPlay{0.22f, 0.72f, 0.30f, 1};
constexpr eng::Color kAction{0.96f, 0.58f, 0.10f, 1};
constexpr eng::Color kCalm{0.20f, 0.46f, 0.80f, 1};
constexpr eng::Color kQuiet{0.33f, 0.37f, 0.47f, 1};
constexpr eng::Color kDanger{0.80f, 0.22f, 0.20f, 1};
constexpr eng::Color kLocked{0.05f, 0.06f, 0.10f, 0.82f};

// "BUSLINE" over "CITY BUS DRIVER", centred at `centre` of the parent.
eng::Object& title(eng::Object& parent, eng::Vec2 centre);
// A coin icon and the balance beside it; returns the balance label.
eng::Text& coinBadge(eng::Object& parent, const std::string& name, eng::Vec2 centre);

}  // namespace look
