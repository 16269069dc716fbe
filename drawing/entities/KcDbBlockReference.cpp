// KcDbBlockReference: fields, block transform, editing, grips, snaps, extents, intersection, record
// and owned ids. Every walk over the block's entities goes through a nesting guard, so that blocks
// referring to each other in a cycle end the walk with status 3 instead of recursing without end.
#include "drawing/entities/KcDbBlockReference.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDirectRead.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbAttribute.h"
#include "drawing/entities/KcDbBlockReference_p.h"
#include "drawing/entities/KcDbCurve.h"
#include "drawing/entities/KcDbSpatialFilter.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KvArxSwitches.h"

#include "base/KvConstants.h"
#include "base/KvMath.h"
#include "geometry/KcGeContext.h"
#include "geometry/KcGePlane.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using KvConst::kHalfPi;
using KvConst::kTwoPi;
// Nested mode gives up on blocks with more entities than this.
constexpr int kNestedEntityLimit = 300;

// Both variables are per thread, so walks on different threads do not see each other's open
// blocks. The list holds the blocks from the outermost walk down to the current one, not those
// visited so far, so one block may be inserted twice side by side.
thread_local std::vector<KcDbObjectId> t_openBlocks;
thread_local bool t_lastRefused = false;
bool g_noClipExclusion = false;

ArxSwitches& switches() { return ArxData::current()->switches(); }

// Turning about negative Z from v to the X axis equals turning counter-clockwise from the X axis
// to v: (0, 1, 0) gives half pi.
double angleOf(const KcGeVector3d& v) { return v.angleTo(KcGeVector3d::kXAxis, -KcGeVector3d::kZAxis); }

}  // namespace

// --- The nesting guard.

KvBlockNesting::KvBlockNesting(const KcDbObjectId& block) {
  // Refuses a block that is already open on this thread, and any block once kMaxDepth are open.
  // With A containing B containing A, the third guard finds A in the list. A refused guard adds
  // nothing to the list, and the caller has to test refused() before it walks.
  if (t_openBlocks.size() >= kMaxDepth ||
      std::find(t_openBlocks.begin(), t_openBlocks.end(), block) != t_openBlocks.end()) {
    m_bRefused = true;
    t_lastRefused = true;
    return;
  }
  t_openBlocks.push_back(block);
}

// Reading clears the flag. It stays set from a refusal until it is read, so a caller that wants
// the answer for one walk has to clear it before that walk.
bool KvBlockNesting::lastWalkRefused() {
  const bool refused = t_lastRefused;
  t_lastRefused = false;
  return refused;
}
void KvBlockNesting::markRefused() { t_lastRefused = true; }
bool KvBlockNesting::noClipExclusion() { return g_noClipExclusion; }
bool KvBlockNesting::fastIntersection() { return switches().m_nFastIntersectWith != 0; }
bool KvBlockNesting::blockWithBlock() { return switches().m_bBlockintersectBlock; }

KcDbBlockReferenceImpNo::KcDbBlockReferenceImpNo() { g_noClipExclusion = true; }
KcDbBlockReferenceImpNo::~KcDbBlockReferenceImpNo() { g_noClipExclusion = false; }

KvBlockNesting::~KvBlockNesting() {
  // A refused guard pushed nothing and must not remove another guard's block. pop_back takes the
  // right entry as long as guards are locals, which end in the reverse order of their start.
  if (!m_bRefused) {
    t_openBlocks.pop_back();
  }
}

// A frozen layer hides in both modes; off and unplottable count when the caller asks for them. A
// null layer, the zero layer and a layer that cannot be read hide nothing.
bool KvBlockNesting::isLayerHidden(const KcDbObjectId& layerId, const KcDbObjectId& zeroLayer, bool offHides,
                                   bool unplottableHides) {
  if (layerId.isNull() || layerId == zeroLayer) {
    return false;
  }
  KcDbDirectRead read(layerId);
  const KcDbLayerTableRecord* layer = KcDbLayerTableRecord::cast(read.GetObjectW());
  if (!layer) {
    return false;
  }
  return layer->isFrozen() || (offHides && layer->isOff()) || (unplottableHides && !layer->isPlottable());
}

