/*
 * Turns a recorded run into bytes and back. The encoder appends a header and then tagged events to
 * a buffer that can be taken away piece by piece, with a running hash carried across the pieces;
 * the end event closes the record with a digest and a checksum over everything before it. The
 * decoder walks the same layout with a cursor, and hands out a record only if it reaches an end
 * event whose checksum fits. Fields carry no names, so both sides must read and write them in the
 * same order.
 */
#include "platform/replay/RecordFormat.h"

#include <cstring>

namespace eng::rec {

// Passing the result of one call as the hash of the next gives the same value as one call over the
// joined bytes; the pieces given out by take() rely on this. The multiplication wraps at 64 bits,
// as FNV-1a expects.
uint64_t fnv1a64(const char* data, size_t size, uint64_t hash) {
  for (size_t i = 0; i < size; ++i) {
    hash ^= static_cast<unsigned char>(data[i]);
    hash *= 1099511628211ull;
  }
  return hash;
}

// --- encoding --------------------------------------------------------------------------------

void Encoder::varint(uint64_t v) {
  // Seven bits a byte, lowest first, with the high bit set while more follow. 300 becomes 0xAC
  // 0x02: its low seven bits are 0x2C, plus 0x80, and 2 is left. Zero still takes one byte.
  while (v >= 0x80) {
    u8(static_cast<uint8_t>(v | 0x80));
    v >>= 7;
  }
  u8(static_cast<uint8_t>(v));
}

void Encoder::u64(uint64_t v) {
  // Shifting puts the low byte first whatever the machine's own byte order.
  for (int i = 0; i < 8; ++i) u8(static_cast<uint8_t>(v >> (8 * i)));
}

void Encoder::f32(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  for (int i = 0; i < 4; ++i) u8(static_cast<uint8_t>(bits >> (8 * i)));
}

void Encoder::f64(double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  u64(bits);
}

void Encoder::str(const std::string& s) {
  // The length goes first, in bytes, so a string may hold any byte, zero included.
  varint(s.size());
  out_ += s;
}

void Encoder::device(const DeviceValues& d) {
  svarint(d.screenWidth);
  svarint(d.screenHeight);
  f32(d.dpi);
  svarint(d.reachability);
  svarint(d.systemMemoryMB);
  u8(d.developerKeys ? 1 : 0);
}

void Encoder::header(const Header& h) {
  out_.append(kMagic, sizeof kMagic);
  u8(kFormatVersion & 0xff);
  u8(kFormatVersion >> 8);
  str(h.build);
  svarint(h.wallStartMicros);
  varint(h.seeds.seed);
  varint(h.seeds.taken);
  device(h.device);
  varint(h.store.size());
  for (const auto& [key, value] : h.store) {
    str(key);
    // The byte before each value tells the reader its type: 0 for an integer, 1 for a string.
    if (const int32_t* i = std::get_if<int32_t>(&value)) {
      u8(0);
      svarint(*i);
    } else {
      u8(1);
      str(std::get<std::string>(value));
    }
  }
}

void Encoder::event(const Event& e) {
  switch (e.tag) {
    case Tag::Frame:
    case Tag::FrameLength:
      // The encoder picks the tag itself, whichever of the two the event carries. Once 0.02 has
      // been stored, another frame of 0.02 is written as Frame without its eight-byte length, and
      // a following 0.04 as FrameLength. The comparison is exact, so a replay gets the very same
      // lengths.
      if (e.frameLength == lastFrameLength_) {
        u8(static_cast<uint8_t>(Tag::Frame));
      } else {
        u8(static_cast<uint8_t>(Tag::FrameLength));
        f64(e.frameLength);
        lastFrameLength_ = e.frameLength;
      }
      svarint(e.wallAdvance);
      return;
    case Tag::Touch:
      u8(static_cast<uint8_t>(e.tag));
      u8(static_cast<uint8_t>(e.kind));
      svarint(e.id);
      u8(e.position ? 1 : 0);
      if (e.position) {
        f32(e.position->x);
        f32(e.position->y);
      }
      return;
    case Tag::Key:
      u8(static_cast<uint8_t>(e.tag));
      u8(e.flag ? 1 : 0);
      str(e.text);
      return;
    case Tag::Gamepad:
      u8(static_cast<uint8_t>(e.tag));
      u8(e.pad.connected ? 1 : 0);
      for (float a : e.pad.axes) f32(a);
      varint(e.pad.buttons);
      return;
    case Tag::Focus:
      u8(static_cast<uint8_t>(e.tag));
      u8(e.flag ? 1 : 0);
      return;
    case Tag::Seed:
      u8(static_cast<uint8_t>(e.tag));
      varint(e.seed);
      return;
    case Tag::Line:
      u8(static_cast<uint8_t>(e.tag));
      str(e.text);
      return;
    case Tag::Channel:
      u8(static_cast<uint8_t>(e.tag));
      str(e.text);
      str(e.payload);
      return;
    case Tag::Device:
      u8(static_cast<uint8_t>(e.tag));
      device(e.device);
      return;
    case Tag::Checkpoint:
      u8(static_cast<uint8_t>(e.tag));
      varint(e.frame);
      u64(e.hash);
      return;
    case Tag::End:
      end(e.text);
      return;
  }
}

void Encoder::end(const std::string& digest) {
  u8(static_cast<uint8_t>(Tag::End));
  str(digest);
  // The hash is worked out before u64() appends it, so it covers the End tag and the digest but
  // not itself. Starting from takenHash_ brings in the bytes that take() has already given away.
  u64(fnv1a64(out_.data(), out_.size(), takenHash_));
}

std::string Encoder::take() {
  // The hash has to advance before the buffer is emptied, or the final checksum would miss these
  // bytes.
  takenHash_ = fnv1a64(out_.data(), out_.size(), takenHash_);
  std::string bytes;
  bytes.swap(out_);
  return bytes;
}

// --- decoding --------------------------------------------------------------------------------

namespace {

// Thrown for bytes that are there but make no sense; running out of bytes throws Cursor::Truncated
// instead, and decode() reports the two differently.
struct Damaged {
  std::string why;
};

// Reads the bytes strictly in order. It keeps only a reference, so the string must outlive it.
class Cursor {
 public:
  explicit Cursor(const std::string& b) : b_(b) {}
  size_t offset() const { return at_; }
  bool atEnd() const { return at_ >= b_.size(); }

