// DrawingCut: the definitions of what DrawingCut.h declares (described there).
#include "plugins/showcase/DrawingCut.h"

#include "plugins/showcase/FrameSearch.h"
#include "plugins/showcase/ShowcaseArguments.h"
#include "plugins/showcase/WindowClipping.h"

#include "control/api/Tarvo.h"
#include "control/export/CTarvoToDC.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbDictionaryIterator.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvOptionGuards.h"
#include "drawing/dimensions/KcDbDimension.h"
#include "drawing/document/KcApDocManager.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/editor/KvPurgeUseless.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/more-entities/KcDbViewport.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvArxSwitches.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Showcase {
namespace {

// Cuts a window out of the open drawing by changing that drawing for a moment: clip the entities,
// add the pieces, erase the rest, write the file, then put everything back. The exported functions
// parse their arguments and meet in CutDwgByWindow, which runs CutInPlace under one CutGuard. The
// helpers record what they add or erase in the guard's lists, and its destructor works through
// them backwards, so a change that bypasses the lists is not undone. The file has to be written
// while the guard is alive. FrameCut repeats the cut for each title-block sheet and passes each
// result through a second, hidden control.
constexpr KcDb::KcDbDwgVersion kDefaultDwgVersion = 409;
// Used by WriteSheet only; a direct cut is saved with kDefaultDwgVersion.
constexpr KcDb::KcDbDwgVersion kFrameCutDwgVersion = 29;
constexpr int kReadAll = 0x11FFFF;

// Copies unit by unit, one wchar_t for each XCHAR, without decoding; the length comes from the
// string and not from a terminator.
std::wstring Wide(const CString& text) { return std::wstring(text.GetString(), text.GetString() + text.GetLength()); }

// Sets the erased state either way. The pointer is opened with its last argument true because the
// ids handed in belong to objects that are erased at that moment; an ordinary open would refuse
// them. An object that cannot be opened is skipped, so one failure does not stop the rest of the
// restore.
void SetErased(const KcDbObjectId& id, bool erased) {
  KcDbObjectPointer<KcDbObject> object(id, KcDb::kForWrite, true);
  if (object.openStatus() != Kcad::eOk) {
    return;
  }
  object->erase(erased);
  // A dimension gets the same SetUpDimBlock(false) call here as in Erase, so both directions treat
  // it alike.
  if (KcDbDimension* dimension = KcDbDimension::cast(object.object())) {
    dimension->SetUpDimBlock(false);
  }
}

//! Everything a cut changes in the drawing, undone when the guard goes: the purged records, the
//! other layouts, the erased entities, the added pieces (removed) and PDMODE.
class CutGuard {
 public:
  // PDMODE is read before the cut touches anything. The guard does not own the database, which
  // must outlive it.
  explicit CutGuard(KcDbDatabase* database) : m_database(database) {
    m_hadPointMode = KvxDbgUtils::getSysVar(u"PDMODE", m_pointMode, m_database) == 0;
  }
  ~CutGuard() {
    // Read before the no-graphics manager below starts, since that manager suspends the very
    // setting asked for here.
    const bool drawn = m_database->GetImp() != nullptr && m_database->GetImp()->IsAutoUpdateGraphics();
    {
      // Drawing each restored entity on its own costs several times drawing the space once at the end.
      CNoAutoUpdateGraphicsManager noGraphics(m_database);
      // The restore runs in the reverse order of the cut: purged block records first, then the
      // other layouts, then the erased entities, so that an entity finds its block record present
      // again when it returns.
      for (const KcDbObjectId& id : m_purged) {
        SetErased(id, false);
      }
      for (const KcDbObjectId& id : m_otherLayouts) {
        SetErased(id, false);
      }
      for (const KcDbObjectId& id : m_erased) {
        SetErased(id, false);
      }
    }
    // The pieces go last, once the originals are back. They are opened with erased objects
    // allowed, so a piece that was erased meanwhile is still reached.
    for (const KcDbObjectId& id : m_added) {
      KcDbObjectPointer<KcDbEntity> piece(id, KcDb::kForWrite, true);
      if (piece.openStatus() == Kcad::eOk && piece->clear() != Kcad::eOk) {
        piece->erase(true);  // the drawing records undo: the piece stays, erased
      }
    }
    // Written back only if the constructor managed to read it; otherwise m_pointMode still holds
    // its initial 0 and would overwrite the user's value.
    if (m_hadPointMode) {
      KvxDbgUtils::setSysVar(u"PDMODE", m_pointMode, m_database);
    }
    // Makes up for the graphics suspended above. With automatic graphics off beforehand, or
    // nothing erased from the current space, there is nothing to draw again.
    if (drawn && !m_erased.empty()) {
      RedrawCurrentLayout();
    }
  }
  // A copy would undo the same lists a second time.
  CutGuard(const CutGuard&) = delete;
  CutGuard& operator=(const CutGuard&) = delete;