// --- Fields.

KCRX_DEFINE_MEMBERS(KcDbBlockReference, KcDbEntity, KcRxFamily::create<KcDbBlockReference>)

KcDbBlockReference::KcDbBlockReference() = default;

KcDbBlockReference::KcDbBlockReference(const KcGePoint3d& position, const KcDbObjectId& blockTableRecord)
    : m_position(position), m_blockId(blockTableRecord) {}

// The reference owns its clip filter, so no other object may delete it.
KcDbBlockReference::~KcDbBlockReference() { delete m_pClipFilter; }

KcGePoint3d KcDbBlockReference::position() const {
  readCheck();
  return m_position;
}
Kcad::ErrorStatus KcDbBlockReference::setPosition(const KcGePoint3d& position) {
  writeCheck(KvWrite::kUndoRedraw);
  m_position = position;
  return Kcad::eOk;
}
double KcDbBlockReference::rotation() const {
  readCheck();
  return m_rotation;
}
Kcad::ErrorStatus KcDbBlockReference::setRotation(double rotation) {
  writeCheck(KvWrite::kUndoRedraw);
  m_rotation = rotation;
  return Kcad::eOk;
}
KcGeScale3d KcDbBlockReference::scaleFactors() const {
  readCheck();
  return m_scale;
}
Kcad::ErrorStatus KcDbBlockReference::setScaleFactors(const KcGeScale3d& scale) {
  writeCheck(KvWrite::kUndoRedraw);
  m_scale = scale;
  return Kcad::eOk;
}
KcDbObjectId KcDbBlockReference::blockTableRecord() const {
  readCheck();
  return m_blockId;
}
Kcad::ErrorStatus KcDbBlockReference::setBlockTableRecord(const KcDbObjectId& id) {
  writeCheck(KvWrite::kUndoRedraw);
  m_blockId = id;
  return Kcad::eOk;
}
KcDbObjectId KcDbBlockReference::GetInnerId() const { return m_blockId; }
void KcDbBlockReference::SetInnerId(KcDbObjectId id) { m_blockId = id; }

// Returns the address of a member list that is rebuilt here: the attributes in order, each
// followed by its multi-line text if it has one. The caller must not free it, and the next call
// changes its content.
void* KcDbBlockReference::GetInnerListId() const {
  m_innerIds.clear();
  for (const KcDbObjectId& id : m_attributes) {
    m_innerIds.push_back(id);
    KcDbDirectRead read(id);
    if (const KcDbAttribute* attribute = KcDbAttribute::cast(read.GetObjectW())) {
      const KcDbObjectId mtext = attribute->getMTextAttribute();
      if (!mtext.isNull()) {
        m_innerIds.push_back(mtext);
      }
    }
  }
  return &m_innerIds;
}

// A null list changes nothing, while an empty one removes all attributes. The argument must point
// to a vector of KcDbObjectId. The result of GetInnerListId may be passed: it is m_innerIds, so
// clearing m_attributes does not destroy the input.
void KcDbBlockReference::SetInnerListId(void* list) {
  if (!list) {
    return;
  }
  const auto& ids = *static_cast<const std::vector<KcDbObjectId>*>(list);
  m_attributes.clear();
  for (const KcDbObjectId& id : ids) {
    // Multi-line texts of attributes are not built in this library: every listed object is taken
    // as an attribute of this reference.
    KcDbDirectRead read(id);
    if (KcDbObject* object = read.GetObjectW()) {
      object->setOwnerId(objectId());
    }
    m_attributes.push_back(id);
  }
}

// --- Block transform.

