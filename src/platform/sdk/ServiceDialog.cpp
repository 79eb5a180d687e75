/*
 * Builds a modal dialog from interface objects and reports one answer through a callback. open()
 * lays out the canvas, the dimmed backdrop, the panel and its buttons, then ties the buttons to
 * Accept() and Decline(). Both go through answer(), which removes the dialog before it calls back,
 * while dismiss() alone removes it silently.
 */
#include "platform/sdk/ServiceDialog.h"

#include <utility>

#include "platform/engine/Object.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace eng {

namespace {

constexpr int kOverEverything = 30000;  // sorting order above any canvas of the game
constexpr Color kDim{0, 0, 0, 0.6f};
constexpr Color kPanel{0.96f, 0.96f, 0.97f, 1};
constexpr Color kTitleInk{0.10f, 0.12f, 0.16f, 1};
constexpr Color kMessageInk{0.25f, 0.27f, 0.32f, 1};
constexpr Color kAcceptFill{0.10f, 0.45f, 0.85f, 1};
constexpr Color kDeclineFill{0.78f, 0.80f, 0.84f, 1};
constexpr Color kWhite{1, 1, 1, 1};

Object& placed(Object& parent, const std::string& name, Vec2 centre, Vec2 size) {
  Object& o = Object::create(name, &parent);
  auto& rt = o.add<RectTransform>();
  rt.anchoredPosition = centre;
  rt.sizeDelta = size;
  return o;
}

Text& label(Object& o, const std::string& text, int size, Color ink) {
  auto& t = o.add<Text>();
  t.text = text;
  t.alignment = Text::Align::MiddleCenter;
  t.color = ink;
  // The caption lies over the button's image, so it must let pointers through to it.
  t.raycastTarget = false;
  t.setFontSize(size);
  return t;
}

Button& button(Object& panel, const std::string& name, Vec2 centre, const std::string& caption, Color fill,
               Color ink) {
  // With centres at 125 and -125, a width of 220 puts the inner edges at 15 and -15, a gap of 30.
  const Vec2 size{220, 64};
  Object& o = placed(panel, name, centre, size);
  o.add<Image>().color = fill;
  auto& b = o.add<Button>();
  label(placed(o, "Label", {0, 0}, size), caption, 24, ink);
  return b;
}

}  // namespace

ServiceDialog& ServiceDialog::open(const ServiceDialogText& text, std::function<void(bool)> answered) {
  Object& root = Object::create(text.objectName);
  root.dontDestroyOnLoad();
  root.add<Canvas>().sortingOrder = kOverEverything;
  auto& scaler = root.add<CanvasScaler>();
  scaler.mode = CanvasScaler::Mode::ScaleWithScreenSize;
  scaler.setReferenceResolution({1280, 720});
  scaler.setMatchWidthOrHeight(0.5f);

  Object& dim = Object::create("Dim", &root);
  // Anchors on opposite corners with no added size stretch the backdrop over the whole canvas.
  auto& dimRect = dim.add<RectTransform>();
  dimRect.anchorMin = {0, 0};
  dimRect.anchorMax = {1, 1};
  dimRect.sizeDelta = {0, 0};
  dim.add<Image>().color = kDim;  // catches every pointer: the game behind cannot be tapped

  // The panel spans -170 to 170 in height: title 82 to 138, message -35 to 75, buttons -137 to
  // -73, so none overlap.
  Object& panel = placed(root, "Panel", {0, 0}, {640, 340});
  panel.add<Image>().color = kPanel;
  label(placed(panel, "Title", {0, 110}, {580, 56}), text.title, 34, kTitleInk);
  label(placed(panel, "Message", {0, 20}, {580, 110}), text.message, 22, kMessageInk);

  auto& dialog = root.add<ServiceDialog>();
  dialog.answered_ = std::move(answered);
  // The listeners hold a Ref and test it, so a click that comes after the dialog has gone does
  // nothing.
  Ref<ServiceDialog> self(&dialog);
  button(panel, text.acceptName, {125, -105}, text.acceptCaption, kAcceptFill, kWhite).onClick.addListener([self] {
    if (self) self->Accept();
  });
  button(panel, text.declineName, {-125, -105}, text.declineCaption, kDeclineFill, kTitleInk)
      .onClick.addListener([self] {
        if (self) self->Decline();
      });
  return dialog;
}

void ServiceDialog::answer(bool accepted) {
  // Taken out first because dismiss() clears the member; the local copy also outlives the dialog,
  // and a second answer finds nothing to call.
  auto answered = std::exchange(answered_, nullptr);
  dismiss();
  if (answered) answered(accepted);
}

void ServiceDialog::dismiss() {
  answered_ = nullptr;
  // The check lets dismiss() be called again on an object already destroyed.
  if (!object().destroyed()) Object::destroy(object());
}

ENG_REGISTER_TYPE(ServiceDialog);

void ServiceDialog::reflect(TypeBuilder<ServiceDialog>& t) {
  t.op("Accept", &ServiceDialog::Accept).op("Decline", &ServiceDialog::Decline);
}

}  // namespace eng
