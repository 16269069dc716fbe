// KcCmColor: the colour of an entity or layer as one 32-bit word: blue, green and red in bytes 0 to
// 2 and the colour method in byte 3 (by layer, by block, a true RGB colour, ...).
#pragma once

#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"

#include <cstdint>

class KcDbDwgFiler;

class KVARX52_API KcCmColor {
 public:
  enum ColorMethod : std::uint8_t {
    kByLayer = 1,
    kByBlock = 2,
    kByColor = 3,
    kByIndex = 4,
    kByPen = 5,
    kForeground = 6,
  };
  enum : std::int32_t { MaxColorIndex = 255 };

  //! By layer, colour bytes 0.
  KcCmColor() = default;
  KcCmColor(const KcCmColor& other) = default;
  KcCmColor& operator=(const KcCmColor& other) = default;
  virtual ~KcCmColor();

  //! Method and colour bytes together.
  bool operator==(const KcCmColor& other) const { return m_value == other.m_value; }
  bool operator!=(const KcCmColor& other) const { return m_value != other.m_value; }

  ColorMethod colorMethod() const { return static_cast<ColorMethod>(m_value >> 24); }
  //! Keeps the colour bytes.
  Kcad::ErrorStatus setColorMethod(ColorMethod method);
  bool isByColor() const { return colorMethod() == kByColor; }
  bool isByLayer() const { return colorMethod() == kByLayer; }
  bool isByBlock() const { return colorMethod() == kByBlock; }
  bool isByACI() const { return colorMethod() == kByIndex; }
  bool isByPen() const { return colorMethod() == kByPen; }
  bool isForeground() const { return colorMethod() == kForeground; }

  //! The whole word, method included.
  Kcad::ErrorStatus setColor(std::uint32_t value);
  std::uint32_t color() const { return m_value; }
  //! The three bytes and the method "by colour".
  Kcad::ErrorStatus setRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
  //! One byte each; the method stays.
  Kcad::ErrorStatus setRed(std::uint8_t red);
  Kcad::ErrorStatus setGreen(std::uint8_t green);
  Kcad::ErrorStatus setBlue(std::uint8_t blue);
  std::uint8_t red() const { return static_cast<std::uint8_t>(m_value >> 16); }
  std::uint8_t green() const { return static_cast<std::uint8_t>(m_value >> 8); }
  std::uint8_t blue() const { return static_cast<std::uint8_t>(m_value); }

  //! 256 for by layer, 0 for by block, otherwise the nearest palette index of the RGB bytes.
  std::uint16_t colorIndex() const;
  //! 256: by layer; 0: by block (colour bytes 255 for both); any other index: the palette colour
  //! with the method "by colour" (an index above 255 takes the colour of index 0).
  Kcad::ErrorStatus setColorIndex(std::uint16_t index);

  //! The whole word as one 32-bit integer item (blue the lowest byte, the method the highest); 0.
  Kcad::ErrorStatus dwgIn(KcDbDwgFiler* filer);
  Kcad::ErrorStatus dwgOut(KcDbDwgFiler* filer) const;

 private:
  void setByte(int shift, std::uint8_t value);

  std::uint32_t m_value = static_cast<std::uint32_t>(kByLayer) << 24;
};
