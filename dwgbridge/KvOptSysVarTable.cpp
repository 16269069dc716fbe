// The header variables the transfer carries and how each is read from the kit and written into it.
#include "dwgbridge/KvOptSysVarTable.h"

#include "dwgbridge/KvOptBlockTable.h"
#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/KvOptSysVar.h"
#include "dwgbridge/convert/EntityCreator.h"

#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/runtime/KcDbObjectId.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"

#include "afx/core/afxhost.h"
#include "kit/OdCharMapper.h"
#include "kit/OdCmColor.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbDatabaseSummaryInfo.h"
#include "kit/OdDbDictionary.h"
#include "kit/OdDbLayout.h"
#include "kit/OdDbRasterImageDef.h"
#include "kit/OdGePoint2d.h"
#include "kit/OdGePoint3d.h"
#include "kit/OdGeVector3d.h"
#include "kit/OdResBuf.h"

#include <cstdint>
#include <type_traits>

namespace {

void storeLong(KvOptSysVar& pass, const XCHAR* name, std::int32_t value) { pass.table()->SetSysVar(name, value, true); }

//! One kit value into the program table by the row's kind.
template <KvSysVarKind Kind, class T>
void storeByKind(KvOptSysVar& pass, const XCHAR* name, const T& value) {
  KvDabebaseSystemVariable& table = *pass.table();
  if constexpr (Kind == KvSysVarKind::kFlag) {
    storeLong(pass, name, value ? 1 : 0);
  } else if constexpr (Kind == KvSysVarKind::kInt16) {
    storeLong(pass, name, static_cast<std::int16_t>(value));
  } else if constexpr (Kind == KvSysVarKind::kUInt16) {
    storeLong(pass, name, static_cast<std::uint16_t>(value));
  } else if constexpr (Kind == KvSysVarKind::kUInt8) {
    storeLong(pass, name, static_cast<std::uint8_t>(value));
  } else if constexpr (Kind == KvSysVarKind::kInt8) {
    storeLong(pass, name, static_cast<std::int8_t>(value));
  } else if constexpr (Kind == KvSysVarKind::kInt32) {
    storeLong(pass, name, static_cast<std::int32_t>(value));
  } else if constexpr (Kind == KvSysVarKind::kReal) {
    table.SetSysVar(name, static_cast<double>(value));
  } else if constexpr (Kind == KvSysVarKind::kPoint2d) {
    table.SetSysVar(name, KcGePoint2d(value.x, value.y), true);
  } else {
    static_assert(Kind == KvSysVarKind::kPoint3d);
    table.SetSysVar(name, KcGePoint3d(value.x, value.y, value.z), true);
  }
}

template <auto Getter, KvSysVarKind Kind>
void readSimple(KvOptSysVar& pass, const XCHAR* name) {
  storeByKind<Kind>(pass, name, (pass.kitDatabase()->*Getter)());
}

// ---- the kit's generic read by name ----

void readGenericText(KvOptSysVar& pass, const XCHAR* name) {
  pass.SetStringSysVar(pass.kitDatabase()->getSysVar(name)->getString(), name);
}

void readDimaso(KvOptSysVar& pass, const XCHAR* name) {
  storeLong(pass, name, pass.kitDatabase()->getSysVar(name)->getBool() ? 1 : 0);
}

void readGenericInt16(KvOptSysVar& pass, const XCHAR* name) {
  storeLong(pass, name, pass.kitDatabase()->getSysVar(name)->getInt16());
}

void readGenericFlag(KvOptSysVar& pass, const XCHAR* name) {
  storeLong(pass, name, pass.kitDatabase()->getSysVar(name)->getBool() ? 1 : 0);
}

// ---- ids through the transfer's maps ----

//! A null kit id leaves the variable alone; an id the map misses stores the null program id.
template <auto Getter, auto Map>
void readMappedId(KvOptSysVar& pass, const XCHAR* name) {
  const OdDbObjectId kit = (pass.kitDatabase()->*Getter)();
  if (kit.isNull()) {
    return;
  }
  pass.table()->SetSysVar(name, KcDbHardPointerId((pass.owner()->*Map)(kit)));
}

template <auto Getter>
void readBlockId(KvOptSysVar& pass, const XCHAR* name) {
  readMappedId<Getter, &KvOptDatabase::BlockIdOd2Kc>(pass, name);
}

template <auto Getter>
void readLineTypeId(KvOptSysVar& pass, const XCHAR* name) {
  readMappedId<Getter, &KvOptDatabase::LineTypeIdOd2Kc>(pass, name);
}

void readMlineStyleId(KvOptSysVar& pass, const XCHAR* name) {
  readMappedId<&OdDbDatabase::getCMLSTYLE, &KvOptDatabase::MlineStyleIdOd2Kc>(pass, name);
}

void readDimTextStyleId(KvOptSysVar& pass, const XCHAR* name) {
  readMappedId<&OdDbDatabase::getDIMTXSTY, &KvOptDatabase::TextStyleIdOd2Kc>(pass, name);
}

void readDimStyleId(KvOptSysVar& pass, const XCHAR* name) {
  readMappedId<&OdDbDatabase::getDIMSTYLE, &KvOptDatabase::DimStyleIdOd2Kc>(pass, name);
}

//! A current record: only a valid kit id whose program partner is known changes the field.
template <auto Getter, auto Map, auto Setter>
void readCurrentId(KvOptSysVar& pass, const XCHAR*) {
  const OdDbObjectId kit = (pass.kitDatabase()->*Getter)();
  if (!kit.isValid()) {
    return;
  }
  const KcDbObjectId program = (pass.owner()->*Map)(kit);
  if (!program.isNull()) {
    (pass.table()->*Setter)(program);
  }
}

void readCurrentLineType(KvOptSysVar& pass, const XCHAR* name) {
  readCurrentId<&OdDbDatabase::getCELTYPE, &KvOptDatabase::LineTypeIdOd2Kc,
                &KvDabebaseSystemVariable::SetCurLineTypeId>(pass, name);
}

void readCurrentLayer(KvOptSysVar& pass, const XCHAR* name) {
  readCurrentId<&OdDbDatabase::getCLAYER, &KvOptDatabase::LayerIdOd2Kc, &KvDabebaseSystemVariable::SetCurLayerId>(pass,
                                                                                                                  name);
}

void readCurrentTextStyle(KvOptSysVar& pass, const XCHAR* name) {
  readCurrentId<&OdDbDatabase::getTEXTSTYLE, &KvOptDatabase::TextStyleIdOd2Kc,
                &KvDabebaseSystemVariable::SetCurTextStyleId>(pass, name);
}

// ---- field-backed variables ----

void readCurrentColor(KvOptSysVar& pass, const XCHAR*) {
  pass.table()->SetCurColor(ConvertColorOd2Kc(pass.kitDatabase()->getCECOLOR()));
}

void readLineWeight(KvOptSysVar& pass, const XCHAR*) {
  pass.table()->SetLineWeight(static_cast<std::int32_t>(pass.kitDatabase()->getCELWEIGHT()));
}

void readCeltscale(KvOptSysVar& pass, const XCHAR*) { pass.table()->setCeltscale(pass.kitDatabase()->getCELTSCALE()); }

void readLtscale(KvOptSysVar& pass, const XCHAR*) { pass.table()->SetLTSCALE(pass.kitDatabase()->getLTSCALE()); }

void readInsbase(KvOptSysVar& pass, const XCHAR*) {
  const OdGePoint3d base = pass.kitDatabase()->getINSBASE();
  pass.table()->SetINSBASE(KcGePoint3d(base.x, base.y, base.z));
}

// ---- converted values ----

//! The colour's index: 256 by layer, 0 by block, 257 none, 7 foreground, the nearest for a true colour.
template <auto Getter>
void readColorIndex(KvOptSysVar& pass, const XCHAR* name) {
  storeLong(pass, name, static_cast<std::uint16_t>((pass.kitDatabase()->*Getter)().colorIndex()));
}

//! A real stored as a long, truncated toward zero.
template <auto Getter>
void readTruncated(KvOptSysVar& pass, const XCHAR* name) {
  storeLong(pass, name, static_cast<std::int32_t>((pass.kitDatabase()->*Getter)()));
}

template <auto Getter>
void readText(KvOptSysVar& pass, const XCHAR* name) {
  pass.SetStringSysVar((pass.kitDatabase()->*Getter)(), name);
}

void readHyperlinkBase(KvOptSysVar& pass, const XCHAR* name) {
  OdDbDatabaseSummaryInfoPtr info = oddbGetSummaryInfo(pass.kitDatabase());
  pass.SetStringSysVar(info->getHyperlinkBase(), name);
}

void readCodePage(KvOptSysVar& pass, const XCHAR* name) {
  OdString description;
  OdCharMapper::codepageIdToDesc(pass.kitDatabase()->getDWGCODEPAGE(), description);
  pass.SetStringSysVar(description, name);
}

//! The model-space limits check only; the paper-space one is not carried.
void readLimcheck(KvOptSysVar& pass, const XCHAR* name) {
  storeLong(pass, name, pass.kitDatabase()->getLIMCHECK() ? 1 : 0);
}

//! The (mapped) name of the layout of the active layout block; nothing when either does not open.
void readCurrentLayout(KvOptSysVar& pass, const XCHAR* name) {
  OdDbDatabase* kit = pass.kitDatabase();
  const OdDbObjectId blockId = kit->getTILEMODE() ? kit->getModelSpaceId() : kit->getPaperSpaceId();
  OdDbBlockTableRecordPtr block = blockId.openObject(OdDb::kForRead);
  if (block.isNull()) {
    return;
  }
  OdDbLayoutPtr layout = block->getLayoutId().openObject(OdDb::kForRead);
  if (layout.isNull()) {
    return;
  }
  const CString layoutName = KvOptBlockTable::MapLayoutName(CString(layout->getLayoutName().c_str()));
  pass.table()->SetSysVar(name, layoutName.GetString());
}

//! From the AC1027 format on the wipeout-variables object decides, when the drawing has one.
void readWipeoutFrame(KvOptSysVar& pass, const XCHAR* name) {
  OdDbDatabase* kit = pass.kitDatabase();
  if (kit->version() >= OdDb::vAC1027) {
    OdSmartPtr<OdDbWipeoutVariables> variables = OdDbWipeoutVariables::openWipeoutVariables(kit);
    if (!variables.isNull()) {
      storeLong(pass, name, variables->showFrame() ? 1 : 0);
      return;
    }
  }
  storeLong(pass, name, kit->getWIPEOUTFRAME());
}

// ==== program to kit ====

//! The parameter type of a kit setter.
template <class>
struct SetterArg;
template <class T>
struct SetterArg<void (OdDbDatabase::*)(const T&)> {
  using type = std::remove_cv_t<T>;
};
template <auto Setter>
using SetterArgOf = typename SetterArg<decltype(Setter)>::type;

//! The value type of a direct store.
template <class>
struct StoreArg;
template <class T>
struct StoreArg<void (*)(OdDbDatabase*, const T&)> {
  using type = T;
};
template <auto Store>
using StoreArgOf = typename StoreArg<decltype(Store)>::type;

//! Calls the kit: under the row's own guard when it has one, which reports a refusal and goes on.
template <class Call>
void callKit(const KvSysVarRow& row, Call&& call) {
  if (row.guard == KvSysVarGuard::kNone) {
    call();
    return;
  }
  try {
    call();
  } catch (...) {
    AfxOutputDebugString(u"SetSysVar Error!");
    AfxOutputDebugString(row.name);
  }
}

//! A long by the setter's own type: a switch true when not 0, a narrower integer its low bits.
template <auto Setter>
void writeNumber(KvOptSysVar& pass, const KvSysVarRow& row) {
  std::int32_t value = 0;
  if (!pass.table()->GetSysVar(row.name, value)) {
    return;
  }
  callKit(row, [&] { (pass.kitDatabase()->*Setter)(static_cast<SetterArgOf<Setter>>(value)); });
}

template <auto Setter>
void writeReal(KvOptSysVar& pass, const KvSysVarRow& row) {
  double value = 0.0;
  if (!pass.table()->GetSysVar(row.name, value)) {
    return;
  }
  callKit(row, [&] { (pass.kitDatabase()->*Setter)(value); });
}

//! A long the kit keeps as a real.
template <auto Setter>
void writeRealOfLong(KvOptSysVar& pass, const KvSysVarRow& row) {
  std::int32_t value = 0;
  if (!pass.table()->GetSysVar(row.name, value)) {
    return;
  }
  callKit(row, [&] { (pass.kitDatabase()->*Setter)(static_cast<double>(value)); });
}

template <auto Setter>
void writePoint(KvOptSysVar& pass, const KvSysVarRow& row) {
  if constexpr (std::is_same_v<SetterArgOf<Setter>, OdGePoint2d>) {
    KcGePoint2d value;
    if (pass.table()->GetSysVar(row.name, value)) {
      callKit(row, [&] { (pass.kitDatabase()->*Setter)(OdGePoint2d(value.x, value.y)); });
    }
  } else {
    KcGePoint3d value;
    if (pass.table()->GetSysVar(row.name, value)) {
      callKit(row, [&] { (pass.kitDatabase()->*Setter)(SetterArgOf<Setter>(value.x, value.y, value.z)); });
    }
  }
}

//! The kit's direct store of a UCS origin or axis: the three doubles unchecked.
template <auto Store>
void writeDirect(KvOptSysVar& pass, const KvSysVarRow& row) {
  KcGePoint3d value;
  if (pass.table()->GetSysVar(row.name, value)) {
    Store(pass.kitDatabase(), StoreArgOf<Store>(value.x, value.y, value.z));
  }
}

//! A colour index; the kit colour refuses an index outside 0 to 257.
template <auto Setter>
void writeColorIndex(KvOptSysVar& pass, const KvSysVarRow& row) {
  std::int32_t value = 0;
  if (!pass.table()->GetSysVar(row.name, value)) {
    return;
  }
  OdCmColor color;
  color.setColorIndex(static_cast<std::uint16_t>(value));
  callKit(row, [&] { (pass.kitDatabase()->*Setter)(color); });
}

template <auto Setter>
void writeText(KvOptSysVar& pass, const KvSysVarRow& row) {
  const XCHAR* text = pass.table()->GetStringSysVar(row.name);
  if (!text) {
    return;
  }
  OdString value;
  pass.StringKc2Od(value, text);
  callKit(row, [&] { (pass.kitDatabase()->*Setter)(value); });
}

void writeHyperlinkBase(KvOptSysVar& pass, const KvSysVarRow& row) {
  const XCHAR* text = pass.table()->GetStringSysVar(row.name);
  if (!text) {
    return;
  }
  OdString value;
  pass.StringKc2Od(value, text);
  OdDbDatabaseSummaryInfoPtr info = oddbGetSummaryInfo(pass.kitDatabase());
  info->setHyperlinkBase(value);
  oddbPutSummaryInfo(info.get());
}

//! The description of the program's code page ("ansi_936") as the kit's id; a description the kit
//! does not know leaves the kit's code page.
void writeCodePage(KvOptSysVar& pass, const KvSysVarRow& row) {
  const XCHAR* text = pass.table()->GetStringSysVar(row.name);
  if (!text) {
    return;
  }
  OdCodePageId id = CP_UNDEFINED;
  if (OdCharMapper::codepageDescToId(OdString(text), id) == eOk) {
    pass.kitDatabase()->setDWGCODEPAGE(id);
  }
}

//! An id variable of the table through one of the transfer's maps; a null id or one the map misses
//! leaves the kit's.
template <auto Setter, auto Map>
void writeMappedId(KvOptSysVar& pass, const KvSysVarRow& row) {
  KcDbObjectId program;
  if (!pass.table()->GetSysVar(row.name, program)) {
    return;
  }
  const OdDbObjectId kit = (pass.*Map)(program);
  if (!kit.isNull()) {
    callKit(row, [&] { (pass.kitDatabase()->*Setter)(kit); });
  }
}

template <auto Setter>
void writeBlockId(KvOptSysVar& pass, const KvSysVarRow& row) {
  writeMappedId<Setter, &KvOptSysVar::BlockIdKc2Od>(pass, row);
}

template <auto Setter>
void writeLineTypeId(KvOptSysVar& pass, const KvSysVarRow& row) {
  writeMappedId<Setter, &KvOptSysVar::LineTypeIdKc2Od>(pass, row);
}

void writeMlineStyleId(KvOptSysVar& pass, const KvSysVarRow& row) {
  writeMappedId<&OdDbDatabase::setCMLSTYLE, &KvOptSysVar::MlineStyleIdKc2Od>(pass, row);
}

void writeDimTextStyleId(KvOptSysVar& pass, const KvSysVarRow& row) {
  writeMappedId<&OdDbDatabase::setDIMTXSTY, &KvOptSysVar::TextStyleIdKc2Od>(pass, row);
}

//! The current dimension style, so that a drawing read and saved again keeps it; a refusal costs
//! only this variable.
void writeDimStyleId(KvOptSysVar& pass, const KvSysVarRow& row) {
  writeMappedId<&OdDbDatabase::setDIMSTYLE, &KvOptSysVar::DimStyleIdKc2Od>(pass, row);
}

//! A current record of the table through one of the transfer's maps; skipped when either is null.
template <auto Current, auto Map, auto Setter>
void writeCurrentId(KvOptSysVar& pass, const KvSysVarRow& row) {
  const KcDbObjectId program = (pass.*Current)();
  if (program.isNull()) {
    return;
  }
  const OdDbObjectId kit = (pass.*Map)(program);
  if (!kit.isNull()) {
    callKit(row, [&] { (pass.kitDatabase()->*Setter)(kit); });
  }
}

void writeCurrentLineType(KvOptSysVar& pass, const KvSysVarRow& row) {
  writeCurrentId<&KvOptSysVar::CurLineTypeId, &KvOptSysVar::LineTypeIdKc2Od, &OdDbDatabase::setCELTYPE>(pass, row);
}

void writeCurrentLayer(KvOptSysVar& pass, const KvSysVarRow& row) {
  writeCurrentId<&KvOptSysVar::CurLayerId, &KvOptSysVar::LayerIdKc2Od, &OdDbDatabase::setCLAYER>(pass, row);
}

void writeCurrentTextStyle(KvOptSysVar& pass, const KvSysVarRow& row) {
  writeCurrentId<&KvOptSysVar::CurTextStyleId, &KvOptSysVar::TextStyleIdKc2Od, &OdDbDatabase::setTEXTSTYLE>(pass, row);
}

void writeCurrentColor(KvOptSysVar& pass, const KvSysVarRow& row) {
  const OdCmColor color = ConvertColorKc2Od(pass.CurColor());
  callKit(row, [&] { pass.kitDatabase()->setCECOLOR(color); });
}

//! Through the kit's generic write by name, as a 16-bit integer of group 70.
void writeGenericShort(KvOptSysVar& pass, const KvSysVarRow& row) {
  std::int32_t value = 0;
  if (!pass.table()->GetSysVar(row.name, value)) {
    return;
  }
  OdResBufPtr node = OdResBuf::newRb(70);
  node->setInt16(static_cast<OdInt16>(value));
  callKit(row, [&] { pass.kitDatabase()->setSysVar(row.kitName, node.get()); });
}

//! The kit's direct store: the kit's own setter refuses any change of the plot-style mode.
void writePlotStyleMode(KvOptSysVar& pass, const KvSysVarRow& row) {
  std::int32_t value = 0;
  if (pass.table()->GetSysVar(row.name, value)) {
    odDbSetPSTYLEMODE(pass.kitDatabase(), value != 0);
  }
}

void writeLineWeight(KvOptSysVar& pass, const KvSysVarRow& row) {
  const auto weight = static_cast<OdDb::LineWeight>(pass.table()->GetLineWeight());
  callKit(row, [&] { pass.kitDatabase()->setCELWEIGHT(weight); });
}

void writeCeltscale(KvOptSysVar& pass, const KvSysVarRow& row) {
  const double scale = pass.table()->celtscale();
  callKit(row, [&] { pass.kitDatabase()->setCELTSCALE(scale); });
}

void writeLtscale(KvOptSysVar& pass, const KvSysVarRow& row) {
  const double scale = pass.table()->GetLTSCALE();
  callKit(row, [&] { pass.kitDatabase()->setLTSCALE(scale); });
}

void writeInsbase(KvOptSysVar& pass, const KvSysVarRow& row) {
  const KcGePoint3d base = pass.table()->GetINSBASE();
  callKit(row, [&] { pass.kitDatabase()->setINSBASE(OdGePoint3d(base.x, base.y, base.z)); });
}

//! Always written: the program's value when it lies in 0 to 7, else (also when the table lacks it) 1.
void writeLuprec(KvOptSysVar& pass, const KvSysVarRow& row) {
  std::int32_t value = 1;
  if (pass.table()->GetSysVar(row.name, value) && (value < 0 || value > 7)) {
    value = 1;
  }
  callKit(row, [&] { pass.kitDatabase()->setLUPREC(static_cast<OdInt16>(value)); });
}

//! The layout of that name becomes current when the kit has one ("Model" too); else nothing changes.
void writeCurrentLayout(KvOptSysVar& pass, const KvSysVarRow& row) {
  OdString name;
  if (const XCHAR* text = pass.table()->GetStringSysVar(row.name)) {
    pass.StringKc2Od(name, text);
  }
  OdDbDatabase* kit = pass.kitDatabase();
  OdDbDictionaryPtr layouts = kit->getLayoutDictionaryId(true).safeOpenObject();
  const OdDbObjectId layout = layouts->getAt(name);
  if (!layout.isNull()) {
    kit->setCurrentLayout(layout);
  }
}

void writeWipeoutFrame(KvOptSysVar& pass, const KvSysVarRow& row) {
  KvWriteWipeoutFrame(pass, row, pass.owner()->dwgVersion());
}

// clang-format off
constexpr KvSysVarRow kRows[] = {
    {u"DIMAPOST", u"DIMAPOST", KvSysVarKind::kSpecial, &readGenericText, &writeText<&OdDbDatabase::setDIMAPOST>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"DIMBLK", nullptr, KvSysVarKind::kSpecial, &readBlockId<&OdDbDatabase::getDIMBLK>, &writeBlockId<&OdDbDatabase::setDIMBLK>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"DIMBLK1", nullptr, KvSysVarKind::kSpecial, &readBlockId<&OdDbDatabase::getDIMBLK1>, &writeBlockId<&OdDbDatabase::setDIMBLK1>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"DIMBLK2", nullptr, KvSysVarKind::kSpecial, &readBlockId<&OdDbDatabase::getDIMBLK2>, &writeBlockId<&OdDbDatabase::setDIMBLK2>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"DIMLDRBLK", nullptr, KvSysVarKind::kSpecial, &readBlockId<&OdDbDatabase::getDIMLDRBLK>, &writeBlockId<&OdDbDatabase::setDIMLDRBLK>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"DIMPOST", u"DIMPOST", KvSysVarKind::kSpecial, &readGenericText, &writeText<&OdDbDatabase::setDIMPOST>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"HYPERLINKBASE", nullptr, KvSysVarKind::kSpecial, &readHyperlinkBase, &writeHyperlinkBase, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"DWGCODEPAGE", nullptr, KvSysVarKind::kSpecial, &readCodePage, &writeCodePage, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"CELTYPE", nullptr, KvSysVarKind::kSpecial, &readCurrentLineType, &writeCurrentLineType, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"CLAYER", nullptr, KvSysVarKind::kSpecial, &readCurrentLayer, &writeCurrentLayer, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"CMLSTYLE", nullptr, KvSysVarKind::kSpecial, &readMlineStyleId, &writeMlineStyleId, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"DIMTXSTY", nullptr, KvSysVarKind::kSpecial, &readDimTextStyleId, &writeDimTextStyleId, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"DIMSTYLE", nullptr, KvSysVarKind::kSpecial, &readDimStyleId, &writeDimStyleId, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"TEXTSTYLE", nullptr, KvSysVarKind::kSpecial, &readCurrentTextStyle, &writeCurrentTextStyle, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"DIMDSEP", u"DIMDSEP", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getDIMDSEP, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setDIMDSEP>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"CECOLOR", nullptr, KvSysVarKind::kSpecial, &readCurrentColor, &writeCurrentColor, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"DIMASO", u"DIMASO", KvSysVarKind::kSpecial, &readDimaso, &writeGenericShort, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"DIMASSOC", u"DIMASSOC", KvSysVarKind::kSpecial, &readGenericInt16, &writeGenericShort, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"DIMALT", u"DIMALT", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getDIMALT, KvSysVarKind::kFlag>, &writeNumber<&OdDbDatabase::setDIMALT>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"DIMALTD", u"DIMALTD", KvSysVarKind::kUInt16, &readSimple<&OdDbDatabase::getDIMALTD, KvSysVarKind::kUInt16>, &writeNumber<&OdDbDatabase::setDIMALTD>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"DIMALTTZ", u"DIMALTTZ", KvSysVarKind::kUInt8, &readSimple<&OdDbDatabase::getDIMALTTZ, KvSysVarKind::kUInt8>, &writeNumber<&OdDbDatabase::setDIMALTTZ>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"DIMALTZ", u"DIMALTZ", KvSysVarKind::kUInt8, &readSimple<&OdDbDatabase::getDIMALTZ, KvSysVarKind::kUInt8>, &writeNumber<&OdDbDatabase::setDIMALTZ>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"DIMATFIT", u"DIMATFIT", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getDIMATFIT, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setDIMATFIT>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"DIMTMOVE", u"DIMTMOVE", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getDIMTMOVE, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setDIMTMOVE>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"DIMLUNIT", u"DIMLUNIT", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getDIMLUNIT, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setDIMLUNIT>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"DIMFRAC", u"DIMFRAC", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getDIMFRAC, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setDIMFRAC>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"DIMLIM", u"DIMLIM", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getDIMLIM, KvSysVarKind::kFlag>, &writeNumber<&OdDbDatabase::setDIMLIM>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"DIMSAH", u"DIMSAH", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getDIMSAH, KvSysVarKind::kFlag>, &writeNumber<&OdDbDatabase::setDIMSAH>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"DIMSD1", u"DIMSD1", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getDIMSD1, KvSysVarKind::kFlag>, &writeNumber<&OdDbDatabase::setDIMSD1>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"DIMSD2", u"DIMSD2", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getDIMSD2, KvSysVarKind::kFlag>, &writeNumber<&OdDbDatabase::setDIMSD2>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"DIMSHO", u"DIMSHO", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getDIMSHO, KvSysVarKind::kFlag>, &writeNumber<&OdDbDatabase::setDIMSHO>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"DIMSOXD", u"DIMSOXD", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getDIMSOXD, KvSysVarKind::kFlag>, &writeNumber<&OdDbDatabase::setDIMSOXD>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"DIMTAD", u"DIMTAD", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getDIMTAD, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setDIMTAD>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"DIMTIH", u"DIMTIH", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getDIMTIH, KvSysVarKind::kFlag>, &writeNumber<&OdDbDatabase::setDIMTIH>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"DIMTIX", u"DIMTIX", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getDIMTIX, KvSysVarKind::kFlag>, &writeNumber<&OdDbDatabase::setDIMTIX>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"DIMTOFL", u"DIMTOFL", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getDIMTOFL, KvSysVarKind::kFlag>, &writeNumber<&OdDbDatabase::setDIMTOFL>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"DIMTOH", u"DIMTOH", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getDIMTOH, KvSysVarKind::kFlag>, &writeNumber<&OdDbDatabase::setDIMTOH>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"DIMTOL", u"DIMTOL", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getDIMTOL, KvSysVarKind::kFlag>, &writeNumber<&OdDbDatabase::setDIMTOL>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"DIMTOLJ", u"DIMTOLJ", KvSysVarKind::kUInt8, &readSimple<&OdDbDatabase::getDIMTOLJ, KvSysVarKind::kUInt8>, &writeNumber<&OdDbDatabase::setDIMTOLJ>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"DIMTZIN", u"DIMTZIN", KvSysVarKind::kUInt8, &readSimple<&OdDbDatabase::getDIMTZIN, KvSysVarKind::kUInt8>, &writeNumber<&OdDbDatabase::setDIMTZIN>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"DIMUPT", u"DIMUPT", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getDIMUPT, KvSysVarKind::kFlag>, &writeNumber<&OdDbDatabase::setDIMUPT>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"DIMZIN", u"DIMZIN", KvSysVarKind::kUInt8, &readSimple<&OdDbDatabase::getDIMZIN, KvSysVarKind::kUInt8>, &writeNumber<&OdDbDatabase::setDIMZIN>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"DISPSILH", u"DISPSILH", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getDISPSILH, KvSysVarKind::kFlag>, &writeNumber<&OdDbDatabase::setDISPSILH>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"PELLIPSE", u"PELLIPSE", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getPELLIPSE, KvSysVarKind::kFlag>, &writeNumber<&OdDbDatabase::setPELLIPSE>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"PROXYGRAPHICS", u"PROXYGRAPHICS", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getPROXYGRAPHICS, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setPROXYGRAPHICS>, KvSysVarGuard::kOwn, KvSysVarRun::kDimGroupA},
    {u"MIRRTEXT", u"MIRRTEXT", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getMIRRTEXT, KvSysVarKind::kFlag>, &writeNumber<&OdDbDatabase::setMIRRTEXT>, KvSysVarGuard::kNone, KvSysVarRun::kDimGroupA},
    {u"ORTHOMODE", u"ORTHOMODE", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getORTHOMODE, KvSysVarKind::kFlag>, &writeNumber<&OdDbDatabase::setORTHOMODE>, KvSysVarGuard::kNone, KvSysVarRun::kDimGroupA},
    {u"PDMODE", u"PDMODE", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getPDMODE, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setPDMODE>, KvSysVarGuard::kOwn, KvSysVarRun::kDimGroupA},
    {u"LIMCHECK", u"PLIMCHECK", KvSysVarKind::kFlag, nullptr, &writeNumber<&OdDbDatabase::setPLIMCHECK>, KvSysVarGuard::kNone, KvSysVarRun::kDimGroupA},
    {u"PLINEGEN", u"PLINEGEN", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getPLINEGEN, KvSysVarKind::kFlag>, &writeNumber<&OdDbDatabase::setPLINEGEN>, KvSysVarGuard::kNone, KvSysVarRun::kDimGroupA},
    {u"PSLTSCALE", u"PSLTSCALE", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getPSLTSCALE, KvSysVarKind::kFlag>, &writeNumber<&OdDbDatabase::setPSLTSCALE>, KvSysVarGuard::kNone, KvSysVarRun::kDimGroupA},
    {u"QTEXTMODE", u"QTEXTMODE", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getQTEXTMODE, KvSysVarKind::kFlag>, &writeNumber<&OdDbDatabase::setQTEXTMODE>, KvSysVarGuard::kNone, KvSysVarRun::kDimGroupA},
    {u"REGENMODE", u"REGENMODE", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getREGENMODE, KvSysVarKind::kFlag>, &writeNumber<&OdDbDatabase::setREGENMODE>, KvSysVarGuard::kNone, KvSysVarRun::kDimGroupA},
    {u"SHADEDGE", u"SHADEDGE", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getSHADEDGE, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setSHADEDGE>, KvSysVarGuard::kOwn, KvSysVarRun::kDimGroupA},
    {u"SHADEDIF", u"SHADEDIF", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getSHADEDIF, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setSHADEDIF>, KvSysVarGuard::kOwn, KvSysVarRun::kDimGroupA},
    {u"SKPOLY", u"SKPOLY", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getSKPOLY, KvSysVarKind::kFlag>, &writeNumber<&OdDbDatabase::setSKPOLY>, KvSysVarGuard::kNone, KvSysVarRun::kDimGroupB},
    {u"SPLFRAME", u"SPLFRAME", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getSPLFRAME, KvSysVarKind::kFlag>, &writeNumber<&OdDbDatabase::setSPLFRAME>, KvSysVarGuard::kNone, KvSysVarRun::kDimGroupB},
    {u"SPLINESEGS", u"SPLINESEGS", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getSPLINESEGS, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setSPLINESEGS>, KvSysVarGuard::kOwn, KvSysVarRun::kDimGroupB},
    {u"SPLINETYPE", u"SPLINETYPE", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getSPLINETYPE, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setSPLINETYPE>, KvSysVarGuard::kOwn, KvSysVarRun::kDimGroupB},
    {u"SURFTAB1", u"SURFTAB1", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getSURFTAB1, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setSURFTAB1>, KvSysVarGuard::kOwn, KvSysVarRun::kDimGroupB},
    {u"SURFTAB2", u"SURFTAB2", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getSURFTAB2, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setSURFTAB2>, KvSysVarGuard::kOwn, KvSysVarRun::kDimGroupB},
    {u"SURFTYPE", u"SURFTYPE", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getSURFTYPE, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setSURFTYPE>, KvSysVarGuard::kOwn, KvSysVarRun::kDimGroupB},
    {u"SURFU", u"SURFU", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getSURFU, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setSURFU>, KvSysVarGuard::kOwn, KvSysVarRun::kDimGroupB},
    {u"SURFV", u"SURFV", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getSURFV, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setSURFV>, KvSysVarGuard::kOwn, KvSysVarRun::kDimGroupB},
    {u"DIMTDEC", u"DIMTDEC", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getDIMTDEC, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setDIMTDEC>, KvSysVarGuard::kOwn, KvSysVarRun::kDimGroupB},
    {u"ANGDIR", u"ANGDIR", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getANGDIR, KvSysVarKind::kFlag>, &writeNumber<&OdDbDatabase::setANGDIR>, KvSysVarGuard::kNone, KvSysVarRun::kDimGroupB},
    {u"ATTMODE", u"ATTMODE", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getATTMODE, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setATTMODE>, KvSysVarGuard::kOwn, KvSysVarRun::kDimGroupB},
    {u"AUNITS", u"AUNITS", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getAUNITS, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setAUNITS>, KvSysVarGuard::kOwn, KvSysVarRun::kDimGroupB},
    {u"AUPREC", u"AUPREC", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getAUPREC, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setAUPREC>, KvSysVarGuard::kOwn, KvSysVarRun::kDimGroupB},
    {u"CMLJUST", u"CMLJUST", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getCMLJUST, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setCMLJUST>, KvSysVarGuard::kOwn, KvSysVarRun::kDimGroupB},
    {u"DIMALTTD", u"DIMALTTD", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getDIMALTTD, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setDIMALTTD>, KvSysVarGuard::kOwn, KvSysVarRun::kDimGroupB},
    {u"DIMALTU", u"DIMALTU", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getDIMALTU, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setDIMALTU>, KvSysVarGuard::kOwn, KvSysVarRun::kDimGroupB},
    {u"DIMAUNIT", u"DIMAUNIT", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getDIMAUNIT, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setDIMAUNIT>, KvSysVarGuard::kOwn, KvSysVarRun::kDimGroupB},
    {u"DIMCLRD", nullptr, KvSysVarKind::kSpecial, &readColorIndex<&OdDbDatabase::getDIMCLRD>, &writeColorIndex<&OdDbDatabase::setDIMCLRD>, KvSysVarGuard::kNone, KvSysVarRun::kDimGroupB},
    {u"DIMCLRE", nullptr, KvSysVarKind::kSpecial, &readColorIndex<&OdDbDatabase::getDIMCLRE>, &writeColorIndex<&OdDbDatabase::setDIMCLRE>, KvSysVarGuard::kNone, KvSysVarRun::kDimGroupB},
    {u"DIMCLRT", nullptr, KvSysVarKind::kSpecial, &readColorIndex<&OdDbDatabase::getDIMCLRT>, &writeColorIndex<&OdDbDatabase::setDIMCLRT>, KvSysVarGuard::kNone, KvSysVarRun::kDimGroupB},
    {u"DIMDEC", u"DIMDEC", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getDIMDEC, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setDIMDEC>, KvSysVarGuard::kOwn, KvSysVarRun::kDimGroupB},
    {u"FILLMODE", u"FILLMODE", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getFILLMODE, KvSysVarKind::kFlag>, &writeNumber<&OdDbDatabase::setFILLMODE>, KvSysVarGuard::kNone, KvSysVarRun::kDimGroupB},
    {u"ISOLINES", u"ISOLINES", KvSysVarKind::kUInt16, &readSimple<&OdDbDatabase::getISOLINES, KvSysVarKind::kUInt16>, &writeNumber<&OdDbDatabase::setISOLINES>, KvSysVarGuard::kOwn, KvSysVarRun::kDimGroupB},
    {u"LIMCHECK", nullptr, KvSysVarKind::kSpecial, &readLimcheck, &writeNumber<&OdDbDatabase::setLIMCHECK>, KvSysVarGuard::kNone, KvSysVarRun::kDimGroupB},
    {u"LUNITS", u"LUNITS", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getLUNITS, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setLUNITS>, KvSysVarGuard::kOwn, KvSysVarRun::kDimGroupB},
    {u"LUPREC", u"LUPREC", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getLUPREC, KvSysVarKind::kInt16>, &writeLuprec, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"MAXACTVP", u"MAXACTVP", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getMAXACTVP, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setMAXACTVP>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"TILEMODE", u"TILEMODE", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getTILEMODE, KvSysVarKind::kFlag>, &writeNumber<&OdDbDatabase::setTILEMODE>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"TEXTQLTY", u"TEXTQLTY", KvSysVarKind::kUInt16, &readSimple<&OdDbDatabase::getTEXTQLTY, KvSysVarKind::kUInt16>, &writeNumber<&OdDbDatabase::setTEXTQLTY>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"TREEDEPTH", u"TREEDEPTH", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getTREEDEPTH, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setTREEDEPTH>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"UNITMODE", u"UNITMODE", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getUNITMODE, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setUNITMODE>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"USRTIMER", u"USRTIMER", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getUSRTIMER, KvSysVarKind::kFlag>, &writeNumber<&OdDbDatabase::setUSRTIMER>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"WORLDVIEW", u"WORLDVIEW", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getWORLDVIEW, KvSysVarKind::kFlag>, &writeNumber<&OdDbDatabase::setWORLDVIEW>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"USERI1", u"USERI1", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getUSERI1, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setUSERI1>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"USERI2", u"USERI2", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getUSERI2, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setUSERI2>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"USERI3", u"USERI3", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getUSERI3, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setUSERI3>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"USERI4", u"USERI4", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getUSERI4, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setUSERI4>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"USERI5", u"USERI5", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getUSERI5, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setUSERI5>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"MEASUREMENT", u"MEASUREMENT", KvSysVarKind::kInt32, &readSimple<&OdDbDatabase::getMEASUREMENT, KvSysVarKind::kInt32>, &writeNumber<&OdDbDatabase::setMEASUREMENT>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"DIMADEC", u"DIMADEC", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getDIMADEC, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setDIMADEC>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"DIMAZIN", u"DIMAZIN", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getDIMAZIN, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setDIMAZIN>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"CELWEIGHT", nullptr, KvSysVarKind::kSpecial, &readLineWeight, &writeLineWeight, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"DIMLWD", u"DIMLWD", KvSysVarKind::kInt32, &readSimple<&OdDbDatabase::getDIMLWD, KvSysVarKind::kInt32>, &writeNumber<&OdDbDatabase::setDIMLWD>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"DIMLWE", u"DIMLWE", KvSysVarKind::kInt32, &readSimple<&OdDbDatabase::getDIMLWE, KvSysVarKind::kInt32>, &writeNumber<&OdDbDatabase::setDIMLWE>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"LWDISPLAY", u"LWDISPLAY", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getLWDISPLAY, KvSysVarKind::kFlag>, &writeNumber<&OdDbDatabase::setLWDISPLAY>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"PSTYLEMODE", u"PSTYLEMODE", KvSysVarKind::kSpecial, &readGenericFlag, &writePlotStyleMode, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"EXTNAMES", u"EXTNAMES", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getEXTNAMES, KvSysVarKind::kFlag>, &writeNumber<&OdDbDatabase::setEXTNAMES>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"INSUNITS", u"INSUNITS", KvSysVarKind::kInt32, &readSimple<&OdDbDatabase::getINSUNITS, KvSysVarKind::kInt32>, &writeNumber<&OdDbDatabase::setINSUNITS>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"DIMSE1", u"DIMSE1", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getDIMSE1, KvSysVarKind::kFlag>, &writeNumber<&OdDbDatabase::setDIMSE1>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"DIMSE2", u"DIMSE2", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getDIMSE2, KvSysVarKind::kFlag>, &writeNumber<&OdDbDatabase::setDIMSE2>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"HALOGAP", u"HALOGAP", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getHALOGAP, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setHALOGAP>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"INDEXCTL", u"INDEXCTL", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getINDEXCTL, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setINDEXCTL>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"XCLIPFRAME", u"XCLIPFRAME", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getXCLIPFRAME, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setXCLIPFRAME>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"XEDIT", u"XEDIT", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getXEDIT, KvSysVarKind::kFlag>, &writeNumber<&OdDbDatabase::setXEDIT>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"HIDETEXT", u"HIDETEXT", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getHIDETEXT, KvSysVarKind::kFlag>, &writeNumber<&OdDbDatabase::setHIDETEXT>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"TSTACKSIZE", u"TSTACKSIZE", KvSysVarKind::kUInt16, &readSimple<&OdDbDatabase::getTSTACKSIZE, KvSysVarKind::kUInt16>, &writeNumber<&OdDbDatabase::setTSTACKSIZE>, KvSysVarGuard::kOwn, KvSysVarRun::kStackSize},
    {u"TSTACKALIGN", u"TSTACKALIGN", KvSysVarKind::kUInt16, &readSimple<&OdDbDatabase::getTSTACKALIGN, KvSysVarKind::kUInt16>, &writeNumber<&OdDbDatabase::setTSTACKALIGN>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"ANGBASE", u"ANGBASE", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getANGBASE, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setANGBASE>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"CHAMFERA", u"CHAMFERA", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getCHAMFERA, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setCHAMFERA>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"CELTSCALE", nullptr, KvSysVarKind::kSpecial, &readCeltscale, &writeCeltscale, KvSysVarGuard::kNone, KvSysVarRun::kKitErrors},
    {u"CHAMFERB", u"CHAMFERB", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getCHAMFERB, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setCHAMFERB>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"CHAMFERC", u"CHAMFERC", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getCHAMFERC, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setCHAMFERC>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"CHAMFERD", u"CHAMFERD", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getCHAMFERD, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setCHAMFERD>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"CMLSCALE", u"CMLSCALE", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getCMLSCALE, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setCMLSCALE>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"DIMALTF", u"DIMALTF", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getDIMALTF, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setDIMALTF>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"DIMASZ", u"DIMASZ", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getDIMASZ, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setDIMASZ>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"DIMCEN", u"DIMCEN", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getDIMCEN, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setDIMCEN>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"DIMDLE", u"DIMDLE", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getDIMDLE, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setDIMDLE>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"DIMDLI", u"DIMDLI", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getDIMDLI, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setDIMDLI>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"DIMEXE", u"DIMEXE", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getDIMEXE, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setDIMEXE>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"DIMEXO", u"DIMEXO", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getDIMEXO, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setDIMEXO>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"DIMGAP", u"DIMGAP", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getDIMGAP, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setDIMGAP>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"DIMLFAC", u"DIMLFAC", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getDIMLFAC, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setDIMLFAC>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"DIMRND", u"DIMRND", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getDIMRND, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setDIMRND>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"DIMSCALE", u"DIMSCALE", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getDIMSCALE, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setDIMSCALE>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"DIMTFAC", u"DIMTFAC", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getDIMTFAC, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setDIMTFAC>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"DIMTM", u"DIMTM", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getDIMTM, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setDIMTM>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"DIMTP", u"DIMTP", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getDIMTP, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setDIMTP>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"DIMTSZ", u"DIMTSZ", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getDIMTSZ, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setDIMTSZ>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"DIMTVP", u"DIMTVP", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getDIMTVP, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setDIMTVP>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"DIMTXT", u"DIMTXT", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getDIMTXT, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setDIMTXT>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"FACETRES", u"FACETRES", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getFACETRES, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setFACETRES>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"FILLETRAD", u"FILLETRAD", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getFILLETRAD, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setFILLETRAD>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"LTSCALE", nullptr, KvSysVarKind::kSpecial, &readLtscale, &writeLtscale, KvSysVarGuard::kNone, KvSysVarRun::kKitErrors},
    {u"PDSIZE", u"PDSIZE", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getPDSIZE, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setPDSIZE>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"PLINEWID", u"PLINEWID", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getPLINEWID, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setPLINEWID>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"SKETCHINC", u"SKETCHINC", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getSKETCHINC, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setSKETCHINC>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"TEXTSIZE", u"TEXTSIZE", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getTEXTSIZE, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setTEXTSIZE>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"THICKNESS", u"THICKNESS", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getTHICKNESS, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setTHICKNESS>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"TRACEWID", u"TRACEWID", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getTRACEWID, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setTRACEWID>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"USERR1", u"USERR1", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getUSERR1, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setUSERR1>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"USERR2", u"USERR2", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getUSERR2, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setUSERR2>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"USERR3", u"USERR3", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getUSERR3, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setUSERR3>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"USERR4", u"USERR4", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getUSERR4, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setUSERR4>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"USERR5", u"USERR5", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getUSERR5, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setUSERR5>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"P_ELEVATION", u"PELEVATION", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getPELEVATION, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setPELEVATION>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"ELEVATION", u"ELEVATION", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getELEVATION, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setELEVATION>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"DIMALTRND", u"DIMALTRND", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getDIMALTRND, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setDIMALTRND>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"PSVPSCALE", u"PSVPSCALE", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getPSVPSCALE, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setPSVPSCALE>, KvSysVarGuard::kOwn, KvSysVarRun::kKitErrors},
    {u"LIMMIN", u"LIMMIN", KvSysVarKind::kPoint2d, &readSimple<&OdDbDatabase::getLIMMIN, KvSysVarKind::kPoint2d>, &writePoint<&OdDbDatabase::setLIMMIN>, KvSysVarGuard::kNone, KvSysVarRun::kKitErrors},
    {u"LIMMAX", u"LIMMAX", KvSysVarKind::kPoint2d, &readSimple<&OdDbDatabase::getLIMMAX, KvSysVarKind::kPoint2d>, &writePoint<&OdDbDatabase::setLIMMAX>, KvSysVarGuard::kNone, KvSysVarRun::kKitErrors},
    {u"P_LIMMIN", u"PLIMMIN", KvSysVarKind::kPoint2d, &readSimple<&OdDbDatabase::getPLIMMIN, KvSysVarKind::kPoint2d>, &writePoint<&OdDbDatabase::setPLIMMIN>, KvSysVarGuard::kNone, KvSysVarRun::kKitErrors},
    {u"P_LIMMAX", u"PLIMMAX", KvSysVarKind::kPoint2d, &readSimple<&OdDbDatabase::getPLIMMAX, KvSysVarKind::kPoint2d>, &writePoint<&OdDbDatabase::setPLIMMAX>, KvSysVarGuard::kNone, KvSysVarRun::kKitErrors},
    {u"EXTMIN", u"EXTMIN", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getEXTMIN, KvSysVarKind::kPoint3d>, &writePoint<&OdDbDatabase::setEXTMIN>, KvSysVarGuard::kNone, KvSysVarRun::kKitErrors},
    {u"EXTMAX", u"EXTMAX", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getEXTMAX, KvSysVarKind::kPoint3d>, &writePoint<&OdDbDatabase::setEXTMAX>, KvSysVarGuard::kNone, KvSysVarRun::kKitErrors},
    {u"INSBASE", nullptr, KvSysVarKind::kSpecial, &readInsbase, &writeInsbase, KvSysVarGuard::kNone, KvSysVarRun::kKitErrors},
    {u"P_EXTMIN", u"PEXTMIN", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getPEXTMIN, KvSysVarKind::kPoint3d>, &writePoint<&OdDbDatabase::setPEXTMIN>, KvSysVarGuard::kNone, KvSysVarRun::kKitErrors},
    {u"P_EXTMAX", u"PEXTMAX", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getPEXTMAX, KvSysVarKind::kPoint3d>, &writePoint<&OdDbDatabase::setPEXTMAX>, KvSysVarGuard::kNone, KvSysVarRun::kKitErrors},
    {u"P_INSBASE", u"PINSBASE", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getPINSBASE, KvSysVarKind::kPoint3d>, &writePoint<&OdDbDatabase::setPINSBASE>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"P_UCSORG", u"PUCSORG", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getPUCSORG, KvSysVarKind::kPoint3d>, &writeDirect<&odDbSetPUCSORG>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"P_UCSXDIR", u"PUCSXDIR", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getPUCSXDIR, KvSysVarKind::kPoint3d>, &writeDirect<&odDbSetPUCSXDIR>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"P_UCSYDIR", u"PUCSYDIR", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getPUCSYDIR, KvSysVarKind::kPoint3d>, &writeDirect<&odDbSetPUCSYDIR>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"UCSORG", u"UCSORG", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getUCSORG, KvSysVarKind::kPoint3d>, &writeDirect<&odDbSetUCSORG>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"UCSXDIR", u"UCSXDIR", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getUCSXDIR, KvSysVarKind::kPoint3d>, &writeDirect<&odDbSetUCSXDIR>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"UCSYDIR", u"UCSYDIR", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getUCSYDIR, KvSysVarKind::kPoint3d>, &writeDirect<&odDbSetUCSYDIR>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"ENDCAPS", u"ENDCAPS", KvSysVarKind::kInt32, &readSimple<&OdDbDatabase::getENDCAPS, KvSysVarKind::kInt32>, &writeNumber<&OdDbDatabase::setENDCAPS>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"JOINSTYLE", u"JOINSTYLE", KvSysVarKind::kInt32, &readSimple<&OdDbDatabase::getJOINSTYLE, KvSysVarKind::kInt32>, &writeNumber<&OdDbDatabase::setJOINSTYLE>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"FINGERPRINTGUID", nullptr, KvSysVarKind::kSpecial, &readText<&OdDbDatabase::getFINGERPRINTGUID>, &writeText<&OdDbDatabase::setFINGERPRINTGUID>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"VERSIONGUID", nullptr, KvSysVarKind::kSpecial, &readText<&OdDbDatabase::getVERSIONGUID>, &writeText<&OdDbDatabase::setVERSIONGUID>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"PUCSORGBACK", u"PUCSORGBACK", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getPUCSORGBACK, KvSysVarKind::kPoint3d>, &writePoint<&OdDbDatabase::setPUCSORGBACK>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"PUCSORGFRONT", u"PUCSORGFRONT", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getPUCSORGFRONT, KvSysVarKind::kPoint3d>, &writePoint<&OdDbDatabase::setPUCSORGFRONT>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"PUCSORGLEFT", u"PUCSORGLEFT", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getPUCSORGLEFT, KvSysVarKind::kPoint3d>, &writePoint<&OdDbDatabase::setPUCSORGLEFT>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"PUCSORGRIGHT", u"PUCSORGRIGHT", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getPUCSORGRIGHT, KvSysVarKind::kPoint3d>, &writePoint<&OdDbDatabase::setPUCSORGRIGHT>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"PUCSORGTOP", u"PUCSORGTOP", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getPUCSORGTOP, KvSysVarKind::kPoint3d>, &writePoint<&OdDbDatabase::setPUCSORGTOP>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"UCSORGBACK", u"UCSORGBACK", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getUCSORGBACK, KvSysVarKind::kPoint3d>, &writePoint<&OdDbDatabase::setUCSORGBACK>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"UCSORGBOTTOM", u"UCSORGBOTTOM", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getUCSORGBOTTOM, KvSysVarKind::kPoint3d>, &writePoint<&OdDbDatabase::setUCSORGBOTTOM>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"UCSORGFRONT", u"UCSORGFRONT", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getUCSORGFRONT, KvSysVarKind::kPoint3d>, &writePoint<&OdDbDatabase::setUCSORGFRONT>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"UCSORGLEFT", u"UCSORGLEFT", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getUCSORGLEFT, KvSysVarKind::kPoint3d>, &writePoint<&OdDbDatabase::setUCSORGLEFT>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"UCSORGRIGHT", u"UCSORGRIGHT", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getUCSORGRIGHT, KvSysVarKind::kPoint3d>, &writePoint<&OdDbDatabase::setUCSORGRIGHT>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"UCSORGTOP", u"UCSORGTOP", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getUCSORGTOP, KvSysVarKind::kPoint3d>, &writePoint<&OdDbDatabase::setUCSORGTOP>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"CAMERADISPLAY", u"CAMERADISPLAY", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getCAMERADISPLAY, KvSysVarKind::kFlag>, &writeNumber<&OdDbDatabase::setCAMERADISPLAY>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"CAMERAHEIGHT", u"CAMERAHEIGHT", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getCAMERAHEIGHT, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setCAMERAHEIGHT>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"CSHADOW", u"CSHADOW", KvSysVarKind::kInt32, &readSimple<&OdDbDatabase::getCSHADOW, KvSysVarKind::kInt32>, &writeNumber<&OdDbDatabase::setCSHADOW>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"DIMARCSYM", u"DIMARCSYM", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getDIMARCSYM, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setDIMARCSYM>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"DIMFXL", u"DIMFXL", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getDIMFXL, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setDIMFXL>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"DIMFXLON", u"DIMFXLON", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getDIMFXLON, KvSysVarKind::kFlag>, &writeNumber<&OdDbDatabase::setDIMFXLON>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"DIMJOGANG", u"DIMJOGANG", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getDIMJOGANG, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setDIMJOGANG>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"DIMTFILL", u"DIMTFILL", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getDIMTFILL, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setDIMTFILL>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"DIMTFILLCLR", nullptr, KvSysVarKind::kSpecial, &readColorIndex<&OdDbDatabase::getDIMTFILLCLR>, &writeColorIndex<&OdDbDatabase::setDIMTFILLCLR>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"DWFFRAME", u"DWFFRAME", KvSysVarKind::kInt8, &readSimple<&OdDbDatabase::getDWFFRAME, KvSysVarKind::kInt8>, &writeNumber<&OdDbDatabase::setDWFFRAME>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"LIGHTGLYPHDISPLAY", u"LIGHTGLYPHDISPLAY", KvSysVarKind::kInt8, &readSimple<&OdDbDatabase::getLIGHTGLYPHDISPLAY, KvSysVarKind::kInt8>, &writeNumber<&OdDbDatabase::setLIGHTGLYPHDISPLAY>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"LOFTANG1", u"LOFTANG1", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getLOFTANG1, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setLOFTANG1>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"LOFTANG2", u"LOFTANG2", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getLOFTANG2, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setLOFTANG2>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"LOFTMAG1", u"LOFTMAG1", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getLOFTMAG1, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setLOFTMAG1>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"LOFTMAG2", u"LOFTMAG2", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getLOFTMAG2, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setLOFTMAG2>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"LOFTNORMALS", u"LOFTNORMALS", KvSysVarKind::kInt32, &readSimple<&OdDbDatabase::getLOFTNORMALS, KvSysVarKind::kInt32>, &writeNumber<&OdDbDatabase::setLOFTNORMALS>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"LOFTPARAM", u"LOFTPARAM", KvSysVarKind::kInt32, &readSimple<&OdDbDatabase::getLOFTPARAM, KvSysVarKind::kInt32>, &writeNumber<&OdDbDatabase::setLOFTPARAM>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"LONGITUDE", u"LONGITUDE", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getLONGITUDE, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setLONGITUDE>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"NORTHDIRECTION", u"NORTHDIRECTION", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getNORTHDIRECTION, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setNORTHDIRECTION>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"SHADOWPLANELOCATION", u"SHADOWPLANELOCATION", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getSHADOWPLANELOCATION, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setSHADOWPLANELOCATION>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"SHOWHIST", u"SHOWHIST", KvSysVarKind::kInt8, &readSimple<&OdDbDatabase::getSHOWHIST, KvSysVarKind::kInt8>, &writeNumber<&OdDbDatabase::setSHOWHIST>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"SOLIDHIST", u"SOLIDHIST", KvSysVarKind::kInt8, &readSimple<&OdDbDatabase::getSOLIDHIST, KvSysVarKind::kInt8>, &writeNumber<&OdDbDatabase::setSOLIDHIST>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"STEPSIZE", u"STEPSIZE", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getSTEPSIZE, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setSTEPSIZE>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"STEPSPERSEC", u"STEPSPERSEC", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getSTEPSPERSEC, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setSTEPSPERSEC>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"LATITUDE", u"LATITUDE", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getLATITUDE, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setLATITUDE>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"PSOLHEIGHT", u"PSOLHEIGHT", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getPSOLHEIGHT, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setPSOLHEIGHT>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"PSOLWIDTH", u"PSOLWIDTH", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getPSOLWIDTH, KvSysVarKind::kReal>, &writeReal<&OdDbDatabase::setPSOLWIDTH>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"TIMEZONE", u"TIMEZONE", KvSysVarKind::kInt32, &readSimple<&OdDbDatabase::getTIMEZONE, KvSysVarKind::kInt32>, &writeNumber<&OdDbDatabase::setTIMEZONE>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"DIMLTEX1", nullptr, KvSysVarKind::kSpecial, &readLineTypeId<&OdDbDatabase::getDIMLTEX1>, &writeLineTypeId<&OdDbDatabase::setDIMLTEX1>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"DIMLTEX2", nullptr, KvSysVarKind::kSpecial, &readLineTypeId<&OdDbDatabase::getDIMLTEX2>, &writeLineTypeId<&OdDbDatabase::setDIMLTEX2>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"DIMLTYPE", nullptr, KvSysVarKind::kSpecial, &readLineTypeId<&OdDbDatabase::getDIMLTYPE>, &writeLineTypeId<&OdDbDatabase::setDIMLTYPE>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"3DDWFPREC", nullptr, KvSysVarKind::kSpecial, &readTruncated<&OdDbDatabase::get3DDWFPREC>, &writeRealOfLong<&OdDbDatabase::set3DDWFPREC>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"OBSCUREDCOLOR", u"OBSCUREDCOLOR", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getOBSCUREDCOLOR, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setOBSCUREDCOLOR>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"OBSCUREDLTYPE", u"OBSCUREDLTYPE", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getOBSCUREDLTYPE, KvSysVarKind::kInt16>, &writeNumber<&OdDbDatabase::setOBSCUREDLTYPE>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"PROJECTNAME", nullptr, KvSysVarKind::kSpecial, &readText<&OdDbDatabase::getPROJECTNAME>, &writeText<&OdDbDatabase::setPROJECTNAME>, KvSysVarGuard::kNone, KvSysVarRun::kOpen},
    {u"DGNFRAME", u"DGNFRAME", KvSysVarKind::kInt8, &readSimple<&OdDbDatabase::getDGNFRAME, KvSysVarKind::kInt8>, &writeNumber<&OdDbDatabase::setDGNFRAME>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"USERI1", u"USERI1", KvSysVarKind::kInt16, nullptr, &writeNumber<&OdDbDatabase::setUSERI1>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"USERI2", u"USERI2", KvSysVarKind::kInt16, nullptr, &writeNumber<&OdDbDatabase::setUSERI2>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"USERI3", u"USERI3", KvSysVarKind::kInt16, nullptr, &writeNumber<&OdDbDatabase::setUSERI3>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"USERI4", u"USERI4", KvSysVarKind::kInt16, nullptr, &writeNumber<&OdDbDatabase::setUSERI4>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"USERI5", u"USERI5", KvSysVarKind::kInt16, nullptr, &writeNumber<&OdDbDatabase::setUSERI5>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"USERR1", u"USERR1", KvSysVarKind::kReal, nullptr, &writeReal<&OdDbDatabase::setUSERR1>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"USERR2", u"USERR2", KvSysVarKind::kReal, nullptr, &writeReal<&OdDbDatabase::setUSERR2>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"USERR3", u"USERR3", KvSysVarKind::kReal, nullptr, &writeReal<&OdDbDatabase::setUSERR3>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"USERR4", u"USERR4", KvSysVarKind::kReal, nullptr, &writeReal<&OdDbDatabase::setUSERR4>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"USERR5", u"USERR5", KvSysVarKind::kReal, nullptr, &writeReal<&OdDbDatabase::setUSERR5>, KvSysVarGuard::kOwn, KvSysVarRun::kOpen},
    {u"CTAB", nullptr, KvSysVarKind::kSpecial, &readCurrentLayout, &writeCurrentLayout, KvSysVarGuard::kNone, KvSysVarRun::kCurrentLayout},
    {u"WIPEOUTFRAME", nullptr, KvSysVarKind::kSpecial, &readWipeoutFrame, &writeWipeoutFrame, KvSysVarGuard::kOwn, KvSysVarRun::kWipeoutFrame},
};
// clang-format on

}  // namespace

std::span<const KvSysVarRow> KvSysVarRows() { return kRows; }

void KvWriteWipeoutFrame(KvOptSysVar& pass, const KvSysVarRow& row, int dwgVersion) {
  if (dwgVersion < OdDb::vAC1027) {
    writeNumber<&OdDbDatabase::setWIPEOUTFRAME>(pass, row);
    return;
  }
  std::int32_t value = 0;
  pass.table()->GetSysVar(row.name, value);
  if (value != 0 && value != 1) {
    value = 0;
  }
  OdSmartPtr<OdDbWipeoutVariables> variables =
      OdDbWipeoutVariables::openWipeoutVariables(pass.kitDatabase(), OdDb::kForWrite);
  if (variables.isNull()) {
    writeNumber<&OdDbDatabase::setWIPEOUTFRAME>(pass, row);
    return;
  }
  variables->setShowFrame(value == 1);
}
