// KvNameHash: open addressing with linear probing over cache-line aligned slots, at most half full;
// erasing moves the rest of a run back instead of leaving markers, so probes stay as short as the load
// gives. The keys stay dense: an erased key's place is taken by the last key, whose slot is told.
#include "drawing/database/KvNameHash.h"

#include <new>
#include <utility>

namespace {

constexpr std::size_t kFirstSize = 16;
constexpr std::size_t kLine = 64;

char16_t folded(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - (u'a' - u'A')) : c; }

}  // namespace

void KvNameHash::FreeAligned::operator()(Slot* slots) const { ::operator delete(slots, std::align_val_t(kLine)); }

KvNameHash::~KvNameHash() = default;

std::u16string KvNameHash::fold(const char16_t* name) {
  std::u16string key;
  for (const char16_t* c = name ? name : u""; *c != 0; ++c) key.push_back(folded(*c));
  return key;
}

std::uint64_t KvNameHash::hashOf(const char16_t* name) {
  // FNV-1a over the folded units, then the finishing mix of MurmurHash3, whose low bits pick the slot
  // and whose high bits are the slot's tag.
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

bool KvNameHash::sameKey(const Slot& slot, const char16_t* name) const {
  if (slot.length > kInline) return sameKey(m_keys[slot.entry - 1].text, name);
  const char16_t* c = name ? name : u"";
  for (std::size_t k = 0; k < slot.length; ++k) {
    if (c[k] == 0 || folded(c[k]) != slot.text[k]) return false;
  }
  return c[slot.length] == 0;
}

KvNameHash::Slot KvNameHash::slotFor(const Key& key, std::uint32_t entry, std::int64_t id) {
  Slot slot;
  slot.tag = tagOf(key.hash);
  slot.entry = entry;
  slot.id = id;
  const std::size_t length = key.text.size();
  slot.length = static_cast<std::uint16_t>(length > kInline ? kInline + 1 : length);
  key.text.copy(slot.text, kInline);
  return slot;
}

std::size_t KvNameHash::slotOf(const char16_t* name, std::uint64_t hash) const {
  if (m_nSlots == 0) return 0;
  const Slot* slots = m_slots.get();
  const std::uint32_t tag = tagOf(hash);
  for (std::size_t i = home(hash);; i = (i + 1) & mask()) {
    const Slot& slot = slots[i];
    if (slot.entry == 0) return m_nSlots;
    if (slot.tag == tag && sameKey(slot, name)) return i;
  }
}

std::size_t KvNameHash::slotOfEntry(std::uint32_t entry) const {
  std::size_t i = home(m_keys[entry - 1].hash);
  while (m_slots.get()[i].entry != entry) i = (i + 1) & mask();
  return i;
}

const std::int64_t* KvNameHash::findValue(const char16_t* name) const {
  const std::size_t i = slotOf(name, hashOf(name));
  return i < m_nSlots ? &m_slots.get()[i].id : nullptr;
}

bool KvNameHash::find(const char16_t* name, KcDbObjectId& id) const {
  const std::int64_t* value = findValue(name);
  if (!value) return false;
  id.setFromOldId(*value);
  return true;
}

bool KvNameHash::contains(const char16_t* name) const { return slotOf(name, hashOf(name)) < m_nSlots; }

bool KvNameHash::insert(const char16_t* name, const KcDbObjectId& id) {
  const std::uint64_t hash = hashOf(name);
  if (slotOf(name, hash) < m_nSlots) return false;
  if (2 * (m_keys.size() + 1) > m_nSlots) grow();
  m_keys.push_back(Key{fold(name), hash});
  std::size_t i = home(hash);
  while (m_slots.get()[i].entry != 0) i = (i + 1) & mask();
  m_slots.get()[i] = slotFor(m_keys.back(), static_cast<std::uint32_t>(m_keys.size()), id.asOldId());
  return true;
}

bool KvNameHash::erase(const char16_t* name) {
  const std::size_t i = slotOf(name, hashOf(name));
  if (i >= m_nSlots) return false;
  const std::uint32_t entry = m_slots.get()[i].entry;
  vacate(i);
  const auto last = static_cast<std::uint32_t>(m_keys.size());
  if (entry != last) {
    m_slots.get()[slotOfEntry(last)].entry = entry;
    m_keys[entry - 1] = std::move(m_keys.back());
  }
  m_keys.pop_back();
  return true;
}

void KvNameHash::grow() {
  const std::size_t size = m_nSlots == 0 ? kFirstSize : 2 * m_nSlots;
  // Aligned to a cache line, so that four slots share one line and a slot never straddles two.
  auto* fresh = static_cast<Slot*>(::operator new(size * sizeof(Slot), std::align_val_t(kLine)));
  for (std::size_t k = 0; k < size; ++k) new (fresh + k) Slot();
  std::unique_ptr<Slot[], FreeAligned> old(fresh);
  old.swap(m_slots);
  const std::size_t oldSize = std::exchange(m_nSlots, size);
  for (std::size_t k = 0; k < oldSize; ++k) {
    const Slot& slot = old.get()[k];
    if (slot.entry == 0) continue;
    std::size_t i = home(m_keys[slot.entry - 1].hash);
    while (m_slots.get()[i].entry != 0) i = (i + 1) & mask();
    m_slots.get()[i] = slot;
  }
}

void KvNameHash::vacate(std::size_t i) {
  Slot* slots = m_slots.get();
  for (std::size_t j = (i + 1) & mask(); slots[j].entry != 0; j = (j + 1) & mask()) {
    // The key at j may fill the hole at i when its home does not lie in (i, j] (cyclically): a probe
    // from its home passes i before j.
    const std::size_t h = homeOfSlot(j);
    const bool homeBetween = i <= j ? (h > i && h <= j) : (h > i || h <= j);
    if (homeBetween) continue;
    slots[i] = slots[j];
    i = j;
  }
  slots[i] = Slot{};
}
