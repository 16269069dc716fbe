// The text-style pass, both directions, and the face adjustment of a write.
#include "dwgbridge/KvOptTextStyleTable.h"

#include "dwgbridge/KvBridgePaths.h"
#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/KvOptTableSupport.h"
#include "dwgbridge/KvWriteOpt.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbTextStyleTable.h"
#include "drawing/database/KcDbTextStyleTableIterator.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/runtime/KvSwitchGuards.h"

#include "kernel/core/KvDocBase.h"
#include "kernel/fonts/KvShxFilesManage.h"

#include "afx/core/afxhost.h"
#include "kit/OdDbTextStyleTableRecord.h"
#include "kit/OdError.h"

#include <cstdlib>
#include <memory>

namespace {

//! Styles without a name that a read carries; later ones are left out.
constexpr int kMaxUnnamedStyles = 51;

// `held` takes the record over whether or not the table accepted it, so the caller has nothing to
// free. The outcome shows only in the record's object id, which readStyle checks before it copies
// or maps anything.
void addNewStyle(KvOptDatabase& owner, KcDbTextStyleTable* table, KcDbTextStyleTableRecord* record,
                 const OdDbTextStyleTableRecord& kit, bool named, KcDbObjectPointer<KcDbTextStyleTableRecord>& held) {
  Kcad::ErrorStatus status;
  if (named) {
    status = KvTableSupport::AddProgramRecord(owner, table, record, kit.getDbHandle());
  } else {
    // The table names it; its handle comes from the temporary range.
    KvSetAllocTempObjectMaxHandle temporary(owner.database());
    status = table->add(record);
  }
  KcDbTextStyleTableRecord* taken = record;
  held.acquire(taken);
  (void)status;  // a refused record has no id and is deleted by `held`
}

// Runs on a record that is already in the program table, new or revived, so the values set here
// replace whatever a revived style held before.
void copyStyleOd2Kc(KvOptDatabase& owner, const OdDbTextStyleTableRecord& kit, KcDbTextStyleTableRecord* record) {
  record->setIsShapeFile(kit.isShapeFile());
  record->setIsVertical(kit.isVertical());
  record->setTextSize(kit.textSize());
  record->setXScale(kit.xScale());
  record->setObliquingAngle(kit.obliquingAngle());
  // 2 stands for backwards and 4 for upside down: a style with both gets 6, one with neither gets
  // 0. copyStyleKc2Od tests the same two bits, so the two methods must change together.
  record->setFlagBits(static_cast<std::uint8_t>((kit.isBackwards() ? 2 : 0) | (kit.isUpsideDown() ? 4 : 0)));
  record->setPriorSize(kit.priorSize());
  const CString font = KvBridgePaths::FileNameOf(CString(kit.fileName().c_str()));
  // The manager is given the same text that the record stores next. The second argument tells a
  // shape font (0) from a big font (1).
  KvOptTextStyleTable::EnsureShxLoaded(font, 0, &owner);
  record->setFileName(font.GetString());
  const CString bigFont = KvBridgePaths::FileNameOf(CString(kit.bigFontFileName().c_str()));
  KvOptTextStyleTable::EnsureShxLoaded(bigFont, 1, &owner);
  record->setBigFontFileName(bigFont.GetString());
  OdString typeface;
  bool bold = false;
  bool italic = false;
  int charset = 0;
  int pitchAndFamily = 0;
  kit.font(typeface, bold, italic, charset, pitchAndFamily);
  record->setFont(typeface.c_str(), bold, italic, charset, pitchAndFamily);
}

//! False when the style is one of the unnamed ones past the limit.
bool readStyle(KvOptDatabase& owner, KcDbTextStyleTable* table, const OdDbTextStyleTableRecord& kit, int& unnamed) {
  const OdString& name = kit.getName();
  // The counter moves only for empty names, because && stops at a named style. The 51st unnamed
  // style still passes (51 > 51 is false); from the 52nd on the result is false, which Od2Kc
  // ignores and walks on.
  if (name.isEmpty() && ++unnamed > kMaxUnnamedStyles) {
    return false;
  }
  KcDbObjectPointer<KcDbTextStyleTableRecord> held;
  KcDbTextStyleTableRecord* found = nullptr;
  // An empty name is never looked up, so each unnamed style gets a record of its own. The last
  // argument lets the lookup return erased records too, which is why the erased state is cleared
  // below.
  if (!name.isEmpty() && table->getAt(name.c_str(), found, KcDb::kForWrite, true) == Kcad::eOk && found) {
    held.acquire(found);
    held->erase(false);
    KvTableSupport::TakeKitHandle(owner, held.object(), kit.getDbHandle());
  } else {
    auto* fresh = new KcDbTextStyleTableRecord;
    fresh->setName(name.c_str());
    addNewStyle(owner, table, fresh, kit, !name.isEmpty(), held);
    // Without an id nothing is copied and no map entry is made. The result is still true, since
    // false is kept for the limit on unnamed styles.
    if (held->objectId().isNull()) {
      return true;
    }
  }
  copyStyleOd2Kc(owner, kit, held.object());
  owner.MapTextStyleOd2Kc(kit.objectId(), held->objectId());
  return true;
}

//! "simhei" and "simsun" (any case) by their Chinese names; any other face as it is.
CString kitFace(const CString& face) {
  // Done on a write only: copyStyleOd2Kc stores the kit's typeface as it comes, so a face written
  // under its Chinese name is also read back under it.
  if (face.CompareNoCase(u"simhei") == 0) {
    return u"黑体";
  }
  if (face.CompareNoCase(u"simsun") == 0) {
    return u"宋体";
  }
  return face;
}

void copyStyleKc2Od(const KcDbTextStyleTableRecord& record, OdDbTextStyleTableRecord* kit) {
  kit->setIsShapeFile(record.isShapeFile());
  kit->setIsVertical(record.isVertical());
  kit->setTextSize(record.textSize());
  kit->setXScale(record.xScale());
  kit->setObliquingAngle(record.obliquingAngle());
  kit->setIsBackwards((record.flagBits() & 2) != 0);
  kit->setIsUpsideDown((record.flagBits() & 4) != 0);
  kit->setPriorSize(record.priorSize());
  const XCHAR* font = nullptr;
  // A file name that is empty or cannot be obtained is not written, so a kit style that existed
  // before keeps its own. The big font and the face below follow the same rule.
  if (record.fileName(font) == Kcad::eOk && font && *font) {
    kit->setFileName(OdString(font));
  }
  const XCHAR* bigFont = nullptr;
  if (record.bigFontFileName(bigFont) == Kcad::eOk && bigFont && *bigFont) {
    kit->setBigFontFileName(OdString(bigFont));
  }
  const XCHAR* face = nullptr;
  bool bold = false;
  bool italic = false;
  std::int32_t charset = 0;
  std::int32_t pitchAndFamily = 0;
  if (record._font(face, bold, italic, charset, pitchAndFamily) == Kcad::eOk && face && *face) {
    kit->setFont(OdString(kitFace(CString(face)).GetString()), bold, italic, charset, pitchAndFamily);
  }
}

void writeStyle(KvOptDatabase& owner, OdDbSymbolTable* kitTable, KcDbTextStyleTableRecord* record) {
  CString name;
  record->getNameEx(name);
  OdDbTextStyleTableRecordPtr fresh = OdDbTextStyleTableRecord::createObject();
  OdDbObjectId id;
  // Both conditions count: a text style whose name starts with "*", or a shape file with an
  // ordinary name, takes the other branch and can land on a kit record that already exists.
  if (record->isShapeFile() && name.Left(1) == u"*") {
    // A shape file read without a name, which the program's table named "*U…": it goes back unnamed.
    fresh->setIsShapeFile(true);
    id = KvTableSupport::AddKitRecord(owner, kitTable, record, fresh.get());
  } else {
    id = KvTableSupport::FindOrAddKitRecord(owner, kitTable, record, fresh.get(), name,
                                            u"KvOptTextStyleTable::Kc2Od() Error");
  }
  owner.pair(KvOptDatabase::kTextStyles).insertKc2Od(record->objectId(), id);
  OdDbTextStyleTableRecordPtr kit = id.safeOpenObject(OdDb::kForWrite, true);
  copyStyleKc2Od(*record, kit.get());
}

}  // namespace

