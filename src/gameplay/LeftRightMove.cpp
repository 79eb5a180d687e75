/*
 * Records the starting Euler angles, then sets the oscillated rotation on the object each physics
 * step.
 */
#include "gameplay/LeftRightMove.h"

#include "platform/engine/Object.h"

void LeftRightMove::firstFrame() { startPos = object().euler(); }
void LeftRightMove::physicsStep() { object().setEuler(oscillated()); }

ENG_REGISTER_TYPE(LeftRightMove);

void LeftRightMove::reflect(eng::TypeBuilder<LeftRightMove>& t) { Oscillator::reflect(t); }
