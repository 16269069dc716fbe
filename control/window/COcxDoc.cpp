// The control window's document.
#include "control/window/COcxDoc.h"

#include "control/api/COcxDlg.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoViewHooks.h"
#include "control/window/CLayoutControl.h"
#include "control/window/CStatusBarInformationManager.h"
#include "control/window/CTarvoStatusBar.h"
#include "control/window/ViewCursorManager.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvUndo.h"
#include "drawing/document/KcApDocManagerImp.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/editor/KvObjectHelpers.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/runtime/KvArxServices.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvMessageManager.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/core/KvViewBase.h"
#include "kernel/core/KvViewData.h"

#include "base/KvError.h"
#include "base/KvFileData.h"
#include "base/KvGuid.h"
#include "base/KvMd5.h"
#include "base/KvPathHelpers.h"
#include "base/KvProcessFiles.h"

#include <rapidjson/document.h>

#include <string>

namespace {

// Sets up and takes down the helpers of one control document, opens drawings into its database and
// handles converted tile results. The constructor registers the cursor manager, layout tabs and
// status reactor by raw pointer, and the destructor withdraws them before freeing them. Tile
// results pass through two stages: LoadTzEntity turns the pending path into an external reference,
// and MergeTzEntity replaces such a reference with an ordinary block. The "KvTz_" name prefix
// links the two stages.
constexpr int kShareDenyNone = 0x40;
constexpr std::int32_t kReadAll = 0x11FFFF;

//! The member "filemd5" of the tile index file `path` as text; empty when the file is missing, empty,
//! no JSON object, or the member is missing, no string or empty.
CString TzResultKey(const CString& path) {
  if (!Kv::IsFileExist(path.GetString(), false)) {
    return CString();
  }
  const std::string text = KvT::getFileData(path);
  rapidjson::Document json;
  json.Parse(text.c_str(), text.size());
  // FindMember below may be called on a JSON object only, so arrays, plain values and broken text
  // have to leave here.
  if (text.empty() || json.HasParseError() || !json.IsObject()) {
    return CString();
  }
  const auto member = json.FindMember("filemd5");
  if (member == json.MemberEnd() || !member->value.IsString()) {
    return CString();
  }
  const std::string key(member->value.GetString(), member->value.GetStringLength());
  return CString::FromAnsi(key.c_str(), static_cast<int>(key.size()));
}

//! The first reference in model space to an external-reference block named "KvTz_...": its path and
//! id; false when there is none.
bool FindTzReference(KcDbDatabase* database, CString& path, KcDbObjectId& referenceId) {
  KcDbObjectPointer<KcDbBlockTableRecord> space(database->modelSpace(), KcDb::kForRead);
  KcDbBlockTableRecordIterator* it = nullptr;
  if (space.openStatus() != Kcad::eOk || space->newIterator(it) != Kcad::eOk) {
    return false;
  }
  bool found = false;
  for (; !found && !it->done(); it->step()) {
    KcDbObjectId id;
    it->getEntityId(id);
    KcDbObjectPointer<KcDbBlockReference> reference(id, KcDb::kForRead);
    // An entity that does not open as a block reference is passed over; the search goes on with
    // the next one.
    if (reference.openStatus() != Kcad::eOk) {
      continue;
    }
    KcDbObjectPointer<KcDbBlockTableRecord> block(reference->blockTableRecord(), KcDb::kForRead);
    const XCHAR* name = nullptr;
    const XCHAR* xrefPath = nullptr;
    // The order matters: the record must be open before it is asked anything, and the name must be
    // non-null before it is compared. The prefix test is case-sensitive.
    if (block.openStatus() == Kcad::eOk && block->isFromExternalReference() && block->getName(name) == Kcad::eOk &&
        name != nullptr && CString(name).Left(5) == CString(u"KvTz_") && block->pathName(xrefPath) == Kcad::eOk) {
      // A missing path ends the search as well and comes back empty, which MergeTzEntity treats as
      // nothing to merge.
      path = xrefPath ? CString(xrefPath) : CString();
      referenceId = id;
      found = true;
    }
  }
  // newIterator hands the iterator over to the caller, so it is freed here whether or not a
  // reference was found.
  delete it;
  return found;
}

//! Erases the reference `referenceId` and its block record (taken out of the block table first).
void DropTzReference(KcDbDatabase* database, const KcDbObjectId& referenceId) {
  KcDbObjectId blockId;
  {
    KcDbObjectPointer<KcDbBlockReference> reference(referenceId, KcDb::kForWrite);
    if (reference.openStatus() != Kcad::eOk) {
      return;
    }
    // The block's id is read before the reference is erased, since the later steps need it. The
    // enclosing scope closes the reference before the table and the block record are opened.
    blockId = reference->blockTableRecord();
    reference->erase();
  }
  {
    KcDbSymbolTablePointer<KcDbBlockTable> table(database, KcDb::kForWrite);
    if (table.openStatus() == Kcad::eOk) {
      table->remove(blockId);
    }
  }
  KcDbObjectPointer<KcDbBlockTableRecord> block(blockId, KcDb::kForWrite);
  if (block.openStatus() == Kcad::eOk) {
    block->erase();
  }
}

// AddUserParam and GetUserParam both pass their keys through here, so "Scale" and "SCALE" name the
// same entry. A key that skipped this step would not be found.
CString UpperKey(const CString& key) {
  CString upper = key;
  upper.MakeUpper();
  return upper;
}

}  // namespace

