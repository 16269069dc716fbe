// The body's layout: the record version, the handle seed, the variables, the summary texts, then
// every object (README.md).
#include "kvfile/KvgBody.h"

#include "kvfile/KvgRecordCodec.h"

namespace {

//! "KVGB": the first word of every body, so that a wrong key that slipped through shows at once.
constexpr std::uint32_t kBodyMagic = 0x4247564B;
//! The smallest object entry: two handles, two bytes, three empty lengths.
constexpr std::size_t kSmallestObject = 8 + 8 + 2 + 4 + 4 + 4;

// Low word first, the order in which readHandle() takes the two words back.
void writeHandle(KvgByteWriter& out, const KcDbHandle& handle) {
  out.u32(handle.low());
  out.u32(handle.high());
}

bool readHandle(KvgByteReader& in, KcDbHandle& handle) {
  std::uint32_t low = 0;
  std::uint32_t high = 0;
  if (!in.u32(low) || !in.u32(high)) {
    return false;
  }
  handle = KcDbHandle(low, high);
  return true;
}

// Takes the fields in the order write() puts them. An entry may have a null owner, but needs a
// handle of its own, a class name, a container value up to kBlockEntity and two whole record
// chains; otherwise the whole body is refused.
bool readObject(KvgByteReader& in, Kvg::ObjectEntry& entry) {
  if (!readHandle(in, entry.handle) || !readHandle(in, entry.owner) || !in.u8(entry.container) ||
      !in.u8(entry.filerType) || !in.text(entry.className) || !in.blob(entry.record) || !in.blob(entry.side)) {
    return false;
  }
  return entry.container <= Kvg::kBlockEntity && !entry.handle.isNull() && !entry.className.empty() &&
         KvgRecordCodec::isWhole(entry.record) && KvgRecordCodec::isWhole(entry.side);
}

}  // namespace

namespace KvgBody {

// Each list is preceded by its count, which lets read() size its vectors before it reads the
// items. A change to the order here needs the same change in read() and readObject().
KvgBuffer write(const Kvg::Drawing& drawing) {
  KvgBuffer bytes;
  KvgByteWriter out(bytes);
  out.u32(kBodyMagic);
  out.u32(drawing.recordVersion);
  writeHandle(out, drawing.maxHandle);
  out.blob(drawing.variables);
  out.blob(drawing.variableChain);
  out.u32(static_cast<std::uint32_t>(drawing.summary.size()));
  for (const std::u16string& text : drawing.summary) {
    out.text(text);
  }
  out.u32(static_cast<std::uint32_t>(drawing.objects.size()));
  for (const Kvg::ObjectEntry& entry : drawing.objects) {
    writeHandle(out, entry.handle);
    writeHandle(out, entry.owner);
    out.u8(entry.container);
    out.u8(entry.filerType);
    out.text(entry.className);
    out.blob(entry.record);
    out.blob(entry.side);
  }
  return bytes;
}

bool read(const KvgBuffer& bytes, Kvg::Drawing& drawing) {
  KvgByteReader in(bytes);
  std::uint32_t magic = 0;
  std::uint32_t count = 0;
  // The count is held against the bytes left before anything is resized. A text takes at least its
  // 4-byte length, so 40 bytes left allow at most 10 texts and a count of 11 fails without
  // allocating.
  if (!in.u32(magic) || magic != kBodyMagic || !in.u32(drawing.recordVersion) || !readHandle(in, drawing.maxHandle) ||
      !in.blob(drawing.variables) || !in.blob(drawing.variableChain) || !KvgRecordCodec::isWhole(drawing.variables) ||
      !KvgRecordCodec::isWhole(drawing.variableChain) || !in.u32(count) || !in.canHold(count, 4)) {
    return false;
  }
  drawing.summary.resize(count);
  for (std::u16string& text : drawing.summary) {
    if (!in.text(text)) {
      return false;
    }
  }
  // The same bound with the 30 bytes of the smallest entry: 300 bytes left allow at most 10
  // objects.
  if (!in.u32(count) || !in.canHold(count, kSmallestObject)) {
    return false;
  }
  drawing.objects.resize(count);
  for (Kvg::ObjectEntry& entry : drawing.objects) {
    if (!readObject(in, entry)) {
      return false;
    }
  }
  // Bytes after the last object make the body invalid. After any false return `drawing` may be
  // partly filled and must not be used.
  return in.atEnd();
}

}  // namespace KvgBody