  //! Erases the object and notes it (the list says which undo step puts it back).
  void Erase(const KcDbObjectId& id, std::vector<KcDbObjectId>& list) {
    KcDbObjectPointer<KcDbObject> object(id, KcDb::kForWrite);
    // The id is noted only when the erase succeeded, so the destructor never revives an object
    // that was already erased before the cut.
    if (object.openStatus() == Kcad::eOk && object->erase(true) == Kcad::eOk) {
      if (KcDbDimension* dimension = KcDbDimension::cast(object.object())) {
        dimension->SetUpDimBlock(false);
      }
      list.push_back(id);
    }
  }

  // The lists are public because the helpers below fill them. Each entity belongs in the list that
  // matches its undo step: m_added is removed, the three others are un-erased.
  std::set<KcDbObjectId> m_added;
  std::vector<KcDbObjectId> m_erased;
  std::vector<KcDbObjectId> m_otherLayouts;
  // Filled by the purge in SaveCutDwg, not through Erase.
  std::vector<KcDbObjectId> m_purged;

 private:
  //! Builds the current layout's display again from its block record, as a regeneration does.
  void RedrawCurrentLayout() const {
    const KcDbObjectId layoutId = m_database->currentLayoutId();
    // The value passed on is -1 for model space; for a paper layout it is 1 or 0, following the
    // layout's PSLTSCALE flag.
    double linetypeScale = -1;  // model space
    {
      // The inner block closes the layout before its display is built.
      KcDbObjectPointer<KcDbLayout> layout(layoutId, KcDb::kForRead);
      if (layout.openStatus() != Kcad::eOk) {
        return;
      }
      if (layoutId != m_database->modelSpaceLayoutId()) {
        linetypeScale = layout->getPSLTSCALE() ? 1 : 0;
      }
    }
    KcApDocManager* manager = Kv::kcDocManager();
    KcApDocument* document = manager != nullptr ? manager->document(m_database) : nullptr;
    Kv::BulidSpaceData(document, layoutId, linetypeScale, true);  // null: the active document
  }