KcGeMatrix3d KcDbBlockReference::blockTransform(bool flatten) const {
  if (m_blockId.isNull()) {
    return KcGeMatrix3d();
  }
  KcGePoint3d base;
  {
    // If the record cannot be read, the base point stays at the origin and the transform still
    // scales, turns and moves.
    KcDbDirectRead read(m_blockId);
    if (const KcDbBlockTableRecord* record = KcDbBlockTableRecord::cast(read.GetObjectW())) {
      base = record->origin();
    }
  }
  KcGePoint3d insert = m_position;
  if (flatten) {
    insert.z = 0.0;
    base.z = 0.0;
  }
  // The products below apply from right to left: base point to the origin, scale, turn, move to
  // the insertion point. With base (1, 0), scale 2, rotation 90 degrees and insertion (5, 5), the
  // point (2, 0) goes to (1, 0), (2, 0), (0, 2) and (5, 7). Another order would also scale or turn
  // the insertion offset.
  KcGeMatrix3d scale;
  scale.setCoordSystem(KcGePoint3d::kOrigin, KcGeVector3d::kXAxis * m_scale.sx, KcGeVector3d::kYAxis * m_scale.sy,
                       KcGeVector3d::kZAxis * m_scale.sz);
  const KcGeMatrix3d turn = KcGeMatrix3d::rotation(m_rotation, KcGeVector3d::kZAxis);
  const KcGeMatrix3d toInsert = KcGeMatrix3d::translation(insert - KcGePoint3d::kOrigin);
  const KcGeMatrix3d fromBase = KcGeMatrix3d::translation(KcGePoint3d::kOrigin - base);
  const KcGeVector3d n = normal();
  // A normal of (0, 0, -1) marks a mirrored reference. Here x is flipped after the turn, and
  // transformBy and Mirror rely on that place in the product when they correct the rotation.
  if (KvT::IsEqual(n.z, -1.0, KvBase::kDblEpsilon)) {
    return toInsert * KcGeMatrix3d::mirroring(KcGePlane::kYZPlane) * turn * scale * fromBase;
  }
  if (KvT::IsZero(n.x, KvConst::kNormalTol) && KvT::IsZero(n.y, KvConst::kNormalTol)) {
    return toInsert * turn * scale * fromBase;
  }
  // A tilted normal: no bridge supplies the plane's matrix, so the planar part of the plain
  // transform is used.
  const KcGeMatrix3d full = toInsert * turn * scale * fromBase;
  KcGeVector3d zAxis = KcGeVector3d::kZAxis;
  double elevation = 0.0;
  KcGeMatrix3d planar;
  planar.copyFrom(full.convertToLocal(zAxis, elevation));
  return planar;
}

Kcad::ErrorStatus KcDbBlockReference::setBlockTransform(const KcGeMatrix3d& matrix) {
  writeCheck(KvWrite::kUndoRedraw);
  // Uniform scale and right angles are tested on the axes themselves.
  KcGePoint3d origin;
  KcGeVector3d x, y, z;
  matrix.getCoordSystem(origin, x, y, z);
  const double size = x.length();
  // Dot products of the axes grow with the square of their length, so the tolerance grows with it
  // too: at size 100 it is 10000 times the base value. A matrix that fails the test is refused
  // before a field changes.
  const double tol = KcGeContext::gTol.equalVector() * std::max(1.0, size * size);
  if (size <= KcGeContext::gTol.equalVector() || std::fabs(y.length() - size) > tol ||
      std::fabs(z.length() - size) > tol || std::fabs(x.dotProduct(y)) > tol || std::fabs(x.dotProduct(z)) > tol ||
      std::fabs(y.dotProduct(z)) > tol) {
    return Kcad::eInvalidInput;
  }
  m_position = origin;
  if (!x.isZeroLength()) {
    m_scale.sx = x.length();
    m_rotation = angleOf(x);
  }
  if (!y.isZeroLength()) {
    m_scale.sy = y.length();
  }
  m_scale.sz = 1.0;
  return Kcad::eOk;
}

// --- Editing.

template <class F>
void KcDbBlockReference::forEachAttributeForWrite(F apply) {
  // An attribute that cannot be opened for write is skipped without an error. The others are
  // closed right after apply, so apply must neither close the attribute nor keep the pointer.
  for (const KcDbObjectId& id : m_attributes) {
    KcDbAttribute* attribute = nullptr;
    if (kcdbOpenObject(attribute, id, KcDb::kForWrite) != Kcad::eOk) {
      continue;
    }
    apply(attribute);
    attribute->close();
  }
}

