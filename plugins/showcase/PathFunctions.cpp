// PathFunctions: the definitions of what PathFunctions.h declares (described there).
#include "plugins/showcase/PathFunctions.h"

#include "plugins/showcase/ShowcaseArguments.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDatabaseFunctions.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/editor/KvPromptFunctions.h"
#include "drawing/editor/KvSSGet.h"
#include "drawing/editor/KvSelectionSets.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbCurve.h"
#include "drawing/more-entities/KcDbXrecord.h"
#include "drawing/runtime/KcCmColor.h"
#include "drawing/runtime/KcDbHandle.h"
#include "drawing/runtime/KvCommandLinePrint.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/Resbuf.h"

#include <set>
#include <vector>

namespace Showcase {
namespace {

// Traces a chain of touching curves between two picked points, colours curves, and stores a chain
// in the drawing under a name. PigGetPath breaks up block references, then Walk steps from curve
// to curve and calls ChooseBranch where several lead on. PigWritePath saves the curves' handles in
// a record of the "PigDict" dictionary, and PigReadPath turns them back into ids. Between calls
// the path lives in the caller's list or in that record. This tolerance, in drawing units, decides
// when two points count as the same.
constexpr double kTolerance = 0.5;
constexpr std::int32_t kNearestSnap = 0x200;
constexpr XCHAR kDictionary[] = u"PigDict";
constexpr XCHAR kCurveTypes[] = u"LINE,LWPOLYLINE,ARC";

//! OSMODE without the nearest-point snap for the guard's lifetime.
class NearestSnapOff {
 public:
  // For example, OSMODE 545 (512 + 32 + 1) becomes 33 while the guard lives, and 545 is written
  // back at the end. If the variable cannot be read, neither constructor nor destructor writes it.
  NearestSnapOff() : m_read(KvxDbgUtils::getSysVar(u"OSMODE", m_mode) == 0) {
    if (m_read) {
      KvxDbgUtils::setSysVar(u"OSMODE", m_mode & ~kNearestSnap);
    }
  }
  ~NearestSnapOff() {
    if (m_read) {
      KvxDbgUtils::setSysVar(u"OSMODE", m_mode);
    }
  }
  NearestSnapOff(const NearestSnapOff&) = delete;
  NearestSnapOff& operator=(const NearestSnapOff&) = delete;

