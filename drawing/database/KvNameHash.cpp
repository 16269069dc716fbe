// KvNameHash: open addressing with linear probing, at most half full; erasing moves the rest of a
// run back instead of leaving markers, so probes stay as short as the load gives.
#include "drawing/database/KvNameHash.h"

#include <utility>

namespace {

constexpr std::size_t kFirstSize = 16;

char16_t folded(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - (u'a' - u'A')) : c; }

}  // namespace

std::u16string KvNameHash::fold(const char16_t* name) {
  std::u16string key;
  for (const char16_t* c = name ? name : u""; *c != 0; ++c) key.push_back(folded(*c));
  return key;
}

std::uint64_t KvNameHash::hashOf(const char16_t* name) {
  // FNV-1a over the folded units, then the finishing mix of MurmurHash3, whose low bits pick the slot.
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const char16_t* c = name ? name : u""; *c != 0; ++c) {
    h ^= folded(*c);
    h *= 0x100000001b3ull;
  }
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 33;
  return h == 0 ? 1 : h;
}

bool KvNameHash::sameKey(const std::u16string& key, const char16_t* name) {
  const char16_t* c = name ? name : u"";
  for (const char16_t unit : key) {
    if (*c == 0 || folded(*c) != unit) return false;
    ++c;
  }
  return *c == 0;
}

std::size_t KvNameHash::slotOf(const char16_t* name, std::uint64_t hash) const {
  if (m_slots.empty()) return 0;
  for (std::size_t i = home(hash);; i = (i + 1) & (m_slots.size() - 1)) {
    const Slot& slot = m_slots[i];
    if (slot.hash == 0) return m_slots.size();
    if (slot.hash == hash && sameKey(slot.key, name)) return i;
  }
}

const KcDbObjectId* KvNameHash::find(const char16_t* name) const {
  const std::size_t i = slotOf(name, hashOf(name));
  return i < m_slots.size() ? &m_slots[i].id : nullptr;
}

bool KvNameHash::insert(const char16_t* name, const KcDbObjectId& id) {
  const std::uint64_t hash = hashOf(name);
  if (slotOf(name, hash) < m_slots.size()) return false;
  if (2 * (m_count + 1) > m_slots.size()) grow();
  std::size_t i = home(hash);
  while (m_slots[i].hash != 0) i = (i + 1) & (m_slots.size() - 1);
  m_slots[i] = Slot{hash, id, fold(name)};
  ++m_count;
  return true;
}

bool KvNameHash::erase(const char16_t* name) {
  const std::size_t i = slotOf(name, hashOf(name));
  if (i >= m_slots.size()) return false;
  vacate(i);
  --m_count;
  return true;
}

void KvNameHash::grow() {
  std::vector<Slot> old(m_slots.empty() ? kFirstSize : 2 * m_slots.size());
  old.swap(m_slots);
  for (Slot& slot : old) {
    if (slot.hash == 0) continue;
    std::size_t i = home(slot.hash);
    while (m_slots[i].hash != 0) i = (i + 1) & (m_slots.size() - 1);
    m_slots[i] = std::move(slot);
  }
}

void KvNameHash::vacate(std::size_t i) {
  const std::size_t mask = m_slots.size() - 1;
  for (std::size_t j = (i + 1) & mask; m_slots[j].hash != 0; j = (j + 1) & mask) {
    // The key at j may fill the hole at i when its home does not lie in (i, j] (cyclically): a probe
    // from its home passes i before j.
    const std::size_t h = home(m_slots[j].hash);
    const bool homeBetween = i <= j ? (h > i && h <= j) : (h > i || h <= j);
    if (homeBetween) continue;
    m_slots[i] = std::move(m_slots[j]);
    i = j;
  }
  m_slots[i] = Slot{};
}
