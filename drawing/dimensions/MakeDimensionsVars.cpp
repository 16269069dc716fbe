// MakeDimensions: the dimension variables of one build. The style record gives every variable its
// value; the dimension's own overrides (the "DSTYLE" group of its "ACAD" extended data) then
// replace those they name, looked up by group code in the builder's index of the table.
#include "drawing/dimensions/MakeDimensions.h"
#include "drawing/dimensions/MakeDimensions_p.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDimStyleTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbSymbolTableRecord.h"
#include "drawing/dimensions/KcDbDimension.h"
#include "drawing/dimensions/KcDbDimensionImp.h"
#include "drawing/runtime/KcDbHandle.h"

#include <cmath>

namespace {

std::wstring toWide(const CString& text) {
  std::wstring out;
  const XCHAR* units = static_cast<const XCHAR*>(text);
  for (int i = 0; i < text.GetLength(); ++i) {
    out += static_cast<wchar_t>(units[i]);
  }
  return out;
}

std::wstring toWide(const XCHAR* text) {
  std::wstring out;
  for (; text != nullptr && *text != 0; ++text) {
    out += static_cast<wchar_t>(*text);
  }
  return out;
}

std::wstring recordName(const KcDbObjectId& id) {
  if (id.isNull()) {
    return std::wstring();
  }
  KcDbObjectPointer<KcDbSymbolTableRecord> record(id, KcDb::kForRead);
  if (record.openStatus() != Kcad::eOk) {
    return std::wstring();
  }
  CString name;
  record->getNameEx(name);
  return toWide(name);
}

//! The object id of the record whose handle is the hexadecimal `text` (null when it is not there).
KcDbObjectId idOfHandle(const std::wstring& text, KcDbDatabase* database) {
  KcDbObjectId id;
  if (text.empty() || database == nullptr) {
    return id;
  }
  std::u16string units(text.begin(), text.end());
  const KcDbHandle handle(units.c_str());
  database->getAcDbObjectId(id, false, handle);
  return id;
}

//! The arrow block variables: their slot, the group code of the style's block id and the pending
//! name of the style and of the dimension.
struct ArrowVar {
  int slot;
  int idCode;
  const XCHAR* (KcDbDimStyleTableRecord::*styleName)() const;
  KcDbDimensionImp::ArrowBlock pending;
};

const ArrowVar kArrowVars[] = {
    {kDIMBLK, 342, &KcDbDimStyleTableRecord::getDimblk, KcDbDimensionImp::kDimblk},
    {kDIMBLK1, 343, &KcDbDimStyleTableRecord::getDimblk1, KcDbDimensionImp::kDimblk1},
    {kDIMBLK2, 344, &KcDbDimStyleTableRecord::getDimblk2, KcDbDimensionImp::kDimblk2},
    {kDIMLDRBLK, 341, &KcDbDimStyleTableRecord::getDimldrblk, KcDbDimensionImp::kDimldrblk},
};

const ArrowVar* arrowVarOf(int slot) {
  for (const ArrowVar& arrow : kArrowVars) {
    if (arrow.slot == slot) {
      return &arrow;
    }
  }
  return nullptr;
}

//! The variables the style does not give: they keep their empty values unless an override sets
//! them (DIMASO, DIMSHO, DIMSTYLE) or are derived (DIMFIT, DIMUNIT).
bool notFromStyle(int slot) {
  return slot == kDIMASO || slot == kDIMSHO || slot == kDIMSTYLE || slot == kDIMFIT || slot == kDIMUNIT;
}

//! The 66 variables the style record gives.
void copyStyleVars(const KcDbDimStyleTableRecord& style, DimVarTable& table) {
  for (int slot = 0; slot < kDimVarCount; ++slot) {
    if (notFromStyle(slot)) {
      continue;
    }
    DimVarRecord& var = table.records[slot];
    if (const ArrowVar* arrow = arrowVarOf(slot)) {
      const KcDbObjectId id = style.GetDimVarObjectId(arrow->idCode);
      var.textValue = id.isNull() ? toWide((style.*arrow->styleName)()) : MakeDimensions::blockNameOfId(id);
    } else if (slot == kDIMTXSTY) {
      var.objectId = style.GetDimVarObjectId(340);
      var.textValue = MakeDimensions::textStyleNameOfId(var.objectId);
    } else if (var.valueType == 5005) {
      var.textValue = toWide(style.GetDimVarString(var.groupCode));
    } else if (var.valueType == 5001) {
      var.realValue = style.GetDimVarDouble(var.groupCode);
    } else {
      var.intValue = style.GetDimVarInt(var.groupCode);
    }
  }
}

//! A text override: DIMTXSTY takes the text as the style's name (a handle text of a text style
//! resolves to that style's name and id); DIMPOST and DIMAPOST take it as it is; the block
//! variables take the name of the block whose handle it is, and keep their value otherwise.
void applyTextOverride(DimVarRecord& var, const std::wstring& text, KcDbDatabase* database) {
  if (var.groupCode == 340) {
    var.textValue = text;
    var.objectId = KcDbObjectId();
    const KcDbObjectId id = idOfHandle(text, database);
    const std::wstring name = MakeDimensions::textStyleNameOfId(id);
    if (!name.empty()) {
      var.textValue = name;
      var.objectId = id;
    }
    return;
  }
  if (var.groupCode == 3 || var.groupCode == 4) {
    var.textValue = text;
    return;
  }
  const std::wstring name = MakeDimensions::blockNameOfHandle(text, database);
  if (!name.empty()) {
    var.textValue = name;
  }
}

void applyOverride(const KcDbDimensionImp::OverridePair& pair, const DimVarIndex& index, KcDbDatabase* database) {
  // The block handles of DIMBLK, DIMBLK1 and DIMBLK2 are stored under their handle codes.
  const int code = pair.code >= 342 && pair.code <= 344 ? pair.code - 337 : pair.code;
  const auto found = index.find(static_cast<std::int16_t>(code));
  if (found == index.end() || found->second == nullptr) {
    return;
  }
  DimVarRecord& var = *found->second;
  if (var.valueType == 5001 && pair.isReal) {
    // An override of scale 0 means the full scale.
    var.realValue = code == 40 && std::fabs(pair.realValue) <= KvDimShared::kDimZero ? 1.0 : pair.realValue;
  } else if (var.valueType == 5003 && pair.isInt) {
    var.intValue = pair.intValue;
  } else if (var.valueType == 5005 && pair.isText) {
    applyTextOverride(var, toWide(pair.text), database);
  }
}

//! The dimension's arrow block names given while their blocks did not exist.
void applyPendingArrowNames(const KcDbDimensionImp& imp, DimVarTable& table) {
  for (const ArrowVar& arrow : kArrowVars) {
    const CString& name = imp.pendingName(arrow.pending);
    if (!name.IsEmpty()) {
      table.records[arrow.slot].textValue = toWide(name);
    }
  }
}

}  // namespace

