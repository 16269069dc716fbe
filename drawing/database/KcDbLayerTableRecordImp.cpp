// KcDbLayerTableRecordImp: the property rules of a layer and its own extended data.
#include "drawing/database/KcDbLayerTableRecordImp.h"

#include "drawing/runtime/KvResbufChain.h"
#include "drawing/runtime/KvResultList.h"

namespace {

constexpr std::int16_t kAppNameCode = 1001;
constexpr std::uint32_t kRgbMask = 0x00FFFFFFu;

//! The colour a layer takes in place of by-layer and by-block: palette entry 7, white.
KcCmColor white() {
  KcCmColor color;
  color.setRGB(255, 255, 255);
  return color;
}

CString appKey(PCXSTR name) {
  CString key(name ? name : u"");
  key.MakeUpper();
  return key;
}

//! The last node of a chain.
resbuf* tailOf(resbuf* chain) {
  while (chain && chain->rbnext) {
    chain = chain->rbnext;
  }
  return chain;
}

//! The colour bytes as the display kernel reads a colour: red in the low byte, then green, then blue.
std::uint32_t displayRgb(const KcCmColor& color) {
  return static_cast<std::uint32_t>(color.red()) | (static_cast<std::uint32_t>(color.green()) << 8) |
         (static_cast<std::uint32_t>(color.blue()) << 16);
}

}  // namespace

KcDbLayerTableRecordImp::KcDbLayerTableRecordImp(KcDbLayerTableRecord* owner) : m_pOwner(owner), m_color(white()) {
  m_display.m_nColor = (m_display.m_nColor & ~kRgbMask) | displayRgb(m_color);
}

KcDbLayerTableRecordImp::~KcDbLayerTableRecordImp() { clearXData(); }

void KcDbLayerTableRecordImp::setIsFrozen(bool frozen) {
  if (frozen != isFrozen()) {
    m_display.m_nRedisplay = 1;
  }
  m_nFlags = frozen ? (m_nFlags | kFrozen) : (m_nFlags & ~kFrozen);
}

void KcDbLayerTableRecordImp::setIsOff(bool off) {
  if (off != isOff()) {
    m_display.m_nRedisplay = 1;
  }
  m_nFlags = off ? (m_nFlags | kOff) : (m_nFlags & ~kOff);
  m_display.m_nOn = off ? 0 : 1;
}

void KcDbLayerTableRecordImp::setIsLocked(bool locked) {
  m_nFlags = locked ? (m_nFlags | kLocked) : (m_nFlags & ~kLocked);
}

void KcDbLayerTableRecordImp::setColor(const KcCmColor& color) {
  const KcCmColor stored = (color.isByLayer() || color.isByBlock()) ? white() : color;
  if (stored.color() != m_color.color()) {
    m_display.m_nRedisplay = 1;
  }
  m_color.setColor(stored.color());
  m_display.m_nColor = (m_display.m_nColor & ~kRgbMask) | displayRgb(stored);
}

void KcDbLayerTableRecordImp::setLineWeight(std::int32_t weight) {
  if (weight != m_nLineWeight) {
    m_display.m_nRedisplay = 1;
  }
  m_nLineWeight = weight;
  // By layer (-1), by block (-2) and default (-3) draw with the thinnest line.
  m_display.m_nLineWeight = (weight >= -3 && weight <= -1) ? 0 : weight;
}

void KcDbLayerTableRecordImp::setBright(std::uint8_t bright) {
  const std::uint8_t value = bright < kMinBright ? static_cast<std::uint8_t>(kMinBright) : bright;
  m_display.m_nBrightComplement = static_cast<std::uint8_t>(~value);
}

void KcDbLayerTableRecordImp::clearXData() {
  for (auto& entry : m_xdata) {
    Kv::kcutRelRb(entry.second);
  }
  m_xdata.clear();
}

Kcad::ErrorStatus KcDbLayerTableRecordImp::setXData(const resbuf* chain) {
  if (!chain || chain->restype != kAppNameCode || !chain->resval.rstring || !*chain->resval.rstring) {
    return Kcad::eInvalidInput;
  }
  resbuf* rest = Kv::DuplicateResBuf(chain);
  while (rest) {
    // Cut one piece: the 1001 item and everything up to the next 1001 item.
    resbuf* piece = rest;
    resbuf* last = piece;
    while (last->rbnext && last->rbnext->restype != kAppNameCode) {
      last = last->rbnext;
    }
    rest = last->rbnext;
    last->rbnext = nullptr;

    const CString key = appKey(piece->restype == kAppNameCode ? piece->resval.rstring : nullptr);
    if (key.IsEmpty()) {
      Kv::kcutRelRb(piece);
      continue;
    }
    const auto found = m_xdata.find(key);
    if (found != m_xdata.end()) {
      Kv::kcutRelRb(found->second);
      m_xdata.erase(found);
    }
    if (!piece->rbnext) {
      Kv::kcutRelRb(piece);  // only the name: the application's data goes
    } else {
      m_xdata.emplace(key, piece);
    }
  }
  return Kcad::eOk;
}

resbuf* KcDbLayerTableRecordImp::xData(PCXSTR appName) const {
  const CString key = appKey(appName);
  if (!key.IsEmpty()) {
    const auto found = m_xdata.find(key);
    return found == m_xdata.end() ? nullptr : Kv::DuplicateResBuf(found->second);
  }
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (const auto& entry : m_xdata) {
    resbuf* copy = Kv::DuplicateResBuf(entry.second);
    if (!copy) {
      continue;
    }
    if (tail) {
      tail->rbnext = copy;
    } else {
      head = copy;
    }
    tail = tailOf(copy);
  }
  return head;
}
