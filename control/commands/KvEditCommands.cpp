// The built-in edit commands and the service commands of the group "SysCmd".
#include "control/commands/KvEditCommands.h"

#include "control/api/COcxDlg.h"
#include "control/api/COcxDlgObjectAlloc.h"
#include "control/api/CTarvoSystemEventManager.h"
#include "control/api/KvControlKv.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoEvents.h"
#include "control/api/TarvoInsertImage.h"
#include "control/api/TarvoThreadTask.h"
#include "control/commands/CMirrorEntitysJig.h"
#include "control/commands/CRotationEntitysJig.h"
#include "control/commands/CSampleCurveJig.h"
#include "control/commands/CScaleEntitysJig.h"
#include "control/commands/CTmpHighlightEntity.h"
#include "control/commands/KvCommandPlatform_p.h"
#include "control/commands/KvEditSteps.h"
#include "control/commands/KvFileCommands.h"
#include "control/dialogs/KvInsertImageDrawers.h"
#include "control/window/COcxDoc.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbIdMapping.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDatabaseFunctions.h"
#include "drawing/database/KvDatabaseGlobals.h"
#include "drawing/dimensions/KcDbOrdinateDimension.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/editor/KvCommandContext.h"
#include "drawing/editor/KvPromptFunctions.h"
#include "drawing/editor/KvSelectionSets.h"
#include "drawing/editor/KvTextHelpers.h"
#include "drawing/editor/KvxDbgSelSet.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbCurve.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvCommandLinePrint.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvxDbgRbList.h"
#include "drawing/runtime/Resbuf.h"

#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvKernelT.h"

#include "base/KvConstants.h"
#include "base/KvMath.h"
#include "base/KvProcessFiles.h"

#include <map>
#include <memory>
#include <utility>

