// BlockInsertJigs: the definitions of what BlockInsertJigs.h declares (described there).
#include "plugins/showcase/BlockInsertJigs.h"

#include "plugins/showcase/ShowcaseArguments.h"

#include "control/api/Tarvo.h"

#include "drawing/complex/KcDbKvImageMark.h"
#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvBlockRecordBound.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/graphics/KcGiWorldDraw.h"
#include "drawing/runtime/KvCommandLinePrint.h"

#include "geometry/KcGeScale3d.h"

#include "kvxdbg/KvxDbgUiPrPoint.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace Showcase {
namespace {

// Places block references under the cursor, or only asks for a placement, with the block taken
// from the drawing or read from a file. The jigs and the preview class change an entity they
// merely point to, so the function that created it must keep it alive until the drag or prompt has
// ended. What the user chose is then read back from that entity or from the prompt. A reference
// meant for the drawing stays in a unique_ptr until the current space has accepted it.
constexpr double kPi = 3.14159265;  // as the degrees are turned into radians
constexpr double kSmallestScale = 0.0001;
constexpr double kLargestScale = 100000.0;
constexpr int kReadAll = 0x11FFFF;
constexpr int kPointMode = 3;
constexpr KcEdJig::DynamicInputType kCoordinates = 2;

KcDbObjectId BlockNamed(const CString& name) {
  KcDbDatabase* database = WorkingDatabase();
  if (database == nullptr || name.IsEmpty()) {
    return {};
  }
  KcDbSymbolTableRecordPointer<KcDbBlockTableRecord> record(name.GetString(), database, KcDb::kForRead);
  return record.openStatus() == Kcad::eOk ? record->objectId() : KcDbObjectId();
}

//! The block read from the drawing file under the name; null when either is empty or the file gives
//! none.
KcDbObjectId BlockFromFile(const CString& name, const CString& path) {
  KcDbDatabase* database = WorkingDatabase();
  if (database == nullptr || name.IsEmpty() || path.IsEmpty()) {
    return {};
  }
  return KvxDbgUtils::addBlockRecord(path.GetString(), name.GetString(), database, nullptr, kReadAll);
}

//! The reference's drag from the cursor: true when it ended normally with the reference at the
//! picked point.
bool DragBlockReference(KcDbBlockReference& reference) {
  // The jig works on the caller's reference itself, so after a normal end the picked point is
  // found in its position.
  CInsertBlockJig jig(&reference);
  return jig.drag(nullptr, nullptr, 1, 0, 0, 0, 0, nullptr) == KcEdJig::kNormal;
}

}  // namespace

KcEdJig::DragStatus CInsertBlockJig::sampler() {
  // Lets the user answer with an empty Enter instead of a point; CEntityInsertJig does not set
  // this.
  setUserInputControls(kAcceptNullResponse);
  KcGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, kPointMode);
  // With any other status the reference keeps the position of the last good sample.
  if (status == kNormal) {
    m_reference->setPosition(point);
  }
  return status;
}

KcDbEntity* CInsertBlockJig::DragEntity() { return m_reference; }

KcEdJig::DragStatus CEntityInsertJig::sampler() {
  KcGePoint3d point;
  UserInputEventType event = kNoCursorEvent;
  const DragStatus status = acquirePoint(point, &event, kPointMode);
  if (status == kNormal) {
    m_mark->setPosition(point);
  }
  return status;
}

KcDbEntity* CEntityInsertJig::DragEntity() { return m_mark; }

void CInsertBlockGetPosWordDraw::setCurrentPoint(KcGePoint3d point) {
  const KcGePoint3d at = m_reference->position();
  if (m_mode == kPosition) {
    m_reference->setPosition(point);
  } else if (m_mode == kScale) {
    // The distance is divided by the base distance: with a base of 10, a cursor 25 away gives 2.5.
    // The default base of 1 makes the scale equal to the distance.
    const double scale = std::min(at.distanceTo(point) / m_baseDistance, kLargestScale);
    // With the cursor on the insertion point the scale would be zero and flatten the block, so the
    // previous scale is kept.
    if (!Tarvo::IsZero(scale, 1e-6)) {
      m_reference->setScaleFactors(KcGeScale3d(scale));
    }
  } else {
    double angle = std::atan2(point.y - at.y, point.x - at.x);
    // atan2 gives -pi to pi; negative angles are moved up a turn, so a cursor straight below gives
    // 3/2 pi instead of -1/2 pi.
    if (angle < 0) {
      angle += 2 * std::numbers::pi;
    }
    m_reference->setRotation(angle);
  }
}

