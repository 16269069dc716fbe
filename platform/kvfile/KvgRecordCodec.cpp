// Items of resbuf chains as bytes: the value classes, the writer and the checked reader.
#include "kvfile/KvgRecordCodec.h"

#include "drawing/runtime/KvResbufChain.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvStringBuffers.h"
#include "drawing/runtime/Resbuf.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Turns a resbuf chain into a counted run of bytes and back. valueOf picks the layout from the
// type in both directions, so encodeItem and decodeValue have to change together: an item carries
// no overall length, and a value read with the wrong layout throws off the items after it. One
// reader, walk, serves decode, isWhole and forEachHandle; its arguments decide whether it builds
// items, reports handles or only checks.
enum class Value { kNothing, kText, kNullText, kReal, kPoint, kShort, kLong, kId, kChunk };

bool inRange(int code, int low, int high) { return code >= low && code <= high; }

//! What an item of type `type` holds; the same classes as the library's release of chains.
Value valueOf(std::int16_t type) {
  // The class is chosen by the mapped kind, while the bytes store the raw type. A change of the
  // mapping therefore changes how bytes already written are read.
  const int kind = Kv::DXFToType(type);
  if (kind == KvRb::kString || kind == KvRb::kDxf0 || kind == -4) {
    return Value::kText;
  }
  if (kind == 1004 || inRange(kind, 310, 319)) {
    return Value::kChunk;
  }
  if (kind == KvRb::kEntityName || inRange(kind, -8004, -8000) || kind == -2 || kind == -1) {
    return Value::kId;
  }
  switch (kind) {
    case KvRb::kShort:
      return Value::kShort;
    case KvRb::kReal:
    case KvRb::kAngle:
      return Value::kReal;
    case KvRb::kPoint2d:
    case KvRb::kPoint3d:
    case KvRb::kOrientation:
      return Value::kPoint;
    case KvRb::kLong:
      return Value::kLong;
    default:
      return Value::kNothing;
  }
}

//! The smallest number of bytes an item takes: its type and, for a text, the marker byte.
constexpr std::size_t kSmallestItem = 2;

void encodeItem(const resbuf& item, const KvgRecordCodec::IdToHandle& handleOf, KvgByteWriter& out) {
  out.u16(static_cast<std::uint16_t>(item.restype));
  switch (valueOf(item.restype)) {
    case Value::kText:
      // The marker keeps a null string apart from an empty one: null writes 0 and nothing more, an
      // empty string writes 1 and then its text.
      out.u8(item.resval.rstring ? 1 : 0);
      if (item.resval.rstring) {
        out.text(std::u16string(item.resval.rstring));
      }
      break;
    case Value::kReal:
      out.f64(item.resval.rreal);
      break;
    case Value::kPoint:
      // A 2D point writes its whole array too, because decodeValue reads three doubles for either
      // kind of point.
      for (const double v : item.resval.rpoint) {
        out.f64(v);
      }
      break;
    case Value::kShort:
      out.u16(static_cast<std::uint16_t>(item.resval.rint));
      break;
    case Value::kLong:
      out.u32(static_cast<std::uint32_t>(item.resval.rlong));
      break;
    case Value::kId: {
      const KcDbHandle handle = handleOf(KcDbObjectId().setFromOldId(item.resval.rint64));
      out.u32(handle.low());
      out.u32(handle.high());
      break;
    }
    case Value::kChunk: {
      // A null buffer or a negative length is written as an empty chunk, so the stored length
      // always matches the bytes that follow.
      const std::int32_t length = item.resval.rbinary.buf ? item.resval.rbinary.clen : 0;
      out.u32(static_cast<std::uint32_t>(length < 0 ? 0 : length));
      out.bytes(item.resval.rbinary.buf, static_cast<std::size_t>(length < 0 ? 0 : length));
      break;
    }
    case Value::kNothing:
    case Value::kNullText:
      break;
  }
}

