// Colours: the entity colour word, index rules and the index palettes.
#include "kit/OdCmColor.h"

#include "kit/OdError.h"

namespace {

// Index → 0xRRGGBB of the DXF reference palette.
constexpr OdUInt32 kAcadPalette[256] = {
    0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0, 0xFF0000,
    0xFF7F7F, 0xA50000, 0xA55252, 0x7F0000, 0x7F3F3F, 0x4C0000, 0x4C2626, 0x260000, 0x261313, 0xFF3F00, 0xFF9F7F,
    0xA52900, 0xA56752, 0x7F1F00, 0x7F4F3F, 0x4C1300, 0x4C2F26, 0x260900, 0x261713, 0xFF7F00, 0xFFBF7F, 0xA55200,
    0xA57C52, 0x7F3F00, 0x7F5F3F, 0x4C2600, 0x4C3926, 0x261300, 0x261C13, 0xFFBF00, 0xFFDF7F, 0xA57C00, 0xA59152,
    0x7F5F00, 0x7F6F3F, 0x4C3900, 0x4C4226, 0x261C00, 0x262113, 0xFFFF00, 0xFFFF7F, 0xA5A500, 0xA5A552, 0x7F7F00,
    0x7F7F3F, 0x4C4C00, 0x4C4C26, 0x262600, 0x262613, 0xBFFF00, 0xDFFF7F, 0x7CA500, 0x91A552, 0x5F7F00, 0x6F7F3F,
    0x394C00, 0x424C26, 0x1C2600, 0x212613, 0x7FFF00, 0xBFFF7F, 0x52A500, 0x7CA552, 0x3F7F00, 0x5F7F3F, 0x264C00,
    0x394C26, 0x132600, 0x1C2613, 0x3FFF00, 0x9FFF7F, 0x29A500, 0x67A552, 0x1F7F00, 0x4F7F3F, 0x134C00, 0x2F4C26,
    0x092600, 0x172613, 0x00FF00, 0x7FFF7F, 0x00A500, 0x52A552, 0x007F00, 0x3F7F3F, 0x004C00, 0x264C26, 0x002600,
    0x132613, 0x00FF3F, 0x7FFF9F, 0x00A529, 0x52A567, 0x007F1F, 0x3F7F4F, 0x004C13, 0x264C2F, 0x002609, 0x135817,
    0x00FF7F, 0x7FFFBF, 0x00A552, 0x52A57C, 0x007F3F, 0x3F7F5F, 0x004C26, 0x264C39, 0x002613, 0x13581C, 0x00FFBF,
    0x7FFFDF, 0x00A57C, 0x52A591, 0x007F5F, 0x3F7F6F, 0x004C39, 0x264C42, 0x00261C, 0x135858, 0x00FFFF, 0x7FFFFF,
    0x00A5A5, 0x52A5A5, 0x007F7F, 0x3F7F7F, 0x004C4C, 0x264C4C, 0x002626, 0x135858, 0x00BFFF, 0x7FDFFF, 0x007CA5,
    0x5291A5, 0x005F7F, 0x3F6F7F, 0x00394C, 0x26427E, 0x001C26, 0x135858, 0x007FFF, 0x7FBFFF, 0x0052A5, 0x527CA5,
    0x003F7F, 0x3F5F7F, 0x00264C, 0x26397E, 0x001326, 0x131C58, 0x003FFF, 0x7F9FFF, 0x0029A5, 0x5267A5, 0x001F7F,
    0x3F4F7F, 0x00134C, 0x262F7E, 0x000926, 0x131758, 0x0000FF, 0x7F7FFF, 0x0000A5, 0x5252A5, 0x00007F, 0x3F3F7F,
    0x00004C, 0x26267E, 0x000026, 0x131358, 0x3F00FF, 0x9F7FFF, 0x2900A5, 0x6752A5, 0x1F007F, 0x4F3F7F, 0x13004C,
    0x2F267E, 0x090026, 0x171358, 0x7F00FF, 0xBF7FFF, 0x5200A5, 0x7C52A5, 0x3F007F, 0x5F3F7F, 0x26004C, 0x39267E,
    0x130026, 0x1C1358, 0xBF00FF, 0xDF7FFF, 0x7C00A5, 0x9152A5, 0x5F007F, 0x6F3F7F, 0x39004C, 0x42264C, 0x1C0026,
    0x581358, 0xFF00FF, 0xFF7FFF, 0xA500A5, 0xA552A5, 0x7F007F, 0x7F3F7F, 0x4C004C, 0x4C264C, 0x260026, 0x581358,
    0xFF00BF, 0xFF7FDF, 0xA5007C, 0xA55291, 0x7F005F, 0x7F3F6F, 0x4C0039, 0x4C2642, 0x26001C, 0x581358, 0xFF007F,
    0xFF7FBF, 0xA50052, 0xA5527C, 0x7F003F, 0x7F3F5F, 0x4C0026, 0x4C2639, 0x260013, 0x58131C, 0xFF003F, 0xFF7F9F,
    0xA50029, 0xA55267, 0x7F001F, 0x7F3F4F, 0x4C0013, 0x4C262F, 0x260009, 0x581317, 0x000000, 0x656565, 0x666666,
    0x999999, 0xCCCCCC, 0xFFFFFF,
};

// A copy of the reference palette with one entry changed, built at compile time so the two tables
// cannot diverge elsewhere.
struct LightPalette {
  OdUInt32 entries[256];
  constexpr LightPalette() : entries() {
    for (int i = 0; i < 256; ++i) {
      entries[i] = kAcadPalette[i];
    }
    // Index 7 is white in the reference palette, which would vanish on a light background; here it
    // is black.
    entries[7] = 0x000000;
  }
};
constexpr LightPalette kLightPalette;

}  // namespace

