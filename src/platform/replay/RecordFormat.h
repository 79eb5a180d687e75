// The record file: everything that entered one run of the game from outside, frame by frame.
//
//   magic "BUSLREC\n", format version (u16)
//   header: build version, wall clock at the start (µs since 1970), the engine-wide seed
//           sequence (seed, seeds taken), device values, the starting preference store
//   events: one tag byte each, then its fields (below), in the order they arrived
//   end:    the final state digest, then an FNV-1a 64 checksum of every byte before it
//
// Integers are LEB128 varints (signed ones zig-zagged), floats and doubles their IEEE bits
// little-endian, strings a varint length and the bytes. A frame whose length is the previous
// frame's takes two or three bytes, so ten minutes at 60 fps stay far under 2 MB.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/PrefValueMap.h"
#include "platform/engine/Random.h"

namespace eng::rec {

inline constexpr char kMagic[8] = {'B', 'U', 'S', 'L', 'R', 'E', 'C', '\n'};
inline constexpr uint16_t kFormatVersion = 1;
inline constexpr uint64_t kFnvBasis = 14695981039346656037ull;

uint64_t fnv1a64(const char* data, size_t size, uint64_t hash = kFnvBasis);

enum class Tag : uint8_t {
  Frame = 1,       // varint wall-clock advance in µs; the frame length is the previous one
  FrameLength,     // f64 frame length, then as Frame
  Touch,           // u8 kind (0 begin, 1 move, 2 end), svarint id, u8 has position, [f32 x, f32 y]
  Key,             // u8 down, string name
  Gamepad,         // u8 connected, f32 x 6 axes, varint buttons
  Focus,           // u8 focused
  Seed,            // varint seed
  Line,            // string: a console line
  Channel,         // string channel, string payload
  Device,          // the device values and the developer-keys switch (as in the header)
  Checkpoint,      // varint frame, u64 digest hash
  End,             // string: the final digest; the checksum follows
};

struct DeviceValues {
  int32_t screenWidth = 0;
  int32_t screenHeight = 0;
  float dpi = 0;
  int32_t reachability = 0;
  int32_t systemMemoryMB = 0;
  bool developerKeys = false;  // the app's, set by --dev, a script run or `dev on`
  bool operator==(const DeviceValues&) const = default;
};

struct Header {
  std::string build;
  int64_t wallStartMicros = 0;
  Random::SequenceState seeds{Random::kFixedSeed, 0};
  DeviceValues device;
  std::vector<std::pair<std::string, PrefValue>> store;
};

struct Event {
  Tag tag = Tag::Frame;
  double frameLength = 0;    // Frame, FrameLength
  int64_t wallAdvance = 0;   // Frame, FrameLength
  int32_t kind = 0;          // Touch
  int32_t id = 0;            // Touch
  std::optional<Vec2> position;
  bool flag = false;         // Key: down; Focus: focused
  std::string text;          // Key: name; Line; Channel: channel; End: digest
  std::string payload;       // Channel
  GamepadState pad;
  uint32_t seed = 0;
  DeviceValues device;
  uint64_t frame = 0;        // Checkpoint
  uint64_t hash = 0;         // Checkpoint
};

// Appends the encoding of a record to a byte string.
class Encoder {
 public:
  void header(const Header& h);
  void event(const Event& e);
  // The end event and the checksum over every byte encoded, taken or not.
  void end(const std::string& digest);
  // The bytes encoded since the last take (they stay counted in the checksum).
  std::string take();
  size_t pendingSize() const { return out_.size(); }

 private:
  void u8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
  void varint(uint64_t v);
  void svarint(int64_t v) { varint((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63)); }
  void f32(float v);
  void f64(double v);
  void u64(uint64_t v);
  void str(const std::string& s);
  void device(const DeviceValues& d);
  double lastFrameLength_ = -1;
  std::string out_;
  uint64_t takenHash_ = kFnvBasis;
};

struct Record {
  Header header;
  std::vector<Event> events;  // the End event last
  std::string digest;         // the End event's digest
};

// Parses a whole record. On failure returns nullopt and says why in *why (with the byte offset
// for a damaged body, "truncated" when the end is missing).
std::optional<Record> decode(const std::string& bytes, std::string* why);


}  // namespace eng::rec
