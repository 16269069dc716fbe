// MakeDimensions: the dimension variables of one build, from the dimension's style and the
// dimension's own overrides.
#include "drawing/dimensions/MakeDimensions.h"

#include "drawing/database/KcDbDimStyleTableRecord.h"
#include "drawing/database/KcDbSymbolTableRecord.h"
#include "drawing/dimensions/KcDbDimension.h"
#include "drawing/dimensions/KcDbDimensionImp.h"
#include "drawing/runtime/KcDbObjectPointer.h"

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

}  // namespace

std::wstring MakeDimensions::blockNameOfId(const KcDbObjectId& id) { return recordName(id); }

std::wstring MakeDimensions::textStyleNameOfId(const KcDbObjectId& id) { return recordName(id); }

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

void MakeDimensions::loadDimVars(const KcDbDimension* dimension, DimVarTable& table) {
  if (dimension == nullptr || dimension->GetDimensionImp() == nullptr) {
    return;
  }
  const KcDbDimensionImp* imp = dimension->GetDimensionImp();
  KcDbObjectPointer<KcDbDimStyleTableRecord> style(dimension->dimensionStyle(), KcDb::kForRead);
  const KcDbDimStyleTableRecord* record = style.openStatus() == Kcad::eOk ? style.object() : nullptr;
  for (int slot = 0; slot < kDimVarCount; ++slot) {
    DimVarRecord& var = table.records[slot];
    switch (slot) {
      case kDIMASO:
      case kDIMSHO:
      case kDIMSTYLE:
      case kDIMFIT:
      case kDIMUNIT:
        continue;
      case kDIMPOST:
      case kDIMAPOST:
        var.textValue = toWide(imp->GetDimVarString(var.groupCode));
        continue;
      case kDIMBLK:
      case kDIMBLK1:
      case kDIMBLK2:
      case kDIMLDRBLK: {
        const int idCode = slot == kDIMBLK ? 342 : slot == kDIMBLK1 ? 343 : slot == kDIMBLK2 ? 344 : 341;
        const KcDbObjectId id = imp->GetDimVarObjectId(idCode);
        if (!id.isNull()) {
          const std::wstring name = blockNameOfId(id);
          if (!name.empty()) {
            var.textValue = name;
          }
        } else if (record != nullptr && idCode != 341) {
          var.textValue = toWide(record->GetDimVarString(idCode));
        }
        const KcDbDimensionImp::ArrowBlock which = slot == kDIMBLK    ? KcDbDimensionImp::kDimblk
                                                   : slot == kDIMBLK1 ? KcDbDimensionImp::kDimblk1
                                                   : slot == kDIMBLK2 ? KcDbDimensionImp::kDimblk2
                                                                      : KcDbDimensionImp::kDimldrblk;
        if (!imp->pendingName(which).IsEmpty()) {
          var.textValue = toWide(imp->pendingName(which));
        }
        continue;
      }
      case kDIMTXSTY: {
        // An override holds the style's handle; it resolves to the style itself.
        var.objectId = imp->GetDimVarObjectId(340);
        var.textValue = textStyleNameOfId(var.objectId);
        continue;
      }
      default:
        break;
    }
    if (var.valueType == 5001) {
      var.realValue = imp->GetDimVarDouble(var.groupCode);
      if (slot == kDIMSCALE && std::fabs(var.realValue) <= 1e-11 && record != nullptr &&
          std::fabs(record->GetDimVarDouble(40)) > 1e-11) {
        // An override of 0 means the full scale; a style of scale 0 keeps it.
        var.realValue = 1.0;
      }
    } else {
      var.intValue = imp->GetDimVarInt(var.groupCode);
    }
  }
  deriveOlderVars(table);
}
