// Colours of the kit: the entity colour word (method in the high byte, RGB or index below), the colour
// with its optional name and book, the transparency word, and the index palettes.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdString.h"
#include "kit/OdTypes.h"

class KVKITDB_API OdCmEntityColor {
 public:
  enum ColorMethod : OdUInt8 {
    kByLayer = 0xC0,
    kByBlock = 0xC1,
    kByColor = 0xC2,
    kByACI = 0xC3,
    kByPen = 0xC4,
    kForeground = 0xC5,
    kLayerOff = 0xC6,
    kLayerFrozen = 0xC7,
    kNone = 0xC8
  };
  //! Index values of the special methods.
  enum ACIcolorMethod : OdUInt16 { kACIbyBlock = 0, kACIforeground = 7, kACIbyLayer = 256, kACInone = 257 };

  constexpr OdCmEntityColor() noexcept = default;
  constexpr explicit OdCmEntityColor(ColorMethod method) noexcept : m_word(OdUInt32(method) << 24) {}
  constexpr OdCmEntityColor(OdUInt8 red, OdUInt8 green, OdUInt8 blue) noexcept
      : m_word((OdUInt32(kByColor) << 24) | (OdUInt32(red) << 16) | (OdUInt32(green) << 8) | blue) {}

  constexpr OdUInt32 color() const noexcept { return m_word; }
  constexpr void setColor(OdUInt32 word) noexcept { m_word = word; }
  constexpr ColorMethod colorMethod() const noexcept { return ColorMethod(m_word >> 24); }
  //! Keeps the value bits; by layer, by block, foreground and none set their index value too.
  void setColorMethod(ColorMethod method) noexcept;
  //! The index of an index colour; 256 by layer, 0 by block, 7 foreground, 257 none; the nearest index of
  //! a true colour.
  OdUInt16 colorIndex() const noexcept;
  //! The OdCmColor rules: 0 by block, 256 by layer, 257 none, 1–255 index; anything else throws
  //! OdError(eOutOfRange).
  void setColorIndex(OdUInt16 index);
  void setRGB(OdUInt8 red, OdUInt8 green, OdUInt8 blue) noexcept { *this = OdCmEntityColor(red, green, blue); }
  //! RGB of a true colour, or of the palette entry of an index colour (0 for the other methods).
  OdUInt8 red() const noexcept;
  OdUInt8 green() const noexcept;
  OdUInt8 blue() const noexcept;

  constexpr bool isByLayer() const noexcept { return colorMethod() == kByLayer; }
  constexpr bool isByBlock() const noexcept { return colorMethod() == kByBlock; }
  constexpr bool isByACI() const noexcept { return colorMethod() == kByACI; }
  constexpr bool isByColor() const noexcept { return colorMethod() == kByColor; }
  constexpr bool isForeground() const noexcept { return colorMethod() == kForeground; }
  constexpr bool isNone() const noexcept { return colorMethod() == kNone; }

  constexpr bool operator==(const OdCmEntityColor& other) const noexcept = default;

  //! Nearest palette index (1–255) of an RGB value: smallest Euclidean distance, lowest index on ties.
  static OdUInt8 lookUpACI(OdUInt8 red, OdUInt8 green, OdUInt8 blue) noexcept;
  //! Palette RGB (0xRRGGBB) of an index 0–255 (index 7 white).
  static OdUInt32 lookUpRGB(OdUInt8 index) noexcept;

 private:
  OdUInt32 m_word = OdUInt32(kByLayer) << 24;
};

class KVKITDB_API OdCmColor {
 public:
  OdCmColor() = default;
  explicit OdCmColor(OdCmEntityColor::ColorMethod method) : m_color(method) { m_color.setColorMethod(method); }
  //! An index colour, by the setColorIndex rules.
  static OdCmColor fromIndex(OdUInt16 index);

  OdCmEntityColor::ColorMethod colorMethod() const noexcept { return m_color.colorMethod(); }
  void setColorMethod(OdCmEntityColor::ColorMethod method) noexcept { m_color.setColorMethod(method); }
  OdUInt16 colorIndex() const noexcept { return m_color.colorIndex(); }
  void setColorIndex(OdUInt16 index) { m_color.setColorIndex(index); }
  void setRGB(OdUInt8 red, OdUInt8 green, OdUInt8 blue) noexcept { m_color.setRGB(red, green, blue); }
  OdUInt8 red() const noexcept { return m_color.red(); }
  OdUInt8 green() const noexcept { return m_color.green(); }
  OdUInt8 blue() const noexcept { return m_color.blue(); }
  OdUInt32 color() const noexcept { return m_color.color(); }
  void setColor(OdUInt32 word) noexcept { m_color.setColor(word); }
  bool isByLayer() const noexcept { return m_color.isByLayer(); }
  bool isByBlock() const noexcept { return m_color.isByBlock(); }
  bool isByACI() const noexcept { return m_color.isByACI(); }
  bool isByColor() const noexcept { return m_color.isByColor(); }
  bool isForeground() const noexcept { return m_color.isForeground(); }
  bool isNone() const noexcept { return m_color.isNone(); }
  OdCmEntityColor entityColor() const noexcept { return m_color; }

  //! Colour name and book (kept from files that carry them; empty otherwise).
  const OdString& colorName() const noexcept { return m_colorName; }
  const OdString& bookName() const noexcept { return m_bookName; }
  void setNames(const OdString& colorName, const OdString& bookName = OdString());

  bool operator==(const OdCmColor& other) const noexcept {
    return m_color == other.m_color && m_colorName == other.m_colorName && m_bookName == other.m_bookName;
  }

 private:
  OdCmEntityColor m_color;
  OdString m_colorName;
  OdString m_bookName;
};

class KVKITDB_API OdCmTransparency {
 public:
  enum transparencyMethod : OdUInt8 { kByLayer = 0, kByBlock = 1, kByAlpha = 2 };

  constexpr OdCmTransparency() noexcept = default;
  constexpr explicit OdCmTransparency(OdUInt8 alpha) noexcept : m_word((OdUInt32(kByAlpha) << 24) | alpha) {}
  constexpr explicit OdCmTransparency(transparencyMethod method) noexcept : m_word(OdUInt32(method) << 24) {}

  constexpr transparencyMethod method() const noexcept { return transparencyMethod(m_word >> 24); }
  constexpr OdUInt8 alpha() const noexcept { return OdUInt8(m_word & 0xFF); }
  constexpr void setAlpha(OdUInt8 alpha) noexcept { m_word = (OdUInt32(kByAlpha) << 24) | alpha; }
  constexpr void setMethod(transparencyMethod method) noexcept { m_word = OdUInt32(method) << 24; }
  constexpr bool isByLayer() const noexcept { return method() == kByLayer; }
  constexpr bool isByBlock() const noexcept { return method() == kByBlock; }
  constexpr bool isByAlpha() const noexcept { return method() == kByAlpha; }
  constexpr OdUInt32 serializeOut() const noexcept { return m_word; }
  constexpr void serializeIn(OdUInt32 word) noexcept { m_word = word; }
  constexpr bool operator==(const OdCmTransparency& other) const noexcept = default;

 private:
  OdUInt32 m_word = 0;  //!< by layer
};

//! The 256-entry index → 0xRRGGBB palette of the DXF reference (index 7 white).
KVKITDB_API const OdUInt32* odcmAcadPalette() noexcept;
//! The palette for dark backgrounds (the same table).
KVKITDB_API const OdUInt32* odcmDarkPalette() noexcept;
//! The palette for light backgrounds (index 7 black).
KVKITDB_API const OdUInt32* odcmLightPalette() noexcept;