// The cursor manager receives `this` while the initializer list is still running. Members declared
// after it, such as the layout control and the user parameters, are not constructed yet, so its
// constructor must not reach for them.
COcxDoc::COcxDoc(COcxDlg* owner)
    : m_pOwner(owner),
      m_bCorelDrawMode(Tarvo52::Data().m_corelDrawMode),
      m_bGripPoint(Tarvo52::Data().m_gripPoint),
      m_bExGripPoint(Tarvo52::Data().m_exGripPoint),
      m_bSingleSelection(Tarvo52::Data().m_singleSelection),
      m_maxGridNum(Tarvo52::Data().m_maxGridNum),
      m_bDeleteKey(Tarvo52::Data().m_deleteKey),
      m_bDrawExGripFrame(Tarvo52::Data().m_drawExGripFrame),
      m_pCursorManager(std::make_unique<ViewCursorManager>(this, Tarvo52::Data().m_resources, Kv::GetDefaultCursor())) {
  GetMessageManager()->RegistIntelliCmd(m_pCursorManager.get());
  GetInteriorReactors().RegisterReactor(m_pCursorManager.get());
  // Listeners of this event run before the layout control, the status reactor and the status
  // information exist; the getters for the layout control and the status information return null
  // to them.
  if (KcApDocManagerImp* manager = Kv::kcDocManagerImp()) {
    manager->FireDocumentCreatedEvent(KcApDoc());
  }
  m_pLayoutControl = std::make_unique<CLayoutControl>(this);
  m_pStatusReactor = std::make_unique<CTarvoStatusBarDatabaseReactor>(this);
  // Must follow the creation of both reactors, because their raw pointers are what the database
  // receives.
  AddDatabaseReactors();
  m_pStatusInformation = std::make_unique<CStatusBarInformationManager>(this, owner);
}

// Registrations are undone before the objects behind them are freed; otherwise the database, the
// reactor list or the message manager could call into a deleted object. The status information,
// made last, goes first.
COcxDoc::~COcxDoc() {
  m_pStatusInformation.reset();
  RemoveDatabaseReactors();
  GetInteriorReactors().RemoveReactor(m_pCursorManager.get());
  GetMessageManager()->RemoveIntelliCmd(m_pCursorManager.get());
  m_pCursorManager.reset();
  m_pLayoutControl.reset();
  m_pStatusReactor.reset();
  // At this point the helpers are gone and their getters return null, but the user parameters can
  // still be read; they are cleared after the event.
  if (KcApDocManagerImp* manager = Kv::kcDocManagerImp()) {
    manager->FireDocumentBeDestroyedEvent(KcApDoc());
  }
  m_userParams.clear();
}

void COcxDoc::AddDatabaseReactors() {
  if (KcDbDatabase* database = DataBase()) {
    database->addReactor(m_pLayoutControl.get());
    database->addReactor(m_pStatusReactor.get());
  }
}

void COcxDoc::RemoveDatabaseReactors() {
  if (KcDbDatabase* database = DataBase()) {
    database->removeReactor(m_pLayoutControl.get());
    database->removeReactor(m_pStatusReactor.get());
  }
}

HWND COcxDoc::GetControlWnd() { return m_pOwner ? m_pOwner->GetSafeHwnd() : nullptr; }

void COcxDoc::DrawTarvoAnimation(KvDisplay* display, CDC* dc) {
  // Without an installed hook nothing is drawn, and DrawsTarvoAnimation answers false.
  if (auto draw = TarvoViewHooks::Installed().drawAnimation) {
    draw(this, display, dc);
  }
}

bool COcxDoc::DrawsTarvoAnimation() const { return TarvoViewHooks::Installed().drawAnimation != nullptr; }

void COcxDoc::AddUserParam(const CString& key, const CString& value) { m_userParams.emplace(UpperKey(key), value); }

CString COcxDoc::GetUserParam(const CString& key) const {
  const auto it = m_userParams.find(UpperKey(key));
  return it == m_userParams.end() ? CString() : it->second;
}

bool COcxDoc::OpenDrawingFile(const CString& path) {
  KcDbDatabase* database = DataBase();
  // The tests run left to right, so a missing database or an empty path skips the reader and goes
  // straight to the error text.
  const bool read = database != nullptr && !path.IsEmpty() &&
                    database->readDwgFile(path.GetString(), kShareDenyNone, true, nullptr, kReadAll) == Kcad::eOk;
  if (!read) {
    // The reader's reason stays when it names the file; another reason follows the file's name.
    const CString reason = Kv::ErrObj().Get();
    if (reason.IsEmpty()) {
      Kv::ErrObj().Set1(u"读取文件%s失败", path);
    } else if (path.IsEmpty() || reason.Find(path) < 0) {
      Kv::ErrObj().Set1(u"读取文件%s失败,详细信息:%s", path, reason);
    }
  } else {
    SetFileName(path);
  }
  // Runs after a failed read too, so the view matches whatever the database holds by then.
  ShowOpenedDrawing();
  return read;
}

