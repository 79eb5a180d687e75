// The modal dialog a simulated phone service puts over the game (the consent form, the rating
// prompt). It is built from engine interface objects, so the window draws it with everything
// else and scripts tap its buttons: a dimmed screen that catches every pointer, a panel with a
// title, a message and two buttons. Like a system dialog it stays across scene changes.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

namespace eng {

class Object;

struct ServiceDialogText {
  std::string objectName;  // the dialog's root object, e.g. "ConsentForm"
  std::string title;
  std::string message;
  std::string acceptName, acceptCaption;  // the button objects under <root>/Panel
  std::string declineName, declineCaption;
};

class ServiceDialog : public Component {
 public:
  // Opens a dialog over everything; `answered(true)` when the accept button is clicked,
  // `answered(false)` for the other one. The dialog closes before the answer is delivered.
  static ServiceDialog& open(const ServiceDialogText& text, std::function<void(bool accepted)> answered);

  void Accept() { answer(true); }
  void Decline() { answer(false); }
  // Closes the dialog without an answer (the service took it away).
  void dismiss();

  static void reflect(TypeBuilder<ServiceDialog>& t);

 private:
  void answer(bool accepted);
  std::function<void(bool)> answered_;
};

}  // namespace eng