  uint8_t u8() {
    need(1);
    return static_cast<uint8_t>(b_[at_++]);
  }
  uint64_t varint() {
    uint64_t v = 0;
    // The shift goes 0, 7 and so on to 63, which allows ten bytes; a tenth that still announces
    // another is damage.
    for (int shift = 0; shift < 64; shift += 7) {
      const uint8_t byte = u8();
      v |= static_cast<uint64_t>(byte & 0x7f) << shift;
      if (!(byte & 0x80)) return v;
    }
    throw Damaged{"a number runs past 64 bits at byte " + std::to_string(at_)};
  }
  int64_t svarint() {
    const uint64_t z = varint();
    // Undoes the zigzag form, where the lowest bit holds the sign: 4 gives 2, and 3 gives 1 ^ -1,
    // which is -2.
    return static_cast<int64_t>(z >> 1) ^ -static_cast<int64_t>(z & 1);
  }
  uint64_t u64() {
    need(8);
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(b_[at_++])) << (8 * i);
    return v;
  }
  float f32() {
    need(4);
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(static_cast<uint8_t>(b_[at_++])) << (8 * i);
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  double f64() {
    const uint64_t bits = u64();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  std::string str() {
    const uint64_t n = varint();
    // Checked before the copy, because substr() would quietly return a shorter string at the end
    // of the data.
    need(n);
    std::string s = b_.substr(at_, n);
    at_ += n;
    return s;
  }
  int32_t int32() {
    const int64_t v = svarint();
    if (v < INT32_MIN || v > INT32_MAX) throw Damaged{"a value outside the int range at byte " + std::to_string(at_)};
    return static_cast<int32_t>(v);
  }
  DeviceValues device() {
    DeviceValues d;
    d.screenWidth = int32();
    d.screenHeight = int32();
    d.dpi = f32();
    d.reachability = int32();
    d.systemMemoryMB = int32();
    d.developerKeys = u8() != 0;
    return d;
  }

 private:
  void need(uint64_t n) const {
    // Written as a subtraction because at_ + n could wrap for a huge damaged length; at_ never
    // passes the size, so the difference cannot.
    if (n > b_.size() - at_) throw Truncated{};
  }
  const std::string& b_;
  size_t at_ = 0;

 public:
  struct Truncated {};
};

// Must mirror Encoder::header() from the build string on; decode() has already read the magic and
// the version.
Header readHeader(Cursor& c) {
  Header h;
  h.build = c.str();
  h.wallStartMicros = c.svarint();
  h.seeds.seed = static_cast<uint32_t>(c.varint());
  h.seeds.taken = c.varint();
  h.device = c.device();
  const uint64_t count = c.varint();
  // Nothing is reserved for count, so a damaged huge one costs no memory up front: the loop stops
  // with Truncated when the bytes run out.
  for (uint64_t i = 0; i < count; ++i) {
    std::string key = c.str();
    const uint8_t type = c.u8();
    if (type == 0) h.store.emplace_back(std::move(key), PrefValue(c.int32()));
    else if (type == 1) h.store.emplace_back(std::move(key), PrefValue(c.str()));
    else throw Damaged{"a store value of unknown type " + std::to_string(type) + " at byte " + std::to_string(c.offset())};
  }
  return h;
}

}  // namespace

std::optional<Record> decode(const std::string& bytes, std::string* why) {
  auto fail = [&](const std::string& reason) -> std::optional<Record> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    return fail("not a Busline record (its first bytes are not \"BUSLREC\")");
  Cursor c(bytes);
  try {
    for (size_t i = 0; i < sizeof kMagic; ++i) c.u8();
    const uint16_t version = static_cast<uint16_t>(c.u8() | (c.u8() << 8));
    if (version != kFormatVersion)
      return fail("record format " + std::to_string(version) + " is not the format this build reads (" +
                  std::to_string(kFormatVersion) + ")");
    Record r;
    r.header = readHeader(c);
    // Negative means that no length has been read yet; a Frame event takes the latest one.
    double frameLength = -1;
    for (;;) {
      const size_t at = c.offset();
      Event e;
      e.tag = static_cast<Tag>(c.u8());
      switch (e.tag) {
        case Tag::FrameLength:
          frameLength = c.f64();
          [[fallthrough]];
        case Tag::Frame:
          if (frameLength < 0) throw Damaged{"a frame before any frame length at byte " + std::to_string(at)};
          // Both frame tags come out as Frame with the length filled in, so users of the record
          // need not track earlier frames.
          e.tag = Tag::Frame;
          e.frameLength = frameLength;
          e.wallAdvance = c.svarint();
          break;
        case Tag::Touch: {
          e.kind = c.u8();
          if (e.kind > 2) throw Damaged{"a touch of unknown kind at byte " + std::to_string(at)};
          e.id = c.int32();
          if (c.u8()) {
            // x gets its own statement so that it is read before y, as it was written.
            const float x = c.f32();
            e.position = Vec2{x, c.f32()};
          }
          break;
        }
        case Tag::Key:
          e.flag = c.u8() != 0;
          e.text = c.str();
          break;
        case Tag::Gamepad:
          e.pad.connected = c.u8() != 0;
          for (float& a : e.pad.axes) a = c.f32();
          e.pad.buttons = static_cast<uint32_t>(c.varint());
          break;
        case Tag::Focus:
          e.flag = c.u8() != 0;
          break;
        case Tag::Seed:
          e.seed = static_cast<uint32_t>(c.varint());
          break;
        case Tag::Line:
          e.text = c.str();
          break;
        case Tag::Channel:
          e.text = c.str();
          e.payload = c.str();
          break;
        case Tag::Device:
          e.device = c.device();
          break;
        case Tag::Checkpoint:
          e.frame = c.varint();
          e.hash = c.u64();
          break;
        case Tag::End: {
          e.text = c.str();
          // Taken before the checksum is read, since the sum covers only what precedes it. One
          // pass over these bytes matches the hash the encoder carried from piece to piece.
          const size_t summed = c.offset();
          const uint64_t want = c.u64();
          if (fnv1a64(bytes.data(), summed) != want) return fail("damaged: the checksum does not match its contents");
          if (!c.atEnd()) return fail("damaged: " + std::to_string(bytes.size() - c.offset()) + " bytes after the end");
          r.digest = e.text;
          r.events.push_back(std::move(e));
          return r;
        }
        // Events carry no length of their own, so an unknown one cannot be skipped and ends the
        // decoding.
        default:
          throw Damaged{"unknown event " + std::to_string(static_cast<int>(e.tag)) + " at byte " + std::to_string(at)};
      }
      r.events.push_back(std::move(e));
    }
  } catch (const Cursor::Truncated&) {
    return fail("truncated: the record ends at byte " + std::to_string(bytes.size()) +
                " before its end (the run that wrote it did not finish)");
  } catch (const Damaged& d) {
    return fail("damaged: " + d.why);
  }
}

}  // namespace eng::rec