  KcDbDatabase* m_database;
  std::int32_t m_pointMode = 0;
  bool m_hadPointMode = false;
};

//! Hands the clipping's entities to the drawing: new pieces added to the current space (the kept set
//! holds every id that stays visible); on any failure the rest are closed or deleted.
bool AddClippedPieces(std::vector<KcDbEntity*>& entities, CutGuard& guard, std::set<KcDbObjectId>& kept) {
  bool added = true;
  // The loop runs to the end even after a failure, because each entry must be released. With an
  // existing A and new pieces B and C, where adding B fails: A is kept and closed, B is deleted, C
  // is deleted without being tried, and the answer is false. Each entry is null afterwards.
  for (KcDbEntity*& entity : entities) {
    // A null id means the entity is in no database yet, so this code still owns it and must delete
    // it if it is not added. An entity with an id belongs to the drawing and is only closed.
    if (entity->objectId().isNull()) {
      if (!added || KvxDbgUtils::addToCurrentSpace(entity) != 0) {
        delete entity;
        entity = nullptr;
        added = false;
        continue;
      }
      // Noted before the entity is closed, so the guard can remove it whatever happens later.
      guard.m_added.insert(entity->objectId());
    }
    kept.insert(entity->objectId());
    entity->close();
    entity = nullptr;
  }
  return added;
}

// Follows the same ownership rule as AddClippedPieces: delete what has no id, close what has one.
// Null entries are skipped, so it may follow a run of AddClippedPieces that has already released
// some or all of them.
void ReleaseAll(std::vector<KcDbEntity*>& entities) {
  for (KcDbEntity*& entity : entities) {
    if (entity != nullptr) {
      if (entity->objectId().isNull()) {
        delete entity;
      } else {
        entity->close();
      }
      entity = nullptr;
    }
  }
}

// Must run after AddClippedPieces: the new pieces are in the current space by then, and only their
// ids in `kept` save them from being erased here.
void EraseRestOfSpace(const std::set<KcDbObjectId>& kept, CutGuard& guard) {
  for (const KcDbObjectId& id : SelectAll(nullptr)) {
    if (kept.count(id) != 0) {
      continue;
    }
    {
      // A viewport that does not report itself valid stays in place. The block closes it again
      // before Erase opens the same id for writing.
      KcDbObjectPointer<KcDbViewport> viewport(id, KcDb::kForRead);
      if (viewport.openStatus() == Kcad::eOk && !viewport->isValid()) {
        continue;
      }
    }
    guard.Erase(id, guard.m_erased);
  }
}

void EmptyLayout(const KcDbLayout& layout, CutGuard& guard) {
  KcDbObjectPointer<KcDbBlockTableRecord> record(layout.getBlockTableRecordId(), KcDb::kForRead);
  KcDbBlockTableRecordIterator* walk = nullptr;
  if (record.openStatus() != Kcad::eOk || record->newIterator(walk) != Kcad::eOk) {
    return;
  }
  // The ids are gathered first and erased after the walk, so the iterator never steps through a
  // record whose contents are changing.
  std::vector<KcDbObjectId> ids;
  for (; !walk->done(); walk->step()) {
    KcDbObjectId id;
    if (walk->getEntityId(id) == Kcad::eOk) {
      ids.push_back(id);
    }
  }
  // newIterator hands the iterator to the caller, who has to delete it.
  delete walk;
  for (const KcDbObjectId& id : ids) {
    guard.Erase(id, guard.m_otherLayouts);
  }
}

//! Every layout but the model and the current one goes: "Layout1" and "Layout2" are only emptied.
void ClearOtherLayouts(KcDbDatabase& database, CutGuard& guard) {
  const KcDbObjectId model = database.modelSpaceLayoutId();
  const KcDbObjectId current = database.currentLayoutId();
  // Ids are collected and the dictionary closed before the first layout is erased, since erasing
  // layouts would disturb a dictionary that is open and being walked.
  std::vector<KcDbObjectId> layouts;
  {
    KcDbDictionary* dictionary = nullptr;
    if (database.getLayoutDictionary(dictionary, KcDb::kForRead) != Kcad::eOk || dictionary == nullptr) {
      return;
    }
    const std::unique_ptr<KcDbDictionaryIterator> walk(dictionary->newIterator());
    for (; walk != nullptr && !walk->done(); walk->next()) {
      layouts.push_back(walk->objectId());
    }
    dictionary->close();
  }
  for (const KcDbObjectId& id : layouts) {
    if (id == model || id == current) {
      continue;
    }
    KcDbObjectId record;
    bool keep = false;
    {
      // The layout is open for reading only within this block. Erase below opens the same id for
      // writing, so the name test and the record id have to be taken out first.
      KcDbObjectPointer<KcDbLayout> layout(id, KcDb::kForRead);
      const XCHAR* name = nullptr;
      if (layout.openStatus() != Kcad::eOk || layout->getLayoutName(name) != Kcad::eOk) {
        continue;
      }
      const CString text(name);
      // The comparison ignores case, so "LAYOUT1" is emptied as well, while "Layout10" is erased.
      keep = text.CompareNoCase(u"Layout1") == 0 || text.CompareNoCase(u"Layout2") == 0;
      record = layout->getBlockTableRecordId();
      if (keep) {
        EmptyLayout(*layout.object(), guard);
      }
    }
    if (!keep) {
      // Layout and block record are separate objects, so both are erased and both are noted;
      // restoring one without the other would leave a broken pair.
      guard.Erase(id, guard.m_otherLayouts);
      guard.Erase(record, guard.m_otherLayouts);
    }
  }
}

// Only the text after the last dot counts: "plan.PDF" is a PDF, while "plan.pdf.dwg" and a name
// without a dot are written as DWG.
bool IsPdfPath(const CString& path) {
  const int dot = path.ReverseFind(u'.');
  return dot >= 0 && path.Mid(dot + 1).CompareNoCase(u"pdf") == 0;
}

bool ExportPdf(KcDbDatabase& database, const CString& path, const CutOptions& options, const KcGePoint3d& low,
               const KcGePoint3d& high) {
  const double diagonal = KcGePoint3d(low.x, low.y, 0).distanceTo(KcGePoint3d(high.x, high.y, 0));
  double pointSize = 0;
  if (KvxDbgUtils::getSysVar(u"PDSIZE", pointSize, &database) != 0) {
    pointSize = 0;
  }
  // Points whose size exceeds a 500th of the window's diagonal would cover much of the sheet, so
  // they are drawn in mode 0. For a 300 by 400 window the diagonal is 500 and the limit 1: a
  // PDSIZE of 1.5 switches the mode, 1 does not. A PDSIZE of zero, below zero or unreadable leaves
  // PDMODE alone. The guard in CutInPlace restores the mode.
  if (diagonal / 500 < pointSize) {
    KvxDbgUtils::setSysVar(u"PDMODE", static_cast<std::int32_t>(0), &database);
  }
  std::map<CString, CString> table;
  if (options.colorPolicy != nullptr && options.colorPolicy[0] != 0) {
    table[u"colorPolicy"] = options.colorPolicy;
  }
  CString layoutName;
  bool onModel = true;
  {
    KcDbObjectPointer<KcDbLayout> layout(database.currentLayoutId(), KcDb::kForRead);
    const XCHAR* name = nullptr;
    if (layout.openStatus() == Kcad::eOk && layout->getLayoutName(name) == Kcad::eOk) {
      layoutName = name;
    }
    onModel = database.currentLayoutId() == database.modelSpaceLayoutId();
  }
  // The list is handed over only for a paper layout; model space passes null and kind 0 instead.
  std::vector<CString> names{layoutName};
  return Tarvo::ExprotPdf(Tarvo::GetCurOcxHandle(), path.GetString(), options.paperWidth, options.paperHeight,
                          options.text, onModel ? 0 : 1, options.monochrome ? 1 : 0, onModel ? nullptr : &names,
                          nullptr, &table) == 1;
}

// The purge has to come after the erasing, because only then are the blocks used solely outside
// the window unused. The drawing is saved through the current control and not through `database`,
// so both must mean the same drawing.
bool SaveCutDwg(KcDbDatabase& database, const CString& path, bool purge, CutGuard& guard) {
  if (purge) {
    Kv::deleteUselessBlockRecord(&database, &guard.m_purged);
  }
  const std::wstring wide = Wide(path);
  return Tarvo::SaveDwg(Tarvo::GetCurOcxHandle(), wide.c_str(), nullptr, kDefaultDwgVersion, nullptr, nullptr) == 1;
}

bool CutInPlace(KcDbDatabase& database, const CString& path, const CutOptions& options, const KcGePoint3d& low,
                const KcGePoint3d& high) {
  // Declared first and so destroyed last: the return expression below writes the file completely
  // before the destructor undoes the cut.
  CutGuard guard(&database);
  const std::vector<KcDbObjectId> ids = CrossingSelectWith(low, high, nullptr);
  std::vector<KcDbEntity*> entities;
  bool failed = false;
  ClipEntitiesToWindow(entities, ids, low, high, &failed);
  std::set<KcDbObjectId> kept;
  try {
    // Nothing has been erased yet when this fails, so the guard only has to remove the pieces
    // already added.
    if (failed || !AddClippedPieces(entities, guard, kept)) {
      ReleaseAll(entities);
      return false;
    }
  } catch (...) {
    // The guard does not know entities that are still open or not yet added, so they are released
    // here before the exception goes on to CutDwgByWindow.
    ReleaseAll(entities);
    throw;
  }
  EraseRestOfSpace(kept, guard);
  ClearOtherLayouts(database, guard);
  return IsPdfPath(path) ? ExportPdf(database, path, options, low, high)
                         : SaveCutDwg(database, path, options.purge, guard);
}

// Lower and Upper sort each axis by itself and set z to 0: (10, 2) and (4, 8) become (4, 2) and
// (10, 8), whichever diagonal was given.
KcGePoint3d Lower(const KcGePoint3d& a, const KcGePoint3d& b) { return {std::min(a.x, b.x), std::min(a.y, b.y), 0}; }
KcGePoint3d Upper(const KcGePoint3d& a, const KcGePoint3d& b) { return {std::max(a.x, b.x), std::max(a.y, b.y), 0}; }

//! Reads the cut file back in a hidden control and writes it as the sheet's PDF or DWG.
bool WriteSheet(CString cutPath, const CString& outputPath, bool pdf) {
  // A control of its own keeps the sheet apart from the open drawing; it lives until the function
  // returns, so the export or save below still has its handle.
  CTarvoToDC reader;
  if (!reader.OpenDwgFile(cutPath, nullptr, kReadAll, 0) || reader.GetOcxHandle() == nullptr) {
    return false;
  }
  if (pdf) {
    return Tarvo::ExprotPdf(reader.GetOcxHandle(), outputPath.GetString(), 210, 297, nullptr, 0, 0, nullptr, nullptr,
                            nullptr) == 1;
  }
  const std::wstring wide = Wide(outputPath);
  return Tarvo::SaveDwg(reader.GetOcxHandle(), wide.c_str(), nullptr, kFrameCutDwgVersion, nullptr, nullptr) == 1;
}

}  // namespace