Kcad::ErrorStatus KcDbBlockReference::transformBy(const KcGeMatrix3d& matrix) {
  writeCheck(KvWrite::kUndoRedraw);
  m_position = matrix * m_position;
  // The image of a vector of length 10 along X gives turn and scale together; subtracting the
  // image of the origin removes the translation. A matrix that turns by 90 degrees and doubles
  // gives v = (0, 20, 0), a = half pi and k = 2. All three factors are multiplied by this one k.
  const KcGeVector3d v = matrix * KcGePoint3d(10, 0, 0) - matrix * KcGePoint3d::kOrigin;
  const double a = angleOf(v);
  // In a mirrored reference the flip of x comes after the turn, so a further turn by a counts
  // backwards in m_rotation.
  m_rotation = KvT::IsEqual(normal().z, -1.0, KvBase::kDblEpsilon) ? m_rotation - a : m_rotation + a;
  if (m_rotation > kTwoPi) {
    m_rotation = std::fmod(m_rotation, kTwoPi);
  } else if (m_rotation < 0.0) {
    // std::fmod keeps the sign of its first operand, so a negative angle needs a full turn added:
    // minus half pi becomes one and a half pi.
    m_rotation = std::fmod(m_rotation, kTwoPi) + kTwoPi;
  }
  const double k = v.length() / 10.0;
  m_scale.set(m_scale.sx * k, m_scale.sy * k, m_scale.sz * k);
  const KcDbObjectId self = objectId();
  forEachAttributeForWrite([&](KcDbAttribute* attribute) {
    attribute->transformBy(matrix);
    // An attribute that has no owner yet is given to this reference, provided the reference itself
    // has an id.
    if (attribute->ownerId().isNull() && !self.isNull()) {
      attribute->setOwnerId(self);
    }
  });
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbBlockReference::Mirror(KcGePoint3d p1, KcGePoint3d p2) {
  // Two equal points define no mirror line. The test comes before writeCheck, so a refused call
  // changes nothing.
  if (p1.isEqualTo(p2, KcGeContext::gTol)) {
    return Kcad::eInvalidInput;
  }
  writeCheck(KvWrite::kUndoRedraw);
  m_position = KcGeMatrix3d::mirroring(p1, p2) * m_position;
  KcGeVector3d n = normal();
  // The sign of z switches blockTransform between its plain and its mirrored product, so a second
  // mirroring brings the plain one back.
  n.z = -n.z;
  setNormal(n);
  KcGeVector3d d = p2 - p1;
  // The line may be given from either end; it is reversed if it points downwards, so both orders
  // of the points lead to the same image.
  if (d.dotProduct(KcGeVector3d::kYAxis) < 0.0) {
    d = -d;
  }
  const double a = angleOf(d);
  // Makes up for the flip of x being fixed to the YZ plane. For a plain reference with rotation 0
  // and a horizontal line, a is 0, v is half pi and the rotation becomes pi: the turn gives (-x,
  // -y) and the flip (x, -y). For a vertical line v is 0, as the flip alone is enough.
  const double v = n.z == -1.0 ? kHalfPi - a : a + kHalfPi;
  m_rotation += 2.0 * v;
  forEachAttributeForWrite([&](KcDbAttribute* attribute) { attribute->Mirror(p1, p2); });
  return Kcad::eOk;
}

// --- Grips and snaps.

namespace {

bool attributeGripsOn() { return Kv::IsMoveAttribText() && !switches().m_bDisableAttribGrip; }

}  // namespace

Kcad::ErrorStatus KcDbBlockReference::getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>&, KcArray<int>&) const {
  readCheck();
  // Grip 0 is the insertion point, and the attribute grips follow from 1 on. moveGripPointsAt
  // finds an attribute by counting, so the test for invisible and empty attributes must stay the
  // same in both methods.
  points.append(m_position);
  if (!attributeGripsOn()) {
    return Kcad::eOk;
  }
  for (const KcDbObjectId& id : m_attributes) {
    KcDbObjectPointer<KcDbAttribute> attribute(id, KcDb::kForRead);
    if (attribute.openStatus() != Kcad::eOk || attribute->isInvisible() || !*attribute->textStringConst()) {
      continue;
    }
    KcArray<KcGePoint3d> own;
    KcArray<int> a, b;
    attribute->getGripPoints(own, a, b);
    // An attribute without a grip voids the whole list, the insertion point included.
    if (own.isEmpty()) {
      points.removeAll();
      return Kcad::eNothingDone;
    }
    points.append(own[0]);
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbBlockReference::moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) {
  writeCheck(KvWrite::kUndoRedraw);
  if (indices.isEmpty()) {
    return Kcad::eOk;
  }
  // The first index alone decides what moves; further indices are ignored.
  const int index = indices[0];
  if (index == 0) {
    m_position += offset;
    // Invisible and empty attributes go along too. Position and alignment point shift by the same
    // offset, which keeps their distance.
    forEachAttributeForWrite([&](KcDbAttribute* attribute) {
      attribute->setPosition(attribute->position() + offset);
      attribute->setAlignmentPoint(attribute->alignmentPoint() + offset);
    });
    return Kcad::eOk;
  }
  int counted = 0;
  forEachAttributeForWrite([&](KcDbAttribute* attribute) {
    // Counts the attributes that qualify for a grip until the index is reached. With a visible A,
    // an invisible B and a visible C, all with text, index 2 passes over B and moves C. An index
    // past the last one moves nothing, and the result is still eOk.
    if (counted >= index || attribute->isInvisible() || !*attribute->textStringConst()) {
      return;
    }
    if (++counted == index) {
      KcArray<int> first;
      first.append(0);
      attribute->moveGripPointsAt(first, offset);
    }
  });
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbBlockReference::getOsnapPoints(KcDb::OsnapMode mode, int, const KcGePoint3d&, const KcGePoint3d&,
                                                     const KcGeMatrix3d&, KcArray<KcGePoint3d>& points,
                                                     KcArray<int>&) const {
  readCheck();
  if (mode == KcDb::kOsModeIns) {
    points.append(m_position);
  } else if (mode == KcDb::kOsModeMid && !objectId().isNull()) {
    KcDbExtents box;
    // The middle of the box is the snap point: corners (0, 0) and (4, 2) give (2, 1, 0). Extents
    // that fail, for example in a block above the nested entity limit, add no point and are not
    // reported as an error.
    if (contentExtents(box, true, nullptr) == Kcad::eOk) {
      points.append(KcGePoint3d(box.minPoint().x + (box.maxPoint().x - box.minPoint().x) * 0.5,
                                box.minPoint().y + (box.maxPoint().y - box.minPoint().y) * 0.5, 0.0));
    }
  }
  return Kcad::eOk;
}

// --- Extents.

Kcad::ErrorStatus KcDbBlockReference::contentExtents(KcDbExtents& extents, bool nested, const KcGeMatrix3d*) const {
  KvBlockNesting nesting(m_blockId);
  if (nesting.refused()) {
    return Kcad::eInvalidInput;
  }
  KcDbObjectPointer<KcDbBlockTableRecord> record(m_blockId, KcDb::kForRead);
  if (record.openStatus() != Kcad::eOk) {
    return Kcad::eNothingDone;
  }
  KcDbBlockTableRecordIterator* raw = nullptr;
  if (record->newIterator(raw, true, true) != Kcad::eOk) {
    return Kcad::eNothingDone;
  }
  if (!raw) {
    return Kcad::eInvalidInput;
  }
  std::unique_ptr<KcDbBlockTableRecordIterator> it(raw);
  if (nested) {
    // The entities are counted before the first one is measured, so a large block costs no
    // measuring. A block of 300 passes, one of 301 is given up.
    int count = 0;
    for (it->start(true, true); !it->done(); it->step(true, true)) {
      if (++count > kNestedEntityLimit) {
        return Kcad::eNothingDone;
      }
    }
  }
  const KcDbDatabase* db = database();
  const KcDbObjectId zeroLayer = db ? db->zeroLayerId() : KcDbObjectId();
  const KcDbObjectId self = objectId();
  const bool ignoreExclusions = KvBlockNesting::noClipExclusion();
  bool any = false;
  KcDbExtents box;
  for (it->start(true, true); !it->done(); it->step(true, true)) {
    KcDbObjectId id;
    it->getEntityId(id);
    if (!self.isNull() && id == self) {
      break;
    }
    KcDbDirectRead read(id);
    const KcDbEntity* entity = KcDbEntity::cast(read.GetObjectW());
    // isA compares the exact class, so an object of a class derived from the definition would
    // still be measured.
    if (!entity || entity->isA() == KcDbAttributeDefinition::desc() || entity->visibility() != KcDb::kVisible) {
      continue;
    }
    if (!ignoreExclusions && isClipExcluded(id)) {
      continue;
    }
    KcDbExtents one;
    Kcad::ErrorStatus status = Kcad::eNothingDone;
    const KcDbBlockReference* inner = KcDbBlockReference::cast(entity);
    // In nested mode an inner reference is measured without a look at its own layer. Otherwise it
    // goes through getGeomExtents, which comes back here with nested off. Both ways the inner walk
    // takes its own guard.
    if (nested && inner) {
      status = inner->contentExtents(one, true, nullptr);
    } else {
      if (KvBlockNesting::isLayerHidden(entity->layerId(), zeroLayer, true)) {
        continue;
      }
      status = entity->getGeomExtents(one);
    }
    if (inner && status == Kcad::eInvalidInput) {
      return status;  // the nested blocks form a cycle
    }
    if (status != Kcad::eOk) {
      continue;
    }
    if (!any) {
      box = one;
      any = true;
    } else {
      box.addExt(one);
    }
  }
  if (!any) {
    return Kcad::eNothingDone;
  }
  const KcGeMatrix3d m = blockTransform(false);
  const KcGePoint3d lo = box.minPoint(), hi = box.maxPoint();
  extents.set(m * lo, m * hi);
  // Under a turn, two opposite corners do not span the box. With corners (0, 0) and (2, 1) turned
  // by 45 degrees, the first two points reach from x = 0 to 0.71, while the other two lie at x =
  // -0.71 and 1.41.
  extents.addPoint(m * KcGePoint3d(lo.x, hi.y, 0.0));
  extents.addPoint(m * KcGePoint3d(hi.x, lo.y, 0.0));
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbBlockReference::getGeomExtents(KcDbExtents& extents) const {
  readCheck();
  return contentExtents(extents, false, nullptr);
}

Kcad::ErrorStatus KcDbBlockReference::getGeomExtentsNoFilter(KcDbExtents& extents) const {
  readCheck();
  // The guard has to live until the walk returns. While it does, clip exclusions are ignored, in
  // the nested blocks as well.
  KcDbBlockReferenceImpNo guard;
  return contentExtents(extents, false, nullptr);
}

// Transforms the entities first and measures them afterwards, which gives a tighter box than
// contentExtents. For a circle of radius 1 with a box 2 wide, turned by 45 degrees, the turned
// corners there span 2.83, while the turned circle itself still spans 2. q is the transform of the
// surroundings, and the product with the block transform is handed down to inner references.
Kcad::ErrorStatus KcDbBlockReference::geomExtentsBestFit(KcDbExtents& extents, const KcGeMatrix3d& q) const {
  KvBlockNesting nesting(m_blockId);
  if (nesting.refused()) {
    return Kcad::eInvalidInput;
  }
  KcDbObjectPointer<KcDbBlockTableRecord> record(m_blockId, KcDb::kForRead);
  if (record.openStatus() != Kcad::eOk) {
    return Kcad::eNothingDone;
  }
  KcDbBlockTableRecordIterator* raw = nullptr;
  if (record->newIterator(raw, true, true) != Kcad::eOk || !raw) {
    return Kcad::eNothingDone;
  }
  std::unique_ptr<KcDbBlockTableRecordIterator> it(raw);
  const KcGeMatrix3d c = q * blockTransform(false);
  const KcDbDatabase* db = database();
  const KcDbObjectId zeroLayer = db ? db->zeroLayerId() : KcDbObjectId();
  const bool ignoreExclusions = KvBlockNesting::noClipExclusion();
  bool any = false;
  KcDbExtents box;
  for (; !it->done(); it->step(true, true)) {
    KcDbObjectId id;
    it->getEntityId(id);
    KcDbDirectRead read(id);
    const KcDbEntity* entity = KcDbEntity::cast(read.GetObjectW());
    if (!entity || entity->isA() == KcDbAttributeDefinition::desc() || entity->visibility() != KcDb::kVisible ||
        (!ignoreExclusions && isClipExcluded(id))) {
      continue;
    }
    KcDbExtents one;
    Kcad::ErrorStatus status = Kcad::eNothingDone;
    if (const KcDbBlockReference* inner = KcDbBlockReference::cast(entity)) {
      status = inner->geomExtentsBestFit(one, c);
      if (status == Kcad::eInvalidInput) {
        return status;
      }
    } else {
      if (KvBlockNesting::isLayerHidden(entity->layerId(), zeroLayer, true)) {
        continue;
      }
      // The copy takes the transform so that the entity in the block stays unchanged. An entity
      // that cannot be cloned or transformed is left out of the box.
      std::unique_ptr<KcDbEntity> copy(KcDbEntity::cast(entity->clone()));
      if (!copy || copy->transformBy(c) != Kcad::eOk) {
        continue;
      }
      status = copy->getGeomExtents(one);
    }
    if (status != Kcad::eOk) {
      continue;
    }
    if (!any) {
      box = one;
      any = true;
    } else {
      box.addExt(one);
    }
  }
  if (!any) {
    return Kcad::eNothingDone;
  }
  extents = box;
  return Kcad::eOk;
}

// --- Property setters: the reference only; attributes keep their own properties.

Kcad::ErrorStatus KcDbBlockReference::setColor(const KcCmColor& color, bool doSubents) {
  writeCheck(KvWrite::kUndoRedraw);
  return GetEntityImp()->setColor(color, doSubents);
}
Kcad::ErrorStatus KcDbBlockReference::setColorIndex(std::uint16_t index, bool doSubents) {
  writeCheck(KvWrite::kUndoRedraw);
  return GetEntityImp()->setColorIndex(index, doSubents);
}
Kcad::ErrorStatus KcDbBlockReference::setVisibility(KcDb::Visibility visibility, bool doSubents) {
  writeCheck(KvWrite::kUndoRedraw);
  return GetEntityImp()->setVisibility(visibility, doSubents);
}
Kcad::ErrorStatus KcDbBlockReference::setLineWeight(KcDb::LineWeight weight, bool doSubents) {
  writeCheck(KvWrite::kUndoRedraw);
  return GetEntityImp()->setLineWeight(weight, doSubents);
}

// --- Intersection.

Kcad::ErrorStatus KcDbBlockReference::intersectWith(const KcDbEntity* other, KcDb::Intersect mode,
                                                    KcArray<KcGePoint3d>& points, int thisGsMarker, int otherGsMarker,
                                                    int flags) const {
  readCheck();
  if (!other) {
    return Kcad::eInvalidInput;
  }
  // Held while the pieces intersect: a piece that refers back to this block is refused.
  KvBlockNesting nesting(m_blockId);
  if (nesting.refused()) {
    return Kcad::eInvalidInput;
  }
  // In the fast-intersection mode a reference intersects only while block intersection snapping is on.
  if (KvBlockNesting::fastIntersection() && !switches().m_bBlockIntersectSnap) {
    return Kcad::eInvalidInput;
  }
  if (!KvBlockNesting::blockWithBlock() && KcDbBlockReference::cast(other)) {
    return Kcad::eInvalidInput;
  }
  // The refusals above leave the caller's points alone; from here on the array is replaced.
  points.removeAll();
  KcArray<void*> pieces;
  if (explodeWalk(pieces, true, nullptr, nullptr) == Kcad::eInvalidInput) {
    // The exploded pieces belong to this method, and those made before the walk failed have to be
    // deleted too. They are held as void pointers, so the cast back to KcDbEntity is needed for
    // the delete.
    for (int i = 0; i < pieces.length(); ++i) {
      delete static_cast<KcDbEntity*>(pieces[i]);
    }
    return Kcad::eInvalidInput;  // the nested blocks form a cycle
  }
  // The pieces must not be extended, as they are parts of a block and not the operand itself.
  // Extending this one becomes no extension, and extending both becomes extending the argument
  // alone.
  const KcDb::Intersect mapped = mode == KcDb::kExtendThis   ? KcDb::kOnBothOperands
                                 : mode == KcDb::kExtendBoth ? KcDb::kExtendArg
                                                             : mode;
  bool cycle = false;
  // An earlier refused walk may have left the flag set, and it would make a plain miss below look
  // like a cycle.
  KvBlockNesting::lastWalkRefused();  // start clean
  for (int i = 0; i < pieces.length() && !cycle; ++i) {
    const KcDbEntity* piece = static_cast<KcDbEntity*>(pieces[i]);
    KcArray<KcGePoint3d> found;
    const Kcad::ErrorStatus status = piece->intersectWith(other, mapped, found, thisGsMarker, otherGsMarker, flags);
    if (status == Kcad::eOk) {
      for (int k = 0; k < found.length(); ++k) {
        points.append(found[k]);
      }
    } else if (status == Kcad::eInvalidInput && KcDbBlockReference::cast(piece) && KvBlockNesting::lastWalkRefused()) {
      // Status 3 alone does not prove a cycle, because a reference also returns it when no points
      // are found. It counts as one only if the piece is a reference and a guard has refused since
      // the last reading.
      cycle = true;
    }
  }
  for (int i = 0; i < pieces.length(); ++i) {
    delete static_cast<KcDbEntity*>(pieces[i]);
  }
  if (cycle) {
    points.removeAll();
    // Reading the flag has cleared it, so it is set again for a surrounding intersectWith, which
    // needs it to see the cycle in its own piece.
    KvBlockNesting::markRefused();
    return Kcad::eInvalidInput;
  }
  return points.isEmpty() ? Kcad::eInvalidInput : Kcad::eOk;
}

// --- Record.

Kcad::ErrorStatus KcDbBlockReference::dwgInFields(KcDbDwgFiler* filer) {
  const Kcad::ErrorStatus status = KcDbEntity::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  filer->readPoint3d(&m_position);
  filer->readScale3d(&m_scale);
  filer->readDouble(&m_rotation);
  // With a file filer the record ends after the rotation: the block id stays as it is, and the
  // attribute list is emptied. Other filers go on with the block id, and deep-clone filers with
  // the attributes as well.
  if (filer->filerType() == KcDb::kFileFiler) {
    m_attributes.clear();
    return Kcad::eOk;
  }
  KcDbHardPointerId block(m_blockId);
  filer->readHardPointerId(&block);
  m_blockId = block;
  if (filer->filerType() == KcDb::kDeepCloneFiler) {
    // The count starts at 0, so a read that stores nothing leaves the attribute list empty.
    std::int16_t count = 0;
    filer->readInt16(&count);
    m_attributes.clear();
    for (int i = 0; i < count; ++i) {
      KcDbHardOwnershipId id;
      // A failed read ends the loop, and the ids read up to then are kept.
      if (filer->readHardOwnershipId(&id) != Kcad::eOk) {
        break;  // the record ends early
      }
      m_attributes.push_back(id);
    }
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbBlockReference::dwgOutFields(KcDbDwgFiler* filer) const {
  readCheck();
  const Kcad::ErrorStatus status = KcDbEntity::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  filer->writePoint3d(m_position);
  filer->writeScale3d(m_scale);
  filer->writeDouble(m_rotation);
  if (filer->filerType() == KcDb::kFileFiler) {
    return Kcad::eOk;
  }
  filer->writeHardPointerId(KcDbHardPointerId(m_blockId));
  if (filer->filerType() == KcDb::kDeepCloneFiler) {
    // The count goes before the ids because dwgInFields uses it to know how many to read.
    filer->writeInt16(static_cast<std::int16_t>(m_attributes.size()));
    for (const KcDbObjectId& id : m_attributes) {
      filer->writeHardOwnershipId(KcDbHardOwnershipId(id));
    }
  }
  return Kcad::eOk;
}