//! Reads one item's value into `item` (when given) or only steps over it.
bool decodeValue(KvgByteReader& in, std::int16_t type, resbuf* item, const KvgRecordCodec::HandleToId* idOf,
                 KcDbHandle* named) {
  switch (valueOf(type)) {
    case Value::kText: {
      std::uint8_t present = 0;
      if (!in.u8(present) || present > 1) {
        return false;
      }
      std::u16string text;
      if (present && !in.text(text)) {
        return false;
      }
      // The string in the item ends at its first null character, so a text with one inside would
      // be cut short; it is refused as damage instead.
      if (present && text.find(u'\0') != std::u16string::npos) {
        return false;
      }
      if (item && present) {
        Kv::kcutNewString(text.c_str(), item->resval.rstring);
      }
      return true;
    }
    case Value::kReal: {
      double v = 0;
      if (!in.f64(v)) {
        return false;
      }
      if (item) {
        item->resval.rreal = v;
      }
      return true;
    }
    case Value::kPoint: {
      double v[3] = {};
      if (!in.f64(v[0]) || !in.f64(v[1]) || !in.f64(v[2])) {
        return false;
      }
      if (item) {
        std::memcpy(item->resval.rpoint, v, sizeof v);
      }
      return true;
    }
    case Value::kShort: {
      std::uint16_t v = 0;
      if (!in.u16(v)) {
        return false;
      }
      if (item) {
        // encodeItem stored the low 16 bits; the cast brings the sign back, so -2 travels as
        // 0xFFFE and returns as -2.
        item->resval.rint = static_cast<std::int16_t>(v);
      }
      return true;
    }
    case Value::kLong: {
      std::uint32_t v = 0;
      if (!in.u32(v)) {
        return false;
      }
      if (item) {
        item->resval.rlong = static_cast<std::int32_t>(v);
      }
      return true;
    }
    case Value::kId: {
      std::uint32_t low = 0;
      std::uint32_t high = 0;
      if (!in.u32(low) || !in.u32(high)) {
        return false;
      }
      const KcDbHandle handle(low, high);
      if (named) {
        *named = handle;
      }
      if (item) {
        // A null handle becomes id 0 without asking idOf, which matches an item that named no
        // object when it was written.
        item->resval.rint64 = handle.isNull() || !idOf ? 0 : (*idOf)(handle).asOldId();
      }
      return true;
    }
    case Value::kChunk: {
      std::uint32_t length = 0;
      const std::uint8_t* bytes = nullptr;
      // The upper limit is there because clen is a signed 32-bit field: a larger length would turn
      // negative in the cast below.
      if (!in.u32(length) || length > 0x7FFFFFFF || !in.view(length, bytes)) {
        return false;
      }
      if (item && length != 0) {
        // The item gets its own copy, since the viewed bytes belong to the buffer being read and
        // the chain is handed on to the caller.
        item->resval.rbinary.buf = static_cast<char*>(std::malloc(length));
        if (!item->resval.rbinary.buf) {
          return false;
        }
        std::memcpy(item->resval.rbinary.buf, bytes, length);
        item->resval.rbinary.clen = static_cast<std::int32_t>(length);
      }
      return true;
    }
    case Value::kNothing:
    case Value::kNullText:
      return true;
  }
  return false;
}

//! Walks the items; with `build` set, makes the chain as well.
bool walk(const KvgBuffer& bytes, const KvgRecordCodec::HandleToId* idOf, resbuf** build,
          const std::function<void(const KcDbHandle&)>* visit) {
  KvgByteReader in(bytes);
  std::uint32_t count = 0;
  // The count is weighed against the smallest possible item before the loop, so an absurd count is
  // refused before any item is allocated.
  if (!in.u32(count) || !in.canHold(count, kSmallestItem)) {
    return false;
  }
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint16_t type = 0;
    if (!in.u16(type)) {
      break;
    }
    resbuf* item = build ? Kv::kcutNewRb(static_cast<std::int16_t>(type)) : nullptr;
    // The item is linked before its value is read, so that releasing head on a failure takes the
    // half-filled item along.
    if (item) {
      (tail ? tail->rbnext : head) = item;
      tail = item;
    }
    KcDbHandle named;
    if (!decodeValue(in, static_cast<std::int16_t>(type), item, idOf, visit ? &named : nullptr)) {
      Kv::kcutRelRb(head);
      return false;
    }
    // Handles are reported during the walk, so those ahead of a damaged item have already been
    // visited when the walk fails. Null handles are passed over.
    if (visit && valueOf(static_cast<std::int16_t>(type)) == Value::kId && !named.isNull()) {
      (*visit)(named);
    }
  }
  // Bytes left over after the items mean that the count and the content disagree; the chain built
  // so far is released and the whole buffer refused.
  if (!in.atEnd()) {
    Kv::kcutRelRb(head);
    return false;
  }
  if (build) {
    *build = head;
  }
  return true;
}

}  // namespace

namespace KvgRecordCodec {

void encode(const resbuf* chain, const IdToHandle& handleOf, KvgBuffer& out) {
  KvgByteWriter writer(out);
  // The count is known only after the items are written, so a zero holds its place. The position
  // is remembered because out may already hold other bytes.
  const std::size_t countAt = out.size();
  writer.u32(0);
  std::uint32_t count = 0;
  for (const resbuf* item = chain; item; item = item->rbnext, ++count) {
    encodeItem(*item, handleOf, writer);
  }
  // Fills the placeholder with the lowest byte first: a count of 300 (0x12C) becomes 2C 01 00 00.
  for (int i = 0; i < 4; ++i) {
    out[countAt + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(count >> (8 * i));
  }
}

bool decode(const KvgBuffer& bytes, const HandleToId& idOf, resbuf*& chain) {
  // walk sets the chain only when it succeeds, so after a failure the caller finds null here and
  // has nothing to release.
  chain = nullptr;
  return walk(bytes, &idOf, &chain, nullptr);
}

bool isWhole(const KvgBuffer& bytes) { return walk(bytes, nullptr, nullptr, nullptr); }

void forEachHandle(const KvgBuffer& bytes, const std::function<void(const KcDbHandle&)>& visit) {
  walk(bytes, nullptr, nullptr, &visit);
}

}  // namespace KvgRecordCodec
