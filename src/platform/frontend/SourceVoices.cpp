/*
 * Lists the voices that should sound now, by walking the scenes' object trees from the roots. Each
 * playing clip or one-shot becomes a request with its own id, volume and pitch, while clip names
 * the library lacks are added to the caller's list.
 */
#include "platform/frontend/SourceVoices.h"

#include <cmath>
#include <cstring>
#include <functional>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/audio/AudioSource.h"

namespace eng {

namespace {

// A voice is known by its source, its clip, when it started and its rank among voices that
// share all three (two one-shots of a clip in the same frame).
uint64_t voiceId(const AudioSource& source, const AudioVoice& v, int rank) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&](const void* data, size_t n) {
    for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<const unsigned char*>(data)[i]) * 1099511628211ull;
  };
  // The source's address is hashed, not its contents, so changing its volume or pitch keeps the
  // id.
  const AudioSource* p = &source;
  mix(&p, sizeof p);
  mix(&v.startedAt, sizeof v.startedAt);
  mix(v.clip.data(), v.clip.size());
  mix(&rank, sizeof rank);
  return h;
}

void addVoice(const AudioSource& s, const AudioVoice& v, int rank, bool loop, const ClipLibrary& clips,
              std::vector<VoiceRequest>& out, std::vector<std::string>& unknown) {
  const AudioClip* clip = clips.find(v.clip);
  if (!clip) {
    unknown.push_back(v.clip);
    return;
  }
  out.push_back({voiceId(s, v, rank), clip, s.audibleVolume() * v.volumeScale, std::fabs(s.pitch()), loop, v.position});
}

void walk(const Object& o, const ClipLibrary& clips, std::vector<VoiceRequest>& out, std::vector<std::string>& unknown) {
  // Returning here also silences everything below an inactive or destroyed object.
  if (!o.activeSelf() || o.destroyed()) return;
  for (const auto& c : o.components()) {
    auto* s = dynamic_cast<const AudioSource*>(c.get());
    if (!s || !s->enabled()) continue;
    if (s->isPlaying()) addVoice(*s, *s->clipVoice(), 0, s->loop, clips, out, unknown);
    const auto& shots = s->oneShots();
    for (size_t i = 0; i < shots.size(); ++i) {
      // Rank 0 is the source's main clip, so one-shots count from 1. Three started together with
      // clips A, A, B get 1, 2, 1: the second A differs by rank, B by its name.
      int rank = 1;
      for (size_t j = 0; j < i; ++j)
        if (shots[j].startedAt == shots[i].startedAt && shots[j].clip == shots[i].clip) ++rank;
      addVoice(*s, shots[i], rank, false, clips, out, unknown);
    }
  }
  for (const auto& ch : o.children()) walk(*ch, clips, out, unknown);
}

}  // namespace

std::vector<VoiceRequest> gatherSourceVoices(const ClipLibrary& clips, std::vector<std::string>& unknown) {
  std::vector<VoiceRequest> out;
  for (Object* root : Engine::current().scenes().allRoots()) walk(*root, clips, out, unknown);
  return out;
}

}  // namespace eng
