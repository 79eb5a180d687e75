// Our ad-debugging overlay: a page over everything listing both networks' state, the ads they
// hold and the twenty remote settings, as they are when it opens. Its close control hides it.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/ui/Text.h"

class AdsManager;

class AdDebugger : public eng::Component {
 public:
  eng::Ref<eng::Text> page;  // the listing

  void Open();
  void Close();
  // The listing as the page shows it.
  static std::string describe(const AdsManager& ads);

  static void reflect(eng::TypeBuilder<AdDebugger>& t);
};