// These accessors return static tables of 256 entries that the caller must not free. The dark
// palette is the reference table itself, so both return the same pointer.
const OdUInt32* odcmAcadPalette() noexcept { return kAcadPalette; }
const OdUInt32* odcmDarkPalette() noexcept { return kAcadPalette; }
const OdUInt32* odcmLightPalette() noexcept { return kLightPalette.entries; }

// An 8-bit index covers exactly the 256 entries, so no range check is needed.
OdUInt32 OdCmEntityColor::lookUpRGB(OdUInt8 index) noexcept { return kAcadPalette[index]; }

// Finds the nearest palette entry by squared distance in RGB. The search begins at 1, so index 0
// is not returned: pure black gives 250, the first black entry after it.
OdUInt8 OdCmEntityColor::lookUpACI(OdUInt8 red, OdUInt8 green, OdUInt8 blue) noexcept {
  OdUInt8 best = 1;
  // A negative value marks that nothing has been compared yet, so the first entry is taken
  // whatever its distance.
  long bestDistance = -1;
  for (int i = 1; i < 256; ++i) {
    // The cast to a signed type comes before the subtraction; in unsigned arithmetic a negative
    // difference would wrap. The largest sum, 3 · 255² = 195075, fits easily.
    const long dr = long((kAcadPalette[i] >> 16) & 0xFF) - red;
    const long dg = long((kAcadPalette[i] >> 8) & 0xFF) - green;
    const long db = long(kAcadPalette[i] & 0xFF) - blue;
    const long distance = dr * dr + dg * dg + db * db;
    // Pure red matches entries 1 and 10 exactly, and 1 is returned.
    if (bestDistance < 0 || distance < bestDistance) {  // strict: the lowest index wins a tie
      bestDistance = distance;
      best = OdUInt8(i);
    }
  }
  return best;
}

// The word holds the method in its top byte and the value in the lower 24 bits. The four methods
// with a fixed index overwrite the value; the others keep the bits already there, so going from
// palette index 5 to kByColor leaves RGB (0, 0, 5).
void OdCmEntityColor::setColorMethod(ColorMethod method) noexcept {
  OdUInt32 value = m_word & 0xFFFFFF;
  switch (method) {
    case kByLayer:
      value = kACIbyLayer;
      break;
    case kByBlock:
      value = kACIbyBlock;
      break;
    case kForeground:
      value = kACIforeground;
      break;
    case kNone:
      value = kACInone;
      break;
    default:
      break;
  }
  m_word = (OdUInt32(method) << 24) | value;
}

OdUInt16 OdCmEntityColor::colorIndex() const noexcept {
  switch (colorMethod()) {
    case kByLayer:
      return kACIbyLayer;
    case kByBlock:
      return kACIbyBlock;
    case kForeground:
      return kACIforeground;
    case kNone:
      return kACInone;
    case kByACI:
    case kByPen:
      return OdUInt16(m_word & 0xFFFF);
    case kByColor:
      // An RGB colour stores no index, so the nearest one is searched for on each call. The result
      // is approximate and need not map back to the same RGB.
      return lookUpACI(OdUInt8(m_word >> 16), OdUInt8(m_word >> 8), OdUInt8(m_word));
    default:
      return kACInone;
  }
}

// The special indices are tested before the 1 to 255 range and switch the method as well as the
// value. No branch selects kForeground. An index that fits nowhere throws before the word is
// touched.
void OdCmEntityColor::setColorIndex(OdUInt16 index) {
  if (index == kACIbyBlock) {
    setColorMethod(kByBlock);
  } else if (index == kACIbyLayer) {
    setColorMethod(kByLayer);
  } else if (index == kACInone) {
    setColorMethod(kNone);
  } else if (index >= 1 && index <= 255) {
    // Replaces the whole word, so no bits of an earlier RGB value remain beside the index.
    m_word = (OdUInt32(kByACI) << 24) | OdUInt32(index);
  } else {
    throw OdError(eOutOfRange, OdString().format(u"Invalid colour index %d", int(index)));
  }
}

// Red, green and blue share one scheme: an RGB colour is read from the word, an indexed or
// foreground colour through the reference palette, and other methods such as by-layer give 0
// because they hold no colour of their own.
OdUInt8 OdCmEntityColor::red() const noexcept {
  // The narrowing cast drops the method byte: for RGB bits 0x123456 the shift by 16 leaves 0x12 in
  // the low byte, `green` gets 0x34 and `blue` 0x56.
  if (isByColor()) return OdUInt8(m_word >> 16);
  if (isByACI() || isForeground()) return OdUInt8(lookUpRGB(OdUInt8(colorIndex())) >> 16);
  return 0;
}

OdUInt8 OdCmEntityColor::green() const noexcept {
  if (isByColor()) return OdUInt8(m_word >> 8);
  if (isByACI() || isForeground()) return OdUInt8(lookUpRGB(OdUInt8(colorIndex())) >> 8);
  return 0;
}

OdUInt8 OdCmEntityColor::blue() const noexcept {
  if (isByColor()) return OdUInt8(m_word);
  if (isByACI() || isForeground()) return OdUInt8(lookUpRGB(OdUInt8(colorIndex())));
  return 0;
}

OdCmColor OdCmColor::fromIndex(OdUInt16 index) {
  OdCmColor color;
  color.setColorIndex(index);
  return color;
}

// Stores the two names as given; neither is looked up, and the colour value is not changed to
// match them.
void OdCmColor::setNames(const OdString& colorName, const OdString& bookName) {
  m_colorName = colorName;
  m_bookName = bookName;
}