KvOptTextStyleTable::~KvOptTextStyleTable() = default;

// A font the manager lacks is first tried from a downloaded copy. The load by plain name at the
// end runs when that copy is absent or fails, and also when the manager already has the font.
// `owner` serves only the download and the command line, so null just drops those two.
void KvOptTextStyleTable::EnsureShxLoaded(const CString& name, int bigFont, KvOptDatabase* owner) {
  if (name.IsEmpty()) {
    return;  // the style names no font
  }
  // Only the text from the last dot counts, in any case: "txt" and "TXT.SHX" go on, "arial.ttf"
  // stops here.
  const int dot = name.ReverseFind(u'.');
  if (dot >= 0 && name.Mid(dot).CompareNoCase(u".shx") != 0) {
    return;
  }
  KvShxFilesManage* manager = Kv::ShxFilesManager();
  if (!manager) {
    return;
  }
  if (!manager->IsHaveShxFile(name.GetString())) {
    CString candidate = EnsureShxExtension(name);
    candidate.MakeLower();
    const CString local = owner ? owner->DownloadFont(candidate) : CString();
    char* message = nullptr;
    // A non-zero result is taken as success. The message buffer is this method's to release, so
    // each path frees it; free does nothing on null.
    if (!local.IsEmpty() && manager->LoadShxFile(local.GetString(), bigFont != 0, false, &message, true) != 0) {
      std::free(message);
      return;
    }
    std::free(message);
  }
  char* message = nullptr;
  manager->LoadShxFile(name.GetString(), bigFont != 0, true, &message, false);
  if (message && owner && owner->document()) {
    CString text;
    text.Format(u"%s \n", CString::FromAnsi(message).GetString());
    // Printing through "%s" keeps a percent sign inside the message from being taken as a format.
    owner->document()->GetCmdFace()->AcutPrintf2(u"%s", text.GetString());
  }
  std::free(message);
}