void CInsertBlockGetPosWordDraw::draw(KcGiWorldDraw* worldDraw, const KcGePoint3d& point) {
  if (m_mode == kRotation) {
    worldDraw->geometry().line(m_reference->position(), point);
  }
  // The reference is changed before it is drawn, so the picture matches the cursor, and the change
  // remains in the reference after the prompt.
  setCurrentPoint(point);
  m_reference->worldDraw(worldDraw);
}

bool DynInsertBlockRef(KvResbuf* arguments, KvResbuf* result) {
  const KcDbObjectId block = BlockNamed(arguments->AtString(0));
  if (block.isNull()) {
    return false;
  }
  double scale = 1;
  // The size is tested, not the sign: -2 is kept and mirrors the block, while 0 or 0.00005 becomes
  // 1.
  if (!arguments->AtDouble(1, scale) || std::fabs(scale) <= kSmallestScale) {
    scale = 1;
  }
  double degrees = 0;
  const double rotation = arguments->AtDouble(2, degrees) ? degrees * kPi / 180 : 0.0;
  const KcGePoint3d start = Tarvo::GetInputCursorPos(Tarvo::GetCurOcxHandle());
  auto reference = std::make_unique<KcDbBlockReference>(start, block);
  reference->setScaleFactors(KcGeScale3d(scale));
  reference->setRotation(rotation);
  Kv::kcutPrintf(u"\n 点取插入位置:");
  if (!DragBlockReference(*reference)) {
    return false;
  }
  reference->setPosition(reference->position());
  // On failure the unique_ptr still owns the reference and deletes it.
  if (KvxDbgUtils::addToCurrentSpace(reference.get()) != 0) {
    return false;
  }
  // The id exists only once the reference is in the drawing, and is taken before the object is
  // closed.
  const KcDbObjectId id = reference->objectId();
  // The drawing owns the reference from here on, so it is released and closed, not deleted.
  reference.release()->close();
  AppendId(result, id);
  return true;
}

bool InsertTk(KvResbuf* arguments, KvResbuf* /*result*/) {
  const KcDbObjectId block = BlockFromFile(arguments->AtString(0), arguments->AtString(1));
  KcDbDatabase* database = WorkingDatabase();
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  // The extents are measured only when the block was read, since the null test comes first.
  if (block.isNull() || !Kv::GetKcDbDatabaseBound(database, x1, y1, x2, y2, database->currentSpaceId())) {
    return false;
  }
  // Extents (0,0)-(200,100) give the insertion point (100,60).
  auto reference =
      std::make_unique<KcDbBlockReference>(KcGePoint3d(x1 + (x2 - x1) * 0.5, y1 + (y2 - y1) * 0.5 + 10, 0), block);
  if (KvxDbgUtils::addToCurrentSpaceAndClose(reference.get()) != 0) {
    return false;
  }
  // The call above has already closed the reference; only the ownership is given up here.
  reference.release();
  return true;
}

bool DynInsert(KvResbuf* arguments, KvResbuf* result) {
  const CString name = arguments->AtString(0);
  const CString path = arguments->AtString(1);
  if (name.IsEmpty() || path.IsEmpty()) {
    return false;
  }
  const double scale = arguments->AtDouble(2);
  const KcDbObjectId block = BlockFromFile(name, path);
  if (block.isNull()) {
    return false;
  }
  // The preview lives on the stack and is not added to the drawing; it only gives the two prompts
  // something to draw.
  KcDbBlockReference preview(KcGePoint3d::kOrigin, block);
  preview.setScaleFactors(KcGeScale3d(scale));
  KvxDbgUiPrPoint position(u"指定插入点", nullptr);
  CInsertBlockGetPosWordDraw mover(&preview, CInsertBlockGetPosWordDraw::kPosition);
  position.setUserDraw(&mover);
  position.setDynamicInputType(kCoordinates);
  if (position.go() != KvxDbgUiPrBase::kNormal) {
    return false;
  }
  const KcGePoint3d point = position.value();
  KvxDbgUiPrPoint turn(u"指定旋转角度", nullptr);
  // Must follow the first prompt: the angle and the guide line start from the position the mover
  // left in the preview.
  CInsertBlockGetPosWordDraw turner(&preview, CInsertBlockGetPosWordDraw::kRotation);
  turn.setUserDraw(&turner);
  turn.setDynamicInputType(kCoordinates);
  if (turn.go() != KvxDbgUiPrBase::kNormal) {
    return false;
  }
  result->AddDouble(point.x);
  result->AddDouble(point.y);
  // The rotation is what the turner last set in the preview, from 0 to a full turn, not a value of
  // the prompt.
  result->AddDouble(preview.rotation());
  return true;
}

}  // namespace Showcase