 private:
  // Must stay declared before m_read: members are initialised in declaration order, and m_read's
  // initialiser fills m_mode. In the other order, the default 0 would overwrite the mode just
  // read.
  std::int32_t m_mode = 0;
  bool m_read;
};

struct Ends {
  KcGePoint3d start;
  KcGePoint3d end;
};

//! The curve's ends; false when it does not open as a curve.
bool CurveEnds(const KcDbObjectId& id, Ends& ends) {
  KcDbObjectPointer<KcDbCurve> curve(id, KcDb::kForRead);
  return curve.openStatus() == Kcad::eOk && curve->getStartPoint(ends.start) == Kcad::eOk &&
         curve->getEndPoint(ends.end) == Kcad::eOk;
}

// Brings curves inside blocks into model space, where Walk can select them one by one. It makes
// one pass, so a block reference that comes out of another one is added but not exploded in turn.
void ExplodeModelSpaceReferences() {
  KcDbDatabase* database = WorkingDatabase();
  if (database == nullptr) {
    return;
  }
  KcDbObjectPointer<KcDbBlockTableRecord> space(database->modelSpace(), KcDb::kForWrite);
  KcDbBlockTableRecordIterator* walk = nullptr;
  if (space.openStatus() != Kcad::eOk || space->newIterator(walk, true, true) != Kcad::eOk) {
    return;
  }
  // The ids are gathered first because the second loop appends to and erases from the same space,
  // which must not happen under a running iterator.
  std::vector<KcDbObjectId> references;
  for (; !walk->done(); walk->step()) {
    KcDbObjectId id;
    walk->getEntityId(id);
    // Opening as a block reference serves as the type test. The temporary pointer closes at the
    // end of the condition, so the entity is free to be opened for write below.
    if (KcDbObjectPointer<KcDbBlockReference>(id, KcDb::kForRead).openStatus() == Kcad::eOk) {
      references.push_back(id);
    }
  }
  delete walk;
  for (const KcDbObjectId& id : references) {
    KcDbObjectPointer<KcDbBlockReference> reference(id, KcDb::kForWrite);
    KcArray<void*> pieces;
    if (reference.openStatus() != Kcad::eOk || reference->explode(pieces) != Kcad::eOk) {
      continue;
    }
    for (int i = 0; i < pieces.length(); ++i) {
      auto* piece = static_cast<KcDbEntity*>(pieces[i]);
      // explode hands over pieces that no drawing owns yet. An appended piece belongs to the space
      // and is closed; a refused one is still ours and is deleted.
      if (space->appendAcDbEntity(piece) == Kcad::eOk) {
        piece->close();
      } else {
        delete piece;
      }
    }
    // A reference that yields no pieces is kept, since erasing it would remove it with nothing in
    // its place.
    if (pieces.length() > 0) {
      reference->erase(true);
    }
  }
}

//! The curves of the crossing box of 2t about the point, in selection order.
std::vector<KcDbObjectId> CurvesNear(const KcGePoint3d& point) {
  std::vector<KcDbObjectId> ids;
  double a[3] = {point.x + 2 * kTolerance, point.y + 2 * kTolerance, point.z};
  double b[3] = {point.x - 2 * kTolerance, point.y - 2 * kTolerance, point.z};
  KvxDbgUtils::wcsToUcs(a);
  KvxDbgUtils::wcsToUcs(b);
  const KcGePoint3d first(a[0], a[1], a[2]);
  const KcGePoint3d second(b[0], b[1], b[2]);
  // The filter lets through the three curve types alone, so other entities near a joint never
  // become branches.
  resbuf* filter = Kv::kcutBuildList(5020, kCurveTypes, 0);
  std::int32_t set[2] = {0, 0};
  const int status = Kv::kcedSSGet(u"_C", &first, &second, filter, set);
  Kv::kcutRelRb(filter);
  if (status != KvRb::kRtNorm) {
    return ids;
  }
  std::int32_t count = 0;
  Kv::kcedSSLength(set, &count);
  for (std::int32_t i = 0; i < count; ++i) {
    std::int32_t name[2] = {0, 0};
    KcDbObjectId id;
    if (Kv::kcedSSName(set, i, name) == KvRb::kRtNorm && Kv::kcdbGetObjectId(id, name) == Kcad::eOk) {
      ids.push_back(id);
    }
  }
  Kv::kcedSSFree(set);
  return ids;
}

//! A red arrow pointing at the curve's middle; null when the curve has no middle point.
KcDbObjectId ArrowAt(const KcDbObjectId& id) {
  KcGePoint3d middle;
  {
    KcDbObjectPointer<KcDbCurve> curve(id, KcDb::kForRead);
    double endParam = 0.0;
    double length = 0.0;
    if (curve.openStatus() != Kcad::eOk || curve->getEndParam(endParam) != Kcad::eOk ||
        curve->getDistAtParam(endParam, length) != Kcad::eOk ||
        curve->getPointAtDist(length * 0.5, middle) != Kcad::eOk) {
      return KcDbObjectId();
    }
  }
  auto* arrow = new KcDbPolyline(KcDbPolyline::kPolylineTypeDefault);
  // The width grows from 0 to 2 along the first segment, which puts the sharp tip on the curve's
  // middle point.
  arrow->addVertexAt(0, KcGePoint2d(middle.x, middle.y), 0.0, 0.0, 2.0);
  arrow->addVertexAt(1, KcGePoint2d(middle.x + 3, middle.y + 3), 0.0, -1.0, -1.0);
  arrow->addVertexAt(2, KcGePoint2d(middle.x + 10, middle.y + 10), 0.0, -1.0, -1.0);
  arrow->setColorIndex(1, true);
  if (KvxDbgUtils::addToCurrentSpace(arrow) != 0) {
    delete arrow;
    return KcDbObjectId();
  }
  const KcDbObjectId arrowId = arrow->objectId();
  arrow->close();
  return arrowId;
}

//! The candidate the user picks while arrows point at each; null when the user picks none.
KcDbObjectId ChooseBranch(const std::set<KcDbObjectId>& candidates) {
  std::vector<KcDbObjectId> arrows;
  for (const KcDbObjectId& id : candidates) {
    const KcDbObjectId arrow = ArrowAt(id);
    if (!arrow.isNull()) {
      arrows.push_back(arrow);
    }
  }
  KcDbObjectId chosen;
  std::int32_t name[2] = {0, 0};
  double point[3] = {};
  // Picking something else, even an arrow, prints a hint and asks again. Any answer other than a
  // normal pick ends the loop with a null id, which makes Walk give up.
  while (Kv::kcedEntSel(u"\n 选择箭头所指的路径曲线:", name, point) == KvRb::kRtNorm) {
    KcDbObjectId picked;
    if (Kv::kcdbGetObjectId(picked, name) != Kcad::eOk) {
      continue;
    }
    if (candidates.count(picked) != 0) {
      chosen = picked;
      break;
    }
    Kv::kcutPrintf(u"请选择闪烁的路径");
  }
  // The arrows are polylines, a type CurvesNear selects, so they have to be gone before Walk
  // searches around the next joint.
  for (const KcDbObjectId& arrow : arrows) {
    KcDbObjectPointer<KcDbEntity> entity(arrow, KcDb::kForWrite);
    if (entity.openStatus() == Kcad::eOk) {
      entity->erase(true);
    }
  }
  return chosen;
}

//! From the point to the end point; the path list, end first. False when it does not get there.
bool Walk(const KcGePoint3d& current, const KcGePoint3d& target, std::set<KcDbObjectId>& visited,
          std::vector<KcDbObjectId>& path) {
  std::set<KcDbObjectId> candidates;
  for (const KcDbObjectId& id : CurvesNear(current)) {
    Ends ends;
    // Closed or very short curves, with ends less than 0.5 apart, are left out because they lead
    // nowhere. One of the ends must also lie within 0.5 of the current point, so a curve that
    // merely crosses the box is no branch.
    if (visited.count(id) != 0 || !CurveEnds(id, ends) || ends.start.distanceTo(ends.end) < kTolerance ||
        std::min(ends.start.distanceTo(current), ends.end.distanceTo(current)) > kTolerance) {
      continue;
    }
    candidates.insert(id);
  }
  if (candidates.empty()) {
    return false;
  }
  KcDbObjectId chosen = *candidates.begin();
  if (candidates.size() > 1) {
    chosen = ChooseBranch(candidates);
    if (chosen.isNull()) {
      return false;
    }
    // Rejected branches count as visited, so the walk cannot enter them later from another joint
    // and the user is not offered them again.
    for (const KcDbObjectId& id : candidates) {
      if (id != chosen) {
        visited.insert(id);
      }
    }
  }
  Ends ends;
  if (!CurveEnds(chosen, ends) || ends.start.distanceTo(ends.end) < kTolerance) {
    return false;
  }
  visited.insert(chosen);
  // The far end is whichever end lies farther from the current point, so the direction a curve was
  // drawn in does not matter.
  const KcGePoint3d farEnd = ends.end.distanceTo(current) > ends.start.distanceTo(current) ? ends.end : ends.start;
  if (farEnd.distanceTo(target) < kTolerance) {
    // The last curve starts the list and each returning level appends its own. With A from (0, 0)
    // to (10, 0), B from (10, 0) to (10, 5) and target (10, 5), the result is B, A.
    path.assign(1, chosen);
    return true;
  }
  if (!Walk(farEnd, target, visited, path)) {
    return false;
  }
  path.push_back(chosen);
  return true;
}

//! The point the user gives, in world coordinates; false for any other answer.
bool AskPoint(const double* base, const XCHAR* prompt, double point[3]) {
  if (Kv::kcedGetPoint(base, prompt, point) != KvRb::kRtNorm) {
    return false;
  }
  return true;
}

//! "PigDict" of the named objects, made when `make` and it is missing; null otherwise.
KcDbObjectId PathDictionary(bool make) {
  KcDbDatabase* database = WorkingDatabase();
  KcDbDictionary* named = nullptr;
  if (database == nullptr || database->getNamedObjectsDictionary(named, KcDb::kForRead) != Kcad::eOk) {
    return KcDbObjectId();
  }
  KcDbObjectId id;
  if (named->getAt(kDictionary, id) != Kcad::eOk && make) {
    auto* dictionary = new KcDbDictionary();
    if (named->upgradeOpen() == Kcad::eOk && named->setAt(kDictionary, dictionary, id) == Kcad::eOk) {
      // Closed here so that PathRecord can open the new dictionary by its id.
      dictionary->close();
    } else {
      delete dictionary;
      // Clears whatever the failed calls may have left in the id, so the caller does not get the
      // id of a deleted object.
      id = KcDbObjectId();
    }
  }
  named->close();
  return id;
}

//! The record of the path name, made (with the dictionary) when `make` and it is missing; null otherwise.
KcDbObjectId PathRecord(const CString& name, bool make) {
  KcDbObjectPointer<KcDbDictionary> dictionary(PathDictionary(make), KcDb::kForRead);
  if (dictionary.openStatus() != Kcad::eOk) {
    return KcDbObjectId();
  }
  KcDbObjectId id;
  if (dictionary->getAt(name.GetString(), id) == Kcad::eOk || !make) {
    return id;
  }
  auto* record = new KcDbXrecord();
  if (dictionary->upgradeOpen() != Kcad::eOk || dictionary->setAt(name.GetString(), record, id) != Kcad::eOk) {
    delete record;
    return KcDbObjectId();
  }
  // PigWritePath opens the record for write by its id, so it must not stay open here.
  record->close();
  return id;
}

}  // namespace

bool PigGetPath(KvResbuf* /*arguments*/, KvResbuf* result) {
  // Lives until the function returns, so the snap is off for both points and for every branch the
  // user picks, and is restored on each early return too.
  const NearestSnapOff snap;
  double start[3] = {};
  double end[3] = {};
  if (!AskPoint(nullptr, u"\n 选择路径开始点：", start) || !AskPoint(start, u"\n 选择路径结束点：", end)) {
    return false;
  }
  // Conversion waits until both points are in, because the second prompt takes the start as its
  // base point in user coordinates.
  KvxDbgUtils::ucsToWcs(start);
  KvxDbgUtils::ucsToWcs(end);
  // Runs after both answers, so cancelling a prompt leaves the blocks whole, and before Walk,
  // which selects only plain curves.
  ExplodeModelSpaceReferences();
  std::set<KcDbObjectId> visited;
  std::vector<KcDbObjectId> path;
  if (!Walk(KcGePoint3d(start[0], start[1], start[2]), KcGePoint3d(end[0], end[1], end[2]), visited, path)) {
    return false;
  }
  for (const KcDbObjectId& id : path) {
    AppendId(result, id);
  }
  return true;
}

bool PigModiyfPathColor(KvResbuf* arguments, KvResbuf* /*result*/) {
  // Three colour parts and at least one entity item are required.
  if (arguments->GetCount() < 4) {
    return false;
  }
  KcCmColor colour;
  // Each part keeps its low eight bits: 300 becomes 44 and -1 becomes 255, so no value is refused.
  colour.setRGB(static_cast<std::uint8_t>(arguments->AtLong(0) & 0xFF),
                static_cast<std::uint8_t>(arguments->AtLong(1) & 0xFF),
                static_cast<std::uint8_t>(arguments->AtLong(2) & 0xFF));
  for (int i = 3; i < arguments->GetCount(); ++i) {
    KcDbObjectId id;
    // Items that give no usable id are passed over, and the remaining entities still get the
    // colour.
    if (!ReadIdItem(arguments, i, id) || id.isNull()) {
      continue;
    }
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
    if (entity.openStatus() == Kcad::eOk) {
      entity->setColor(colour, true);
    }
  }
  return true;
}

bool PigWritePath(KvResbuf* arguments, KvResbuf* /*result*/) {
  CString name;
  if (!arguments->AtString(0, name) || name.IsEmpty()) {
    return false;
  }
  const KcDbObjectId record = PathRecord(name, true);
  if (record.isNull()) {
    return false;
  }
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (int i = 1; i < arguments->GetCount(); ++i) {
    KcDbObjectId id;
    if (!ReadIdItem(arguments, i, id) || id.isNull()) {
      continue;
    }
    KcDbObjectPointer<KcDbObject> object(id, KcDb::kForRead);
    if (object.openStatus() != Kcad::eOk) {
      continue;
    }
    KcDbHandle handle;
    object->getAcDbHandle(handle);
    // The handle is stored as text because it stays with the object when the drawing is saved and
    // reopened, while an object id holds for one session.
    XCHAR text[KcDbHandle::kTextBufferLength] = {};
    handle.getIntoAsciiBuffer(text);
    resbuf* item = Kv::kcutBuildList(5005, text, 0);
    (tail != nullptr ? tail->rbnext : head) = item;
    tail = item;
  }
  if (head == nullptr) {
    return true;
  }
  KcDbObjectPointer<KcDbXrecord> xrecord(record, KcDb::kForWrite);
  const bool written = xrecord.openStatus() == Kcad::eOk && xrecord->setFromRbChain(*head) == Kcad::eOk;
  // The chain is released whether or not the record took it, so the outcome is kept in `written`
  // first.
  Kv::kcutRelRb(head);
  return written;
}

bool PigReadPath(KvResbuf* arguments, KvResbuf* result) {
  CString name;
  if (!arguments->AtString(0, name) || name.IsEmpty()) {
    return false;
  }
  // Passing false means that reading an unknown name creates neither the dictionary nor a record.
  KcDbObjectPointer<KcDbXrecord> record(PathRecord(name, false), KcDb::kForRead);
  resbuf* chain = nullptr;
  if (record.openStatus() != Kcad::eOk || record->rbChain(&chain) != Kcad::eOk || chain == nullptr) {
    Kv::kcutRelRb(chain);
    return false;
  }
  KcDbDatabase* database = WorkingDatabase();
  for (const resbuf* item = chain; item != nullptr && database != nullptr; item = item->rbnext) {
    KcDbObjectId id;
    // The false argument asks for existing objects only. Handles that no longer resolve are
    // skipped, so the result can be shorter than the stored path and the answer is still true.
    if (item->restype == 5005 &&
        database->getAcDbObjectId(id, false, KcDbHandle(item->resval.rstring), 0) == Kcad::eOk && id.isValid()) {
      AppendId(result, id);
    }
  }
  Kv::kcutRelRb(chain);
  return true;
}

}  // namespace Showcase
