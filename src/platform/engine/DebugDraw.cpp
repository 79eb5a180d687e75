/*
 * Keeps the overlay switch and the registered providers, and runs the providers in order of
 * registration when boxes are collected.
 */
#include "platform/engine/DebugDraw.h"

namespace eng {

namespace {
bool g_enabled = false;
// Built on first use, so static initialisers in other files can register safely in any order.
std::vector<DebugDraw::Provider>& providers() {
  static std::vector<DebugDraw::Provider> p;
  return p;
}
}  // namespace

bool DebugDraw::enabled() { return g_enabled; }
void DebugDraw::setEnabled(bool on) { g_enabled = on; }
void DebugDraw::addProvider(Provider p) { providers().push_back(std::move(p)); }

std::vector<DebugBox> DebugDraw::collect() {
  std::vector<DebugBox> out;
  if (!g_enabled) return out;
  for (auto& p : providers()) p(out);
  return out;
}

}  // namespace eng
