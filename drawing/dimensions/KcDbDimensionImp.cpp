// KcDbDimensionImp: the generated block of a dimension (regeneration through the block builder,
// drawing through a temporary block reference, transforms, extents, explode) and the common record.
#include "drawing/dimensions/KcDbDimensionImp.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/dimensions/KvDimBlockBuilder.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/graphics/KcGiSubEntityTraitsImp.h"
#include "drawing/graphics/KcGiWorldGeometryImp.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KvSwitchGuards.h"

#include "geometry/KcGeVector3d.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double kMaxRotation = 1e10;

bool dragging() { return ArxData::current()->switches().m_nDraging != 0; }

}  // namespace

KcDbDimensionImp::KcDbDimensionImp(KcDbDimension* owner)
    : m_bSetUp(ArxData::current()->switches().m_nCallReadOpt == 0), m_pOwner(owner) {}

KcDbDimensionImp::~KcDbDimensionImp() = default;

// --- Regeneration.

Kcad::ErrorStatus KcDbDimensionImp::prepareBlock(KcDbDatabase* database) {
  if (!m_blockId.isNull()) {
    KcDbObjectPointer<KcDbBlockTableRecord> record(m_blockId, KcDb::kForWrite);
    if (record.openStatus() != Kcad::eOk) {
      return Kcad::eNothingDone;
    }
    std::vector<KcDbObjectId> ids;
    KcDbBlockTableRecordIterator* raw = nullptr;
    if (record->newIterator(raw, true, true) == Kcad::eOk && raw) {
      std::unique_ptr<KcDbBlockTableRecordIterator> it(raw);
      for (; !it->done(); it->step(true, true)) {
        KcDbObjectId id;
        if (it->getEntityId(id) == Kcad::eOk) {
          ids.push_back(id);
        }
      }
    }
    for (const KcDbObjectId& id : ids) {
      KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
      if (entity.openStatus() == Kcad::eOk) {
        entity->clear();
      }
    }
    return Kcad::eOk;
  }
  KcDbBlockTable* table = nullptr;
  if (!database || database->getSymbolTable(table, KcDb::kForWrite) != Kcad::eOk || !table) {
    return Kcad::eNothingDone;
  }
  auto* record = new KcDbBlockTableRecord();  // no name: the table makes it an anonymous block
  KcDbObjectId id;
  const Kcad::ErrorStatus added = table->add(id, record);
  if (added != Kcad::eOk) {
    delete record;
    table->close();
    return Kcad::eNothingDone;
  }
  m_blockId = id;
  record->close();
  table->close();
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDimensionImp::rebuild(KcDbDatabase* database, int builderMode, bool force) {
  if (!force && !m_bSetUp) {
    return Kcad::eOk;
  }
  m_bSetUp = false;
  m_blockPosition = KcGePoint3d::kOrigin;
  m_blockRotation = 0.0;
  m_blockScale = KcGeScale3d(1.0);

  if (m_style.isNull()) {
    // While a jig drags a new dimension it takes the current style of the drawing it is drawn in.
    KcDbDatabase* styleSource = database ? database : ownerDatabase();
    if (!dragging() || !styleSource || styleSource->dimstyle().isNull()) {
      return Kcad::eNothingDone;
    }
    m_style = styleSource->dimstyle();
  }

  if (database && m_privateDb) {
    m_blockId = KcDbObjectId();
    m_privateDb.reset();
  }
  if (!database) {
    if (!m_privateDb) {
      m_blockId = KcDbObjectId();
      m_privateDb = std::make_unique<KcDbDatabase>(true, false);
    }
    database = m_privateDb.get();
  }

  const Kcad::ErrorStatus prepared = prepareBlock(database);
  if (prepared != Kcad::eOk) {
    return prepared;
  }
  // A rebuild may run while the dimension is open for read (at its drawing): the extents cached on
  // its stub describe the old block and placement.
  m_pOwner->GetImp()->setExtentsCached(false);
  // The builder's entities are the block's, not new objects of the running command.
  CSetCommandStackAddNewObjectOption option;
  CSetCommandStackAddNewObjectOption::set(false);
  if (std::unique_ptr<KvDimBlockBuilder> builder = KvDimBlockBuilder::create(builderMode)) {
    builder->makeDimBlock(database, m_pOwner, m_blockId);
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDimensionImp::regenerate(KcDbDatabase* database, int builderMode, bool force) {
  return rebuild(database, builderMode, force);
}

// --- Drawing.

KcGeMatrix3d KcDbDimensionImp::blockTransform() const {
  const double r = std::fabs(m_blockRotation) > kMaxRotation ? 0.0 : m_blockRotation;
  const KcGeVector3d n = m_pOwner->normal();
  const KcGePoint3d p = KcGeMatrix3d::worldToPlane(n) * m_blockPosition;
  return KcGeMatrix3d::planeToWorld(n) * KcGeMatrix3d::translation(p - KcGePoint3d::kOrigin) *
         KcGeMatrix3d::scaling(m_blockScale.sx, m_blockScale.sy, m_blockScale.sz) *
         KcGeMatrix3d::rotation(r, KcGeVector3d::kZAxis);
}

KcDbBlockReference* KcDbDimensionImp::makeReference() const {
  auto* reference = new KcDbBlockReference(m_blockPosition, m_blockId);
  reference->setRotation(m_blockRotation);
  reference->setScaleFactors(m_blockScale);
  reference->setNormal(m_pOwner->normal());
  return reference;
}

bool KcDbDimensionImp::draw(KcGiWorldDraw* worldDraw, KcDbDatabase* database) {
  if (database && m_privateDb) {
    m_bSetUp = true;  // the block must move from the private database into this one
  }
  if (m_bSetUp) {
    rebuild(database, 1, false);
    m_bSetUp = false;
  }
  if (m_blockId.isNull()) {
    return true;
  }
  auto* draw = dynamic_cast<KcGiWorldDrawImp*>(worldDraw);
  std::unique_ptr<KcGiSubEntityTraitsImpNoTratisDatabase> noDatabase;
  if (!database && draw) {
    noDatabase = std::make_unique<KcGiSubEntityTraitsImpNoTratisDatabase>(draw->traitsImp());
  }
  // Definition points of the block draw as plain dots whatever the drawing's point style.
  KcGiSubEntityTraitsImp* traits = draw ? draw->traitsImp() : nullptr;
  const std::int32_t savedMode = traits ? traits->pointDisplayMode() : 0;
  const double savedSize = traits ? traits->pointDisplaySize() : 0.0;
  if (traits) {
    traits->setPointDisplay(0, 0.0);
  }
  std::unique_ptr<KcDbBlockReference> reference(makeReference());
  const bool drawn = reference->worldDrawWithTransform(worldDraw, blockTransform());
  if (traits) {
    traits->setPointDisplay(savedMode, savedSize);
  }
  return drawn;
}

// --- Transforms, extents and explode.

namespace {

//! The counter-clockwise angle about +Z from the X axis to where the matrix takes it, in [0, 2 pi),
//! and the matrix's scale along X.
void turnAndScale(const KcGeMatrix3d& matrix, double& angle, double& scale) {
  const KcGePoint3d o = matrix * KcGePoint3d::kOrigin;
  const KcGePoint3d x = matrix * KcGePoint3d(10.0, 0.0, 0.0);
  const KcGeVector3d v = x - o;
  angle = v.angleTo(KcGeVector3d::kXAxis, -KcGeVector3d::kZAxis);
  scale = v.length() / 10.0;
}

}  // namespace

Kcad::ErrorStatus KcDbDimensionImp::transform(const KcGeMatrix3d& matrix) {
  if (ArxData::current()->switches().m_nDimensionTransformBy != 0) {
    return Kcad::eOk;
  }
  double angle = 0.0;
  double scale = 1.0;
  turnAndScale(matrix, angle, scale);
  m_blockPosition = matrix * m_blockPosition;
  m_blockRotation += angle;
  m_blockScale = KcGeScale3d(m_blockScale.sx * scale, m_blockScale.sy * scale, m_blockScale.sz * scale);
  m_bSetUp = false;  // the existing block is carried along, not rebuilt
  m_textPosition = matrix * m_textPosition;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDimensionImp::transformAsReference(const KcGeMatrix3d& matrix) {
  std::unique_ptr<KcDbBlockReference> reference(makeReference());
  reference->transformBy(matrix);
  m_blockPosition = reference->position();
  m_blockRotation = reference->rotation();
  m_blockScale = reference->scaleFactors();
  m_bSetUp = false;
  m_textPosition = matrix * m_textPosition;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDimensionImp::extents(KcDbExtents& result) const {
  if (m_blockId.isNull()) {
    return Kcad::eInvalidInput;
  }
  std::unique_ptr<KcDbBlockReference> reference(makeReference());
  return reference->getGeomExtents(result);
}

Kcad::ErrorStatus KcDbDimensionImp::explode(KcArray<void*>& entities) const {
  if (m_blockId.isNull()) {
    return Kcad::eOk;
  }
  std::unique_ptr<KcDbBlockReference> reference(makeReference());
  return reference->explode(entities);
}

// --- The common record.

Kcad::ErrorStatus KcDbDimensionImp::dwgOutFields(KcDbDwgFiler* filer) const {
  filer->writePoint3d(m_textPosition);
  filer->writeInt(m_bUseDefaultTextPosition ? 1 : 0);
  filer->writeDouble(m_elevation);
  filer->writeString(m_text.GetString());
  filer->writeDouble(m_textRotation);
  filer->writeObjectId(m_style);
  filer->writeInt(m_attachment);
  filer->writeInt(m_lineSpacingStyle);
  filer->writeDouble(m_lineSpacingFactor);
  filer->writeDouble(m_horizontalRotation);
  // The block belongs to this dimension in this database: a file or undo image keeps it, a deep
  // clone hands it to deepClone (which gives the copy a block of its own); a copy starts without.
  KcDbObjectId block;
  switch (filer->filerType()) {
    case KcDb::kFileFiler:
    case KcDb::kUndoFiler:
      block = m_blockId;
      break;
    case KcDb::kDeepCloneFiler:
      block = m_privateDb ? KcDbObjectId() : m_blockId;
      break;
    default:
      break;
  }
  filer->writeObjectId(block);
  filer->writePoint3d(m_blockPosition);
  filer->writeDouble(m_blockRotation);
  filer->writeScale3d(m_blockScale);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDimensionImp::dwgInFields(KcDbDwgFiler* filer) {
  filer->readPoint3d(&m_textPosition);
  int flag = 0;
  filer->readInt(&flag);
  m_bUseDefaultTextPosition = flag == 1;
  filer->readDouble(&m_elevation);
  const XCHAR* text = nullptr;
  filer->readString(text);
  m_text = text ? text : u"";
  filer->readDouble(&m_textRotation);
  filer->readObjectId(&m_style);
  filer->readInt(&m_attachment);
  filer->readInt(&m_lineSpacingStyle);
  filer->readDouble(&m_lineSpacingFactor);
  filer->readDouble(&m_horizontalRotation);
  KcDbObjectId block;
  filer->readObjectId(&block);
  m_blockId = m_privateDb && filer->filerType() != KcDb::kFileFiler ? KcDbObjectId() : block;
  filer->readPoint3d(&m_blockPosition);
  filer->readDouble(&m_blockRotation);
  filer->readScale3d(&m_blockScale);
  if (filer->filerType() == KcDb::kUndoFiler) {
    // Undo and redo give the block record's entities back through their own records: a rebuild
    // now (the write check of this filing marked one) would add a second set beside them, and
    // with recording off it could not be undone.
    m_bSetUp = false;
  }
  return Kcad::eOk;
}
