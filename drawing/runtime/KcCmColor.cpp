// KcCmColor: the colour word and its index encoding.
#include "drawing/runtime/KcCmColor.h"

#include "drawing/runtime/KcCmPalette.h"

KcCmColor::~KcCmColor() = default;

Kcad::ErrorStatus KcCmColor::setColorMethod(ColorMethod method) {
  m_value = (m_value & 0x00FFFFFFu) | (static_cast<std::uint32_t>(method) << 24);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcCmColor::setColor(std::uint32_t value) {
  m_value = value;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcCmColor::setRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  m_value = (static_cast<std::uint32_t>(kByColor) << 24) | (static_cast<std::uint32_t>(red) << 16) |
            (static_cast<std::uint32_t>(green) << 8) | blue;
  return Kcad::eOk;
}

void KcCmColor::setByte(int shift, std::uint8_t value) {
  m_value = (m_value & ~(0xFFu << shift)) | (static_cast<std::uint32_t>(value) << shift);
}

Kcad::ErrorStatus KcCmColor::setRed(std::uint8_t red) {
  setByte(16, red);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcCmColor::setGreen(std::uint8_t green) {
  setByte(8, green);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcCmColor::setBlue(std::uint8_t blue) {
  setByte(0, blue);
  return Kcad::eOk;
}

std::uint16_t KcCmColor::colorIndex() const {
  if (isByLayer()) {
    return 256;
  }
  if (isByBlock()) {
    return 0;
  }
  return static_cast<std::uint16_t>(KcCmPalette::indexOf(red(), green(), blue(), true));
}

Kcad::ErrorStatus KcCmColor::setColorIndex(std::uint16_t index) {
  if (index == 256) {
    m_value = (static_cast<std::uint32_t>(kByLayer) << 24) | 0x00FFFFFFu;
  } else if (index == 0) {
    m_value = (static_cast<std::uint32_t>(kByBlock) << 24) | 0x00FFFFFFu;
  } else {
    const std::uint32_t rgb = KcCmPalette::entry(index);  // red in the low byte
    setRGB(static_cast<std::uint8_t>(rgb), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb >> 16));
  }
  return Kcad::eOk;
}