// Replaces one character by one, so the length stays the same: "A/1:2" becomes "A_1_2". A name
// such as ".." turns into a single "_", because it would otherwise name a folder. An empty name
// stays empty.
CString PlainFileName(const CString& name) {
  CString plain;
  bool onlyDots = true;
  for (int i = 0; i < name.GetLength(); ++i) {
    const XCHAR c = name[i];
    const bool refused = c < 0x20 || c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' || c == u'"' ||
                         c == u'<' || c == u'>' || c == u'|';
    plain += refused ? u'_' : c;
    onlyDots = onlyDots && c == u'.';
  }
  return onlyDots && !name.IsEmpty() ? CString(u"_") : plain;
}

// The corners are used as given and not sorted, so callers pass the smaller x and y first. An
// exception ends here as false.
bool CutDwgByWindow(const CString& path, const CutOptions& options, const KcGePoint3d& lowerLeft,
                    const KcGePoint3d& upperRight) {
  KcDbDatabase* database = WorkingDatabase();
  if (database == nullptr || path.IsEmpty()) {
    return false;
  }
  try {
    return CutInPlace(*database, path, options, lowerLeft, upperRight);
  } catch (...) {
    return false;  // the guard has put the drawing back
  }
}

bool CutDwg(KvResbuf* arguments, KvResbuf* /*result*/) {
  Kv::ClearError();
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  bool found = false;
  // Path and corners are required; the later items are optional.
  const CString path = arguments->AtString(4, &found);
  if (!arguments->AtDouble(0, x1) || !arguments->AtDouble(1, y1) || !arguments->AtDouble(2, x2) ||
      !arguments->AtDouble(3, y2) || !found || path.IsEmpty() || WorkingDatabase() == nullptr) {
    return false;
  }
  CutOptions options;
  options.paperHeight = 2970;
  options.paperWidth = 2100;
  arguments->AtDouble(5, options.paperHeight);
  arguments->AtDouble(6, options.paperWidth);
  std::int32_t monochrome = 0;
  std::int32_t purge = 0;
  arguments->AtLong(7, monochrome);
  arguments->AtLong(9, purge);
  // Named variables, because the options hold bare pointers into these strings, which must live
  // until the cut returns.
  const CString text = arguments->AtString(8);
  const CString colorPolicy = arguments->AtString(10);
  // Only 1 turns monochrome on, but any non-zero value turns the purge on: a 2 in both places
  // gives colour output with a purge.
  options.monochrome = monochrome == 1;
  options.purge = purge != 0;
  options.text = text.GetString();
  options.colorPolicy = colorPolicy.GetString();
  const KcGePoint3d a(x1, y1, 0);
  const KcGePoint3d b(x2, y2, 0);
  return CutDwgByWindow(path, options, Lower(a, b), Upper(a, b));
}

