#include "menu/ui/FpsCounter.h"

#include "menu/ui/NumberText.h"
#include "platform/engine/Engine.h"

void FpsCounter::firstFrame() { eng::Engine::current().app.targetFrameRate = kTargetFrameRate; }

void FpsCounter::frame() {
  deltaTime += (eng::gameTime().realDelta - deltaTime) * kNewestWeight;
  // Until a frame has taken any time there is no rate to show.
  if (fpsDisplay && deltaTime > 0) fpsDisplay->text = label(deltaTime);
}

std::string FpsCounter::label(float frameSeconds) { return "FPS: " + ui::wholeText(1.0f / frameSeconds); }

ENG_REGISTER_TYPE(FpsCounter);

void FpsCounter::reflect(eng::TypeBuilder<FpsCounter>& t) {
  t.field("fpsDisplay", &FpsCounter::fpsDisplay).field("deltaTime", &FpsCounter::deltaTime);
}
