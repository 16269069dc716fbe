// Inserts: placement, the scale-factor refusals, attributes, extents through the block and the
// transformation of the placement.
#include "kit/OdDbBlockReference.h"

#include "kit/OdDbText.h"
#include "kit/db/OdDbRx_p.h"
#include "kit/entities/OdDbEntityGeom_p.h"
#include "kit/entities/OdDbOwnedIds_p.h"
#include "kit/ge/OdGeTolerances_p.h"

using namespace kitent;

// Places a block through a position, rotation, normal and three scale factors, which
// blockTransform combines into one matrix. Extents are gathered in block coordinates and carried
// out through that matrix, whereas attributes are owned entities handled directly in the
// coordinates of the insert's surroundings. transformBy goes the other way, working the placement
// fields out again from the images of the insert's axes and then moving the attributes by the same
// matrix.
KIT_DB_DEFINE_CREATE(OdDbBlockReference, OdDbEntity, u"INSERT")
KIT_DB_DEFINE_CREATE(OdDbMInsertBlock, OdDbBlockReference, u"INSERT")

OdDbBlockReference::OdDbBlockReference() = default;
OdDbBlockReference::~OdDbBlockReference() = default;

void OdDbBlockReference::setPosition(const OdGePoint3d& position) { m_position = finitePoint(position); }
void OdDbBlockReference::setRotation(double angle) { m_rotation = finiteOr0(angle); }
void OdDbBlockReference::setNormal(const OdGeVector3d& normal) { m_normal = repairNormal(normal); }

// Both checks come before the assignment, so a refused scale leaves the old one in place.
void OdDbBlockReference::setScaleFactors(const OdGeScale3d& scale) {
  KIT_FAULT_POINT("OdDbBlockReference::setScaleFactors");
  for (unsigned int i = 0; i < 3; ++i) {
    // A factor near zero would flatten the block and make its transform impossible to invert.
    // Negative factors pass, since the magnitude is what is tested.
    if (!std::isfinite(scale[i]) || std::fabs(scale[i]) < OdGeTolerances::kDefault) {
      throw OdError(eInvalidInput);
    }
  }
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(m_block.openObject(OdDb::kForRead, true));
  // The comparison is exact and includes the sign, so a uniformly scaled block refuses the mirror
  // -1, 1, 1. If the block cannot be opened, this rule is not applied.
  if (block && block->blockScaling() == OdDbBlockTableRecord::kUniform &&
      (scale.sx != scale.sy || scale.sx != scale.sz)) {
    throw OdError(eInvalidInput);
  }
  m_scale = scale;
}

// The factors apply from right to left: base point to zero, scale, rotate, move, then plane to
// world. With origin (1, 0, 0), scale 2, rotation 90 degrees, position (10, 0, 0) and normal Z,
// the block point (3, 0, 0) goes to (2, 0, 0), (4, 0, 0), (0, 4, 0) and finally (10, 4, 0).
// m_position is thus in plane coordinates, not world ones.
OdGeMatrix3d OdDbBlockReference::blockTransform() const {
  OdGePoint3d origin;
  if (OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(m_block.openObject(OdDb::kForRead, true))) {
    origin = block->origin();
  }
  return OdGeMatrix3d::planeToWorld(m_normal) * OdGeMatrix3d::translation(m_position.asVector()) *
         OdGeMatrix3d::rotation(m_rotation, OdGeVector3d::kZAxis) * OdGeMatrix3d::scaling(m_scale) *
         OdGeMatrix3d::translation(-origin.asVector());
}

OdDbObjectIteratorPtr OdDbBlockReference::attributeIterator() const { return OdDbOwnedIdsIterator::make(m_attributes); }

OdDbObjectId OdDbBlockReference::appendAttribute(OdDbAttribute* attribute) {
  return appendOwned(*this, attribute, m_attributes);
}

void OdDbBlockReference::forEachSubEntity(const std::function<void(OdDbEntity&)>& visit) const {
  forEachOwned(m_attributes, visit);
}

