// Which level of detail a round shape is drawn at, and whether a shape is drawn at all, from
// how large it shows on screen. A round shape's facets cut inside its true outline by
// radius × (1 − cos(π / segments)); the coarsest level is taken whose outline stays within
// kDetailPixelBudget of the finest one's, so a switch moves no edge by more than that.
// Shapes whose bounding sphere shows smaller than kCullPixels across its radius are left out.
#pragma once

namespace eng {

constexpr float kDetailPixelBudget = 0.5f;
constexpr float kCullPixels = 0.5f;

// Fraction of the radius by which the level's facets fall inside the round outline.
float detailOutlineError(int detail);

// The level for a shape whose bounding radius shows `radiusPixels` on screen.
int detailForScreenRadius(float radiusPixels);

}  // namespace eng
