// The manager's panels are authored references: a missing one is named in the log
// ("<field> is Null") and the operation goes on without it.
#pragma once

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace ads {

void showPanel(const eng::Ref<eng::Object>& panel, const char* field, bool on);

// The object, or null after logging "<field> is Null".
template <typename T>
T* present(const eng::Ref<T>& r, const char* field);

}  // namespace ads

#include "platform/engine/Log.h"

template <typename T>
T* ads::present(const eng::Ref<T>& r, const char* field) {
  if (T* p = r.get()) return p;
  eng::Log::print(std::string(field) + " is Null");
  return nullptr;
}
