#include "menu/ui/ChangeAllText.h"

#include "platform/engine/Log.h"

void ChangeAllText::created() { instance = this; }

void ChangeAllText::firstFrame() {
  eng::Log::print("Editor causes this Awake");
  applyFont();
}

void ChangeAllText::frame() {
  applyFont();
  // Once is enough to show the font is being kept: a line every frame would flood the log.
  if (updateLogged_) return;
  updateLogged_ = true;
  eng::Log::print("Editor causes this Update");
}

void ChangeAllText::applyFont() {
  for (const auto& label : Texts)
    if (label) label->font = newFont;
}

ENG_REGISTER_TYPE(ChangeAllText);

void ChangeAllText::reflect(eng::TypeBuilder<ChangeAllText>& t) {
  t.instance(&instance).field("Texts", &ChangeAllText::Texts).field("newFont", &ChangeAllText::newFont);
}
