// The header variables the transfer carries and how each is read from the kit.
#include "dwgbridge/KvOptSysVarTable.h"

#include "dwgbridge/KvOptBlockTable.h"
#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/KvOptSysVar.h"
#include "dwgbridge/convert/EntityCreator.h"

#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/runtime/KcDbObjectId.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"

#include "kit/OdCharMapper.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbDatabaseSummaryInfo.h"
#include "kit/OdDbLayout.h"
#include "kit/OdDbRasterImageDef.h"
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

// clang-format off
constexpr KvSysVarRow kRows[] = {
    {u"DIMAPOST", u"DIMAPOST", KvSysVarKind::kSpecial, &readGenericText},
    {u"DIMBLK", nullptr, KvSysVarKind::kSpecial, &readBlockId<&OdDbDatabase::getDIMBLK>},
    {u"DIMBLK1", nullptr, KvSysVarKind::kSpecial, &readBlockId<&OdDbDatabase::getDIMBLK1>},
    {u"DIMBLK2", nullptr, KvSysVarKind::kSpecial, &readBlockId<&OdDbDatabase::getDIMBLK2>},
    {u"DIMLDRBLK", nullptr, KvSysVarKind::kSpecial, &readBlockId<&OdDbDatabase::getDIMLDRBLK>},
    {u"DIMPOST", u"DIMPOST", KvSysVarKind::kSpecial, &readGenericText},
    {u"HYPERLINKBASE", nullptr, KvSysVarKind::kSpecial, &readHyperlinkBase},
    {u"DWGCODEPAGE", nullptr, KvSysVarKind::kSpecial, &readCodePage},
    {u"CELTYPE", nullptr, KvSysVarKind::kSpecial, &readCurrentLineType},
    {u"CLAYER", nullptr, KvSysVarKind::kSpecial, &readCurrentLayer},
    {u"CMLSTYLE", nullptr, KvSysVarKind::kSpecial, &readMlineStyleId},
    {u"DIMTXSTY", nullptr, KvSysVarKind::kSpecial, &readDimTextStyleId},
    {u"DIMSTYLE", nullptr, KvSysVarKind::kSpecial, &readDimStyleId},
    {u"TEXTSTYLE", nullptr, KvSysVarKind::kSpecial, &readCurrentTextStyle},
    {u"DIMDSEP", u"DIMDSEP", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getDIMDSEP, KvSysVarKind::kInt16>},
    {u"CECOLOR", nullptr, KvSysVarKind::kSpecial, &readCurrentColor},
    {u"DIMASO", u"DIMASO", KvSysVarKind::kSpecial, &readDimaso},
    {u"DIMASSOC", u"DIMASSOC", KvSysVarKind::kSpecial, &readGenericInt16},
    {u"DIMALT", u"DIMALT", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getDIMALT, KvSysVarKind::kFlag>},
    {u"DIMALTD", u"DIMALTD", KvSysVarKind::kUInt16, &readSimple<&OdDbDatabase::getDIMALTD, KvSysVarKind::kUInt16>},
    {u"DIMALTTZ", u"DIMALTTZ", KvSysVarKind::kUInt8, &readSimple<&OdDbDatabase::getDIMALTTZ, KvSysVarKind::kUInt8>},
    {u"DIMALTZ", u"DIMALTZ", KvSysVarKind::kUInt8, &readSimple<&OdDbDatabase::getDIMALTZ, KvSysVarKind::kUInt8>},
    {u"DIMATFIT", u"DIMATFIT", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getDIMATFIT, KvSysVarKind::kInt16>},
    {u"DIMTMOVE", u"DIMTMOVE", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getDIMTMOVE, KvSysVarKind::kInt16>},
    {u"DIMLUNIT", u"DIMLUNIT", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getDIMLUNIT, KvSysVarKind::kInt16>},
    {u"DIMFRAC", u"DIMFRAC", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getDIMFRAC, KvSysVarKind::kInt16>},
    {u"DIMLIM", u"DIMLIM", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getDIMLIM, KvSysVarKind::kFlag>},
    {u"DIMSAH", u"DIMSAH", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getDIMSAH, KvSysVarKind::kFlag>},
    {u"DIMSD1", u"DIMSD1", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getDIMSD1, KvSysVarKind::kFlag>},
    {u"DIMSD2", u"DIMSD2", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getDIMSD2, KvSysVarKind::kFlag>},
    {u"DIMSHO", u"DIMSHO", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getDIMSHO, KvSysVarKind::kFlag>},
    {u"DIMSOXD", u"DIMSOXD", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getDIMSOXD, KvSysVarKind::kFlag>},
    {u"DIMTAD", u"DIMTAD", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getDIMTAD, KvSysVarKind::kInt16>},
    {u"DIMTIH", u"DIMTIH", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getDIMTIH, KvSysVarKind::kFlag>},
    {u"DIMTIX", u"DIMTIX", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getDIMTIX, KvSysVarKind::kFlag>},
    {u"DIMTOFL", u"DIMTOFL", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getDIMTOFL, KvSysVarKind::kFlag>},
    {u"DIMTOH", u"DIMTOH", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getDIMTOH, KvSysVarKind::kFlag>},
    {u"DIMTOL", u"DIMTOL", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getDIMTOL, KvSysVarKind::kFlag>},
    {u"DIMTOLJ", u"DIMTOLJ", KvSysVarKind::kUInt8, &readSimple<&OdDbDatabase::getDIMTOLJ, KvSysVarKind::kUInt8>},
    {u"DIMTZIN", u"DIMTZIN", KvSysVarKind::kUInt8, &readSimple<&OdDbDatabase::getDIMTZIN, KvSysVarKind::kUInt8>},
    {u"DIMUPT", u"DIMUPT", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getDIMUPT, KvSysVarKind::kFlag>},
    {u"DIMZIN", u"DIMZIN", KvSysVarKind::kUInt8, &readSimple<&OdDbDatabase::getDIMZIN, KvSysVarKind::kUInt8>},
    {u"DISPSILH", u"DISPSILH", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getDISPSILH, KvSysVarKind::kFlag>},
    {u"PELLIPSE", u"PELLIPSE", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getPELLIPSE, KvSysVarKind::kFlag>},
    {u"PROXYGRAPHICS", u"PROXYGRAPHICS", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getPROXYGRAPHICS, KvSysVarKind::kInt16>},
    {u"MIRRTEXT", u"MIRRTEXT", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getMIRRTEXT, KvSysVarKind::kFlag>},
    {u"ORTHOMODE", u"ORTHOMODE", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getORTHOMODE, KvSysVarKind::kFlag>},
    {u"PDMODE", u"PDMODE", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getPDMODE, KvSysVarKind::kInt16>},
    {u"PLINEGEN", u"PLINEGEN", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getPLINEGEN, KvSysVarKind::kFlag>},
    {u"PSLTSCALE", u"PSLTSCALE", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getPSLTSCALE, KvSysVarKind::kFlag>},
    {u"QTEXTMODE", u"QTEXTMODE", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getQTEXTMODE, KvSysVarKind::kFlag>},
    {u"REGENMODE", u"REGENMODE", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getREGENMODE, KvSysVarKind::kFlag>},
    {u"SHADEDGE", u"SHADEDGE", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getSHADEDGE, KvSysVarKind::kInt16>},
    {u"SHADEDIF", u"SHADEDIF", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getSHADEDIF, KvSysVarKind::kInt16>},
    {u"SKPOLY", u"SKPOLY", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getSKPOLY, KvSysVarKind::kFlag>},
    {u"SPLFRAME", u"SPLFRAME", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getSPLFRAME, KvSysVarKind::kFlag>},
    {u"SPLINESEGS", u"SPLINESEGS", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getSPLINESEGS, KvSysVarKind::kInt16>},
    {u"SPLINETYPE", u"SPLINETYPE", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getSPLINETYPE, KvSysVarKind::kInt16>},
    {u"SURFTAB1", u"SURFTAB1", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getSURFTAB1, KvSysVarKind::kInt16>},
    {u"SURFTAB2", u"SURFTAB2", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getSURFTAB2, KvSysVarKind::kInt16>},
    {u"SURFTYPE", u"SURFTYPE", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getSURFTYPE, KvSysVarKind::kInt16>},
    {u"SURFU", u"SURFU", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getSURFU, KvSysVarKind::kInt16>},
    {u"SURFV", u"SURFV", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getSURFV, KvSysVarKind::kInt16>},
    {u"DIMTDEC", u"DIMTDEC", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getDIMTDEC, KvSysVarKind::kInt16>},
    {u"ANGDIR", u"ANGDIR", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getANGDIR, KvSysVarKind::kFlag>},
    {u"ATTMODE", u"ATTMODE", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getATTMODE, KvSysVarKind::kInt16>},
    {u"AUNITS", u"AUNITS", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getAUNITS, KvSysVarKind::kInt16>},
    {u"AUPREC", u"AUPREC", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getAUPREC, KvSysVarKind::kInt16>},
    {u"CMLJUST", u"CMLJUST", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getCMLJUST, KvSysVarKind::kInt16>},
    {u"DIMALTTD", u"DIMALTTD", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getDIMALTTD, KvSysVarKind::kInt16>},
    {u"DIMALTU", u"DIMALTU", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getDIMALTU, KvSysVarKind::kInt16>},
    {u"DIMAUNIT", u"DIMAUNIT", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getDIMAUNIT, KvSysVarKind::kInt16>},
    {u"DIMCLRD", nullptr, KvSysVarKind::kSpecial, &readColorIndex<&OdDbDatabase::getDIMCLRD>},
    {u"DIMCLRE", nullptr, KvSysVarKind::kSpecial, &readColorIndex<&OdDbDatabase::getDIMCLRE>},
    {u"DIMCLRT", nullptr, KvSysVarKind::kSpecial, &readColorIndex<&OdDbDatabase::getDIMCLRT>},
    {u"DIMDEC", u"DIMDEC", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getDIMDEC, KvSysVarKind::kInt16>},
    {u"FILLMODE", u"FILLMODE", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getFILLMODE, KvSysVarKind::kFlag>},
    {u"ISOLINES", u"ISOLINES", KvSysVarKind::kUInt16, &readSimple<&OdDbDatabase::getISOLINES, KvSysVarKind::kUInt16>},
    {u"LIMCHECK", nullptr, KvSysVarKind::kSpecial, &readLimcheck},
    {u"LUNITS", u"LUNITS", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getLUNITS, KvSysVarKind::kInt16>},
    {u"LUPREC", u"LUPREC", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getLUPREC, KvSysVarKind::kInt16>},
    {u"MAXACTVP", u"MAXACTVP", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getMAXACTVP, KvSysVarKind::kInt16>},
    {u"TILEMODE", u"TILEMODE", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getTILEMODE, KvSysVarKind::kFlag>},
    {u"TEXTQLTY", u"TEXTQLTY", KvSysVarKind::kUInt16, &readSimple<&OdDbDatabase::getTEXTQLTY, KvSysVarKind::kUInt16>},
    {u"TREEDEPTH", u"TREEDEPTH", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getTREEDEPTH, KvSysVarKind::kInt16>},
    {u"UNITMODE", u"UNITMODE", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getUNITMODE, KvSysVarKind::kInt16>},
    {u"USRTIMER", u"USRTIMER", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getUSRTIMER, KvSysVarKind::kFlag>},
    {u"WORLDVIEW", u"WORLDVIEW", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getWORLDVIEW, KvSysVarKind::kFlag>},
    {u"USERI1", u"USERI1", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getUSERI1, KvSysVarKind::kInt16>},
    {u"USERI2", u"USERI2", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getUSERI2, KvSysVarKind::kInt16>},
    {u"USERI3", u"USERI3", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getUSERI3, KvSysVarKind::kInt16>},
    {u"USERI4", u"USERI4", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getUSERI4, KvSysVarKind::kInt16>},
    {u"USERI5", u"USERI5", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getUSERI5, KvSysVarKind::kInt16>},
    {u"MEASUREMENT", u"MEASUREMENT", KvSysVarKind::kInt32, &readSimple<&OdDbDatabase::getMEASUREMENT, KvSysVarKind::kInt32>},
    {u"DIMADEC", u"DIMADEC", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getDIMADEC, KvSysVarKind::kInt16>},
    {u"DIMAZIN", u"DIMAZIN", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getDIMAZIN, KvSysVarKind::kInt16>},
    {u"CELWEIGHT", nullptr, KvSysVarKind::kSpecial, &readLineWeight},
    {u"DIMLWD", u"DIMLWD", KvSysVarKind::kInt32, &readSimple<&OdDbDatabase::getDIMLWD, KvSysVarKind::kInt32>},
    {u"DIMLWE", u"DIMLWE", KvSysVarKind::kInt32, &readSimple<&OdDbDatabase::getDIMLWE, KvSysVarKind::kInt32>},
    {u"LWDISPLAY", u"LWDISPLAY", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getLWDISPLAY, KvSysVarKind::kFlag>},
    {u"PSTYLEMODE", u"PSTYLEMODE", KvSysVarKind::kSpecial, &readGenericFlag},
    {u"EXTNAMES", u"EXTNAMES", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getEXTNAMES, KvSysVarKind::kFlag>},
    {u"INSUNITS", u"INSUNITS", KvSysVarKind::kInt32, &readSimple<&OdDbDatabase::getINSUNITS, KvSysVarKind::kInt32>},
    {u"DIMSE1", u"DIMSE1", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getDIMSE1, KvSysVarKind::kFlag>},
    {u"DIMSE2", u"DIMSE2", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getDIMSE2, KvSysVarKind::kFlag>},
    {u"HALOGAP", u"HALOGAP", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getHALOGAP, KvSysVarKind::kInt16>},
    {u"INDEXCTL", u"INDEXCTL", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getINDEXCTL, KvSysVarKind::kInt16>},
    {u"XCLIPFRAME", u"XCLIPFRAME", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getXCLIPFRAME, KvSysVarKind::kInt16>},
    {u"XEDIT", u"XEDIT", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getXEDIT, KvSysVarKind::kFlag>},
    {u"HIDETEXT", u"HIDETEXT", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getHIDETEXT, KvSysVarKind::kFlag>},
    {u"TSTACKSIZE", u"TSTACKSIZE", KvSysVarKind::kUInt16, &readSimple<&OdDbDatabase::getTSTACKSIZE, KvSysVarKind::kUInt16>},
    {u"TSTACKALIGN", u"TSTACKALIGN", KvSysVarKind::kUInt16, &readSimple<&OdDbDatabase::getTSTACKALIGN, KvSysVarKind::kUInt16>},
    {u"ANGBASE", u"ANGBASE", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getANGBASE, KvSysVarKind::kReal>},
    {u"CHAMFERA", u"CHAMFERA", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getCHAMFERA, KvSysVarKind::kReal>},
    {u"CELTSCALE", nullptr, KvSysVarKind::kSpecial, &readCeltscale},
    {u"CHAMFERB", u"CHAMFERB", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getCHAMFERB, KvSysVarKind::kReal>},
    {u"CHAMFERC", u"CHAMFERC", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getCHAMFERC, KvSysVarKind::kReal>},
    {u"CHAMFERD", u"CHAMFERD", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getCHAMFERD, KvSysVarKind::kReal>},
    {u"CMLSCALE", u"CMLSCALE", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getCMLSCALE, KvSysVarKind::kReal>},
    {u"DIMALTF", u"DIMALTF", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getDIMALTF, KvSysVarKind::kReal>},
    {u"DIMASZ", u"DIMASZ", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getDIMASZ, KvSysVarKind::kReal>},
    {u"DIMCEN", u"DIMCEN", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getDIMCEN, KvSysVarKind::kReal>},
    {u"DIMDLE", u"DIMDLE", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getDIMDLE, KvSysVarKind::kReal>},
    {u"DIMDLI", u"DIMDLI", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getDIMDLI, KvSysVarKind::kReal>},
    {u"DIMEXE", u"DIMEXE", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getDIMEXE, KvSysVarKind::kReal>},
    {u"DIMEXO", u"DIMEXO", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getDIMEXO, KvSysVarKind::kReal>},
    {u"DIMGAP", u"DIMGAP", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getDIMGAP, KvSysVarKind::kReal>},
    {u"DIMLFAC", u"DIMLFAC", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getDIMLFAC, KvSysVarKind::kReal>},
    {u"DIMRND", u"DIMRND", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getDIMRND, KvSysVarKind::kReal>},
    {u"DIMSCALE", u"DIMSCALE", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getDIMSCALE, KvSysVarKind::kReal>},
    {u"DIMTFAC", u"DIMTFAC", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getDIMTFAC, KvSysVarKind::kReal>},
    {u"DIMTM", u"DIMTM", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getDIMTM, KvSysVarKind::kReal>},
    {u"DIMTP", u"DIMTP", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getDIMTP, KvSysVarKind::kReal>},
    {u"DIMTSZ", u"DIMTSZ", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getDIMTSZ, KvSysVarKind::kReal>},
    {u"DIMTVP", u"DIMTVP", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getDIMTVP, KvSysVarKind::kReal>},
    {u"DIMTXT", u"DIMTXT", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getDIMTXT, KvSysVarKind::kReal>},
    {u"FACETRES", u"FACETRES", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getFACETRES, KvSysVarKind::kReal>},
    {u"FILLETRAD", u"FILLETRAD", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getFILLETRAD, KvSysVarKind::kReal>},
    {u"LTSCALE", nullptr, KvSysVarKind::kSpecial, &readLtscale},
    {u"PDSIZE", u"PDSIZE", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getPDSIZE, KvSysVarKind::kReal>},
    {u"PLINEWID", u"PLINEWID", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getPLINEWID, KvSysVarKind::kReal>},
    {u"SKETCHINC", u"SKETCHINC", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getSKETCHINC, KvSysVarKind::kReal>},
    {u"TEXTSIZE", u"TEXTSIZE", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getTEXTSIZE, KvSysVarKind::kReal>},
    {u"THICKNESS", u"THICKNESS", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getTHICKNESS, KvSysVarKind::kReal>},
    {u"TRACEWID", u"TRACEWID", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getTRACEWID, KvSysVarKind::kReal>},
    {u"USERR1", u"USERR1", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getUSERR1, KvSysVarKind::kReal>},
    {u"USERR2", u"USERR2", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getUSERR2, KvSysVarKind::kReal>},
    {u"USERR3", u"USERR3", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getUSERR3, KvSysVarKind::kReal>},
    {u"USERR4", u"USERR4", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getUSERR4, KvSysVarKind::kReal>},
    {u"USERR5", u"USERR5", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getUSERR5, KvSysVarKind::kReal>},
    {u"P_ELEVATION", u"PELEVATION", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getPELEVATION, KvSysVarKind::kReal>},
    {u"ELEVATION", u"ELEVATION", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getELEVATION, KvSysVarKind::kReal>},
    {u"DIMALTRND", u"DIMALTRND", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getDIMALTRND, KvSysVarKind::kReal>},
    {u"PSVPSCALE", u"PSVPSCALE", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getPSVPSCALE, KvSysVarKind::kReal>},
    {u"LIMMIN", u"LIMMIN", KvSysVarKind::kPoint2d, &readSimple<&OdDbDatabase::getLIMMIN, KvSysVarKind::kPoint2d>},
    {u"LIMMAX", u"LIMMAX", KvSysVarKind::kPoint2d, &readSimple<&OdDbDatabase::getLIMMAX, KvSysVarKind::kPoint2d>},
    {u"P_LIMMIN", u"PLIMMIN", KvSysVarKind::kPoint2d, &readSimple<&OdDbDatabase::getPLIMMIN, KvSysVarKind::kPoint2d>},
    {u"P_LIMMAX", u"PLIMMAX", KvSysVarKind::kPoint2d, &readSimple<&OdDbDatabase::getPLIMMAX, KvSysVarKind::kPoint2d>},
    {u"EXTMIN", u"EXTMIN", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getEXTMIN, KvSysVarKind::kPoint3d>},
    {u"EXTMAX", u"EXTMAX", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getEXTMAX, KvSysVarKind::kPoint3d>},
    {u"INSBASE", nullptr, KvSysVarKind::kSpecial, &readInsbase},
    {u"P_EXTMIN", u"PEXTMIN", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getPEXTMIN, KvSysVarKind::kPoint3d>},
    {u"P_EXTMAX", u"PEXTMAX", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getPEXTMAX, KvSysVarKind::kPoint3d>},
    {u"P_INSBASE", u"PINSBASE", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getPINSBASE, KvSysVarKind::kPoint3d>},
    {u"P_UCSORG", u"PUCSORG", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getPUCSORG, KvSysVarKind::kPoint3d>},
    {u"P_UCSXDIR", u"PUCSXDIR", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getPUCSXDIR, KvSysVarKind::kPoint3d>},
    {u"P_UCSYDIR", u"PUCSYDIR", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getPUCSYDIR, KvSysVarKind::kPoint3d>},
    {u"UCSORG", u"UCSORG", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getUCSORG, KvSysVarKind::kPoint3d>},
    {u"UCSXDIR", u"UCSXDIR", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getUCSXDIR, KvSysVarKind::kPoint3d>},
    {u"UCSYDIR", u"UCSYDIR", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getUCSYDIR, KvSysVarKind::kPoint3d>},
    {u"ENDCAPS", u"ENDCAPS", KvSysVarKind::kInt32, &readSimple<&OdDbDatabase::getENDCAPS, KvSysVarKind::kInt32>},
    {u"JOINSTYLE", u"JOINSTYLE", KvSysVarKind::kInt32, &readSimple<&OdDbDatabase::getJOINSTYLE, KvSysVarKind::kInt32>},
    {u"FINGERPRINTGUID", nullptr, KvSysVarKind::kSpecial, &readText<&OdDbDatabase::getFINGERPRINTGUID>},
    {u"VERSIONGUID", nullptr, KvSysVarKind::kSpecial, &readText<&OdDbDatabase::getVERSIONGUID>},
    {u"PUCSORGBACK", u"PUCSORGBACK", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getPUCSORGBACK, KvSysVarKind::kPoint3d>},
    {u"PUCSORGFRONT", u"PUCSORGFRONT", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getPUCSORGFRONT, KvSysVarKind::kPoint3d>},
    {u"PUCSORGLEFT", u"PUCSORGLEFT", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getPUCSORGLEFT, KvSysVarKind::kPoint3d>},
    {u"PUCSORGRIGHT", u"PUCSORGRIGHT", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getPUCSORGRIGHT, KvSysVarKind::kPoint3d>},
    {u"PUCSORGTOP", u"PUCSORGTOP", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getPUCSORGTOP, KvSysVarKind::kPoint3d>},
    {u"UCSORGBACK", u"UCSORGBACK", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getUCSORGBACK, KvSysVarKind::kPoint3d>},
    {u"UCSORGBOTTOM", u"UCSORGBOTTOM", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getUCSORGBOTTOM, KvSysVarKind::kPoint3d>},
    {u"UCSORGFRONT", u"UCSORGFRONT", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getUCSORGFRONT, KvSysVarKind::kPoint3d>},
    {u"UCSORGLEFT", u"UCSORGLEFT", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getUCSORGLEFT, KvSysVarKind::kPoint3d>},
    {u"UCSORGRIGHT", u"UCSORGRIGHT", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getUCSORGRIGHT, KvSysVarKind::kPoint3d>},
    {u"UCSORGTOP", u"UCSORGTOP", KvSysVarKind::kPoint3d, &readSimple<&OdDbDatabase::getUCSORGTOP, KvSysVarKind::kPoint3d>},
    {u"CAMERADISPLAY", u"CAMERADISPLAY", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getCAMERADISPLAY, KvSysVarKind::kFlag>},
    {u"CAMERAHEIGHT", u"CAMERAHEIGHT", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getCAMERAHEIGHT, KvSysVarKind::kReal>},
    {u"CSHADOW", u"CSHADOW", KvSysVarKind::kInt32, &readSimple<&OdDbDatabase::getCSHADOW, KvSysVarKind::kInt32>},
    {u"DIMARCSYM", u"DIMARCSYM", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getDIMARCSYM, KvSysVarKind::kInt16>},
    {u"DIMFXL", nullptr, KvSysVarKind::kSpecial, &readTruncated<&OdDbDatabase::getDIMFXL>},
    {u"DIMFXLON", u"DIMFXLON", KvSysVarKind::kFlag, &readSimple<&OdDbDatabase::getDIMFXLON, KvSysVarKind::kFlag>},
    {u"DIMJOGANG", u"DIMJOGANG", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getDIMJOGANG, KvSysVarKind::kReal>},
    {u"DIMTFILL", u"DIMTFILL", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getDIMTFILL, KvSysVarKind::kInt16>},
    {u"DIMTFILLCLR", nullptr, KvSysVarKind::kSpecial, &readColorIndex<&OdDbDatabase::getDIMTFILLCLR>},
    {u"DWFFRAME", u"DWFFRAME", KvSysVarKind::kInt8, &readSimple<&OdDbDatabase::getDWFFRAME, KvSysVarKind::kInt8>},
    {u"LIGHTGLYPHDISPLAY", u"LIGHTGLYPHDISPLAY", KvSysVarKind::kInt8, &readSimple<&OdDbDatabase::getLIGHTGLYPHDISPLAY, KvSysVarKind::kInt8>},
    {u"LOFTANG1", u"LOFTANG1", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getLOFTANG1, KvSysVarKind::kReal>},
    {u"LOFTANG2", u"LOFTANG2", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getLOFTANG2, KvSysVarKind::kReal>},
    {u"LOFTMAG1", u"LOFTMAG1", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getLOFTMAG1, KvSysVarKind::kReal>},
    {u"LOFTMAG2", u"LOFTMAG2", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getLOFTMAG2, KvSysVarKind::kReal>},
    {u"LOFTNORMALS", u"LOFTNORMALS", KvSysVarKind::kInt32, &readSimple<&OdDbDatabase::getLOFTNORMALS, KvSysVarKind::kInt32>},
    {u"LOFTPARAM", u"LOFTPARAM", KvSysVarKind::kInt32, &readSimple<&OdDbDatabase::getLOFTPARAM, KvSysVarKind::kInt32>},
    {u"LONGITUDE", u"LONGITUDE", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getLONGITUDE, KvSysVarKind::kReal>},
    {u"NORTHDIRECTION", u"NORTHDIRECTION", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getNORTHDIRECTION, KvSysVarKind::kReal>},
    {u"SHADOWPLANELOCATION", u"SHADOWPLANELOCATION", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getSHADOWPLANELOCATION, KvSysVarKind::kReal>},
    {u"SHOWHIST", u"SHOWHIST", KvSysVarKind::kInt8, &readSimple<&OdDbDatabase::getSHOWHIST, KvSysVarKind::kInt8>},
    {u"SOLIDHIST", u"SOLIDHIST", KvSysVarKind::kInt8, &readSimple<&OdDbDatabase::getSOLIDHIST, KvSysVarKind::kInt8>},
    {u"STEPSIZE", u"STEPSIZE", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getSTEPSIZE, KvSysVarKind::kReal>},
    {u"STEPSPERSEC", u"STEPSPERSEC", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getSTEPSPERSEC, KvSysVarKind::kReal>},
    {u"LATITUDE", u"LATITUDE", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getLATITUDE, KvSysVarKind::kReal>},
    {u"PSOLHEIGHT", u"PSOLHEIGHT", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getPSOLHEIGHT, KvSysVarKind::kReal>},
    {u"PSOLWIDTH", u"PSOLWIDTH", KvSysVarKind::kReal, &readSimple<&OdDbDatabase::getPSOLWIDTH, KvSysVarKind::kReal>},
    {u"TIMEZONE", u"TIMEZONE", KvSysVarKind::kInt32, &readSimple<&OdDbDatabase::getTIMEZONE, KvSysVarKind::kInt32>},
    {u"DIMLTEX1", nullptr, KvSysVarKind::kSpecial, &readLineTypeId<&OdDbDatabase::getDIMLTEX1>},
    {u"DIMLTEX2", nullptr, KvSysVarKind::kSpecial, &readLineTypeId<&OdDbDatabase::getDIMLTEX2>},
    {u"DIMLTYPE", nullptr, KvSysVarKind::kSpecial, &readLineTypeId<&OdDbDatabase::getDIMLTYPE>},
    {u"3DDWFPREC", nullptr, KvSysVarKind::kSpecial, &readTruncated<&OdDbDatabase::get3DDWFPREC>},
    {u"OBSCUREDCOLOR", u"OBSCUREDCOLOR", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getOBSCUREDCOLOR, KvSysVarKind::kInt16>},
    {u"OBSCUREDLTYPE", u"OBSCUREDLTYPE", KvSysVarKind::kInt16, &readSimple<&OdDbDatabase::getOBSCUREDLTYPE, KvSysVarKind::kInt16>},
    {u"PROJECTNAME", nullptr, KvSysVarKind::kSpecial, &readText<&OdDbDatabase::getPROJECTNAME>},
    {u"DGNFRAME", u"DGNFRAME", KvSysVarKind::kInt8, &readSimple<&OdDbDatabase::getDGNFRAME, KvSysVarKind::kInt8>},
    {u"CTAB", nullptr, KvSysVarKind::kSpecial, &readCurrentLayout},
    {u"WIPEOUTFRAME", nullptr, KvSysVarKind::kSpecial, &readWipeoutFrame},
};
// clang-format on

}  // namespace

std::span<const KvSysVarRow> KvSysVarRows() { return kRows; }
