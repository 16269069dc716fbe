// The entity base: its block and the common properties, with the "sub-entities too" rule.
#include "kit/OdDbEntity.h"

#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbLayerTableRecord.h"
#include "kit/OdDbLinetypeTableRecord.h"
#include "kit/OdError.h"
#include "kit/OdFaultPoint.h"
#include "kit/OdRxClass.h"
#include "kit/db/OdDbVarRules_p.h"

#include <cmath>

// Holds the properties common to entities and supplies the default answers for geometry, drawing
// and exploding. The property setters check or correct a value once, then pass a small change
// function to applyToSubEntities(), which runs it on the entity and, if asked, on its
// sub-entities. Derived classes take part by overriding forEachSubEntity(). Bad record ids throw,
// while unusable scales, visibilities and line weights are replaced by a default.
KIT_RX_DEFINE_MEMBERS(OdDbEntity, OdDbObject)

OdDbEntity::OdDbEntity() = default;
OdDbEntity::~OdDbEntity() = default;

OdDbObjectId OdDbEntity::blockId() const {
  const OdDbObjectId owner = ownerId();
  // The owner is opened even if erased. An owner that is not a block table record gives a null id.
  OdDbObjectPtr object = owner.openObject(OdDb::kForRead, true);
  return object && object->isKindOf(OdDbBlockTableRecord::desc()) ? owner : OdDbObjectId();
}

namespace {

// A live record of the class, else OdError(eInvalidInput).
void requireRecord(OdDbObjectId id, OdRxClass* recordClass) {
  OdDbObjectPtr object = id.openObject(OdDb::kForRead, false);
  if (!object || !object->isKindOf(recordClass)) {
    throw OdError(eInvalidInput);
  }
}

// An erased record still gives its name; an id that yields no symbol table record gives an empty
// string.
OdString recordName(OdDbObjectId id) {
  OdDbObjectPtr object = id.openObject(OdDb::kForRead, true);
  OdDbSymbolTableRecord* record = object && object->isKindOf(OdDbSymbolTableRecord::desc())
                                      ? static_cast<OdDbSymbolTableRecord*>(object.get())
                                      : nullptr;
  return record ? record->getName() : OdString();
}

}  // namespace

// An entity has no parts by default, so doSubents makes no difference unless a class overrides
// this.
void OdDbEntity::forEachSubEntity(const std::function<void(OdDbEntity&)>&) const {}

void OdDbEntity::applyToSubEntities(bool doSubents, const std::function<void(OdDbEntity&)>& change) {
  // The change runs directly on each sub-entity, not through its setter, so the checks are not
  // repeated there.
  change(*this);
  if (doSubents) {
    forEachSubEntity(change);
  }
}

void OdDbEntity::setColor(const OdCmColor& color, bool doSubents) {
  applyToSubEntities(doSubents, [&](OdDbEntity& entity) { entity.m_color = color; });
}

void OdDbEntity::setColorIndex(OdUInt16 index, bool doSubents) { setColor(OdCmColor::fromIndex(index), doSubents); }

OdString OdDbEntity::layer() const { return recordName(m_layer); }

void OdDbEntity::setLayer(OdDbObjectId layerId, bool doSubents, bool) {
  // The check comes before the first change, so a refused id leaves the entity and its
  // sub-entities alone.
  requireRecord(layerId, OdDbLayerTableRecord::desc());
  applyToSubEntities(doSubents, [&](OdDbEntity& entity) { entity.m_layer = layerId; });
}

OdString OdDbEntity::linetype() const { return recordName(m_linetype); }

void OdDbEntity::setLinetype(OdDbObjectId linetypeId, bool doSubents) {
  // A null linetype is accepted and stored; any other id must name a live linetype record.
  if (!linetypeId.isNull()) {
    requireRecord(linetypeId, OdDbLinetypeTableRecord::desc());
  }
  applyToSubEntities(doSubents, [&](OdDbEntity& entity) { entity.m_linetype = linetypeId; });
}

void OdDbEntity::setLinetypeScale(double scale, bool doSubents) {
  // Zero, negative and non-finite scales become 1.
  const double stored = std::isfinite(scale) && scale > 0.0 ? scale : 1.0;
  applyToSubEntities(doSubents, [&](OdDbEntity& entity) { entity.m_linetypeScale = stored; });
}

void OdDbEntity::setVisibility(OdDb::Visibility visibility, bool doSubents) {
  const OdDb::Visibility stored = visibility == OdDb::kInvisible ? OdDb::kInvisible : OdDb::kVisible;
  applyToSubEntities(doSubents, [&](OdDbEntity& entity) { entity.m_visibility = stored; });
}

void OdDbEntity::setLineWeight(OdDb::LineWeight weight, bool doSubents) {
  const OdDb::LineWeight stored = OdDbVarRules::isLineWeight(weight) ? weight : OdDb::kLnWtByLayer;
  applyToSubEntities(doSubents, [&](OdDbEntity& entity) { entity.m_lineWeight = stored; });
}

void OdDbEntity::setTransparency(const OdCmTransparency& transparency, bool doSubents) {
  applyToSubEntities(doSubents, [&](OdDbEntity& entity) { entity.m_transparency = transparency; });
}

void OdDbEntity::setPlotStyleName(const OdString& name, bool doSubents) {
  applyToSubEntities(doSubents, [&](OdDbEntity& entity) { entity.m_plotStyleName = name; });
}

// Without a given database the entity's own is used, and with neither nothing changes.
// Sub-entities, visibility and plot style name are not touched.
void OdDbEntity::setDatabaseDefaults(OdDbDatabase* db) {
  if (db == nullptr) {
    db = database();
  }
  if (db == nullptr) {
    return;
  }
  m_color = db->getCECOLOR();
  const OdDbObjectId layerId = db->getCLAYER();
  m_layer = layerId.isNull() ? OdDbObjectId() : layerId;
  m_linetype = db->getCELTYPE();
  // Scale and line weight go through their setters so that the same corrections apply to values
  // from the drawing.
  setLinetypeScale(db->getCELTSCALE(), false);
  setLineWeight(db->getCELWEIGHT(), false);
  m_transparency = OdCmTransparency();
}

void OdDbEntity::copyPropertiesFrom(const OdDbEntity& source) {
  m_color = source.m_color;
  m_layer = source.m_layer;
  m_linetype = source.m_linetype;
  m_linetypeScale = source.m_linetypeScale;
  m_visibility = source.m_visibility;
  m_lineWeight = source.m_lineWeight;
  m_transparency = source.m_transparency;
  m_plotStyleName = source.m_plotStyleName;
}

// Callers have to expect this refusal; a dimension, for example, skips such entities when it
// gathers the box of its block.
OdResult OdDbEntity::getGeomExtents(OdGeExtents3d&) const { return eNotApplicable; }
OdResult OdDbEntity::transformBy(const OdGeMatrix3d&) { return eNotApplicable; }
bool OdDbEntity::worldDraw(OdGiWorldDraw*) const {
  KIT_FAULT_POINT("OdDbEntity::worldDraw");
  return false;
}
OdResult OdDbEntity::explode(OdRxObjectPtrArray&) const {
  KIT_FAULT_POINT("OdDbEntity::explode");
  return eNotApplicable;
}
