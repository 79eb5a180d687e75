/*
 * Derives a passenger's colours and size from one seed. firstFrame hashes the object's name and
 * position into it, and apply feeds a local generator whose draws run in a fixed order: shirt,
 * trousers, skin, hair, height, build. Reordering the draws, or adding one before the last,
 * changes how existing passengers look.
 */
#include "gameplay/PassengerLook.h"

#include <cmath>

#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Random.h"

namespace {

// Folds the four bytes of v into h, lowest first, so the result does not depend on the machine's
// byte order.
uint32_t mix(uint32_t h, uint32_t v) {
  for (int i = 0; i < 4; ++i) {
    h ^= (v >> (8 * i)) & 0xffu;
    h *= 16777619u;  // FNV-1a
  }
  return h;
}

void paint(const std::vector<eng::Ref<eng::Object>>& parts, const std::vector<eng::Color>& palette, eng::Random& rng) {
  // Drawn even when the palette is empty, so every passenger takes as many numbers as any other.
  const int pick = rng.range(0, static_cast<int>(palette.size()));
  if (palette.empty()) return;
  for (const auto& part : parts)
    if (part)
      for (auto* mesh : part->getAll<eng::MeshRenderer>()) mesh->color = palette[static_cast<size_t>(pick)];
}

float within(eng::Random& rng, float lo, float hi) { return lo + (hi - lo) * rng.value(); }

}  // namespace

uint32_t PassengerLook::seedFor(const std::string& name, eng::Vec3 where) {
  uint32_t h = 2166136261u;
  // Read as unsigned char, so a byte above 127 gives the same seed whether or not the platform's
  // char is signed.
  for (unsigned char c : name) h = mix(h, c);
  // Coordinates are rounded to hundredths, so 1.231 and 1.234 both become 123 and lead to the same
  // seed.
  for (float v : {where.x, where.y, where.z}) h = mix(h, static_cast<uint32_t>(static_cast<int32_t>(std::lround(v * 100))));
  return h;
}

void PassengerLook::apply(uint32_t seed) {
  eng::Random rng(seed);
  paint(shirtParts, shirts, rng);
  paint(trouserParts, trousers, rng);
  paint(skinParts, skins, rng);
  paint(hairParts, hairs, rng);
  // The declarators run left to right, so height takes its number before build.
  const float height = within(rng, heightMin, heightMax), build = within(rng, buildMin, buildMax);
  if (figure) figure->setLocalScale({build, height, build});
}

void PassengerLook::firstFrame() { apply(seedFor(object().name, object().position())); }

ENG_REGISTER_TYPE(PassengerLook);

void PassengerLook::reflect(eng::TypeBuilder<PassengerLook>& t) {
  t.field("figure", &PassengerLook::figure)
      .field("shirtParts", &PassengerLook::shirtParts)
      .field("trouserParts", &PassengerLook::trouserParts)
      .field("skinParts", &PassengerLook::skinParts)
      .field("hairParts", &PassengerLook::hairParts)
      .field("shirts", &PassengerLook::shirts)
      .field("trousers", &PassengerLook::trousers)
      .field("skins", &PassengerLook::skins)
      .field("hairs", &PassengerLook::hairs)
      .field("heightMin", &PassengerLook::heightMin)
      .field("heightMax", &PassengerLook::heightMax)
      .field("buildMin", &PassengerLook::buildMin)
      .field("buildMax", &PassengerLook::buildMax);
}