bool PzqdFunCutDWG(KvResbuf* arguments, KvResbuf* /*result*/) {
  const KcGePoint3d a = arguments->AtPoint(0);
  const KcGePoint3d b = arguments->AtPoint(1);
  const CString path = arguments->AtString(2);
  // An empty path is refused inside CutDwgByWindow.
  return CutDwgByWindow(path, CutOptions(), Lower(a, b), Upper(a, b));
}

bool FrameCut(KvResbuf* arguments, KvResbuf* /*result*/) {
  const CString folder = arguments->AtString(0);
  if (folder.IsEmpty()) {
    return false;
  }
  const bool pdf = arguments->AtLong(1) == 1;
  // The frames are collected completely before the first cut, as each cut erases and restores
  // entities of the space.
  std::vector<TitleBlockFrame> frames;
  if (!CollectTitleBlockFrames(frames)) {
    return false;
  }
  int written = 0;
  for (const TitleBlockFrame& frame : frames) {
    const CString name = PlainFileName(frame.number);
    CString cutPath;
    // The cut always goes to a .dwg, even for PDF output, since CutDwgByWindow picks the format by
    // extension and WriteSheet needs a drawing to read.
    cutPath.Format(u"%s/%s.dwg", folder.GetString(), name.GetString());
    CString outputPath;
    outputPath.Format(pdf ? u"%s/%s.pdf" : u"%s/%s.dwg", folder.GetString(), name.GetString());
    // WriteSheet runs only after a successful cut, so an older file of that name is not taken for
    // the sheet. A sheet that fails is not counted and the loop goes on.
    if (CutDwgByWindow(cutPath, CutOptions(), frame.lowerLeft, frame.upperRight) &&
        WriteSheet(cutPath, outputPath, pdf)) {
      ++written;
    }
  }
  return written > 0;
}

}  // namespace Showcase
