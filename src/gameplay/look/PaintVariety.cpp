/*
 * Gives an object one palette colour picked from where it stands, so an unchanged palette yields
 * the same colour at the same place. firstFrame picks once, then repaints the object and its whole
 * subtree, leaving meshes of any colour but `paint` as they are.
 */
#include "gameplay/look/PaintVariety.h"

#include <cmath>
#include <cstdint>
#include <functional>

#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Object.h"

// Returns an index below the palette size, or 0 for an empty palette, where it must not be used as
// an index. Height plays no part, and x = 12.34 m counts as 123, just like 12.3 m.
size_t PaintVariety::choiceFor(eng::Vec3 position) const {
  if (palette.empty()) return 0;
  // Decimetres on the ground, mixed so that neighbouring places land on different colours.
  const auto x = static_cast<uint64_t>(static_cast<int64_t>(std::lround(position.x * 10)));
  const auto z = static_cast<uint64_t>(static_cast<int64_t>(std::lround(position.z * 10)));
  uint64_t h = x * 0x9E3779B97F4A7C15ull ^ (z + 0x632BE59BD9B4E019ull) * 0xBF58476D1CE4E5B9ull;
  h ^= h >> 31;
  h *= 0x94D049BB133111EBull;
  h ^= h >> 29;
  return static_cast<size_t>(h % palette.size());
}

void PaintVariety::firstFrame() {
  if (palette.empty()) return;
  const eng::Color chosen = palette[choiceFor(object().position())];
  // A std::function, because the lambda has to call itself by name.
  std::function<void(eng::Object&)> repaint = [&](eng::Object& o) {
    for (eng::MeshRenderer* mesh : o.getAll<eng::MeshRenderer>())
      if (mesh->color == paint) mesh->color = chosen;
    for (const auto& child : o.children()) repaint(*child);
  };
  repaint(object());
}

ENG_REGISTER_TYPE(PaintVariety);

void PaintVariety::reflect(eng::TypeBuilder<PaintVariety>& t) {
  t.field("paint", &PaintVariety::paint).field("palette", &PaintVariety::palette);
}
