/*
 * Advances glossTime by real frame time: from 0 the first wrap takes about 125 seconds, later ones
 * about 77.5.
 */
#include "menu/ui/GlossTimeScript.h"

#include "platform/engine/Engine.h"

void GlossTimeScript::frame() {
  glossTime += eng::gameTime().realDelta * kRate;
  if (glossTime > kWrapAbove) glossTime = kWrapTo;
}

ENG_REGISTER_TYPE(GlossTimeScript);

void GlossTimeScript::reflect(eng::TypeBuilder<GlossTimeScript>& t) { t.field("glossTime", &GlossTimeScript::glossTime); }
