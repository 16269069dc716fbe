// Colour services over the 256-entry palette.
#include "drawing/document/KvColorServices.h"

#include "drawing/database/KcDbDirectRead.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KcCmPalette.h"

#include "kernel/core/KvKernelKv.h"

namespace {

//! The colour method value of the colour list's "select colour..." entry.
constexpr unsigned kSelectColorMethod = 9;
// Serves both as the colour shown when no real one is known and as the mask that drops the top
// byte of an RGB value.
constexpr unsigned long kWhite = 0xFFFFFFul;

// Packs red into the low byte: red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023, or
// 0x0080FF.
unsigned long rgbOf(const KcCmColor& color) {
  return static_cast<unsigned long>(color.red()) | (static_cast<unsigned long>(color.green()) << 8) |
         (static_cast<unsigned long>(color.blue()) << 16);
}

}  // namespace

namespace Kv {

unsigned long kcedGetRGB(int index) { return KcCmPalette::entry(index); }

unsigned long kcedGetRGB(const KcCmColor& color) {
  CString name;
  unsigned long rgb = 0;
  // The null layer id means a by-layer colour comes back as white, not as the colour of some
  // layer.
  GetColorInformation(color, name, rgb, KcDbObjectId());
  return rgb;
}

int kcedRGB2Index(unsigned long rgb, bool nearest) {
  const auto value = static_cast<std::uint32_t>(rgb & kWhite);
  if (value == 0) {
    return 7;  // black is drawn as the white/black index, never as index 0
  }
  // The exact lookup is the library data's map, filled at start-up; the nearest search scans the palette.
  const std::int32_t exact = ArxData::current()->indexOfPaletteValue(value);
  // Without nearest, a miss is returned as -1, which GetColorInformation relies on to recognise
  // colours outside the palette.
  if (exact != -1 || !nearest) {
    return exact;
  }
  const auto red = static_cast<std::uint8_t>(rgb);
  const auto green = static_cast<std::uint8_t>(rgb >> 8);
  const auto blue = static_cast<std::uint8_t>(rgb >> 16);
  return KcCmPalette::indexOf(red, green, blue, true);
}

bool GetColorInformation(const KcCmColor& color, CString& name, unsigned long& rgb, KcDbObjectId layerId) {
  if (color.isByLayer()) {
    name = u"ByLayer";
    // White stands unless the layer can be read, so a null or unreadable id still yields a usable
    // colour.
    rgb = kWhite;
    if (!layerId.isNull()) {
      KcDbDirectRead read(layerId);
      if (const KcDbLayerTableRecord* layer = KcDbLayerTableRecord::cast(read.GetObjectW())) {
        rgb = rgbOf(layer->color());
      }
    }
    return true;
  }
  if (color.isByBlock()) {
    name = u"ByBlock";
    rgb = kWhite;
    return true;
  }
  if (static_cast<unsigned>(color.colorMethod()) == kSelectColorMethod) {
    name = Kv::GetLanguageString("ID_ARX_SELECTCOLOR", u"选择颜色...");
    rgb = kWhite;
    return true;
  }
  rgb = rgbOf(color);
  // The index is found from the RGB value, not taken from the colour itself. Black therefore gets
  // the name of index 7 while rgb stays 0.
  const int index = kcedRGB2Index(rgb, false);
  if (index == -1) {
    name.Format(u"%d,%d,%d", int(color.red()), int(color.green()), int(color.blue()));
    return true;
  }
  name = ArxData::current()->colorName(index);
  // A palette colour without a name shows its number, so index 7 would read "7".
  if (name.IsEmpty()) {
    name.Format(u"%d", index);
  }
  return true;
}

bool kcedGetColorInformation(const KcCmColor& color, CString& name, unsigned long& rgb) {
  return GetColorInformation(color, name, rgb, KcDbObjectId());
}

}  // namespace Kv
