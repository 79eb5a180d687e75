/*
 * Copies the bar's fill into the label each frame, so a fill of 0.5 reads "50 %", and hides its
 * own object on request. The bar is only read here; something else must move it.
 */
#include "menu/loading/FakeLoadingPanel.h"

#include "menu/ui/NumberText.h"

void FakeLoadingPanel::frame() {
  if (fillBar && percentText) percentText->text = ui::percentText(fillBar->fillAmount());
}

void FakeLoadingPanel::killThis() { object().setActive(false); }

ENG_REGISTER_TYPE(FakeLoadingPanel);

void FakeLoadingPanel::reflect(eng::TypeBuilder<FakeLoadingPanel>& t) {
  t.field("fillBar", &FakeLoadingPanel::fillBar)
      .field("percentText", &FakeLoadingPanel::percentText)
      .field("topBar", &FakeLoadingPanel::topBar)
      .field("fakeImage", &FakeLoadingPanel::fakeImage)
      .op("killThis", &FakeLoadingPanel::killThis);
}
