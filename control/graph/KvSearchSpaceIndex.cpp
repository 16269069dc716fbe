// KvSearchSpaceIndex: the definitions of what KvSearchSpaceIndex.h declares (described there).
#include "control/graph/KvSearchSpaceIndex.h"

#include "control/api/COcxDlg.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KvCommandNoOps.h"
#include "drawing/runtime/KvResultList.h"

#include "kernel/core/KvDisplay.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

namespace {

// Stores a rectangle as a model-space line between two opposite corners, with the 64-bit host id
// split over two 32-bit extended-data values. Add returns the line's old id as the key and notes
// it in m_keys; Modify and Erase accept only keys found there and reopen the line from them. SSGet
// runs the other way, from display units to lines to host ids. Lines are opened in inner scopes so
// that they are closed again before RedrawFlag or a second open needs them.
KvDocArx* DocumentOf(COcxDlg* control) {
  return control != nullptr ? dynamic_cast<KvDocArx*>(control->GetDocument()) : nullptr;
}

KcGePoint3d Flat(const KcGePoint2d& p) { return KcGePoint3d(p.x, p.y, 0.0); }

//! 1 when the line has no display data in the kernel, else 0.
int RedrawFlag(const KcDbObjectId& id) {
  // A line that cannot be opened also gives 0, so callers must have closed their write access
  // before asking.
  KcDbObjectPointer<KcDbEntity> line(id, KcDb::kForRead);
  return line.openStatus() == Kcad::eOk && Kv::IsHaveDisplayData(line.object()) == 0 ? 1 : 0;
}

//! The host id in the line's extended data; false when the data is not ours.
bool HostId(const KcDbLine& line, std::int64_t& hostId) {
  resbuf* chain = line.xData(KvSearchSpaceIndex::kAppName);
  // The chain starts with the application name, so the two halves of the id are the second and
  // third entries, low half first, as Add wrote them.
  const resbuf* low = chain != nullptr ? chain->rbnext : nullptr;
  const resbuf* high = low != nullptr ? low->rbnext : nullptr;
  const bool ours = low != nullptr && high != nullptr && low->restype == 1071 && high->restype == 1071;
  if (ours) {
    // The cast through uint32 prevents sign extension: a low half stored as -1 would otherwise
    // fill the upper 32 bits with ones and swamp the high half.
    hostId =
        static_cast<std::int64_t>(static_cast<std::uint64_t>(static_cast<std::uint32_t>(low->resval.rlong)) |
                                  (static_cast<std::uint64_t>(static_cast<std::uint32_t>(high->resval.rlong)) << 32));
  }
  Kv::kcutRelRb(chain);
  return ours;
}

}  // namespace

std::int64_t KvSearchSpaceIndex::Add(const KcGePoint2d& first, const KcGePoint2d& second, std::int64_t hostId,
                                     int& redraw) {
  redraw = 0;
  KvDocArx* doc = DocumentOf(m_control);
  if (doc == nullptr || doc->DataBase() == nullptr) {
    return 0;
  }
  KcDbObjectId id;
  {
    KcDbObjectPointer<KcDbBlockTableRecord> space(doc->DataBase()->modelSpace(), KcDb::kForWrite);
    if (space.openStatus() != Kcad::eOk) {
      return 0;
    }
    // The unique_ptr frees the line on the early return below if the append fails.
    auto line = std::make_unique<KcDbLine>(Flat(first), Flat(second));
    const auto bits = static_cast<std::uint64_t>(hostId);
    // Host id 4294967298 (2^32 + 2) is stored as 2, then 1. The final 0 ends the argument list.
    resbuf* data = Kv::kcutBuildList(1001, kAppName, 1071, static_cast<int>(static_cast<std::uint32_t>(bits)), 1071,
                                     static_cast<int>(static_cast<std::uint32_t>(bits >> 32)), 0);
    line->setXData(data);
    Kv::kcutRelRb(data);
    if (space->appendAcDbEntity(id, line.get()) != Kcad::eOk) {
      return 0;
    }
    // Once appended, the line belongs to the database, so it is released and closed here, not
    // deleted.
    line.release()->close();
  }
  redraw = RedrawFlag(id);
  m_keys.insert(id.asOldId());
  return id.asOldId();
}

int KvSearchSpaceIndex::Modify(std::int64_t key, const KcGePoint2d& first, const KcGePoint2d& second, int& redraw) {
  redraw = 0;
  if (!Known(key)) {
    return 0;
  }
  KcDbObjectId id;
  id.setFromOldId(key);
  {
    // Opened without the erased flag, so an erased rectangle fails here and must be restored
    // before it can be moved.
    KcDbObjectPointer<KcDbLine> line(id, KcDb::kForWrite);
    if (line.openStatus() != Kcad::eOk) {
      return 0;
    }
    line->setStartPoint(Flat(first));
    line->setEndPoint(Flat(second));
  }
  redraw = RedrawFlag(id);
  return 1;
}

int KvSearchSpaceIndex::Erase(std::int64_t key, int& redraw, int erase) {
  redraw = 0;
  if (!Known(key)) {
    return 0;
  }
  KcDbObjectId id;
  id.setFromOldId(key);
  {
    // The third argument also opens erased lines; without it a restore could never reach its line.
    KcDbObjectPointer<KcDbLine> line(id, KcDb::kForRead, true);
    if (line.openStatus() != Kcad::eOk) {
      return 0;
    }
    // Nothing to change: erasing an already erased line returns 1, leaves redraw at 0 and never
    // opens the line for write.
    if (line->isErased() == (erase != 0)) {
      return 1;
    }
  }
  {
    KcDbObjectPointer<KcDbLine> line(id, KcDb::kForWrite, true);
    if (line.openStatus() != Kcad::eOk) {
      return 0;
    }
    line->erase(erase != 0);
  }
  // Only a restored line can need drawing, so an erase leaves redraw at 0.
  if (erase == 0) {
    redraw = RedrawFlag(id);
  }
  return 1;
}

int KvSearchSpaceIndex::ZoomE() {
  KvDocArx* doc = DocumentOf(m_control);
  if (doc == nullptr) {
    return 0;
  }
  Kv::ZoomE(doc->KcApDoc());
  return 1;
}

int KvSearchSpaceIndex::SSGet(const KcGePoint2d& first, const KcGePoint2d& second, std::vector<std::int64_t>& ids) {
  KvDocArx* doc = DocumentOf(m_control);
  if (doc == nullptr) {
    return 0;
  }
  std::unique_ptr<SpaceDataForGet> found(KvDisplay::GetFastSelectData(first.x, first.y, second.x, second.y,
                                                                      doc->DisplayHandle(), SpaceData::kExtents, true));
  std::unordered_set<std::int64_t> handled;
  for (SpaceData::stuGraphUnit* unit = found ? found->Data : nullptr; unit != nullptr; unit = unit->m_pNext) {
    // Several display units can carry the same line's id; the set lets each line report its host
    // id once. Two lines added with the same host id still give two entries.
    if (!handled.insert(unit->m_nOldId).second) {
      continue;
    }
    KcDbObjectId id;
    id.setFromOldId(unit->m_nOldId);
    KcDbObjectPointer<KcDbLine> line(id, KcDb::kForRead);
    std::int64_t hostId = 0;
    // Erased lines, other entities and lines without our extended data are passed over silently.
    if (line.openStatus() == Kcad::eOk && HostId(*line.object(), hostId)) {
      ids.push_back(hostId);
    }
  }
  return ids.empty() ? 0 : 1;
}