namespace {

// Nesting depth of the extents walk: a block that (directly or not) inserts itself stops here.
thread_local int g_extentsDepth = 0;
constexpr int kMaxExtentsDepth = 32;

}  // namespace

// Nested inserts come back into this method through the virtual call on each entity, and the depth
// counter bounds that recursion. At the limit an insert reports no extents, so its parent simply
// leaves it out.
OdResult OdDbBlockReference::getGeomExtents(OdGeExtents3d& extents) const {
  if (g_extentsDepth >= kMaxExtentsDepth) {
    return eNotApplicable;
  }
  ++g_extentsDepth;
  OdGeExtents3d inBlock;
  bool any = false;
  if (OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(m_block.openObject(OdDb::kForRead, true))) {
    for (const OdDbObjectId& id : block->entityIds()) {
      OdDbObjectPtr object = id.openObject(OdDb::kForRead, false);
      // The cast below is static, so this class test has to come first.
      if (!object || !object->isKindOf(OdDbEntity::desc())) {
        continue;
      }
      OdGeExtents3d part;
      if (static_cast<OdDbEntity&>(*object).getGeomExtents(part) == eOk && part.isValidExtents()) {
        inBlock.addExt(part);
        any = true;
      }
    }
  }
  // Must balance the increment above, as the counter is shared by all inserts measured on this
  // thread.
  --g_extentsDepth;
  extents = OdGeExtents3d();
  // The block transform is applied only when something was found, so empty extents are never
  // transformed.
  if (any) {
    inBlock.transformBy(blockTransform());
    extents.addExt(inBlock);
  }
  // Attributes already lie where they are drawn, so their extents are added without the block
  // transform.
  for (const OdDbObjectId& id : m_attributes) {
    OdDbObjectPtr object = id.openObject(OdDb::kForRead, false);
    OdGeExtents3d part;
    if (object && static_cast<OdDbEntity&>(*object).getGeomExtents(part) == eOk) {
      extents.addExt(part);
      any = true;
    }
  }
  return any ? eOk : eNotApplicable;
}

// Unequal scaling along the insert's own axes is accepted, since the scale factors can hold it. A
// shear, where the images of the axes are no longer perpendicular, is refused. Each refusal comes
// before the first field is changed.
OdResult OdDbBlockReference::transformBy(const OdGeMatrix3d& matrix) {
  const OdGeVector3d xAxis = ocsDirection(m_normal, m_rotation);
  const PlanarImage image = planarImage(matrix, m_normal, xAxis);
  if (!image.valid ||
      std::fabs(image.x.dotProduct(image.y)) > OdGeTolerances::kRelative * image.x.length() * image.y.length()) {
    return eNotApplicable;
  }
  // Reads the old m_normal to reach world space, so it has to run before the normal is replaced.
  const OdGePoint3d position = wcsToOcs(image.normal, matrix * ocsToWcs(m_normal, m_position));
  if (!isFinite(position)) {
    return eNotApplicable;
  }
  OdGeScale3d scale(m_scale.sx * image.x.length(), m_scale.sy * image.y.length(),
                    m_scale.sz * normalFactor(matrix, m_normal, image.normal));
  // A matrix that flattens the normal direction would leave a zero factor, which setScaleFactors
  // refuses; the previous z factor is kept instead.
  if (std::fabs(scale.sz) < OdGeTolerances::kDefault) {
    scale.sz = m_scale.sz;
  }
  m_position = position;
  m_scale = scale;
  m_normal = image.normal;
  // Measured in the new plane, so m_normal must already be the new one here.
  m_rotation = ocsAngle(m_normal, image.x);
  forEachOwned(m_attributes, [&](OdDbEntity& attribute) { attribute.transformBy(matrix); });
  return eOk;
}

OdDbMInsertBlock::OdDbMInsertBlock() = default;
OdDbMInsertBlock::~OdDbMInsertBlock() = default;

void OdDbMInsertBlock::setColumnSpacing(double spacing) { m_columnSpacing = finiteOr0(spacing); }
void OdDbMInsertBlock::setRowSpacing(double spacing) { m_rowSpacing = finiteOr0(spacing); }
