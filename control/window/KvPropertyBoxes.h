// The toolbar's layer and linetype boxes apart from their windows: what the layer box lists with
// each name, and what a choice in either box does to the drawing.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afxstr.h"

#include <cstdint>
#include <vector>

class KcCmColor;
class KcDbDatabase;
class KvDocArx;

//! One item of the layer box: the name and the packed state (top byte: bit 0 off, bit 1 frozen,
//! bit 2 locked) with the layer colour's RGB in the low 24 bits.
struct KvLayerBoxItem {
  CString name;
  std::uint32_t data = 0;
};

enum : std::uint32_t { kKvLayerItemOff = 1u << 24, kKvLayerItemFrozen = 2u << 24, kKvLayerItemLocked = 4u << 24 };

TARVO52_API std::uint32_t KvPackLayerItem(bool off, bool frozen, bool locked, unsigned long rgb);
//! Every layer of `database` that is not erased, in table order.
TARVO52_API std::vector<KvLayerBoxItem> KvLayerBoxItems(KcDbDatabase* database);

//! What a choice did.
enum class KvBoxChoice { kNothing, kMovedSelection, kMadeCurrent };

//! A choice of the layer `name` in `doc`'s layer box: with entities selected and no command running,
//! they move to the layer (one undo marker, the display redrawn, "Kv_ObjectLayerModify" with their
//! ids); otherwise the layer becomes CLAYER. Nothing when the drawing has no such layer.
TARVO52_API KvBoxChoice KvChooseLayer(KvDocArx* doc, const CString& name);
//! The same for the linetype box and CELTYPE (no event).
TARVO52_API KvBoxChoice KvChooseLinetype(KvDocArx* doc, const CString& name);
//! A choice of `colour` in `doc`'s colour box: with entities selected and no command running, they
//! take the colour (one undo marker, the display redrawn, "Kv_ObjectColorModify" with their ids) and
//! CECOLOR stays; otherwise the colour becomes CECOLOR. Nothing without a database.
TARVO52_API KvBoxChoice KvChooseColor(KvDocArx* doc, const KcCmColor& colour);
//! The colour box's text of `colour` (Kv::GetColorInformation without a layer).
TARVO52_API CString KvColorText(const KcCmColor& colour);

//! The lineweight box's values (hundredths of a millimetre; -1 ByLayer, -2 ByBlock, -3 default).
TARVO52_API const std::vector<int>& KvLineWeightValues();
//! The lineweight box's text of `value`.
TARVO52_API CString KvLineWeightText(int value);
//! The bar thickness in pixels of `value` at `scale` pixels per hundredth of a millimetre (truncated;
//! at least 1, so the special values and 0 are one-pixel lines).
TARVO52_API int KvLineWeightThickness(int value, double scale);
