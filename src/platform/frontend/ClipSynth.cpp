/*
 * Builds each sound as a buffer of mono floats from sines and noise. A table of recipes pairs a
 * name and a length with a function, which sizes a ClipWriter from the rate and length, adds up
 * its samples and lets finish() scale them to a chosen peak. The list of names, the synthesis and
 * the lengths given to the engine all read that one table, so a new sound needs only a function
 * and a row.
 */
#include "platform/frontend/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "platform/engine/audio/AudioClips.h"

namespace eng {

namespace {

constexpr double kTau = 6.283185307179586;

// Deterministic noise, so every run makes the same sounds.
class Noise {
 public:
  float next() {
    // Unsigned overflow supplies the modulo 2^32 this generator relies on. The low 8 bits are
    // dropped because they repeat soonest; the 24 left, divided by 2^23 and less 1, run from -1 to
    // just under 1.
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }

 private:
  uint32_t state_ = 0x2545F491u;
};

// Attack, then exponential decay toward the end of `length` seconds.
float envelope(double t, double length, double attack, double release) {
  // Both ramps are straight lines. With length 0.7, attack 0.03 and release 0.12, the level is 0.5
  // at t = 0.015, 1 in the middle, and 0.06 / 0.12 = 0.5 again at t = 0.64. The max keeps a time
  // past the end from going negative.
  if (t < attack) return static_cast<float>(t / attack);
  if (t > length - release) return static_cast<float>(std::max(0.0, (length - t) / release));
  return 1.0f;
}

// Twelve steps double the frequency: from 261.63 Hz, 7 steps give about 392 Hz and -3 steps about
// 220 Hz.
double semitone(double baseHz, int steps) { return baseHz * std::pow(2.0, steps / 12.0); }

class ClipWriter {
 public:
  ClipWriter(int sampleRate, double seconds) : rate_(sampleRate), samples_(static_cast<size_t>(sampleRate * seconds)) {}
  size_t count() const { return samples_.size(); }
  double time(size_t i) const { return static_cast<double>(i) / rate_; }
  double dt() const { return 1.0 / rate_; }
  void add(size_t i, float v) {
    // Writes past the end are dropped, so a note placed at an offset need not check whether it
    // still fits.
    if (i < samples_.size()) samples_[i] += v;
  }
  // Leaves headroom and cuts anything above it, so mixing never wraps.
  std::vector<float> finish(float peak) {
    float max = 0;
    for (float s : samples_) max = std::max(max, std::fabs(s));
    // Recipes may add up to well over 1, because the loudest sample is brought to `peak` here:
    // with max 2.5 and peak 0.8, a sample of -2.5 becomes -0.8. A silent clip is skipped, as it
    // would divide by zero.
    if (max > 0)
      for (float& s : samples_) s = std::clamp(s * peak / max, -1.0f, 1.0f);
    // The buffer is moved out, so this has to be the last call on a writer.
    return std::move(samples_);
  }

