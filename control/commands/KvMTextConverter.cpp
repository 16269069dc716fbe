// The multi-line text editor's portable half: sizes, shape fonts, colours and loading.
#include "control/commands/KvMTextConverter.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/document/KvColorServices.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace KvMTextFormatBits;

namespace {

//! Shape fonts numbered up to this show as kShownFace; later ones keep their own name.
constexpr uint16_t kLastShownNumber = 62;
// Numbering stops here: later shape fonts share 255, which is above the shown range, so they keep
// their own face names.
constexpr uint16_t kLastNumber = 255;
constexpr int16_t kNumberBits = 0x3F;
constexpr int16_t kColorFlagBits = 0xC0;
constexpr int16_t kByLayerStyle = 0x80;
constexpr int16_t kByBlockStyle = 0x40;
//! The longest face name a format carries (its buffer holds 32 characters with the terminator).
constexpr int kFaceChars = 31;
const XCHAR* const kShownFace = u"Arial";

uint32_t rgbOf(const KcCmColor& color) {
  CString name;
  unsigned long rgb = 0;
  Kv::GetColorInformation(color, name, rgb, KcDbObjectId());
  return static_cast<uint32_t>(rgb) & 0x00FFFFFFu;
}

}  // namespace

IKvMTextRichText::~IKvMTextRichText() = default;

// Truncation gives whole steps, so nearby heights can share a size. At zoom 1, height 10 gives
// 31.5556 × 5.5 = 173.56, cut to 173, and |-197 - 173| = 370. Height 0 gives -142 steps and so the
// smallest size, 55.
long KvMTextConverter::ShowSize(double zoom, double height) {
  const double steps = std::trunc(31.5556 * (std::fabs(zoom * height) - 4.5));
  return std::labs(static_cast<long>(-197.0 - steps));
}

uint32_t KvMTextConverter::WordOf(const KvMTextCharFormat& format) {
  uint32_t word = format.textColor & 0x00FFFFFFu;
  if (format.style & kByLayerStyle) {
    word |= kByLayerBits;
  } else if (format.style & kByBlockStyle) {
    word |= kByBlockBits;
  }
  return word;
}

// Swaps a shape font for the shown face and notes its number in the style. The mask gains kStyle
// because the number must change together with the face: an ordinary face clears it. The colour
// flags come over from currentStyle. The first shape font gets number 2, so over a by-layer style
// 0x80 it is stored as Arial with style 0x82.
void KvMTextConverter::Substitute(KvMTextCharFormat& format, int16_t currentStyle) {
  if (!(format.mask & kFace)) {
    return;
  }
  format.mask |= kStyle;
  int16_t style = static_cast<int16_t>(currentStyle & kColorFlagBits);
  CString lower = format.face;
  lower.MakeLower();
  if (lower.Find(u".shx") >= 0) {
    // Keyed by the lower-cased name, so spellings that differ in case share a number; m_shapeNames
    // keeps the spelling first met.
    auto known = m_shapeNumbers.find(lower);
    uint16_t number = 0;
    if (known != m_shapeNumbers.end()) {
      number = known->second;
    } else {
      m_shapeCounter = static_cast<uint16_t>(std::min<int>(m_shapeCounter + 1, kLastNumber));
      number = m_shapeCounter;
      m_shapeNumbers[lower] = number;
      m_shapeNames[number] = format.face;
    }
    if (number <= kLastShownNumber) {
      format.face = kShownFace;
      style = static_cast<int16_t>(style | number);
    }
  }
  format.style = style;
}

// Number 0 means the face is not a swapped one, and a clear kFace bit means the selection's faces
// differ; both leave the format alone.
void KvMTextConverter::RestoreFace(KvMTextCharFormat& format) const {
  const uint16_t number = static_cast<uint16_t>(format.style & kNumberBits);
  if (!(format.mask & kFace) || number == 0) {
    return;
  }
  const auto known = m_shapeNames.find(number);
  if (known == m_shapeNames.end()) {
    return;
  }
  const CString& name = known->second;
  format.face = name.GetLength() > kFaceChars ? name.Right(kFaceChars) : name;
}

bool KvMTextConverter::SetSelectionCharFormat(const KvMTextCharFormat& format) {
  KvMTextCharFormat copy = format;
  KvMTextCharFormat current;
  // Read first because Substitute rebuilds the whole style and needs the colour flags now in
  // place.
  m_text.GetSelFormat(current);
  Substitute(copy, current.style);
  return m_text.SetSelFormat(copy);
}

