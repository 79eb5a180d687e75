/*
 * Takes the local position as startPos on the first frame, then applies oscillated() on every
 * physics step.
 */
#include "gameplay/leftRightMove2.h"

#include "platform/engine/Object.h"

void leftRightMove2::firstFrame() { startPos = object().localPosition(); }
void leftRightMove2::physicsStep() { object().setLocalPosition(oscillated()); }

ENG_REGISTER_TYPE(leftRightMove2);

void leftRightMove2::reflect(eng::TypeBuilder<leftRightMove2>& t) { Oscillator::reflect(t); }
