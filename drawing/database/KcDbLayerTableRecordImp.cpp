// KcDbLayerTableRecordImp: the property rules of a layer and its own extended data.
#include "drawing/database/KcDbLayerTableRecordImp.h"

#include "drawing/database/KcDbXDataMap.h"

namespace {

constexpr std::uint32_t kRgbMask = 0x00FFFFFFu;

//! The colour a layer takes in place of by-layer and by-block: palette entry 7, white.
KcCmColor white() {
  KcCmColor color;
  color.setRGB(255, 255, 255);
  return color;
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

void KcDbLayerTableRecordImp::clearXData() { KvXData::clear(m_xdata); }

Kcad::ErrorStatus KcDbLayerTableRecordImp::setXData(const resbuf* chain) { return KvXData::set(m_xdata, chain); }

resbuf* KcDbLayerTableRecordImp::xData(PCXSTR appName) const { return KvXData::copyOf(m_xdata, appName); }
