// Opening a drawing through the drawing library and reading its spaces, entities and extents.
#include "tools/host/HostDrawing.h"

#include "tools/host/HostPaths.h"
#include "tools/host/HostRecovery.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbEntity.h"

#include "afx/core/afxpath.h"
#include "base/KvError.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace {

//! Everything a read may take (every table, object and entity) but the partial-load bit, which would
//! read every file in the kit's recovery mode: the read is plain, and only when it fails does the
//! bridge read the file again in recovery mode, so a recovery says the file needed it.
constexpr std::int32_t kReadAll = 0x01FFFF;

//! The library's error text without its "<build name>错误:" lead.
CString ReasonOf(const CString& published) {
  // The lead is three characters long, so the reason starts at colon + 3: in "X错误:abc" the find
  // gives 1 and Mid(4) gives "abc". Text without the lead comes back whole.
  const int colon = published.Find(u"错误:");
  return colon >= 0 ? published.Mid(colon + 3) : published;
}

// One NaN or infinite corner could spoil the united box, so ExtentsOf leaves out a box that has
// one.
bool IsFinite(const KcGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

bool HostDrawing::Open(const CString& path, CString& error) {
  std::error_code ignored;
  // The error_code overload reports trouble through the returned status instead of throwing. It
  // also follows links, so a link to a regular file passes.
  const std::filesystem::file_status kind = std::filesystem::status(HostPaths::FsPath(path), ignored);
  if (!std::filesystem::is_regular_file(kind)) {
    const char16_t* what = !std::filesystem::exists(kind)        ? u"no such file"
                           : std::filesystem::is_directory(kind) ? u"a folder, not a drawing file"
                                                                 : u"not a plain file";
    error.Format(u"%s: %s", path.GetString(), what);
    return false;
  }
  const CString libraryPath = afx::FromNativePath(path);
  // Has to exist before the read starts, as it gathers the kit's trace only while it lives. Only
  // one log may live at a time, so a caller must not hold its own across Open.
  HostRecoveryLog recovery;
  // A PDF file is imported, its first page, through the PDF module the drawing library loads.
  // A DWF file is imported through the bridge's DWF import.
  const std::filesystem::path extension = std::filesystem::path(HostPaths::FsPath(path)).extension();
  std::uint32_t background = 0;
  const Kcad::ErrorStatus status = extension == ".pdf" ? Database()->GetImp()->readPdfFile(libraryPath.GetString(), 1)
                                   : extension == ".dwf"
                                       ? Database()->GetImp()->readDwfFile(libraryPath.GetString(), false, &background)
                                       : Database()->readDwgFile(libraryPath.GetString(), 64, true, nullptr, kReadAll);
  // Copied before the status is tested, so a failed read leaves its reports too; the log's own
  // lists are gone once Open returns.
  m_recovery = recovery.Lines();
  m_audit = recovery.AuditLines();
  if (status != Kcad::eOk) {
    const CString reason = ReasonOf(Kv::ErrObj().Get());
    error.Format(u"%s: cannot be read (%s)", path.GetString(),
                 reason.IsEmpty() ? u"not a drawing the program reads" : reason.GetString());
    return false;
  }
  return true;
}

bool HostDrawing::SpaceOf(const CString& name, KcDbObjectId& space, CString& error) const {
  if (name.IsEmpty() || name.CompareNoCase(u"Model") == 0) {
    space = Database()->modelSpace();
    return true;
  }
  KcDbDictionary* layouts = nullptr;
  KcDbObjectId layoutId;
  if (Database()->getLayoutDictionary(layouts, KcDb::kForRead) == Kcad::eOk && layouts) {
    // The status is not looked at here: a name that is not found is caught by the null test on
    // layoutId below.
    layouts->getAt(name.GetString(), layoutId);
    layouts->close();
  }
  KcDbObjectPointer<KcDbLayout> layout(layoutId, KcDb::kForRead);
  // The order matters: layout is dereferenced only after its open status has proved good.
  if (layoutId.isNull() || layout.openStatus() != Kcad::eOk || layout->getBlockTableRecordId().isNull()) {
    error.Format(u"the drawing has no layout %s", name.GetString());
    return false;
  }
  space = layout->getBlockTableRecordId();
  return true;
}

// Gives ids rather than open entities, so callers open each one for themselves. A record that
// cannot be opened gives an empty list, just as a space without entities does.
std::vector<KcDbObjectId> HostDrawing::EntitiesOf(const KcDbObjectId& space) {
  std::vector<KcDbObjectId> ids;
  KcDbObjectPointer<KcDbBlockTableRecord> record(space, KcDb::kForRead);
  KcDbBlockTableRecordIterator* it = nullptr;
  if (record.openStatus() == Kcad::eOk && record->newIterator(it, true, true) == Kcad::eOk && it) {
    for (; !it->done(); it->step(true, true)) {
      KcDbObjectId id;
      if (it->getEntityId(id) == Kcad::eOk) {
        ids.push_back(id);
      }
    }
  }
  // The iterator is freed here on every path; when the record did not open it is still null, and
  // deleting null does nothing.
  delete it;
  return ids;
}

bool HostDrawing::SpaceExtents(const KcDbObjectId& space, const std::vector<KcDbObjectId>& ids, KcGePoint3d& lo,
                               KcGePoint3d& hi) const {
  KcDbDatabase* database = Database();
  KcDbExtents kept;
  // Each test guards the next, and the kept extents are asked for last, for model space alone.
  // When one of them fails, the entities are walked instead.
  if (database == nullptr || database->GetImp() == nullptr || space != database->modelSpace() ||
      !database->GetImp()->keptModelExtents(true, kept)) {
    return ExtentsOf(ids, lo, hi);
  }
  // Extents that were kept but are not valid answer false without a walk. lo and hi then keep the
  // caller's values, which is how Render falls back on its preset (0, 0) - (1, 1).
  if (!kept.IsValid()) {
    return false;
  }
  lo = KcGePoint3d(kept.minPoint().x, kept.minPoint().y, 0.0);
  hi = KcGePoint3d(kept.maxPoint().x, kept.maxPoint().y, 0.0);
  return true;
}

bool HostDrawing::ExtentsOf(const std::vector<KcDbObjectId>& ids, KcGePoint3d& lo, KcGePoint3d& hi) {
  bool any = false;
  for (const KcDbObjectId& id : ids) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    KcDbExtents box;
    if (entity.openStatus() != Kcad::eOk || entity->getGeomExtents(box) != Kcad::eOk || !IsFinite(box.minPoint()) ||
        !IsFinite(box.maxPoint())) {
      continue;
    }
    const KcGePoint3d a = box.minPoint(), b = box.maxPoint();
    // The first usable box replaces what the caller had in lo and hi, and later ones widen it: (5,
    // 5) - (8, 9) and then (6, 2) - (7, 12) give (5, 2) - (8, 12). Without `any`, Render's preset
    // corner (0, 0) would stay in the result.
    lo = any ? KcGePoint3d(std::min(lo.x, a.x), std::min(lo.y, a.y), 0.0) : KcGePoint3d(a.x, a.y, 0.0);
    hi = any ? KcGePoint3d(std::max(hi.x, b.x), std::max(hi.y, b.y), 0.0) : KcGePoint3d(b.x, b.y, 0.0);
    any = true;
  }
  return any;
}
