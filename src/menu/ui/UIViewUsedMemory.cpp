/*
 * Polls the memory probe each frame and turns its optional kilobyte figure into text; with no
 * label assigned, the probe is not read.
 */
#include "menu/ui/UIViewUsedMemory.h"

#include "menu/ui/NumberText.h"
#include "platform/sdk/MemoryProbe.h"

void UIViewUsedMemory::frame() {
  if (memoryText) memoryText->text = label(eng::MemoryProbe::getUsedMemorySize());
}

std::string UIViewUsedMemory::label(std::optional<int64_t> kilobytes) {
  if (!kilobytes) return "Memory: n/a";
  const float kb = static_cast<float>(*kilobytes);
  // A megabyte counts as 1024 KB: 11264 / 1024 = 11.
  return ui::singleText(kb) + "KB  " + ui::singleText(kb / 1024) + "MB";
}

ENG_REGISTER_TYPE(UIViewUsedMemory);

void UIViewUsedMemory::reflect(eng::TypeBuilder<UIViewUsedMemory>& t) {
  t.field("memoryText", &UIViewUsedMemory::memoryText);
}
