// Stored forms of the bars' saved state, written and read with bounds checked at every field.
#include "afx/cmdbars/KvBarsFormat.h"

#include <algorithm>

namespace kvbars {

namespace {

constexpr uint32_t kStateVersion = 1;
constexpr size_t kControlMinBytes = 4 + 4 + 4 + 1 + 2;
constexpr size_t kShortcutBytes = 8;

class Writer {
 public:
  void Put(uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) m_out.push_back(static_cast<BYTE>(value >> (8 * i)));
  }
  std::vector<BYTE> Take() { return std::move(m_out); }

 private:
  std::vector<BYTE> m_out;
};

// Reads fixed-width values; every read checks the bytes left and fails for good after one miss.
class Reader {
 public:
  Reader(const BYTE* data, size_t bytes) : m_p(data), m_left(data ? bytes : 0) {}
  bool Get(uint32_t* value, int bytes) {
    if (!m_ok || m_left < static_cast<size_t>(bytes)) return m_ok = false;
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(m_p[i]) << (8 * i);
    m_p += bytes;
    m_left -= static_cast<size_t>(bytes);
    *value = v;
    return true;
  }
  size_t Left() const { return m_left; }
  bool Ok() const { return m_ok; }

 private:
  const BYTE* m_p;
  size_t m_left;
  bool m_ok = true;
};

}  // namespace

std::vector<BYTE> WriteBar(const SavedBar& bar) {
  Writer out;
  out.Put(kStateVersion, 4);
  out.Put(bar.visible ? 1 : 0, 1);
  out.Put(bar.side, 1);
  out.Put(bar.row, 2);
  out.Put(bar.index, 2);
  out.Put(static_cast<uint32_t>(bar.controls.size()), 4);
  for (const SavedControl& c : bar.controls) {
    const int length = std::min(c.caption.GetLength(), 0xFFFF);
    out.Put(c.id, 4);
    out.Put(c.type, 4);
    out.Put(c.hideFlags, 4);
    out.Put(c.beginGroup ? 1 : 0, 1);
    out.Put(static_cast<uint32_t>(length), 2);
    for (int k = 0; k < length; ++k) out.Put(c.caption[k], 2);
  }
  return out.Take();
}

bool ReadBar(const BYTE* data, size_t bytes, SavedBar* bar) {
  Reader in(data, bytes);
  SavedBar read;
  uint32_t version = 0, count = 0;
  if (!in.Get(&version, 4) || version != kStateVersion) return false;
  in.Get(&read.visible, 1);
  in.Get(&read.side, 1);
  in.Get(&read.row, 2);
  in.Get(&read.index, 2);
  if (!in.Get(&count, 4) || read.side > kMaxSide || count > in.Left() / kControlMinBytes) return false;
  read.controls.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    SavedControl c;
    uint32_t length = 0;
    in.Get(&c.id, 4);
    in.Get(&c.type, 4);
    in.Get(&c.hideFlags, 4);
    in.Get(&c.beginGroup, 1);
    if (!in.Get(&length, 2) || length > in.Left() / 2) return false;
    std::u16string text(length, u'\0');
    for (uint32_t k = 0; k < length; ++k) {
      uint32_t unit = 0;
      in.Get(&unit, 2);
      text[k] = static_cast<char16_t>(unit);
    }
    c.caption = CString(text.c_str(), static_cast<int>(text.size()));
    read.controls.push_back(std::move(c));
  }
  if (!in.Ok() || in.Left() != 0) return false;
  *bar = std::move(read);
  return true;
}

std::vector<BYTE> WriteShortcuts(const std::vector<SavedShortcut>& table) {
  Writer out;
  out.Put(static_cast<uint32_t>(table.size()), 4);
  for (const SavedShortcut& s : table) {
    out.Put(s.modifiers, 2);
    out.Put(s.key, 2);
    out.Put(s.id, 4);
  }
  return out.Take();
}

bool ReadShortcuts(const BYTE* data, size_t bytes, std::vector<SavedShortcut>* table) {
  Reader in(data, bytes);
  uint32_t count = 0;
  if (!in.Get(&count, 4) || count > in.Left() / kShortcutBytes || in.Left() != count * kShortcutBytes) return false;
  std::vector<SavedShortcut> read(count);
  for (SavedShortcut& s : read) {
    uint32_t modifiers = 0, key = 0;
    in.Get(&modifiers, 2);
    in.Get(&key, 2);
    in.Get(&s.id, 4);
    if (s.id == 0 || s.id > 0xFFFF) return false;
    s.modifiers = static_cast<uint16_t>(modifiers);
    s.key = static_cast<uint16_t>(key);
  }
  *table = std::move(read);
  return true;
}

}  // namespace kvbars