namespace KvEditCommands {

namespace {

using KvEditSteps::IdList;
// Plays two parts: the status of a prompt answered with plain Enter, and the marker that ends the
// lists given to kcutBuildList.
constexpr int kPromptNone = 5000;
// Move takes both 1010 and 5002 items as points, while the mirror line is read from 1010 items
// only.
constexpr std::int16_t kArgPoint = 1010;
constexpr std::int16_t kArgPoint2 = 5002;
constexpr std::int16_t kArgId = -8000;
constexpr std::int16_t kArgText = 5005;
constexpr std::int16_t kArgInt = 1071;
constexpr std::int16_t kArgTypes = 5020;

// The id travels as a 64-bit integer in the item, so the caller must have checked the item's type
// before reading it this way.
KcDbObjectId IdOf(const resbuf* item) { return KcDbObjectId().setFromOldId(item->resval.rint64); }

KcGePoint3d PointOf(const resbuf* item) {
  return KcGePoint3d(item->resval.rpoint[0], item->resval.rpoint[1], item->resval.rpoint[2]);
}

//! The current space of the database, opened for write.
bool OpenCurrentSpace(KcDbDatabase* database, KcDbObjectPointer<KcDbBlockTableRecord>& space) {
  if (!database) {
    return false;
  }
  KcDbBlockTableRecord* record = nullptr;
  if (kcdbOpenObject(record, database->currentSpaceId(), KcDb::kForWrite) != Kcad::eOk) {
    return false;
  }
  // The smart pointer takes over the opened record, so the space stays open for write until the
  // caller's pointer goes out of scope.
  space.acquire(record);
  return true;
}

//! An id mapping from the working database into itself.
void PrepareMapping(KcDbIdMapping& mapping, KcDbDatabase* database) {
  // Source and destination are the same database because these commands copy within one drawing.
  mapping.setDestDb(database);
  mapping.setOrigDb(database);
}

//! Tells the registered reactors, the last registered first, about the copies of a pass.
void FireCopyCommand(KcDbDatabase* database, const std::map<KcDbObjectId, KcDbObjectId>& copies) {
  CTarvoSystemEventManager& reactors = CTarvoSystemEventManager::Instance();
  for (auto it = reactors.RBegin(); it != reactors.REnd(); ++it) {
    (*it)->CopyCommand(database->GetDocument(), copies);
  }
}

}  // namespace

// --- _Erase

void Erase() {
  IdList ids;
  if (!KvEditSteps::Select(u"\n 选择删除对象", ids)) {
    return;
  }
  for (int i = 0; i < ids.length(); ++i) {
    KcDbObjectPointer<KcDbEntity> entity(ids[i], KcDb::kForWrite);
    if (entity.openStatus() != Kcad::eOk) {
      continue;
    }
    KcDbObjectPointer<KcDbLayerTableRecord> layer(entity->layerId(), KcDb::kForRead);
    if (layer.openStatus() != Kcad::eOk) {
      return;
    }
    // Entities on locked layers stay in the drawing. The lock is tested here, entity by entity,
    // whereas Move, Scale, Rotate and Mirror pass their ids through UnlockedOnly first.
    if (!layer->isLocked()) {
      entity->erase(true);
    }
  }
}

// --- _Move

namespace {

//! The points and ids at the head of the argument list, up to the first item of another type.
void ReadMoveArguments(KcArray<KcGePoint3d>& points, IdList& ids) {
  // Points and ids may come in any order. The list (-8000 a, 1010 p, 5002 q, 5005 text, -8000 b)
  // gives the points p and q and the id a; b is not read, because the text item ends the loop.
  for (const resbuf* item = Kv::kcedGetArgs(); item; item = item->rbnext) {
    if (item->restype == kArgPoint || item->restype == kArgPoint2) {
      points.append(PointOf(item));
    } else if (item->restype == kArgId) {
      ids.append(IdOf(item));
    } else {
      break;
    }
  }
}

//! Moves every entity of `ids` that opens for write.
void TransformAll(const IdList& ids, const KcGeMatrix3d& matrix) {
  for (int i = 0; i < ids.length(); ++i) {
    // The step comes before the open, so a skipped entity still counts and the meter reaches the
    // total that Move gave it.
    Kv::kcedSetStatusBarProgressStep();
    KcDbEntity* entity = nullptr;
    if (kcdbOpenObject(entity, ids[i], KcDb::kForWrite) != Kcad::eOk) {
      continue;
    }
    // An MText goes straight to the transformation. For other entities ReopenBlockWithAttributes
    // runs first, and when it answers false the entity is left where it is.
    if (KvEditSteps::IsMText(entity) || KvEditSteps::ReopenBlockWithAttributes(entity)) {
      KvEditSteps::Transform(entity, matrix);
    }
    if (entity) {
      entity->close();
    }
  }
}

}  // namespace

// Runs from arguments, from prompts or from a mix of both: ids in the argument list replace the
// selection, and exactly two points replace the drag. On success it hands the base and destination
// points back as the command's result.
void Move() {
  KcArray<KcGePoint3d> points;
  IdList ids;
  ReadMoveArguments(points, ids);
  // The selection prompt appears only when the arguments brought no ids.
  if (ids.isEmpty() && !KvEditSteps::Select(u"\n 选择移动对象", ids)) {
    return;
  }
  const IdList working = KvEditSteps::UnlockedOnly(ids);
  if (working.isEmpty()) {
    KvEditSteps::SayNothingLeft(u"\n 没有能移动的对象");
    return;
  }
  KcGeMatrix3d matrix;
  KcGePoint3d base;
  KcGePoint3d destination;
  // Any other number of points, one or three for example, is ignored and the user drags instead.
  // With (10,0,0) and (25,5,0) the entities move by (15,5,0).
  if (points.length() == 2) {
    base = points[0];
    destination = points[1];
    matrix = KcGeMatrix3d::translation(destination - base);
  } else {
    CMoveEntitysJig jig;
    // The drag fills the matrix and both points, which are needed again for the result below. A
    // cancelled drag returns before any entity is changed and sets no result.
    if (!CMoveEntitysJig::DragMove(matrix, nullptr, working, jig, nullptr, false, &base, &destination)) {
      return;
    }
  }
  Kv::kcedSetStatusBarProgressMeter(KvEditSteps::Text("ID_MOVE_OBJECT", u"正在移动对象...").GetString(),
                                    working.length());
  TransformAll(working, matrix);
  Kv::kcedRestoreStatusBar();
  // The points are repacked as plain arrays because the list builder takes coordinates by pointer.
  // The result is set even when some entities did not open and were skipped.
  const double from[3] = {base.x, base.y, base.z};
  const double to[3] = {destination.x, destination.y, destination.z};
  Kv::kcedSetRetArgs(Kv::kcutBuildList(5009, from, 5009, to, kPromptNone));
}

// --- _Copy

namespace {

//! One copy of every entity of `ids` transformed by `matrix`; false when the current space does not
//! open for write.
bool CopyPass(const IdList& ids, const KcGeMatrix3d& matrix) {
  KcDbDatabase* database = KvEditSteps::WorkingDatabase();
  // The space is held open for the whole pass and closed when the function returns, so it is not
  // held by this command while the user drags the next copy.
  KcDbObjectPointer<KcDbBlockTableRecord> space;
  if (!OpenCurrentSpace(database, space)) {
    return false;
  }
  Kv::kcedSetStatusBarProgressMeter(KvEditSteps::Text("ID_COPY_OBJECT", u"正在拷贝对象...").GetString(), ids.length());
  std::map<KcDbObjectId, KcDbObjectId> copies;
  for (int i = 0; i < ids.length(); ++i) {
    Kv::kcedSetStatusBarProgressStep();
    KcDbObjectPointer<KcDbEntity> source(ids[i], KcDb::kForRead);
    if (source.openStatus() != Kcad::eOk) {
      continue;
    }
    // Each source gets a fresh mapping, unlike Scale and Rotate, which share one mapping across
    // their loop.
    KcDbIdMapping mapping;
    PrepareMapping(mapping, database);
    const KcDbObjectId copy = KvEditSteps::CopyInto(source.object(), space.object(), mapping, matrix);
    if (!copy.isNull()) {
      // Only copies that were really made are recorded, source id to copy id, so the reactors see
      // no null ids.
      copies[ids[i]] = copy;
    }
  }
  // The reactors are told once per pass rather than once per entity, and not at all when nothing
  // was copied.
  if (!copies.empty()) {
    FireCopyCommand(database, copies);
  }
  Kv::kcedRestoreStatusBar();
  return true;
}

}  // namespace

// Makes one set of copies per destination until the drag ends without a point or the current space
// cannot be opened. Sets made in earlier passes stay in the drawing.
void Copy() {
  IdList ids;
  if (!KvEditSteps::Select(u"\n 选择复制对象", ids)) {
    return;
  }
  // A selection can succeed and still be empty, which would start a drag with nothing to show.
  if (ids.isEmpty()) {
    KvEditSteps::SayNothingLeft(u"\n 没有能复制的对象");
    return;
  }
  KcGePoint3d base;
  for (int pass = 0;; ++pass) {
    CMoveEntitysJig jig;
    if (pass > 0) {
      // Enter on an empty line at a later destination prompt ends the copies, keeping those made.
      jig.setUserInputControls(KcEdJig::kAcceptNullResponse);
    }
    KcGeMatrix3d matrix;
    KcGePoint3d firstBase;
    // Only the first pass asks for a base point; later ones pass the stored one. Every pass copies
    // the original ids from that same base, so displacements do not add up: with base (0,0), the
    // destinations (10,0) and (20,0) put copies 10 and 20 units away, not 10 and 30.
    if (!CMoveEntitysJig::DragMove(matrix, nullptr, ids, jig, pass == 0 ? nullptr : &base, false, &firstBase)) {
      return;
    }
    // The base must be kept after the first pass, since firstBase is a new variable on each turn
    // of the loop.
    if (pass == 0) {
      base = firstBase;
    }
    if (!CopyPass(ids, matrix)) {
      return;
    }
  }
}

// --- _Scale

void Scale() {
  IdList ids;
  if (!KvEditSteps::Select(u"\n 选择缩放对象", ids)) {
    return;
  }
  const IdList working = KvEditSteps::UnlockedOnly(ids);
  if (working.isEmpty()) {
    KvEditSteps::SayNothingLeft(u"\n 没有能缩放的对象");
    return;
  }
  KcGeMatrix3d matrix;
  bool copy = false;
  {
    // The inner block ends the jig's life before the current space and the entities are opened for
    // write.
    CScaleEntitysJig jig;
    // The drag decides both the matrix and whether the user wants copies; a cancel leaves the
    // drawing unchanged.
    if (!CScaleEntitysJig::DragScale(matrix, jig, working, copy)) {
      return;
    }
  }
  KcDbDatabase* database = KvEditSteps::WorkingDatabase();
  KcDbObjectPointer<KcDbBlockTableRecord> space;
  if (!OpenCurrentSpace(database, space)) {
    return;
  }
  // One mapping serves all entities of this command.
  KcDbIdMapping mapping;
  PrepareMapping(mapping, database);
  for (int i = 0; i < working.length(); ++i) {
    KcDbObjectPointer<KcDbEntity> entity(working[i], KcDb::kForWrite);
    if (entity.openStatus() != Kcad::eOk) {
      continue;
    }
    // With copy set, the originals keep their size and scaled copies join the current space;
    // otherwise the originals themselves are transformed.
    if (copy) {
      KvEditSteps::CopyInto(entity.object(), space.object(), mapping, matrix);
    } else {
      KvEditSteps::Transform(entity.object(), matrix);
    }
  }
}

// --- _Rotation

namespace {

//! The argument list of the rotation: (1071 1) the centre; (5020 types [, 1071 1 select all
//! [, 1071 1 centre]]).
struct RotateArguments {
  // Set by (1071 1) alone, or by the second 1071 item after the types.
  bool centre = false;
  // Can be set only when the list starts with the types item.
  bool selectAll = false;
  // Type names for the selection filter; empty means no filter.
  CString types;
};

// Accepts null, so the end of the argument list simply reads as "not set".
bool IsOne(const resbuf* item) { return item && item->restype == kArgInt && item->resval.rlong == 1; }

// (1071 1) sets centre alone; (5020 "IMAGE", 1071 1) sets selectAll; a further 1071 1 adds centre.
// With (5020 "IMAGE", 1071 0, 1071 1) both flags stay off, because centre counts only after
// selectAll. Any other list leaves the defaults, which means an ordinary prompted rotation.
RotateArguments ReadRotateArguments() {
  RotateArguments arguments;
  const resbuf* first = Kv::kcedGetArgs();
  if (IsOne(first)) {
    arguments.centre = true;
  } else if (first && first->restype == kArgTypes) {
    arguments.types = first->resval.rstring;
    const resbuf* second = first->rbnext;
    arguments.selectAll = IsOne(second);
    // The order matters: selectAll is true only when second is not null, so the short circuit
    // keeps second->rbnext from being read through a null pointer.
    arguments.centre = arguments.selectAll && IsOne(second->rbnext);
  }
  return arguments;
}

//! The selection of the rotation; in select-all mode only the first entity on an unlocked layer.
bool SelectForRotation(const RotateArguments& arguments, IdList& working) {
  // Without type names the filter holds no list, and the selection runs unfiltered.
  KvxDbgRbList filter(arguments.types.IsEmpty() ? nullptr
                                                : Kv::kcutBuildList(kArgTypes, arguments.types.GetString(), 5000));
  IdList ids;
  if (arguments.selectAll) {
    KvxDbgSelSet all;
    all.allSelect(filter.data());
    all.asArray(ids);
  } else if (!KvEditSteps::Select(u"\n 选择旋转对象", ids, filter.data())) {
    return false;
  }
  // Locked layers are sorted out before the list is cut down below, so a locked first entity does
  // not use up the single place.
  working = KvEditSteps::UnlockedOnly(ids);
  // Removing from the end keeps the first entry: [a, b, c] becomes [a]. An empty list stays empty,
  // and Rotate then reports that nothing is left.
  while (arguments.selectAll && working.length() > 1) {
    working.removeLast();
  }
  return true;
}

}  // namespace

// Reads its mode from the arguments, drags the rotation, applies it to the originals or to copies,
// and returns the base point and the angle as the command's result.
void Rotate() {
  const RotateArguments arguments = ReadRotateArguments();
  IdList working;
  if (!SelectForRotation(arguments, working)) {
    return;
  }
  if (working.isEmpty()) {
    KvEditSteps::SayNothingLeft(u"\n 没有能旋转的对象");
    return;
  }
  KcGePoint3d base;
  KcGeMatrix3d matrix;
  bool copy = false;
  {
    CRotationEntitysJig jig;
    // The last flag is set only for a select-all rotation whose type text is exactly IMAGE; the
    // comparison is case-sensitive, and a list of several types does not match.
    if (!CRotationEntitysJig::DragRotate(base, jig, working, matrix, copy, arguments.centre, !arguments.selectAll,
                                         arguments.selectAll && arguments.types == u"IMAGE")) {
      return;
    }
  }
  KcDbDatabase* database = KvEditSteps::WorkingDatabase();
  KcDbObjectPointer<KcDbBlockTableRecord> space;
  if (!OpenCurrentSpace(database, space)) {
    return;
  }
  KcDbIdMapping mapping;
  PrepareMapping(mapping, database);
  for (int i = 0; i < working.length(); ++i) {
    // A raw pointer is used here because the helper below works on the open entity itself, so
    // every path that opened it must reach the close at the end of the loop.
    KcDbEntity* entity = nullptr;
    if (kcdbOpenObject(entity, working[i], KcDb::kForWrite) != Kcad::eOk) {
      continue;
    }
    // Copying does not go through the MText and attribute test that guards the transformation in
    // place.
    if (copy) {
      KvEditSteps::CopyInto(entity, space.object(), mapping, matrix, true);
    } else if (KvEditSteps::IsMText(entity) || KvEditSteps::ReopenBlockWithAttributes(entity)) {
      KvEditSteps::Transform(entity, matrix, true);
    }
    if (entity) {
      entity->close();
    }
  }
  // The result pairs the base point with the angle remembered by the jig class, so it must be read
  // after the drag.
  const double at[3] = {base.x, base.y, base.z};
  Kv::kcedSetRetArgs(Kv::kcutBuildList(5009, at, 5001, CRotationEntitysJig::RememberedAngle(), kPromptNone));
}

// --- _Mirror

namespace {

//! The mirror line of the argument list: (1010 p, 1010 q) gives the line; (1071 1) asks for the
//! line through the centre of the extents.
struct MirrorArguments {
  // When set, first and second come from the caller and no drag takes place.
  bool hasLine = false;
  // Asks for a computed line; first and second are then filled by CentreLine.
  bool centre = false;
  KcGePoint3d first;
  KcGePoint3d second;
};

MirrorArguments ReadMirrorArguments() {
  MirrorArguments arguments;
  const resbuf* first = Kv::kcedGetArgs();
  if (!first) {
    return arguments;
  }
  // Two 1010 items in a row are needed. A single point matches neither branch, so the user is
  // asked to drag the line.
  if (first->restype == kArgPoint && first->rbnext && first->rbnext->restype == kArgPoint) {
    arguments.hasLine = true;
    arguments.first = PointOf(first);
    arguments.second = PointOf(first->rbnext);
  } else if (first->restype == kArgInt && first->resval.rlong == 1) {
    arguments.centre = true;
  }
  return arguments;
}

//! The vertical line through the centre of the entities' extents; false without extents.
bool CentreLine(const IdList& ids, KcGePoint3d& first, KcGePoint3d& second) {
  KcDbExtents all;
  bool any = false;
  for (int i = 0; i < ids.length(); ++i) {
    KcDbObjectPointer<KcDbEntity> entity(ids[i], KcDb::kForRead);
    KcDbExtents extents;
    // Entities that do not open or have no extents are passed over; the line is centred on the
    // rest.
    if (entity.openStatus() == Kcad::eOk && entity->getGeomExtents(extents) == Kcad::eOk) {
      all.addExt(extents);
      any = true;
    }
  }
  // Without this test the centre would be computed from extents that nothing was ever added to.
  if (!any) {
    return false;
  }
  // Extents from (0,0) to (40,20) have their centre at (20,10), which gives the line points
  // (20,1010) and (20,-990). The fixed 1000 units keep the two points apart even when the extents
  // shrink to a single point.
  const KcGePoint3d centre = all.minPoint() + (all.maxPoint() - all.minPoint()) * 0.5;
  first = centre + KcGeVector3d(0.0, 1.0, 0.0) * 1000.0;
  second = centre - KcGeVector3d(0.0, 1.0, 0.0) * 1000.0;
  return true;
}

//! A mirrored copy of `source` in the current space, with what a plain clone leaves behind.
void MirroredCopy(const KcDbEntity* source, const KcGePoint3d& first, const KcGePoint3d& second) {
  // Until it is added to the drawing, the clone belongs to this function.
  auto* clone = KcDbEntity::cast(source->clone());
  if (!clone) {
    return;
  }
  // The test is for the exact class, which makes the static casts below valid for both the clone
  // and its source.
  if (clone->isA() == KcDbOrdinateDimension::desc()) {
    static_cast<KcDbOrdinateDimension*>(clone)->setDimBlockId(
        static_cast<const KcDbOrdinateDimension*>(source)->dimBlockId());
  }
  if (auto* reference = KcDbBlockReference::cast(clone)) {
    reference->copyAttribute(KcDbBlockReference::cast(source));
  }
  // A clone that could not be added is owned by no database and must be deleted here. Once added
  // it belongs to the drawing, so it is mirrored while still open and then closed, not deleted.
  if (KvxDbgUtils::addToCurrentSpace(clone) != Kcad::eOk) {
    delete clone;
    return;
  }
  clone->Mirror(first, second);
  clone->close();
}

//! Asks whether the sources go: Y mirrors in place, N (the default) makes mirrored copies. False
//! when the prompt was cancelled.
bool AskDeleteSources(bool& inPlace) {
  // The keywords hold for the next input call, so this must stay ahead of kcedGetKword. No flag
  // forbids an empty answer, which is why Enter can come back as a status of its own.
  Kv::kcedInitGet(0, u"Y N");
  XCHAR answer[512] = {};
  const CString prompt = KvEditSteps::Text("ID_ARX_MIRRORDEL", u"要删除源对象吗？[是(Y)/否(N)]");
  const CString shown = prompt + u" <N>:";
  const int status = Kv::kcedGetKword(shown.GetString(), answer);
  if (status == kPromptNone) {
    inPlace = false;
    return true;
  }
  if (status != KvRb::kRtNorm) {
    return false;
  }
  // The case of the answer does not matter, and any keyword other than Y keeps the sources.
  inPlace = CString(answer).CompareNoCase(u"Y") == 0;
  return true;
}

}  // namespace

// Finds the mirror line from the arguments, the extents or a drag, then asks whether the sources
// should go. Nothing is changed before that question is answered, so a cancel at any prompt leaves
// the drawing as it was.
void Mirror() {
  const MirrorArguments arguments = ReadMirrorArguments();
  IdList ids;
  if (!KvEditSteps::Select(u"\n 选择镜像对象", ids)) {
    return;
  }
  const IdList working = KvEditSteps::UnlockedOnly(ids);
  if (working.isEmpty()) {
    KvEditSteps::SayNothingLeft(u"\n 没有能镜像的对象");
    return;
  }
  KcGePoint3d first = arguments.first;
  KcGePoint3d second = arguments.second;
  // The drag is the fallback for two cases: no line was requested, or a centre line was requested
  // but no entity has extents.
  if (!arguments.hasLine && !(arguments.centre && CentreLine(working, first, second))) {
    CMirrorEntitysJig jig;
    // The parameters run second point first; swapping them would still compile, as both are
    // points.
    if (!CMirrorEntitysJig::DragMirror(second, jig, working, first)) {
      return;
    }
  }
  bool inPlace = false;
  if (!AskDeleteSources(inPlace)) {
    return;
  }
  for (int i = 0; i < working.length(); ++i) {
    // The sources are opened for write only when they are mirrored in place; for copies reading is
    // enough.
    KcDbObjectPointer<KcDbEntity> entity(working[i], inPlace ? KcDb::kForWrite : KcDb::kForRead);
    if (entity.openStatus() != Kcad::eOk) {
      continue;
    }
    if (inPlace) {
      entity->Mirror(first, second);
    } else {
      MirroredCopy(entity.object(), first, second);
    }
  }
}

// --- _Offset

namespace {

//! The offset distance shown by two points; false when a prompt was cancelled or it is zero.
bool AskOffsetDistance(double& distance) {
  Kv::kcutPrintf(u"%s", KvEditSteps::Text("ID_OFFSET_T7", u"指定偏移距离:").GetString());
  double first[3] = {0.0, 0.0, 0.0};
  double second[3] = {0.0, 0.0, 0.0};
  // The first point is passed to the second prompt as its base. If the first prompt is cancelled,
  // the second is not shown.
  if (Kv::kcedGetPoint(nullptr, KvEditSteps::Text("ID_OFFSET_T1", u"\n 指定择一点：").GetString(), first) !=
          KvRb::kRtNorm ||
      Kv::kcedGetPoint(first, KvEditSteps::Text("ID_OFFSET_T2", u"\n 指定第二点：").GetString(), second) !=
          KvRb::kRtNorm) {
    return false;
  }
  // The points (0,0,0) and (3,4,0) give a distance of 5.
  distance = KcGePoint3d(first[0], first[1], first[2]).distanceTo(KcGePoint3d(second[0], second[1], second[2]));
  // Picking the same place twice ends here, with a message, before any curve is chosen.
  if (KvT::IsZero(distance, KvBase::kDblEpsilon)) {
    Kv::kcutPrintf(u"%s", KvEditSteps::Text("ID_OFFSET_T3", u"\n 偏移距离为零").GetString());
    return false;
  }
  CString said;
  // The looked-up text serves as the format, so every translation of ID_OFFSET_T4 must keep
  // exactly one %lf. The finished text is then printed through %s, so a percent sign in it is not
  // read as a format again.
  said.Format(KvEditSteps::Text("ID_OFFSET_T4", u"\n 偏移距离是%lf").GetString(), distance);
  Kv::kcutPrintf(u"%s", said.GetString());
  return true;
}

//! The offset curves of the picked curve towards the side point (the curve is closed again before
//! they are added); false after a cancel or a message.
bool OffsetCurves(const KcDbObjectId& id, double distance, KcArray<void*>& curves) {
  KcDbObjectPointer<KcDbCurve> curve(id, KcDb::kForRead);
  // The open also fails when the picked entity is not a curve, so this message covers lines of
  // text, blocks and the like.
  if (curve.openStatus() != Kcad::eOk) {
    Kv::kcutPrintf(u"%s", KvEditSteps::Text("ID_ARRAY_TIP", u"\n 无法偏移该对象。").GetString());
    return false;
  }
  double side[3] = {0.0, 0.0, 0.0};
  if (Kv::kcedGetPoint(nullptr, KvEditSteps::Text("ID_OFFSET_T5", u"\n 指定要偏移的那一侧上的点：").GetString(),
                       side) != KvRb::kRtNorm) {
    return false;
  }
  // The picked point is in user coordinates and is converted to world coordinates before it
  // chooses the side.
  if (curve->getOffsetCurvesEx(distance, curves, KvEditSteps::ToWorld(side)) != Kcad::eOk) {
    Kv::kcutPrintf(u"%s", KvEditSteps::Text("ID_OFFSET_T6", u"\n 无法偏移该对象。").GetString());
    return false;
  }
  return true;
}

// Takes over the curves: each one that is added belongs to the drawing, and each one that is
// refused is deleted here. The array must not be used for them afterwards.
void AddCurves(const KcArray<void*>& curves) {
  for (int i = 0; i < curves.length(); ++i) {
    auto* entity = static_cast<KcDbEntity*>(curves[i]);
    if (KvxDbgUtils::addToCurrentSpaceAndClose(entity) != Kcad::eOk) {
      delete entity;
    }
  }
}

}  // namespace

// Offsets one curve per call: first the distance, then the curve, then the side. A cancel at any
// of these prompts adds nothing.
void Offset() {
  double distance = 0.0;
  if (!AskOffsetDistance(distance)) {
    return;
  }
  std::int32_t name[2] = {0, 0};
  double pick[3] = {0.0, 0.0, 0.0};
  KcDbObjectId id;
  if (Kv::kcedEntSel(KvEditSteps::Text("ID_USER_SELECT2", u"\n 选择编移对象:").GetString(), name, pick) !=
          KvRb::kRtNorm ||
      Kv::kcdbGetObjectId(id, name) != Kcad::eOk) {
    return;
  }
  IdList picked;
  picked.append(id);
  // A named object rather than a temporary, so it lives through the side prompt and the adding of
  // the curves.
  const CTmpHighlightEntity highlight(picked);
  KcArray<void*> curves;
  if (OffsetCurves(id, distance, curves)) {
    AddCurves(curves);
  }
}

// --- The commands that hand over

void InsertBlock() {
  // The command knows only the active document, so the control that shows it is looked up in the
  // list of live controls. Null is passed on when there is no document or no such list.
  KvDocArx* document = Kv::ActiveArxDoc();
  COcxDlgObjectAlloc* controls = Tarvo52::Data().m_instances;
  CInsertBlockOpt::InsertBlockFromFile(document && controls ? controls->FindByDocument(document) : nullptr);
}

namespace {

//! The dialog in force; a function's own so that it exists when the registration fills it while the
//! library loads.
ImageDialog& InstalledImageDialog() {
  static ImageDialog dialog;
  return dialog;
}

//! The picture file, its folder remembered in the profile; empty when cancelled.
CString ChooseImage() {
  KvFileCommands::FileDialogRequest request;
  request.open = true;
  request.filter = u"jpg(*.jpg) | *.jpg|bmp(*.bmp) | *.bmp|png(*.png) | *.png|tif(*.tif) | *.tif||";
  request.extension = u"jpg";
  // The same InsertImager entry is written below after a choice; both calls must use the same
  // names for the folder to be found again. The application's folder is the default for the first
  // use.
  request.folder = Tarvo::GetProfileStringW(u"InsertImager", Kv::GetAppPath().GetString(), u"Tarvo");
  CString path;
  if (!KvFileCommands::AskFile(request, path) || path.IsEmpty()) {
    return CString();
  }
  Tarvo::SetProfileString(u"InsertImager", TarvoInsertImage::FolderOf(path).GetString(), u"Tarvo");
  return path;
}

//! The choice preset with the picture; false (after its message) when the file cannot be read.
bool PresetImage(const CString& path, ImageChoice& choice) {
  int width = 0;
  int height = 0;
  // A size of zero from the call means failure. The choice is filled only after this test, so a
  // failed read leaves it unchanged.
  if (Tarvo::GetImageSize(path, width, height) == 0) {
    Kv::kcutPrintf(u"%s", KvEditSteps::Text("IDarx_open_filed", u"\n 图片文件不能打开").GetString());
    return false;
  }
  choice.path = path;
  choice.width = width;
  choice.height = height;
  return true;
}

//! The values the dialog left to the screen, each prompt with the picture's outline following the
//! cursor; false when a prompt was cancelled.
bool AskOnScreen(ImageChoice& choice) {
  // The order of point, scale and angle is needed: the scale outline is drawn at the chosen point,
  // and the angle outline uses both the point and the scale.
  if (choice.pointOnScreen) {
    double picked[3] = {0.0, 0.0, 0.0};
    KvInsertImageGetPostion outline(choice.width, choice.height);
    if (Kv::kcedGetPoint(nullptr, KvEditSteps::Text("ID_INSERTBLK_TIP1", u"\n 指定插入点:").GetString(), picked,
                         &outline) != KvRb::kRtNorm) {
      return false;
    }
    choice.point = KvEditSteps::ToWorld(picked);
  }
  const double world[3] = {choice.point.x, choice.point.y, choice.point.z};
  // The insertion point is turned back into user coordinates because the scale and angle prompts
  // take their base point in them, whether the point was picked here or set earlier.
  double base[3] = {world[0], world[1], world[2]};
  Kv::kcdbWcs2Ucs(world, base, false);
  if (choice.scaleOnScreen) {
    double distance = 1.0;
    bool typed = false;
    KvInsertImageGetScale outline(choice.width, choice.height,
                                  TarvoInsertImage::ScaleBaseLength(choice.width, choice.height), choice.point);
    const int status = Kv::kcedGetDist(base, KvEditSteps::Text("IDarx_scale", u"指定缩放比例因子").GetString(),
                                       &distance, &outline, &typed);
    if (status != KvRb::kRtNorm && status != kPromptNone) {
      return false;
    }
    // Enter means a scale of 1. A typed number is the scale itself, while a distance shown with
    // the cursor is a length that the outline converts into a scale.
    choice.scale = status == kPromptNone ? 1.0 : typed ? distance : outline.Follow(distance);
  }
  if (choice.angleOnScreen) {
    double angle = 0.0;
    KvInsertImageGetAngle outline(choice.width, choice.height, choice.scale, choice.point);
    const int status =
        Kv::kcedGetAngle(base, KvEditSteps::Text("IDarx_angle", u"指定旋转角度:").GetString(), &angle, &outline);
    if (status != KvRb::kRtNorm && status != kPromptNone) {
      return false;
    }
    // The prompt answers in radians and the choice keeps degrees, so a quarter turn is stored as
    // 90. InsertImage multiplies by the same constant to get back to radians.
    choice.angleDegrees = status == kPromptNone ? 0.0 : angle / KvConst::kDegToRad;
  }
  return true;
}

}  // namespace

// Returns the dialog that was in force before, so a caller can put it back later. An empty dialog
// is allowed, and InsertImage then goes on without one.
ImageDialog SetImageDialog(ImageDialog dialog) { return std::exchange(InstalledImageDialog(), std::move(dialog)); }

// Collects the picture file, the dialog's values and the values picked on screen, and places the
// image only when all of them succeeded.
void InsertImage() {
  KcDbDatabase* database = KvEditSteps::WorkingDatabase();
  // Without a working database no file dialog appears; the empty path ends the command just below.
  const CString path = database ? ChooseImage() : CString();
  ImageChoice choice;
  if (path.IsEmpty() || TarvoInsertImage::ImageName(path).IsEmpty() || !PresetImage(path, choice)) {
    return;
  }
  // The dialog is optional, and only its refusal ends the command. It may change the choice, the
  // path included.
  if (const ImageDialog& dialog = InstalledImageDialog(); dialog && !dialog(choice)) {
    return;
  }
  TarvoInsertImage::Placement placement;
  placement.path = choice.path;
  // The name is taken again from the choice, since the dialog may have replaced the path that was
  // tested above.
  placement.name = TarvoInsertImage::ImageName(choice.path);
  if (placement.name.IsEmpty() || !AskOnScreen(choice)) {
    return;
  }
  placement.point = choice.point;
  placement.width = choice.width;
  placement.height = choice.height;
  placement.scale = choice.scale;
  placement.angle = choice.angleDegrees * KvConst::kDegToRad;
  TarvoInsertImage::Place(database, placement);
}

void SampleCurve() {
  CSampleCurveJig jig;
  CSampleCurveJig::SampleCurve(jig);
}

// --- The service commands

void TestException() {
  KvCommandPlatform::RaiseAccessViolation();
  CString text;
  text.Format(u"%d", 100);
  Kv::KvMessageBox(text, 0, nullptr);
}

void LoadTzEntity() {
  // The cast gives null both without an active document and for a document of another class; the
  // command then does nothing.
  if (auto* document = dynamic_cast<COcxDoc*>(Kv::ActiveDoc())) {
    document->LoadTzEntity();
  }
}

// Checks only the shape of the argument list, two ids followed by a text, before the task command
// runs. The values themselves are not passed on from here.
void ThreadTask() {
  const resbuf* task = Kv::kcedGetArgs();
  const resbuf* value = task ? task->rbnext : nullptr;
  const resbuf* title = value ? value->rbnext : nullptr;
  // A title that is not null proves that task and value exist as well, so their types can be read.
  if (!title || task->restype != kArgId || value->restype != kArgId || title->restype != kArgText) {
    return;
  }
  TarvoThreadTask::RunCommand();
}

// --- Dragging a selection set through a caller's transformation

int DragGenSelectionSet(double point[3], const std::int32_t name[2], PCXSTR prompt, KvDragTransform transform) {
  // The count starts at zero, so a selection set whose length cannot be read ends as an empty one
  // and returns the "none" status.
  std::int32_t count = 0;
  Kv::kcedSSLength(name, &count);
  IdList ids;
  for (std::int32_t i = 0; i < count; ++i) {
    std::int32_t entity[2] = {0, 0};
    KcDbObjectId id;
    // Members that no longer resolve to an object id are left out, and the drag goes on with the
    // others.
    if (Kv::kcedSSName(name, i, entity) == KvRb::kRtNorm && Kv::kcdbGetObjectId(id, entity) == Kcad::eOk) {
      ids.append(id);
    }
  }
  if (ids.isEmpty()) {
    return kPromptNone;
  }
  if (prompt) {
    Kv::kcutPrintf(u"%s", prompt);
  }
  CDragGenMoveEntitysJig jig;
  // The jig's yes or no is translated into the status codes that callers of the prompt functions
  // expect.
  return CDragGenMoveEntitysJig::DragGen(jig, ids, transform, point) ? KvRb::kRtNorm : KvRb::kRtCancel;
}

// Only finds out where pasted entities should go: the base is given, so the user picks just the
// destination, and the move itself is left to the caller. On a cancel the translation is not
// touched.
bool DragPasted(const KcArray<KcDbObjectId>& ids, const KcGePoint3d& base, const CString& prompt,
                KcGeVector3d& translation) {
  CMoveEntitysJig jig;
  KcGeMatrix3d matrix;
  KcGePoint3d from;
  KcGePoint3d to;
  if (!CMoveEntitysJig::DragMove(matrix, prompt.GetString(), ids, jig, &base, false, &from, &to)) {
    return false;
  }
  translation = to - from;
  return true;
}

}  // namespace KvEditCommands