std::wstring MakeDimensions::blockNameOfId(const KcDbObjectId& id) { return recordName(id); }

std::wstring MakeDimensions::textStyleNameOfId(const KcDbObjectId& id) { return recordName(id); }

std::wstring MakeDimensions::blockNameOfHandle(const std::wstring& handle, KcDbDatabase* database) {
  return blockNameOfId(idOfHandle(handle, database));
}

void MakeDimensions::deriveOlderVars(DimVarTable& table) {
  const int move = table.integer(kDIMTMOVE);
  table.records[kDIMFIT].intValue = move == 1 ? 4 : move == 2 ? 5 : table.integer(kDIMATFIT);
  const int lunit = table.integer(kDIMLUNIT);
  int unit = lunit;
  if ((lunit == 4 || lunit == 5) && table.integer(kDIMFRAC) == 2) {
    unit = lunit + 2;
  } else if (lunit == 6) {
    unit = 8;
  }
  table.records[kDIMUNIT].intValue = unit;
}

void MakeDimensions::loadDimVars(const KcDbDimension* dimension, DimVarTable& table, const DimVarIndex& index,
                                 KcDbDatabase* database) {
  if (dimension == nullptr || dimension->GetDimensionImp() == nullptr) {
    return;
  }
  {
    // Without its style record the build goes on with empty values and no override.
    KcDbObjectPointer<KcDbDimStyleTableRecord> style(dimension->dimensionStyle(), KcDb::kForRead);
    if (style.openStatus() != Kcad::eOk) {
      return;
    }
    copyStyleVars(*style.object(), table);
  }
  deriveOlderVars(table);

  const KcDbDimensionImp& imp = *dimension->GetDimensionImp();
  std::vector<KcDbDimensionImp::OverridePair> pairs;
  if (!imp.overridePairs(pairs)) {
    return;
  }
  for (const KcDbDimensionImp::OverridePair& pair : pairs) {
    applyOverride(pair, index, database);
  }
  deriveOlderVars(table);
  applyPendingArrowNames(imp, table);
}

void MakeDimensions::loadDimVars(const KcDbDimension* dimension, DimVarTable& table) {
  if (dimension == nullptr || dimension->GetDimensionImp() == nullptr) {
    return;
  }
  loadDimVars(dimension, table, table.makeIndex(), dimension->GetDimensionImp()->ownerDatabase());
}
