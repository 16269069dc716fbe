// The dimension-style pass, both directions.
#include "dwgbridge/KvOptDimStyleTable.h"

#include "dwgbridge/KvFontFaces_p.h"
#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/KvOptTableSupport.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDimStyleTable.h"
#include "drawing/database/KcDbDimStyleTableIterator.h"
#include "drawing/database/KcDbDimStyleTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"

#include "afx/core/afxhost.h"
#include "kit/OdDbDimStyleTableRecord.h"
#include "kit/OdError.h"

#include <memory>

namespace {

void readVariables(const KvOptDatabase& owner, const OdDbDimStyleTableRecord& kit, KcDbDimStyleTableRecord* record) {
  record->setDimadec(kit.dimadec());
  record->setDimalt(kit.dimalt());
  record->setDimaltd(kit.dimaltd());
  record->setDimaltf(kit.dimaltf());
  record->setDimaltrnd(kit.dimaltrnd());
  record->setDimalttd(kit.dimalttd());
  record->setDimalttz(kit.dimalttz());
  record->setDimaltu(kit.dimaltu());
  record->setDimaltz(kit.dimaltz());
  record->setDimapost(kit.dimapost().c_str());
  record->setDimasz(kit.dimasz());
  record->setDimatfit(kit.dimatfit());
  record->setDimaunit(kit.dimaunit());
  record->setDimazin(kit.dimazin());
  record->setDimblk(owner.BlockIdOd2Kc(kit.dimblk()));
  record->setDimblk1(owner.BlockIdOd2Kc(kit.dimblk1()));
  record->setDimblk2(owner.BlockIdOd2Kc(kit.dimblk2()));
  record->setDimcen(kit.dimcen());
  record->setDimclrd(KvTableSupport::ColorOd2Kc(kit.dimclrd()));
  record->setDimclre(KvTableSupport::ColorOd2Kc(kit.dimclre()));
  record->setDimclrt(KvTableSupport::ColorOd2Kc(kit.dimclrt()));
  record->setDimdec(kit.dimdec());
  record->setDimdle(kit.dimdle());
  record->setDimdli(kit.dimdli());
  record->setDimdsep(static_cast<XCHAR>(kit.dimdsep()));
  record->setDimexe(kit.dimexe());
  record->setDimexo(kit.dimexo());
  record->setDimfrac(kit.dimfrac());
  record->setDimgap(kit.dimgap());
  record->setDimjust(kit.dimjust());
  record->setDimldrblk(owner.BlockIdOd2Kc(kit.dimldrblk()));
  record->setDimlfac(kit.dimlfac());
  record->setDimlim(kit.dimlim());
  record->setDimlunit(kit.dimlunit());
  record->setDimlwd(static_cast<std::int32_t>(kit.dimlwd()));
  record->setDimlwe(static_cast<std::int32_t>(kit.dimlwe()));
  record->setDimpost(kit.dimpost().c_str());
  record->setDimrnd(kit.dimrnd());
  record->setDimsah(kit.dimsah());
  record->setDimscale(kit.dimscale());
  record->setDimsd1(kit.dimsd1());
  record->setDimsd2(kit.dimsd2());
  record->setDimse1(kit.dimse1());
  record->setDimse2(kit.dimse2());
  record->setDimsoxd(kit.dimsoxd());
  record->setDimtad(kit.dimtad());
  record->setDimtdec(kit.dimtdec());
  record->setDimtfac(kit.dimtfac());
  record->setDimtih(kit.dimtih());
  record->setDimtix(kit.dimtix());
  record->setDimtm(kit.dimtm());
  record->setDimtmove(kit.dimtmove());
  record->setDimtofl(kit.dimtofl());
  record->setDimtoh(kit.dimtoh());
  record->setDimtol(kit.dimtol());
  record->setDimtolj(kit.dimtolj());
  record->setDimtp(kit.dimtp());
  record->setDimtsz(kit.dimtsz());
  record->setDimtvp(kit.dimtvp());
  record->setDimtxsty(owner.TextStyleIdOd2Kc(kit.dimtxsty()));
  record->setDimtxt(kit.dimtxt());
  record->setDimtzin(kit.dimtzin());
  record->setDimupt(kit.dimupt());
  record->setDimzin(kit.dimzin());
  record->setDimfxlon(kit.dimfxlon());
  record->setDimfxl(kit.dimfxl());
  record->setDimltype(owner.LineTypeIdOd2Kc(kit.dimltype()));
  record->setDimltex1(owner.LineTypeIdOd2Kc(kit.dimltex1()));
  record->setDimltex2(owner.LineTypeIdOd2Kc(kit.dimltex2()));
  record->setDimarcsym(kit.dimarcsym());
}

void readStyle(KvOptDatabase& owner, KcDbDimStyleTable* table, const OdDbDimStyleTableRecord& kit) {
  const OdString& name = kit.getName();
  KcDbObjectPointer<KcDbDimStyleTableRecord> held;
  KcDbDimStyleTableRecord* found = nullptr;
  if (table->getAt(name.c_str(), found, KcDb::kForWrite, true) == Kcad::eOk && found) {
    held.acquire(found);
    held->erase(false);
  } else {
    auto* fresh = new KcDbDimStyleTableRecord;
    fresh->setName(name.c_str());
    const Kcad::ErrorStatus status = KvTableSupport::AddProgramRecord(owner, table, fresh, kit.getDbHandle());
    held.acquire(fresh);
    if (status != Kcad::eOk) {
      return;  // the table refused it: nothing refers to it
    }
  }
  owner.pair(KvOptDatabase::kDimStyles).insertOd2Kc(kit.objectId(), held->objectId());
  readVariables(owner, kit, held.object());
}

// ---- write ----

//! Runs one guarded group: a refusal costs the rest of the group; `diagnostic` (may be null) goes to
//! the debug output.
template <class Group>
bool guarded(const XCHAR* diagnostic, Group group) {
  try {
    group();
    return true;
  } catch (...) {
    if (diagnostic) {
      AfxOutputDebugString(diagnostic);
    }
    return false;
  }
}

enum class Arrow { kBlk, kBlk1, kBlk2, kLdrBlk };

KcDbObjectId programArrowId(const KcDbDimStyleTableRecord& record, Arrow arrow) {
  switch (arrow) {
    case Arrow::kBlk:
      return record.dimblk();
    case Arrow::kBlk1:
      return record.dimblk1();
    case Arrow::kBlk2:
      return record.dimblk2();
    case Arrow::kLdrBlk:
      return record.dimldrblk();
  }
  return KcDbObjectId::kNull;
}

const XCHAR* programArrowName(const KcDbDimStyleTableRecord& record, Arrow arrow) {
  switch (arrow) {
    case Arrow::kBlk:
      return record.getDimblk();
    case Arrow::kBlk1:
      return record.getDimblk1();
    case Arrow::kBlk2:
      return record.getDimblk2();
    case Arrow::kLdrBlk:
      return record.getDimldrblk();
  }
  return nullptr;
}

void setKitArrow(OdDbDimStyleTableRecord* kit, Arrow arrow, const OdDbObjectId& id) {
  switch (arrow) {
    case Arrow::kBlk:
      kit->setDimblk(id);
      break;
    case Arrow::kBlk1:
      kit->setDimblk1(id);
      break;
    case Arrow::kBlk2:
      kit->setDimblk2(id);
      break;
    case Arrow::kLdrBlk:
      kit->setDimldrblk(id);
      break;
  }
}

void setKitArrow(OdDbDimStyleTableRecord* kit, Arrow arrow, const OdString& name) {
  switch (arrow) {
    case Arrow::kBlk:
      kit->setDimblk(name);
      break;
    case Arrow::kBlk1:
      kit->setDimblk1(name);
      break;
    case Arrow::kBlk2:
      kit->setDimblk2(name);
      break;
    case Arrow::kLdrBlk:
      kit->setDimldrblk(name);
      break;
  }
}

//! By block id when the program style has one; else by name: the kit copy of the program block of that
//! name, or the name itself when the program has no such block.
void writeArrow(const KvOptDatabase& owner, const KcDbDimStyleTableRecord& record, OdDbDimStyleTableRecord* kit,
                Arrow arrow) {
  const KcDbObjectId id = programArrowId(record, arrow);
  if (!id.isNull()) {
    setKitArrow(kit, arrow, owner.BlockIdKc2Od(id));
    return;
  }
  const XCHAR* name = programArrowName(record, arrow);
  if (!name || !*name) {
    return;
  }
  KcDbObjectId block;
  KcDbSymbolTablePointer<KcDbBlockTable> blocks(owner.database(), KcDb::kForRead);
  if (blocks.openStatus() == Kcad::eOk && blocks->getAt(name, block, true) == Kcad::eOk && !block.isNull()) {
    setKitArrow(kit, arrow, owner.BlockIdKc2Od(block));
    return;
  }
  setKitArrow(kit, arrow, OdString(name));
}

//! The process-wide answer whether the FangSong face is installed: -1 undecided, 0 no, 1 yes.
int g_fangSongInstalled = -1;

bool textStyleIsFangSong(const KcDbObjectId& textStyle) {
  if (textStyle.isNull()) {
    return false;
  }
  KcDbObjectPointer<KcDbTextStyleTableRecord> style(textStyle, KcDb::kForRead);
  if (style.openStatus() != Kcad::eOk) {
    return false;
  }
  const XCHAR* face = nullptr;
  bool bold = false;
  bool italic = false;
  std::int32_t charset = 0;
  std::int32_t pitchAndFamily = 0;
  return style->_font(face, bold, italic, charset, pitchAndFamily) == Kcad::eOk && face && *face &&
         CString(face).CompareNoCase(u"FangSong_GB2312") == 0;
}

//! A style whose text uses FangSong on a machine without it gets its scale folded into the arrow size.
void writeScale(const KcDbDimStyleTableRecord& record, OdDbDimStyleTableRecord* kit) {
  double scale = record.dimscale();
  if (textStyleIsFangSong(record.dimtxsty())) {
    if (g_fangSongInstalled < 0) {
      g_fangSongInstalled =
          KvFontFaces::IsFaceInstalled(u"FangSong_GB2312") || KvFontFaces::IsFaceInstalled(u"仿宋_GB2312") ? 1 : 0;
    }
    if (g_fangSongInstalled == 0) {
      kit->setDimasz(record.dimasz() * scale);
      scale = 1.0;
    }
  }
  kit->setDimscale(scale);
}

void writeGroupB(const KcDbDimStyleTableRecord& record, OdDbDimStyleTableRecord* kit) {
  kit->setDimalt(record.dimalt());
  kit->setDimaltd(static_cast<OdUInt16>(record.dimaltd()));
  kit->setDimaltf(record.dimaltf());
  kit->setDimaltrnd(record.dimaltrnd());
  kit->setDimalttd(static_cast<OdInt16>(record.dimalttd()));
  kit->setDimalttz(static_cast<OdUInt8>(record.dimalttz()));
  kit->setDimaltu(static_cast<OdInt16>(record.dimaltu()));
  kit->setDimaltz(static_cast<OdUInt8>(record.dimaltz()));
  const XCHAR* apost = record.dimapost();
  kit->setDimapost(OdString(apost ? apost : u""));
  kit->setDimasz(record.dimasz());
  kit->setDimatfit(static_cast<OdInt16>(record.dimatfit()));
  kit->setDimaunit(static_cast<OdInt16>(record.dimaunit()));
  kit->setDimazin(static_cast<OdInt16>(record.dimazin()));
}

void writeGroupC(const KcDbDimStyleTableRecord& record, OdDbDimStyleTableRecord* kit) {
  kit->setDimcen(record.dimcen());
  kit->setDimclrd(KvTableSupport::ColorKc2Od(record.dimclrd()));
  kit->setDimclre(KvTableSupport::ColorKc2Od(record.dimclre()));
  kit->setDimclrt(KvTableSupport::ColorKc2Od(record.dimclrt()));
  kit->setDimdec(static_cast<OdInt16>(record.dimdec()));
  kit->setDimdle(record.dimdle());
  kit->setDimdli(record.dimdli());
  kit->setDimdsep(static_cast<OdChar>(record.dimdsep()));
  kit->setDimexe(record.dimexe());
  kit->setDimexo(record.dimexo());
  kit->setDimfrac(static_cast<OdInt16>(record.dimfrac()));
  kit->setDimgap(record.dimgap());
  kit->setDimjust(static_cast<OdUInt16>(record.dimjust()));
}

void writeUnguardedMiddle(const KcDbDimStyleTableRecord& record, OdDbDimStyleTableRecord* kit) {
  kit->setDimlfac(record.dimlfac());
  kit->setDimlim(record.dimlim());
  kit->setDimlunit(static_cast<OdInt16>(record.dimlunit()));
  kit->setDimlwd(static_cast<OdDb::LineWeight>(record.dimlwd()));
  kit->setDimlwe(static_cast<OdDb::LineWeight>(record.dimlwe()));
  const XCHAR* post = record.dimpost();
  kit->setDimpost(OdString(post ? post : u""));
  kit->setDimrnd(record.dimrnd());
  kit->setDimsah(record.dimsah());
}

void writeGroupD(const KcDbDimStyleTableRecord& record, OdDbDimStyleTableRecord* kit) {
  kit->setDimsd1(record.dimsd1());
  kit->setDimsd2(record.dimsd2());
  kit->setDimse1(record.dimse1());
  kit->setDimse2(record.dimse2());
  kit->setDimsoxd(record.dimsoxd());
  kit->setDimtad(static_cast<OdInt16>(record.dimtad()));
  kit->setDimtdec(static_cast<OdInt16>(record.dimtdec()));
  kit->setDimtfac(record.dimtfac());
  kit->setDimtih(record.dimtih());
  kit->setDimtix(record.dimtix());
  kit->setDimtm(record.dimtm());
  kit->setDimtmove(static_cast<OdInt16>(record.dimtmove()));
  kit->setDimtofl(record.dimtofl());
}

void writeUnguardedTail(const KvOptDatabase& owner, const KcDbDimStyleTableRecord& record,
                        OdDbDimStyleTableRecord* kit) {
  kit->setDimtoh(record.dimtoh());
  kit->setDimtol(record.dimtol());
  kit->setDimtolj(static_cast<OdUInt8>(record.dimtolj()));
  kit->setDimtp(record.dimtp());
  kit->setDimtsz(record.dimtsz());
  kit->setDimtvp(record.dimtvp());
  kit->setDimtxsty(owner.TextStyleIdKc2Od(record.dimtxsty()));
}

void writeGroupE(const KvOptDatabase& owner, const KcDbDimStyleTableRecord& record, OdDbDimStyleTableRecord* kit) {
  kit->setDimtxt(record.dimtxt());
  kit->setDimtzin(static_cast<OdUInt8>(record.dimtzin()));
  kit->setDimupt(record.dimupt());
  kit->setDimzin(static_cast<OdUInt8>(record.dimzin()));
  kit->setDimfxlon(record.dimfxlon());
  kit->setDimfxl(record.dimfxl());
  kit->setDimltype(owner.LineTypeIdKc2Od(record.dimltype()));
  kit->setDimltex1(owner.LineTypeIdKc2Od(record.dimltex1()));
  kit->setDimltex2(owner.LineTypeIdKc2Od(record.dimltex2()));
  kit->setDimarcsym(static_cast<OdInt16>(record.dimarcsym()));
}

void writeVariables(const KvOptDatabase& owner, const KcDbDimStyleTableRecord& record, OdDbDimStyleTableRecord* kit) {
  if (!guarded(u"Error pOd->setDimadec() Error", [&] { kit->setDimadec(static_cast<OdInt16>(record.dimadec())); })) {
    kit->setDimadec(0);
  }
  guarded(nullptr, [&] { writeGroupB(record, kit); });
  writeArrow(owner, record, kit, Arrow::kBlk);
  writeArrow(owner, record, kit, Arrow::kBlk1);
  writeArrow(owner, record, kit, Arrow::kBlk2);
  guarded(u"Error KvOptDimStyleTable::Kc2Od Error", [&] { writeGroupC(record, kit); });
  writeArrow(owner, record, kit, Arrow::kLdrBlk);
  writeUnguardedMiddle(record, kit);
  writeScale(record, kit);
  guarded(nullptr, [&] { writeGroupD(record, kit); });
  writeUnguardedTail(owner, record, kit);
  guarded(nullptr, [&] { writeGroupE(owner, record, kit); });
}

void writeStyle(KvOptDatabase& owner, OdDbSymbolTable* kitTable, KcDbDimStyleTableRecord* record) {
  CString name;
  record->getNameEx(name);
  OdDbDimStyleTableRecordPtr fresh = OdDbDimStyleTableRecord::createObject();
  const OdDbObjectId id = KvTableSupport::FindOrAddKitRecord(owner, kitTable, record, fresh.get(), name,
                                                             u"KvOptDimStyleTable::Kc2Od() Error");
  owner.pair(KvOptDatabase::kDimStyles).insertKc2Od(record->objectId(), id);
  OdDbDimStyleTableRecordPtr kit = id.safeOpenObject(OdDb::kForWrite, true);
  writeVariables(owner, *record, kit.get());
}

}  // namespace

