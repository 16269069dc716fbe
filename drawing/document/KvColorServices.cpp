// Colour services over the 256-entry palette.
#include "drawing/document/KvColorServices.h"

#include "drawing/database/KcDbDirectRead.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/runtime/KcCmPalette.h"

#include "kernel/core/KvKernelKv.h"

namespace {

//! The colour method value of the colour list's "select colour..." entry.
constexpr unsigned kSelectColorMethod = 9;
constexpr unsigned long kWhite = 0xFFFFFFul;

unsigned long rgbOf(const KcCmColor& color) {
  return static_cast<unsigned long>(color.red()) | (static_cast<unsigned long>(color.green()) << 8) |
         (static_cast<unsigned long>(color.blue()) << 16);
}

struct ColorName {
  int index;
  const char* key;
  const XCHAR* builtIn;
};

const ColorName kColorNames[] = {
    {0, "ID_ARX_kByblock", u"随块"}, {256, "ID_ARX_kBylayer", u"随层"}, {1, "ID_ARX_kRed", u"红"},
    {2, "ID_ARX_kYellow", u"黄"},    {3, "ID_ARX_kGreen", u"绿"},      {4, "ID_ARX_kCyan", u"青"},
    {5, "ID_ARX_kBlue", u"蓝"},      {6, "ID_ARX_kMagenta", u"洋红"},  {7, "ID_ARX_kWhite", u"白"},
};

//! The display name of colour index `index` (0 by block, 256 by layer, 1 to 7) from the language
//! texts, the built-in name by default; empty for any other index.
CString ColorIndexName(int index) {
  for (const ColorName& entry : kColorNames) {
    if (entry.index == index) {
      return Kv::GetLanguageString(entry.key, entry.builtIn);
    }
  }
  return CString();
}

}  // namespace

namespace Kv {

unsigned long kcedGetRGB(int index) { return KcCmPalette::entry(index); }

unsigned long kcedGetRGB(const KcCmColor& color) {
  CString name;
  unsigned long rgb = 0;
  GetColorInformation(color, name, rgb, KcDbObjectId());
  return rgb;
}

int kcedRGB2Index(unsigned long rgb, bool nearest) {
  const auto red = static_cast<std::uint8_t>(rgb);
  const auto green = static_cast<std::uint8_t>(rgb >> 8);
  const auto blue = static_cast<std::uint8_t>(rgb >> 16);
  return KcCmPalette::indexOf(red, green, blue, nearest);
}

bool GetColorInformation(const KcCmColor& color, CString& name, unsigned long& rgb, KcDbObjectId layerId) {
  if (color.isByLayer()) {
    name = u"ByLayer";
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
  const int index = kcedRGB2Index(rgb, false);
  if (index == -1) {
    name.Format(u"%d,%d,%d", int(color.red()), int(color.green()), int(color.blue()));
    return true;
  }
  name = ColorIndexName(index);
  if (name.IsEmpty()) {
    name.Format(u"%d", index);
  }
  return true;
}

bool kcedGetColorInformation(const KcCmColor& color, CString& name, unsigned long& rgb) {
  return GetColorInformation(color, name, rgb, KcDbObjectId());
}

}  // namespace Kv