void COcxDoc::ShowOpenedDrawing() {
  Kv::SystemEventManager()->FireOcxOpenDwgFile(this);
  // The drawing read brings its own layouts: the current one's display is made and takes the view's size.
  CreateLayoutDisplay();
  bool needsRegen = false;
  // The zoom comes before the regeneration, so the display is rebuilt for the final view.
  // `needsRegen` is not consulted because Regen follows in either case.
  Kv::ZoomE(KcApDoc(), needsRegen);
  Kv::Regen(KcApDoc(), KcDbObjectId(), true);
}

void COcxDoc::LoadTzEntity() {
  if (m_pendingTzPath.IsEmpty()) {
    return;
  }
  // The path is copied before the member is emptied, and emptying it ahead of the first return
  // below is what uses it up on every outcome.
  const CStringA source = m_pendingTzPath.ToAnsi();
  m_pendingTzPath.Empty();
  // The result is found in two steps. The MD5 of the path's ANSI bytes names the index file,
  // kvtzpath_<MD5>.json, and the "filemd5" in that file names the result, kvtz_<filemd5>.result. A
  // path spelled differently, even in letter case, leads to another index file.
  const CString key = CString::FromAnsi(KvT::getMd5(std::string(source.GetString(), source.GetLength())).c_str());
  const CString folder = CString::FromAnsi(Kv::GetKvTzTmpFileDir().c_str());
  CString index;
  index.Format(u"%s\\kvtzpath_%s.json", folder, key);
  const CString resultKey = TzResultKey(index);
  if (resultKey.IsEmpty()) {
    return;
  }
  CString result;
  result.Format(u"%s\\kvtz_%s.result", folder, resultKey);
  if (!Kv::IsFileExist(result.GetString(), true)) {
    return;
  }
  CString name;
  // The prefix is what FindTzReference looks for, so the two must change together. The GUID keeps
  // names apart when several results are attached.
  name.Format(u"KvTz_%s", KvT::CreateGUID());
  KcDbDatabase* database = DataBase();
  const KcDbObjectId blockId = Kv::addNewXRefDefBlock(database, name, result);
  if (blockId.isNull()) {
    return;
  }
  {
    KcDbObjectPointer<KcDbBlockTableRecord> space(database->currentSpaceId(), KcDb::kForWrite);
    if (space.openStatus() != Kcad::eOk) {
      return;
    }
    auto* reference = new KcDbBlockReference(KcGePoint3d(0, 0, 0), blockId);
    if (space->appendAcDbEntity(reference) != Kcad::eOk) {
      // A failed append leaves the reference owned by this method, so it is deleted. After a
      // successful one the database owns it and it is merely closed.
      delete reference;
      return;
    }
    reference->close();
  }
  // Everything is closed: the attached reference does not count as a change of the drawing.
  database->GetImp()->SetModifyed(false);
}

bool COcxDoc::MergeTzEntity() {
  KcDbDatabase* database = DataBase();
  if (database == nullptr || !database->isHaveTzEntity()) {
    return false;
  }
  // Cleared before anything can fail, so a failed merge is not tried again until the flag is set
  // anew.
  database->GetImp()->setHaveTzEntity(false);
  CString path;
  KcDbObjectId referenceId;
  if (!FindTzReference(database, path, referenceId) || path.IsEmpty() || !Kv::IsFileExist(path.GetString(), false)) {
    return false;
  }
  KcDbDatabase source(false, true);
  constexpr int kShareDenyWrite = 32;
  constexpr std::int32_t kReadTz = 1181016;
  if (source.readDwgFile(path.GetString(), kShareDenyWrite, false, nullptr, kReadTz) != Kcad::eOk) {
    return false;
  }
  // Lives until the method returns, so the insertion, the new reference and DropTzReference all
  // run within its scope.
  CNoRecordUndoManager noUndo(database->undoController(), true);
  CString name = KvT::AnalyzeFileName(path.GetString(), 0);
  // A block needs a name, so a GUID stands in when the path yields no title.
  if (name.IsEmpty()) {
    name = KvT::CreateGUID();
  }
  KcDbObjectId blockId;
  if (database->insert(blockId, name.GetString(), &source, true, false, false) != Kcad::eOk) {
    return false;
  }
  {
    KcDbObjectPointer<KcDbBlockTableRecord> space(database->modelSpace(), KcDb::kForWrite);
    if (space.openStatus() == Kcad::eOk) {
      auto* reference = new KcDbBlockReference(KcGePoint3d(0, 0, 0), blockId);
      if (space->appendAcDbEntity(reference) == Kcad::eOk) {
        reference->close();
      } else {
        delete reference;
      }
    }
  }
  // Comes after the insertion, so the early returns above leave the attached reference in place.
  // Model space was closed by the end of the scope, before the old reference is opened for writing
  // and erased.
  DropTzReference(database, referenceId);
  return true;
}