KvOptDimStyleTable::~KvOptDimStyleTable() = default;

bool KvOptDimStyleTable::Od2Kc() {
  OdDbSymbolTablePtr kitTable = m_pOwner->kitDatabase()->getDimStyleTableId().safeOpenObject();
  OdDbSymbolTableIteratorPtr it = kitTable->newIterator(true, true);
  KcDbSymbolTablePointer<KcDbDimStyleTable> table(m_pOwner->database(), KcDb::kForWrite);
  if (table.openStatus() != Kcad::eOk) {
    return false;
  }
  for (; !it->done(); it->step(true, true)) {
    OdDbDimStyleTableRecordPtr kit = it->getRecordId().safeOpenObject();
    readStyle(*m_pOwner, table.object(), *kit);
  }
  return true;
}

bool KvOptDimStyleTable::Kc2Od() {
  OdDbSymbolTablePtr kitTable =
      OdDbSymbolTable::cast(m_pOwner->kitDatabase()->getDimStyleTableId().openObject(OdDb::kForWrite));
  if (kitTable.isNull()) {
    return false;
  }
  KcDbSymbolTablePointer<KcDbDimStyleTable> table(m_pOwner->database(), KcDb::kForRead);
  if (table.openStatus() != Kcad::eOk) {
    return false;
  }
  KcDbDimStyleTableIterator* raw = nullptr;
  if (table->newIterator(raw, true, true) != Kcad::eOk || !raw) {
    return true;
  }
  std::unique_ptr<KcDbDimStyleTableIterator> it(raw);
  for (; !it->done(); it->step(true, true)) {
    KcDbObjectId id;
    it->getRecordId(id);
    KcDbObjectPointer<KcDbDimStyleTableRecord> record(id, KcDb::kForRead);
    if (record.openStatus() == Kcad::eOk) {
      writeStyle(*m_pOwner, kitTable.get(), record.object());
    }
  }
  return true;
}
