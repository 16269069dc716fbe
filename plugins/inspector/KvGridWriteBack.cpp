// The write-back of grid items: the definitions of what KvGridWriteBack.h declares (described there).
#include "plugins/inspector/KvGridWriteBack.h"

#include "plugins/inspector/CObjectPropertyData.h"
#include "plugins/inspector/CObjectPropertyDialog.h"
#include "plugins/inspector/InspectorCommands.h"
#include "plugins/inspector/ObjectPropertyMap.h"

#include "kvxdbg/KvxDbgUiPrPoint.h"

#include "control/api/ML.h"
#include "control/api/Tarvo.h"

#include "drawing/document/KvResbuf.h"
#include "drawing/editor/KvCommandContext.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/runtime/KvResultList.h"

#include <cmath>
#include <cstdlib>

namespace KvGridWriteBack {
namespace {

// Moves values between the palette's grid items and the entities of their rows. Both commands
// begin in Redeemed, which turns the token argument into a palette, an item and a row, and the
// palette's window then fills a KvGridItemValue. MProperties passes that to WriteItem, which
// branches on the row's kind. CoordProperties instead takes a start point from PickBase, prompts
// in the drawing and hands the picked point back to the window without writing to the row itself.
constexpr std::int16_t kTokenCode = -8000;

bool IsNumber(const CString& text) { return !text.IsEmpty() && Tarvo::IsNumerical(text.GetString()); }

// Callers test the text with IsNumber first, because strtod gives 0 for a text without a number
// and that would pass as a real value.
double NumberOf(const CString& text) { return std::strtod(text.ToUtf8().GetString(), nullptr); }

//! The names the vertex row `row` gives its dependent items.
struct VertexNames {
  CString x, y, z, startWidth, endWidth;
};
// WriteVertex compares item.name with these texts to tell the items apart, so they have to match
// the grid's item names letter for letter. A row named P gives PX, PY and PZ, and with the default
// text P起始线宽 for the start width.
VertexNames VertexNamesOf(CObjectPropertyData& row) {
  CString name, description;
  row.getNameAndDescription(name, description);
  VertexNames names;
  names.x.Format(u"%sX", name.GetString());
  names.y.Format(u"%sY", name.GetString());
  names.z.Format(u"%sZ", name.GetString());
  names.startWidth.Format(ML::GetLanguageString("ID_ARXOPE_STARTWIDTH", u"%s起始线宽", nullptr), name.GetString());
  names.endWidth.Format(ML::GetLanguageString("ID_ARXOPE_ENDWIDTH", u"%s终止线宽", nullptr), name.GetString());
  return names;
}

//! A picked point moves the whole point; a typed axis only that axis.
bool WritePoint(CObjectPropertyData& row, const KvGridItemValue& item, std::int32_t subIndex) {
  // While a picked point is being announced, all three coordinates go in with one call, and the
  // item's text and axis are not looked at.
  if (item.applying) {
    row.setPoint(item.groupPoint, subIndex);
    return true;
  }
  if (item.axis < 0 || item.axis > 2 || !IsNumber(item.text)) {
    return false;
  }
  row.setPointCoord(NumberOf(item.text), item.axis, subIndex);
  return true;
}

bool WriteColor(CObjectPropertyData& row, const KvGridItemValue& item) {
  if (item.kind != KvGridItemValue::kColor) {
    return false;
  }
  row.setColor(item.color);
  // Sent after setColor, so the event follows the change it reports.
  TellHost(row, L"Kv_ObjectColorModify");
  return true;
}

bool WriteVertex(CObjectPropertyData& row, const KvGridItemValue& item, CObjectPropertyDialog* palette) {
  const VertexNames names = VertexNamesOf(row);
  // For a vertex row getInt gives the vertex count that bounds the selector's number. An index of
  // -1 has to be refused before it is added to a KvPropertySub base, or the sum would name a
  // different sub-value.
  const int index = VertexIndexOf(item.vertexText, row.getInt());
  if (item.name == names.x || item.name == names.y || item.name == names.z) {
    if (item.kind != KvGridItemValue::kVertexCoord || index < 0) {
      return false;
    }
    // The sub-index is a base plus the zero-based vertex: selector text "3" gives index 2 and so
    // kVertexPoint + 2.
    const std::int32_t subIndex = KvPropertySub::kVertexPoint + index;
    if (!WritePoint(row, item, subIndex)) {
      return false;
    }
    // The point is read back from the row after the write, so the marker goes to the vertex as the
    // row now reports it, also when only one axis was typed.
    if (palette != nullptr) {
      palette->ShowVertexMarker(row.getPoint(subIndex));
    }
    return true;
  }
  if (item.name != names.startWidth && item.name != names.endWidth) {
    return false;
  }
  double width = 0.0;
  if (item.kind != KvGridItemValue::kVertexWidth || !VertexWidthOf(item.text, width) || index < 0) {
    return false;
  }
  const std::int32_t selector =
      item.name == names.endWidth ? KvPropertySub::kVertexEndWidth : KvPropertySub::kVertexStartWidth;
  row.setReal(width, selector + index);
  return true;
}

}  // namespace

// A count of 5 gives "1" and 5, and 2999 is still offered in full, while 3000 gives the "too many"
// text and 0.
VertexSelector VertexSelectorOf(int count) {
  if (count < 1) {
    return {CString(u"无端点"), 0};
  }
  if (count > kMaxVertices) {
    return {CString(u"端点数太多"), 0};
  }
  return {CString(u"1"), count};
}

int VertexIndexOf(const CString& selectorText, int count) {
  if (!IsNumber(selectorText)) {
    return -1;
  }
  // The number stays a double until its range is checked, because converting an out-of-range
  // double to int is undefined. The negated comparison also turns away NaN.
  const double number = NumberOf(selectorText);
  // The vertex number is the text's integer part, as the selector only ever offers whole numbers.
  if (!(number >= 1.0) || number > static_cast<double>(count)) {
    return -1;
  }
  // The cast drops the fraction: "2.7" with 5 vertices gives index 1.
  return static_cast<int>(number) - 1;
}

bool VertexWidthOf(const CString& text, double& width) {
  if (!IsNumber(text)) {
    return false;
  }
  // The sign is dropped before the limit is applied, so "-3.5" gives 3.5 and "20000000" gives
  // 9999999.
  width = std::fabs(NumberOf(text));
  if (width > kMaxWidth) {
    width = kMaxWidth;
  }
  return true;
}

bool WriteItem(CObjectPropertyData& row, const KvGridItemValue& item, CObjectPropertyDialog* palette) {
  switch (row.kind()) {
    case KvPropertyKind::kColor:
      return WriteColor(row, item);
    case KvPropertyKind::kPoint:
      return item.kind == KvGridItemValue::kCoord && WritePoint(row, item, KvPropertySub::kOwnValue);
    case KvPropertyKind::kVertices:
      return WriteVertex(row, item, palette);
    default:
      // Kinds without a case of their own are written as text, and only from a plain item.
      return item.kind == KvGridItemValue::kPlain && InspectorCommands::WriteRowValue(row, item.text);
  }
}

bool PickBase(CObjectPropertyData& row, const KvGridItemValue& item, KcGePoint3d& base) {
  if (row.kind() == KvPropertyKind::kPoint) {
    if (item.kind != KvGridItemValue::kCoord) {
      return false;
    }
    base = row.getPoint(KvPropertySub::kOwnValue);
    return true;
  }
  if (row.kind() != KvPropertyKind::kVertices || item.kind != KvGridItemValue::kVertexCoord) {
    return false;
  }
  const int index = VertexIndexOf(item.vertexText, row.getInt());
  if (index < 0) {
    return false;
  }
  base = row.getPoint(KvPropertySub::kVertexPoint + index);
  return true;
}

void TellHost(CObjectPropertyData& row, const wchar_t* event) {
  KcArray<KcDbObjectId> ids;
  row.appendObjectIds(ids);
  // Without entities there is nothing to report, so no event with an empty list goes out.
  if (ids.length() == 0) {
    return;
  }
  KvResbuf list;
  for (int i = 0; i < ids.length(); ++i) {
    list.AddObjectId(ids[i].asOldId());
  }
  CString answer;
  Tarvo::FireCustomEventToTarvoX(Tarvo::GetCurOcxHandle(), event, &list, answer);
}

namespace {

//! The palette, item and row the command's token names; false for any other argument.
bool Redeemed(CObjectPropertyDialog*& palette, void*& item, CObjectPropertyData*& row) {
  const resbuf* arguments = Kv::kcedGetArgs();
  // The type code is checked before rint64 is read, because the value of a result buffer is a
  // union and another type would be misread as a token.
  if (arguments == nullptr || arguments->restype != kTokenCode) {
    return false;
  }
  palette = InspectorCommands::CurrentPalette();
  return palette != nullptr && palette->Redeem(arguments->resval.rint64, item, row) && item != nullptr &&
         row != nullptr;
}

}  // namespace

void MProperties() {
  CObjectPropertyDialog* palette = nullptr;
  void* item = nullptr;
  CObjectPropertyData* row = nullptr;
  KvGridItemValue value;
  // The value is read from the item only now, when the command runs; the argument carries nothing
  // but the token.
  if (Redeemed(palette, item, row) && palette->Window()->ItemValue(item, value)) {
    WriteItem(*row, value, palette);
  }
}

void CoordProperties() {
  CObjectPropertyDialog* palette = nullptr;
  void* item = nullptr;
  CObjectPropertyData* row = nullptr;
  KvGridItemValue value;
  KcGePoint3d base;
  if (!Redeemed(palette, item, row) || !palette->Window()->ItemValue(item, value) || !PickBase(*row, value, base)) {
    return;
  }
  // The row's point is in world coordinates and the prompt works in user coordinates, so the base
  // is converted on the way in and the picked point on the way back.
  double at[3] = {base.x, base.y, base.z};
  KvxDbgUtils::wcsToUcs(at);
  KvxDbgUiPrPoint prompt(u"在图形中拾取点", nullptr, KcGePoint3d(at[0], at[1], at[2]));
  // Any other end of the prompt, such as a cancel, leaves the item as it was.
  if (prompt.go() == KvxDbgUiPrBase::kNormal) {
    palette->Window()->TakePickedPoint(item, KvxDbgUtils::ucsToWcs(prompt.value()));
  }
}

}  // namespace KvGridWriteBack
