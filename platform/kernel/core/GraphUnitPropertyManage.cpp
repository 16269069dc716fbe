// GraphUnitPropertyManage: a hash set of properties; node-based so stored addresses never move.
#include "kernel/core/GraphUnitPropertyManage.h"

#include <cstring>
#include <functional>
#include <unordered_set>

namespace {

struct PropHash {
  size_t operator()(const Kv::stuLineGraphProperty& p) const noexcept {
    size_t h = std::hash<uint64_t>()((uint64_t{p.colour} << 32) ^ static_cast<uint32_t>(p.lineweight));
    auto mix = [&h](uint64_t v) { h ^= std::hash<uint64_t>()(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(static_cast<uint64_t>(p.layerId));
    mix(reinterpret_cast<uintptr_t>(p.colourPtr));
    mix(reinterpret_cast<uintptr_t>(p.lwPtr));
    mix(reinterpret_cast<uintptr_t>(p.layerOnFlag));
    mix(reinterpret_cast<uintptr_t>(p.layerAttrs));
    mix((uint64_t(uint32_t(p.colourByRef)) << 32) ^ uint32_t(p.lwByRef));
    mix((uint64_t(uint32_t(p.visible)) << 32) ^ uint32_t(p.reserved1) ^ (uint64_t(uint32_t(p.reserved2)) << 16));
    return h;
  }
};

struct PropEqual {
  bool operator()(const Kv::stuLineGraphProperty& a, const Kv::stuLineGraphProperty& b) const noexcept {
    return a.colour == b.colour && a.lineweight == b.lineweight && a.layerId == b.layerId &&
           a.colourByRef == b.colourByRef && a.lwByRef == b.lwByRef && a.colourPtr == b.colourPtr &&
           a.lwPtr == b.lwPtr && a.layerOnFlag == b.layerOnFlag && a.visible == b.visible &&
           a.reserved1 == b.reserved1 && a.reserved2 == b.reserved2 && a.layerAttrs == b.layerAttrs;
  }
};

}  // namespace

struct GraphUnitPropertyManage::Imp {
  std::unordered_set<Kv::stuLineGraphProperty, PropHash, PropEqual> props;
  //! The properties asked for last, by a cheap key of colour and layer: a regeneration asks for the
  //! same few properties entity after entity, and a hit here spares hashing every field. Stored
  //! properties never move or go before the manager, so the addresses stay valid.
  static constexpr size_t kRecent = 16;
  const Kv::stuLineGraphProperty* recent[kRecent] = {};

  static size_t RecentSlot(const Kv::stuLineGraphProperty& p) {
    const uint64_t key = (uint64_t{p.colour} * 0x9e3779b97f4a7c15ULL) ^ static_cast<uint64_t>(p.layerId);
    return static_cast<size_t>((key ^ (key >> 29)) % kRecent);
  }
};

GraphUnitPropertyManage::GraphUnitPropertyManage() : m_pImp(std::make_unique<Imp>()) {}

GraphUnitPropertyManage::~GraphUnitPropertyManage() = default;

const Kv::stuLineGraphProperty* GraphUnitPropertyManage::GetLineGraphProperty(const Kv::stuLineGraphProperty& prop) {
  const Kv::stuLineGraphProperty*& recent = m_pImp->recent[Imp::RecentSlot(prop)];
  if (recent && PropEqual()(*recent, prop)) {
    return recent;
  }
  recent = &*m_pImp->props.insert(prop).first;
  return recent;
}

int GraphUnitPropertyManage::GetCount() const { return static_cast<int>(m_pImp->props.size()); }