bool KvOptTextStyleTable::Od2Kc() {
  KcDbSymbolTablePointer<KcDbTextStyleTable> table(m_pOwner->database(), KcDb::kForWrite);
  if (table.openStatus() != Kcad::eOk) {
    return false;
  }
  try {
    OdDbSymbolTablePtr kitTable = m_pOwner->kitDatabase()->getTextStyleTableId().safeOpenObject();
    int unnamed = 0;
    for (OdDbSymbolTableIteratorPtr it = kitTable->newIterator(true, true); !it->done(); it->step(true, true)) {
      OdDbTextStyleTableRecordPtr kit = it->getRecordId().safeOpenObject();
      readStyle(*m_pOwner, table.object(), *kit, unnamed);
    }
  } catch (...) {
    AfxOutputDebugString(u"KvOptTextStyleTable::Od2Kc Error");
  }
  return true;
}

bool KvOptTextStyleTable::Kc2Od() {
  KcDbSymbolTablePointer<KcDbTextStyleTable> table(m_pOwner->database(), KcDb::kForRead);
  if (table.openStatus() != Kcad::eOk) {
    return false;
  }
  OdDbSymbolTablePtr kitTable = m_pOwner->kitDatabase()->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
  KcDbTextStyleTableIterator* raw = nullptr;
  // Having no iterator counts as nothing to write, not as a failure; false is kept for a program
  // table that cannot be opened.
  if (table->newIterator(raw, true, true) != Kcad::eOk || !raw) {
    return true;
  }
  std::unique_ptr<KcDbTextStyleTableIterator> it(raw);
  for (; !it->done(); it->step(true, true)) {
    KcDbObjectId id;
    it->getRecordId(id);
    KcDbObjectPointer<KcDbTextStyleTableRecord> record(id, KcDb::kForRead);
    if (record.openStatus() == Kcad::eOk) {
      writeStyle(*m_pOwner, kitTable.get(), record.object());
    }
  }
  return true;
}

KvTmpAdjustTextStyle::KvTmpAdjustTextStyle(KvOptDatabase* owner) : m_pOwner(owner) {
  OdDbSymbolTablePtr table = m_pOwner->kitDatabase()->getTextStyleTableId().safeOpenObject();
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step(true, true)) {
    OdDbTextStyleTableRecordPtr style = it->getRecordId().safeOpenObject();
    OdString face;
    bool bold = false;
    bool italic = false;
    int charset = 0;
    int pitchAndFamily = 0;
    style->font(face, bold, italic, charset, pitchAndFamily);
    if (face == OdString(u"Arial")) {
      // Styles are opened for reading and only a match is upgraded, so the others stay untouched.
      // The four other font values go back as they were read, because setFont takes all five at
      // once.
      style->upgradeOpen();
      style->setFont(u"Microsoft YaHei", bold, italic, charset, pitchAndFamily);
      m_faces.emplace(style->objectId(), CString(u"Arial"));
    }
  }
}

KvTmpAdjustTextStyle::~KvTmpAdjustTextStyle() {
  for (const auto& [id, face] : m_faces) {
    // A style that can no longer be opened gives a null pointer here and is skipped, where
    // safeOpenObject would throw out of a destructor.
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::cast(id.openObject(OdDb::kForWrite));
    if (style.isNull()) {
      continue;
    }
    OdString current;
    bool bold = false;
    bool italic = false;
    int charset = 0;
    int pitchAndFamily = 0;
    // The present values are read first so that only the face is put back; a change made to bold
    // or charset in the meantime survives.
    style->font(current, bold, italic, charset, pitchAndFamily);
    style->setFont(OdString(face.GetString()), bold, italic, charset, pitchAndFamily);
  }
}