 private:
  int rate_;
  std::vector<float> samples_;
};

// A bus horn: two close tones, slightly reedy, with a soft onset.
std::vector<float> horn(int rate, double length) {
  ClipWriter w(rate, length);
  double phaseA = 0, phaseB = 0;
  for (size_t i = 0; i < w.count(); ++i) {
    const double t = w.time(i);
    phaseA += kTau * 370 * w.dt();
    phaseB += kTau * 466 * w.dt();
    auto reed = [](double p) { return std::sin(p) + 0.35 * std::sin(2 * p) + 0.15 * std::sin(3 * p); };
    w.add(i, envelope(t, length, 0.03, 0.12) * static_cast<float>(reed(phaseA) + reed(phaseB)));
  }
  return w.finish(0.8f);
}

// A short tick for buttons.
std::vector<float> click(int rate, double length) {
  ClipWriter w(rate, length);
  Noise noise;
  for (size_t i = 0; i < w.count(); ++i) {
    const double t = w.time(i);
    // The level is about 0.2 after 10 ms and 0.002 at 40 ms, so the clip can stop there without a
    // fade.
    const float decay = static_cast<float>(std::exp(-t * 160));
    w.add(i, decay * (0.6f * static_cast<float>(std::sin(kTau * 1800 * t)) + 0.4f * noise.next()));
  }
  return w.finish(0.7f);
}

// A sine sweep from `fromHz` to `toHz`.
std::vector<float> sweep(int rate, double fromHz, double toHz, double seconds) {
  ClipWriter w(rate, seconds);
  double phase = 0;
  for (size_t i = 0; i < w.count(); ++i) {
    const double t = w.time(i);
    // The phase adds up the frequency of each moment. Multiplying the changing frequency by t
    // instead would overshoot: a sweep from 420 to 880 Hz would end at 420 + 2 * 460 = 1340 Hz.
    phase += kTau * (fromHz + (toHz - fromHz) * t / seconds) * w.dt();
    w.add(i, envelope(t, seconds, 0.01, 0.06) * static_cast<float>(std::sin(phase) + 0.2 * std::sin(2 * phase)));
  }
  return w.finish(0.6f);
}

// Pneumatic doors: a hiss of low-passed noise, then the thump of the leaves closing.
std::vector<float> door(int rate, double length) {
  ClipWriter w(rate, length);
  Noise noise;
  float lowPassed = 0;
  for (size_t i = 0; i < w.count(); ++i) {
    const double t = w.time(i);
    // Moves a quarter of the way to each new noise value, which smooths out the fast changes: from
    // 0, a value of 0.8 gives 0.2.
    lowPassed += 0.25f * (noise.next() - lowPassed);
    // For a length of 0.8 s the hiss has faded out by 0.55 s, just as the thump starts, which
    // leaves the thump 0.25 s to die away.
    const double closing = length - 0.25;
    const float hiss = t < closing ? envelope(t, closing, 0.02, 0.2) : 0.0f;
    const double sinceThump = t - closing;
    const float thump =
        sinceThump >= 0 ? static_cast<float>(std::exp(-sinceThump * 30) * std::sin(kTau * 70 * sinceThump)) : 0.0f;
    w.add(i, 0.7f * hiss * lowPassed + thump);
  }
  return w.finish(0.8f);
}

// A two-note bell, high then low, with decaying overtones.
std::vector<float> chime(int rate, double length) {
  ClipWriter w(rate, length);
  const struct {
    double start, hz;
  } notes[] = {{0.0, 659.25}, {0.35, 523.25}};
  for (auto n : notes) {
    // Each note rings to the end of the clip, so the second is added on top of the first one's
    // tail.
    for (size_t i = static_cast<size_t>(n.start * rate); i < w.count(); ++i) {
      const double t = w.time(i) - n.start;
      // The overtones are not whole multiples of the note, which makes it sound like struck metal,
      // and they fade faster than the note itself.
      const double bell = std::sin(kTau * n.hz * t) + 0.4 * std::sin(kTau * n.hz * 2.76 * t) * std::exp(-t * 6) +
                          0.2 * std::sin(kTau * n.hz * 5.4 * t) * std::exp(-t * 10);
      // The min ramps the level up over the first 4 ms, so the strike does not start with a click.
      w.add(i, static_cast<float>(bell * std::exp(-t * 3.5) * std::min(1.0, t / 0.004)));
    }
  }
  return w.finish(0.7f);
}

constexpr double kBeat = 0.5;  // 120 beats a minute
constexpr int kBars = 8;

// Eight bars of a cheerful loop: a bass line, chords and a melody, ending where it began.
std::vector<float> music(int rate, double length) {
  ClipWriter w(rate, length);
  const int chordRoots[kBars] = {0, -3, 5, 7, 0, -3, 5, 7};  // C, A minor, F, G, twice
  // One entry a beat, four to a bar, in semitones above c4 * 2: the 9 at bar 0, beat 2 sounds at
  // about 880 Hz.
  const int melody[kBars * 4] = {4, 7, 9, 7, 4, 2, 0, 2, 5, 9, 12, 9, 7, 11, 14, 11,
                                 4, 7, 9, 12, 9, 7, 4, 2, 5, 4, 2, 0, 2, 4, 2, 0};
  const double c4 = 261.63;
  auto note = [&](double start, double seconds, double hz, float level, auto wave) {
    const auto first = static_cast<size_t>(start * rate);
    const auto count = static_cast<size_t>(seconds * rate);
    for (size_t k = 0; k < count; ++k) {
      const double t = static_cast<double>(k) / rate;
      // Time counts from the note's own start, so its wave begins at phase 0, and the envelope
      // brings it back to zero over its last 40 percent.
      w.add(first + k, level * envelope(t, seconds, 0.01, seconds * 0.4) * static_cast<float>(wave(kTau * hz * t)));
    }
  };
  // asin(sin(p)) folds the phase into a triangle between -pi/2 and pi/2, and 4 / kTau, which is
  // 2/pi, stretches that to -1..1.
  auto triangle = [](double p) { return 4 / kTau * std::asin(std::sin(p)); };
  auto soft = [](double p) { return std::sin(p) + 0.3 * std::sin(2 * p); };
  for (int bar = 0; bar < kBars; ++bar) {
    // A bar is 4 beats of 0.5 s, so the last one starts at 14 s and ends at 16 s, the length given
    // in the recipe table.
    const double barStart = bar * 4 * kBeat;
    const int root = chordRoots[bar];
    for (int beat = 0; beat < 4; ++beat) {
      // The bass sits two octaves below the chords and alternates between the root and the fifth,
      // 7 steps up.
      note(barStart + beat * kBeat, kBeat * 0.9, semitone(c4 / 4, root + (beat % 2 ? 7 : 0)), 0.5f, triangle);
      // Only the chord on -3 is minor, so its third is 3 steps up instead of 4: it plays steps -3,
      // 0 and 4, which are A, C and E.
      const int third = root == -3 ? 3 : 4;
      for (int step : {0, third, 7}) note(barStart + beat * kBeat, kBeat * 0.6, semitone(c4, root + step), 0.12f, soft);
      note(barStart + beat * kBeat, kBeat * 0.8, semitone(c4 * 2, melody[bar * 4 + beat]), 0.3f, soft);
    }
  }
  return w.finish(0.6f);
}

// Air brakes letting go: a burst of bright noise that fades.
std::vector<float> brakeHiss(int rate, double length) {
  ClipWriter w(rate, length);
  Noise noise;
  float previous = 0;
  for (size_t i = 0; i < w.count(); ++i) {
    const double t = w.time(i);
    const float n = noise.next();
    const float bright = n - 0.85f * previous;  // a first difference keeps the hiss high
    previous = n;
    // The fade takes 70 percent of the length, so a clip of 0.9 s starts fading at 0.27 s.
    w.add(i, envelope(t, length, 0.015, length * 0.7) * bright);
  }
  return w.finish(0.55f);
}

// A footstep on the bus's step: a soft low knock with a scuff.
std::vector<float> step(int rate, double length) {
  ClipWriter w(rate, length);
  Noise noise;
  for (size_t i = 0; i < w.count(); ++i) {
    const double t = w.time(i);
    const float knock = static_cast<float>(std::exp(-t * 45) * std::sin(kTau * 110 * t));
    // The scuff decays twice as fast as the knock, so it colours only the onset.
    const float scuff = static_cast<float>(std::exp(-t * 90)) * noise.next() * 0.35f;
    w.add(i, knock + scuff);
  }
  return w.finish(0.6f);
}

// A hit: a crunch of noise over a deep thud and a short metallic ring.
std::vector<float> impact(int rate, double length) {
  ClipWriter w(rate, length);
  Noise noise;
  float lowPassed = 0;
  for (size_t i = 0; i < w.count(); ++i) {
    const double t = w.time(i);
    lowPassed += 0.3f * (noise.next() - lowPassed);
    // The factor on t falls from 95 towards 55, and is about 60 at 0.1 s, so the pitch drops while
    // the thud fades.
    const double thud = std::exp(-t * 9) * std::sin(kTau * (55 + 40 * std::exp(-t * 20)) * t);
    const double ring = 0.25 * std::exp(-t * 7) * (std::sin(kTau * 311 * t) + std::sin(kTau * 447 * t));
    w.add(i, static_cast<float>(thud + ring) + static_cast<float>(std::exp(-t * 14)) * lowPassed * 1.4f);
  }
  return w.finish(0.9f);
}

// A diesel idle that loops without a seam: whole cycles of 55 Hz and its harmonics, with a
// little firing rumble.
std::vector<float> engine(int rate, double length) {
  ClipWriter w(rate, length);
  for (size_t i = 0; i < w.count(); ++i) {
    const double t = w.time(i);
    const double f = 55;
    const double firing = 0.5 + 0.5 * std::sin(kTau * f / 2 * t);
    const double tone = std::sin(kTau * f * t) + 0.6 * std::sin(kTau * 2 * f * t) + 0.35 * std::sin(kTau * 3 * f * t) +
                        0.2 * std::sin(kTau * 5 * f * t);
    // `firing` swings between 0 and 1, so the level moves between 0.6 and 1.0, 27.5 times a
    // second.
    w.add(i, static_cast<float>(tone * (0.6 + 0.4 * firing)));
  }
  return w.finish(0.5f);
}

struct Recipe {
  const char* name;
  double seconds;
  std::function<std::vector<float>(int rate, double seconds)> make;
};

const std::vector<Recipe>& recipes() {
  // Built on the first call, so it does not depend on the order in which other files' statics are
  // set up.
  static const std::vector<Recipe> all = {
      {"horn", 0.7, horn},
      {"click", 0.04, click},
      {"panel_open", 0.18, [](int rate, double s) { return sweep(rate, 420, 880, s); }},
      {"panel_close", 0.18, [](int rate, double s) { return sweep(rate, 880, 420, s); }},
      {"door", 0.8, door},
      {"chime", 1.4, chime},
      {"music", kBars * 4 * kBeat, music},
      {"brake_hiss", 0.9, brakeHiss},
      {"step", 0.14, step},
      {"impact", 0.7, impact},
      {"engine", 1.0, engine},
  };
  return all;
}

}  // namespace

const std::vector<std::string>& synthesizedClipNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& r : recipes()) out.push_back(r.name);
    return out;
  }();
  return names;
}

AudioClip synthesizeClip(const std::string& name, int sampleRate) {
  AudioClip clip;
  clip.name = name;
  clip.sampleRate = sampleRate;
  // An unknown name matches no row, which leaves the samples empty while name and rate are still
  // set.
  for (const auto& r : recipes())
    if (name == r.name) clip.samples = r.make(sampleRate, r.seconds);
  return clip;
}

void defineSynthesizedClipLengths() {
  // Reads only the table, so no sound has to be synthesised and no sample rate is needed.
  for (const auto& r : recipes()) AudioClips::define(r.name, r.seconds);
}

}  // namespace eng
