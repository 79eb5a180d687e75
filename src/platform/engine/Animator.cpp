/*
 * Keeps an animator's named parameters and its current state, and moves the playback time on each
 * frame. The typed setters and getters go through indexOf, which checks name and type together
 * before a value is touched. Parameters and states do not affect each other here: only play()
 * changes the state, and frame() only advances its time. Parameters must be declared before they
 * are used, and states added before play() names them.
 */
#include "platform/engine/Animator.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"

namespace eng {

namespace {
// One bit per type lets indexOf accept several at once: Bool is 1, Float 2, Int 4 and Trigger 8,
// so getBool passes 1 | 8 = 9.
constexpr unsigned bit(Animator::ParameterType t) { return 1u << static_cast<unsigned>(t); }
const char* typeName(Animator::ParameterType t) {
  switch (t) {
    case Animator::ParameterType::Bool: return "bool";
    case Animator::ParameterType::Float: return "float";
    case Animator::ParameterType::Int: return "int";
    case Animator::ParameterType::Trigger: return "trigger";
  }
  return "?";
}
}  // namespace

// --- parameters ---------------------------------------------------------------------------------

void Animator::declare(const std::string& name, ParameterType type, Value initial) {
  // The first declaration wins: a repeat leaves its type and current value alone, even when it
  // asks for another type.
  for (auto& p : parameters_)
    if (p.name == name) {
      Log::error("Animator on " + object().path() + ": parameter '" + name + "' is declared twice");
      return;
    }
  // The value must hold the C++ type that goes with `type`, as the declare wrappers ensure. The
  // getters dereference as<T>() without testing it.
  parameters_.push_back({name, type, std::move(initial)});
}

void Animator::declareBool(const std::string& name, bool initial) { declare(name, ParameterType::Bool, initial); }
void Animator::declareFloat(const std::string& name, float initial) { declare(name, ParameterType::Float, initial); }
void Animator::declareInt(const std::string& name, int initial) { declare(name, ParameterType::Int, initial); }
void Animator::declareTrigger(const std::string& name) { declare(name, ParameterType::Trigger, false); }

bool Animator::hasParameter(const std::string& name) const {
  for (auto& p : parameters_)
    if (p.name == name) return true;
  return false;
}

int Animator::indexOf(const std::string& name, unsigned types, const char* use) const {
  for (size_t i = 0; i < parameters_.size(); ++i) {
    const Parameter& p = parameters_[i];
    if (p.name != name) continue;
    if (types & bit(p.type)) return static_cast<int>(i);
    // Names are unique, so a match of the wrong type ends the search.
    Log::error("Animator on " + object().path() + ": " + use + " '" + name + "', which is a " + typeName(p.type));
    return -1;
  }
  Log::error("Animator on " + object().path() + ": " + use + " '" + name + "', which is not a parameter");
  return -1;
}

void Animator::assign(const std::string& name, ParameterType type, Value v, const char* use) {
  // On -1 indexOf has already logged the reason, so the value is dropped without a second message.
  if (int i = indexOf(name, bit(type), use); i >= 0) parameters_[i].value = std::move(v);
}

// Asks for Bool alone, so it cannot set a trigger, although getBool can read one.
void Animator::setBool(const std::string& name, bool v) { assign(name, ParameterType::Bool, v, "setBool"); }
void Animator::setFloat(const std::string& name, float v) { assign(name, ParameterType::Float, v, "setFloat"); }
void Animator::setInteger(const std::string& name, int v) { assign(name, ParameterType::Int, v, "setInteger"); }
void Animator::setTrigger(const std::string& name) { assign(name, ParameterType::Trigger, true, "setTrigger"); }
void Animator::resetTrigger(const std::string& name) { assign(name, ParameterType::Trigger, false, "resetTrigger"); }

bool Animator::getBool(const std::string& name) const {
  int i = indexOf(name, bit(ParameterType::Bool) | bit(ParameterType::Trigger), "getBool");
  // A failed lookup reads as false, and the && keeps -1 from being used as an index.
  return i >= 0 && *parameters_[i].value.as<bool>();
}

float Animator::getFloat(const std::string& name) const {
  int i = indexOf(name, bit(ParameterType::Float), "getFloat");
  return i >= 0 ? *parameters_[i].value.as<float>() : 0;
}

int Animator::getInteger(const std::string& name) const {
  int i = indexOf(name, bit(ParameterType::Int), "getInteger");
  return i >= 0 ? *parameters_[i].value.as<int>() : 0;
}

// --- states -------------------------------------------------------------------------------------

void Animator::addState(const std::string& name, float clipLength) {
  // Written as a negation so that NaN is refused along with zero and negative lengths; frame()
  // divides by this value.
  if (!(clipLength > 0)) {
    Log::error("Animator on " + object().path() + ": state '" + name + "' needs a positive clip length");
    return;
  }
  if (findState(name)) {
    Log::error("Animator on " + object().path() + ": state '" + name + "' is added twice");
    return;
  }
  states_.push_back({name, clipLength});
}

// The pointer goes into states_, and a later addState may move the elements. Use it at once; the
// animator itself remembers the state by name.
const Animator::State* Animator::findState(const std::string& name) const {
  for (auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

void Animator::play(const std::string& state, float normalizedTime) {
  if (!findState(state)) {
    Log::error("Animator on " + object().path() + ": cannot play '" + state + "', which is not a state");
    return;
  }
  // Nothing compares the old state with the new one, so playing the current state again restarts
  // it. The time is stored as given, without a clamp to 0..1.
  state_ = state;
  time_ = normalizedTime;
}

void Animator::frame() {
  const State* s = state_.empty() ? nullptr : findState(state_);
  // Converts seconds to clip lengths: a delta of 0.5 at speed 2 on a 4 second clip adds 0.5 * 2 /
  // 4 = 0.25. A negative speed runs the time backwards.
  if (s) time_ += Engine::current().time().delta * speed / s->length;
}

ENG_REGISTER_TYPE(Animator);

void Animator::reflect(TypeBuilder<Animator>& t) {
  // Play is bound to playFromStart because a member pointer to play() would lose the default
  // argument and require a time.
  t.field("speed", &Animator::speed)
      .readOnly<std::string>("state", [](const Animator& a) { return a.currentState(); })
      .readOnly<float>("normalizedTime", [](const Animator& a) { return a.normalizedTime(); })
      .op("SetBool", &Animator::setBool)
      .op("SetFloat", &Animator::setFloat)
      .op("SetInteger", &Animator::setInteger)
      .op("SetTrigger", &Animator::setTrigger)
      .op("ResetTrigger", &Animator::resetTrigger)
      .op("GetBool", &Animator::getBool)
      .op("GetFloat", &Animator::getFloat)
      .op("GetInteger", &Animator::getInteger)
      .op("Play", &Animator::playFromStart);
}

}  // namespace eng