bool KvMTextConverter::SetDefaultCharFormat(const KvMTextCharFormat& format) {
  KvMTextCharFormat copy = format;
  KvMTextCharFormat current;
  m_text.GetDefaultFormat(current);
  Substitute(copy, current.style);
  return m_text.SetDefaultFormat(copy);
}

uint32_t KvMTextConverter::GetSelectionCharFormat(KvMTextCharFormat& format) const {
  const uint32_t mask = m_text.GetSelFormat(format);
  RestoreFace(format);
  return mask;
}

uint32_t KvMTextConverter::GetDefaultCharFormat(KvMTextCharFormat& format) const {
  const uint32_t mask = m_text.GetDefaultFormat(format);
  RestoreFace(format);
  return mask;
}

// The style is written as a whole, so the font number is read and put back. Word 0xF0FFFFFF over
// style 0x42 writes colour 0xFFFFFF and style 0x82: number 2 stays, by block becomes by layer.
void KvMTextConverter::WriteColorWord(uint32_t word) {
  KvMTextCharFormat current;
  m_text.GetSelFormat(current);
  KvMTextCharFormat format;
  format.mask = kColor | kStyle;
  format.textColor = word & 0x00FFFFFFu;
  format.style = static_cast<int16_t>((current.style & kNumberBits) | (IsByLayer(word)   ? kByLayerStyle
                                                                       : IsByBlock(word) ? kByBlockStyle
                                                                                         : 0));
  m_text.SetSelFormat(format);
}

KcCmColor KvMTextConverter::GetTextColor() const {
  KvMTextCharFormat format;
  m_text.GetSelFormat(format);
  const uint32_t word = WordOf(format);
  KcCmColor color;
  if (IsByLayer(word)) {
    color.setColorIndex(256);
  } else if (IsByBlock(word)) {
    color.setColorIndex(0);
  } else {
    const int index = Kv::kcedRGB2Index(word & 0x00FFFFFFu, false);
    // Index 0 is by block, so a result of 0 or less counts as no match and the colour is stored as
    // RGB, red from the low byte.
    if (index > 0) {
      color.setColorIndex(static_cast<uint16_t>(index));
    } else {
      color.setRGB(static_cast<uint8_t>(word & 0xFF), static_cast<uint8_t>((word >> 8) & 0xFF),
                   static_cast<uint8_t>((word >> 16) & 0xFF));
    }
  }
  return color;
}

void KvMTextConverter::SetTextColor(const KcCmColor& color) {
  if (color.isByLayer()) {
    // The flags carry the meaning, while the low 24 bits hold the layer's colour as the one to
    // show.
    WriteColorWord(m_layerColor | kByLayerBits);
  } else if (color.isByBlock()) {
    WriteColorWord(m_layerColor | kByBlockBits);
  } else {
    WriteColorWord(rgbOf(color));
  }
}

uint32_t KvMTextConverter::EntityWord(const KcCmColor& color) const {
  if (color.isByLayer()) {
    return m_layerColor | kByLayerBits;
  }
  if (color.isByBlock()) {
    return m_layerColor | kByBlockBits;
  }
  return rgbOf(color);
}

int KvMTextConverter::InitData(KcDbMText* entity, std::map<long, double>& heights) {
  m_pEntity = entity;
  if (!entity) {
    return 0;
  }
  KvMTextCharFormat colour;
  const uint32_t word = EntityWord(entity->color());
  colour.mask = kColor | kStyle;
  colour.textColor = word & 0x00FFFFFFu;
  // The style word also numbers the shape font the default face stands for: only its colour bits
  // change, so that typed text keeps the caller's shape font.
  KvMTextCharFormat current;
  m_text.GetDefaultFormat(current);
  const int16_t colourBits = IsByLayer(word) ? kByLayerStyle : IsByBlock(word) ? kByBlockStyle : 0;
  colour.style = static_cast<int16_t>((current.style & kNumberBits) | colourBits);
  // Set before the content goes in, because text inserted into an empty buffer takes the default
  // format.
  m_text.SetDefaultFormat(colour);
  const CString contents = entity->contents();
  if (contents.GetLength() >= kMaxContents) {
    return 0;
  }
  m_text.LimitText(kMaxContents);
  m_text.NotifySelectionChanges();
  if (!contents.IsEmpty()) {
    m_text.SetSel(0, 0);
    m_text.StreamInSel(contents);
  }
  // Runs for empty content too, since it also resolves the layer colour and sets the background.
  ConvertCodes(heights);
  m_text.SetSel(0, 0);
  return 0;
}
