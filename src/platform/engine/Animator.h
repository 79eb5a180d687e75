// An animator: named parameters (bool, float, int, trigger) that the game sets and the window's
// animation reads, and the state being played with its normalised time (0 at the start of its
// clip, 1 at the end; it keeps counting past 1 as the clip repeats).
//
// Parameters are declared by the scene that builds the animator; setting or reading one that
// is not declared, or as another type, is reported in the log and changes nothing. There are
// no transitions: a trigger stays set until it is reset.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

namespace eng {

class Animator : public Component {
 public:
  enum class ParameterType { Bool, Float, Int, Trigger };

  float speed = 1;  // playback speed; advances with game time

  // --- parameters ---------------------------------------------------------------------------
  void declareBool(const std::string& name, bool initial = false);
  void declareFloat(const std::string& name, float initial = 0);
  void declareInt(const std::string& name, int initial = 0);
  void declareTrigger(const std::string& name);
  bool hasParameter(const std::string& name) const;

  void setBool(const std::string& name, bool v);
  void setFloat(const std::string& name, float v);
  void setInteger(const std::string& name, int v);
  void setTrigger(const std::string& name);
  void resetTrigger(const std::string& name);
  bool getBool(const std::string& name) const;  // triggers read as bools too
  float getFloat(const std::string& name) const;
  int getInteger(const std::string& name) const;

  // --- states -------------------------------------------------------------------------------
  void addState(const std::string& name, float clipLength);  // seconds, positive
  // Plays a declared state from `normalizedTime`; an unknown one is reported.
  void play(const std::string& state, float normalizedTime = 0);
  const std::string& currentState() const { return state_; }
  float normalizedTime() const { return time_; }
  // The clip length of the first state; 0 without states.
  float firstClipLength() const { return states_.empty() ? 0 : states_.front().length; }

  void frame() override;

  static void reflect(TypeBuilder<Animator>& t);

 private:
  struct Parameter {
    std::string name;
    ParameterType type;
    Value value;
  };
  struct State {
    std::string name;
    float length;
  };
  void declare(const std::string& name, ParameterType type, Value initial);
  // Where the parameter of that name is when its type is one of `types` (bits by
  // ParameterType); else -1, with a log line saying what `use` wanted.
  int indexOf(const std::string& name, unsigned types, const char* use) const;
  void assign(const std::string& name, ParameterType type, Value v, const char* use);
  const State* findState(const std::string& name) const;
  void playFromStart(const std::string& state) { play(state, 0); }

  std::vector<Parameter> parameters_;
  std::vector<State> states_;
  std::string state_;
  float time_ = 0;
};

}  // namespace eng
