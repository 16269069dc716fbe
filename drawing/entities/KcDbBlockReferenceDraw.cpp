// KcDbBlockReference: drawing (the block's entities through a sink under the block transform, then
// the attributes), explode, addExplode and the attribute operations.
#include "drawing/complex/KcDbMText.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvIdListDirectReadObject.h"
#include "drawing/entities/KcDbAttribute.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbBlockReferenceClip_p.h"
#include "drawing/entities/KcDbBlockReference_p.h"
#include "drawing/entities/KcDbCurve.h"
#include "drawing/entities/KcDbSpatialFilter.h"
#include "drawing/graphics/KcGiWorldGeometryImp.h"
#include "drawing/graphics/KcGiWorldGeometryImpWithEcs.h"
#include "drawing/graphics/KvMouseQueue.h"
#include "drawing/more-entities/KcDbViewport.h"
#include "drawing/more-entities/KcDbWipeout.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KvArxSwitches.h"
#include "drawing/runtime/KvSwitchGuards.h"

#include "base/KvMath.h"

#include "kernel/core/GraphUnitOpt.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr std::uint16_t kColorByBlock = 0;
constexpr std::uint16_t kColorByLayer = 256;

//! Makes `id` the builder's current entity while it lives: units drawn meanwhile carry it first in
//! their path, so a search can tell which entity of a block a unit came from.
class KvCurrentEntityId {
 public:
  KvCurrentEntityId(GraphUnitOpt* builder, const KcDbObjectId& id)
      : m_pBuilder(builder), m_nSaved(builder ? builder->m_nEntityId : 0) {
    if (m_pBuilder) {
      m_pBuilder->m_nEntityId = id.asOldId();
    }
  }
  ~KvCurrentEntityId() {
    if (m_pBuilder) {
      m_pBuilder->m_nEntityId = m_nSaved;
    }
  }
  KvCurrentEntityId(const KvCurrentEntityId&) = delete;
  KvCurrentEntityId& operator=(const KvCurrentEntityId&) = delete;

 private:
  GraphUnitOpt* m_pBuilder;
  std::int64_t m_nSaved;
};

//! Whether the block holds the entity `id`.
bool blockHolds(const KcDbBlockTableRecord* record, const KcDbObjectId& id) {
  KcDbBlockTableRecordIterator* raw = nullptr;
  if (id.isNull() || record->newIterator(raw, true, true) != Kcad::eOk || !raw) {
    return false;
  }
  std::unique_ptr<KcDbBlockTableRecordIterator> it(raw);
  for (; !it->done(); it->step(true, true)) {
    KcDbObjectId entity;
    it->getEntityId(entity);
    if (entity == id) {
      return true;
    }
  }
  return false;
}

}  // namespace

KcDbBlockReferenceFastWorldDraw::KcDbBlockReferenceFastWorldDraw(KcDbBlockReference* reference)
    : m_pReference(reference), m_saved(reference && reference->m_fastDraw) {
  if (m_pReference) {
    m_pReference->m_fastDraw = true;
  }
}

KcDbBlockReferenceFastWorldDraw::~KcDbBlockReferenceFastWorldDraw() {
  if (m_pReference) {
    m_pReference->m_fastDraw = m_saved;
  }
}

void KcDbBlockReferenceFastWorldDraw::StopFastWorldDraw() {
  if (m_pReference) {
    m_pReference->m_fastDraw = false;
  }
}

namespace {

//! The plot pass: layers that do not plot stay out.
constexpr KcGiRegenType kPlotRegenType = static_cast<KcGiRegenType>(8);

}  // namespace

//! One attribute of the reference: a single-line text draws itself; one holding paragraph breaks
//! draws as a multi-line text at its position; an empty one draws its multi-line text, if any.
void KcDbBlockReference::drawAttribute(KcDbAttribute* attribute, KcGiWorldDraw* worldDraw,
                                       KcGiSubEntityTraitsImp* traits, long highestWipeout) const {
  if (!m_colorByBlock) {
    traits->setFromEntity(attribute, true);
  } else {
    traits->setDrawOrder(static_cast<std::int32_t>(attribute->getDrawOrder()));
  }
  if (highestWipeout >= 0 && attribute->getDrawOrder() < highestWipeout) {
    traits->setDrawOrder(static_cast<std::int32_t>(highestWipeout + 1));
  }
  const CString text(attribute->textStringConst());
  if (text.Find(u"\\P") < 0) {
    if (!text.IsEmpty()) {
      attribute->worldDraw(worldDraw);
    } else if (!attribute->getMTextAttribute().isNull()) {
      KcDbObjectPointer<KcDbMText> mtext(attribute->getMTextAttribute(), KcDb::kForRead);
      if (mtext.openStatus() == Kcad::eOk) {
        mtext->worldDraw(worldDraw);
      }
    }
    return;
  }
  KcDbObjectId style = attribute->textStyle();
  if (style.isNull() && database()) {
    style = database()->textstyle();
  }
  KcDbMText paragraphs;
  paragraphs.setContents(text);
  paragraphs.setLocation(attribute->position());
  paragraphs.setAttachment(KcDbMText::kMiddleLeft);
  paragraphs.setTextStyle(style);
  paragraphs.setTextHeight(attribute->height());
  paragraphs.reCompute();
  paragraphs.imp()->worldDraw(worldDraw, style, &paragraphs);
}

bool KcDbBlockReference::worldDraw(KcGiWorldDraw* worldDraw) {
  return worldDrawWithTransform(worldDraw, blockTransform(false));
}

bool KcDbBlockReference::worldDrawWithTransform(KcGiWorldDraw* worldDraw, const KcGeMatrix3d& m) {
  if (m_blockId.isNull()) {
    return true;
  }
  auto* draw = dynamic_cast<KcGiWorldDrawImp*>(worldDraw);
  if (!draw) {
    return false;
  }
  KvBlockNesting nesting(m_blockId);
  if (nesting.refused()) {
    return false;  // the blocks nest in a cycle: this level draws nothing
  }
  KcGiSubEntityTraitsImp* traits = draw->traitsImp();
  m_clipExcluded.clear();
  prepareClip(m);
  // The clip outline in world coordinates: handed to the display as the clip of every unit the
  // block makes, and drawn as a frame when the drawing asks for clip frames.
  KcArray<KcGePoint2d> outline;
  if (m_pClipFilter && KvFilter::worldBoundary(m_pClipFilter, outline, true)) {
    const KcGeMatrix3d toWorld = KvClipLevel::parentToWorld();
    for (int i = 0; i < outline.length(); ++i) {
      const KcGePoint3d p = toWorld * KcGePoint3d(outline[i].x, outline[i].y, 0.0);
      outline[i].set(p.x, p.y);
    }
  }
  KvClipLevel clipLevel(m, m_pClipFilter, outline);
  // The display clips the block's units to the boundary that every clip on the stack leaves.
  std::unique_ptr<KvSetClipPoints> clipGuard;
  KcArray<KcGePoint2d> clipOutline;
  bool clipEmpty = false;
  bool clipInverted = false;
  if (m_pClipFilter && KvClipLevel::clipOutline(clipOutline, clipEmpty, clipInverted) && !clipEmpty &&
      clipOutline.length() > 2 && draw->geometryImp() && draw->geometryImp()->builder()) {
    if (KvClipPoints* clip = draw->geometryImp()->builder()->AllocClipPoints()) {
      for (int i = 0; i < clipOutline.length(); ++i) {
        clip->addData(clipOutline[i]);
      }
      clip->SetInverted(clipInverted);
      clipGuard = std::make_unique<KvSetClipPoints>(draw->traitsImp(), clip, clipInverted);
    }
  }
  const double s = std::max(std::fabs(m_scale.sx), std::fabs(m_scale.sy));
  const bool similar = KvT::IsEqual(m_scale.sx, m_scale.sy, KvBase::kDblEpsilon);
  KcGiWorldGeometryImp* outer = draw->geometryImp();
  KcGiWorldGeometryImpWithEcs ecs(outer, m, similar, s);
  const KcDbDatabase* db = database();
  const KcDbObjectId zeroLayer = db ? db->zeroLayerId() : KcDbObjectId();

  // The reference's own properties become the block display that by-block entities take.
  traits->applyToGraph();
  const CDisplayParam blockDisplay = traits->displayRecord();
  const CDisplayParam* enclosing = traits->blockDisplay();
  traits->setBlockDisplay(&blockDisplay);
  traits->displayRecord().subEntityStack.push_back(objectId().asOldId());
  KvSubEntityIdPush popId(traits);

  // A reference being dragged draws what it can before the next mouse move: older moves are
  // dropped, and a move arriving during the draw ends it (what is drawn so far stays).
  if (m_fastDraw) {
    KvMouseQueue::drain();
  }
  auto givesWay = [this] { return m_fastDraw && KvMouseQueue::waiting(); };
  bool drawn = true;
  long highestWipeout = -1;  // attributes stay above the block's wipeouts
  {
    draw->setGeometry(&ecs);
    KcDbObjectPointer<KcDbBlockTableRecord> record(m_blockId, KcDb::kForRead);
    if (record.openStatus() == Kcad::eOk) {
      if (m_selfContained == 0) {
        m_selfContained = blockHolds(record.object(), objectId()) ? 2 : 1;
      }
      KcDbBlockTableRecordIterator* raw = nullptr;
      if (m_selfContained == 1 && record->newIterator(raw, true, true) == Kcad::eOk && raw) {
        std::unique_ptr<KcDbBlockTableRecordIterator> it(raw);
        const bool showHidden = ArxData::current()->switches().m_bShowBlockHiddenLayer;
        for (; !it->done() && !givesWay(); it->step(true, true)) {
          KcDbObject* object = nullptr;
          if (it->getEntity(object, KcDb::kForRead) != Kcad::eOk) {
            continue;
          }
          KcDbEntity* entity = KcDbEntity::cast(object);
          if (entity && !KvClipLevel::accepts(entity)) {
            m_clipExcluded.push_back(entity->objectId());
            object->close();
            continue;
          }
          // An off layer shows inside a clipped reference; a plot leaves out layers that do not plot.
          if (entity && entity->isA() != KcDbAttributeDefinition::desc() && !KcDbViewport::cast(entity) &&
              entity->visibility() == KcDb::kVisible &&
              !KvBlockNesting::isLayerHidden(
                  entity->layerId(), zeroLayer, !showHidden && !m_pClipFilter,
                  worldDraw->regenType() == kPlotRegenType && !(traits != nullptr && traits->plotsEveryLayer()))) {
            if (KcDbWipeout::cast(entity)) {
              highestWipeout = std::max<long>(highestWipeout, entity->getDrawOrder());
            }
            if (!m_colorByBlock) {
              traits->setFromEntity(entity, true);
            } else {
              traits->setDrawOrder(static_cast<std::int32_t>(entity->getDrawOrder()));
            }
            const KvCurrentEntityId current(outer ? outer->builder() : nullptr, entity->objectId());
            if (!entity->worldDraw(worldDraw) && KcDbBlockReference::cast(entity) &&
                KvBlockNesting::lastWalkRefused()) {
              drawn = false;
            }
          }
          object->close();
        }
      }
    }
    draw->setGeometry(outer);
  }

  // The attributes lie in world coordinates: they draw through the enclosing sink.
  {
    KvSetDisplayBlockOnClosedLayer closedLayers;
    Kv::SetDisplayBlockOnClosedLayer(true);
    for (const KcDbObjectId& id : m_attributes) {
      if (givesWay()) {
        break;
      }
      KcDbObjectPointer<KcDbAttribute> attribute(id, KcDb::kForRead);
      if (attribute.openStatus() != Kcad::eOk || attribute->isInvisible() ||
          attribute->visibility() != KcDb::kVisible) {
        continue;
      }
      const KvCurrentEntityId current(outer ? outer->builder() : nullptr, id);
      drawAttribute(attribute.object(), worldDraw, traits, highestWipeout);
    }
  }
  clipGuard.reset();
  std::sort(m_clipExcluded.begin(), m_clipExcluded.end());
  if (traits->clipFrameMode() != 0 && outline.length() > 4) {
    // The outline without the box corners at its end.
    traits->setFromEntity(this, true);
    traits->applyToGraph();
    for (int i = 0; i + 1 < outline.length() - 2; ++i) {
      outer->lineXCLIPFRAME(outline[i], outline[i + 1]);
    }
  }
  traits->setBlockDisplay(enclosing);
  traits->setFromEntity(this, true);
  if (!drawn) {
    KvBlockNesting::markRefused();
  }
  return drawn;
}

void Kv::kcdbSetBlockReferenceColorByBlock(KcDbBlockReference* reference, bool on) {
  if (reference) {
    reference->setColorByBlock(on);
  }
}

bool Kv::kcdbGetBlockReferenceColorByBlock(const KcDbBlockReference* reference) {
  return reference && reference->isColorByBlock();
}

// --- Explode.

Kcad::ErrorStatus KcDbBlockReference::explodeWalk(KcArray<void*>& pieces, bool intersection,
                                                  std::map<const KcDbEntity*, KcDbObjectId>* nested,
                                                  std::map<const KcDbEntity*, KcDbObjectId>* sources) const {
  const KcGeMatrix3d m = blockTransform(false);
  const bool mirrored = m_scale.sy * m_scale.sx < 0.0;
  const KcCmColor colour = color();
  const KcDbDatabase* db = database();
  const KcDbObjectId zeroLayer = db ? db->zeroLayerId() : KcDbObjectId();
  // What lies outside the clip boundary of a clipped reference becomes no piece.
  std::unique_ptr<KvFilter> clip(newClipEvaluator());
  KcDbObjectPointer<KcDbBlockTableRecord> record(m_blockId, KcDb::kForRead);
  KcDbBlockTableRecordIterator* raw = nullptr;
  if (record.openStatus() == Kcad::eOk && record->newIterator(raw, true, true) == Kcad::eOk && raw) {
    std::unique_ptr<KcDbBlockTableRecordIterator> it(raw);
    for (; !it->done(); it->step(true, true)) {
      KcDbObject* object = nullptr;
      if (it->getEntity(object, KcDb::kForRead) != Kcad::eOk) {
        continue;
      }
      std::unique_ptr<KcDbObject, void (*)(KcDbObject*)> closer(object, [](KcDbObject* o) { o->close(); });
      const KcDbEntity* source = KcDbEntity::cast(object);
      if (!source) {
        continue;
      }
      const bool isReference = source->isA() == KcDbBlockReference::desc();
      if (intersection && !isReference && !KcDbCurve::cast(source)) {
        continue;
      }
      if (source->isA() == KcDbAttributeDefinition::desc() || source->visibility() != KcDb::kVisible) {
        continue;
      }
      if (clip && !KvFilter::isEntityInside(source, clip.get(), m, false)) {
        continue;
      }
      KcDbEntity* copy = nullptr;
      if (isReference) {
        auto* ref = static_cast<KcDbBlockReference*>(KcDbEntity::cast(source->clone()));
        if (!ref) {
          continue;
        }
        const auto* from = static_cast<const KcDbBlockReference*>(source);
        // Attribute copies are database objects: the intersection walk, whose pieces are thrown
        // away, makes none, so that no stray attributes are left in the drawing.
        if (!intersection) {
          if (KcDbDatabase* fromDb = from->database()) {
            for (const KcDbObjectId& id : from->m_attributes) {
              KcDbObjectPointer<KcDbAttribute> attribute(id, KcDb::kForRead);
              if (attribute.openStatus() != Kcad::eOk) {
                continue;
              }
              auto* twin = static_cast<KcDbAttribute*>(KcDbAttribute::cast(attribute->clone()));
              if (!twin) {
                continue;
              }
              if (fromDb->GetImp()->addKcDbObject(twin) != Kcad::eOk) {
                delete twin;
                continue;
              }
              ref->m_attributes.push_back(twin->objectId());
              twin->close();
            }
          }
        }
        if (nested) {
          (*nested)[ref] = source->objectId();
        }
        // The nested rule: position by M, rotation by M's turn (plus pi when mirrored), scales by
        // M's size with the outer signs.
        ref->m_position = m * ref->m_position;
        const KcGeVector3d v = m * KcGePoint3d(10, 0, 0) - m * KcGePoint3d::kOrigin;
        const double a = v.angleTo(KcGeVector3d::kXAxis, -KcGeVector3d::kZAxis);
        ref->m_rotation =
            KvT::IsEqual(ref->normal().z, -1.0, KvBase::kDblEpsilon) ? ref->m_rotation - a : ref->m_rotation + a;
        if (mirrored) {
          ref->m_rotation += KvBase::kPI;
        }
        const double k = v.length() / 10.0;
        ref->m_scale.set(ref->m_scale.sx * k * (m_scale.sx < 0 ? -1 : 1),
                         ref->m_scale.sy * k * (m_scale.sy < 0 ? -1 : 1),
                         ref->m_scale.sz * k * (m_scale.sz < 0 ? -1 : 1));
        for (const KcDbObjectId& id : ref->m_attributes) {
          KcDbAttribute* attribute = nullptr;
          if (kcdbOpenObject(attribute, id, KcDb::kForWrite) == Kcad::eOk) {
            attribute->transformBy(m);
            attribute->close();
          }
        }
        copy = ref;
      } else {
        copy = KcDbEntity::cast(source->clone());
        if (!copy) {
          continue;
        }
        if (copy->isA() == KcDbPolyline::desc()) {
          static_cast<KcDbPolyline*>(copy)->sclaeWidth(m_scale.sx);
        }
        if (copy->transformBy(m) != Kcad::eOk) {
          delete copy;
          continue;
        }
      }
      // A mirrored polyline's bulges are not negated here: the polyline's own transformBy already
      // recomputes every bulge from the mirrored arc, and negating again would flip the arcs back.
      const std::uint16_t index = source->colorIndex();
      if ((index == kColorByLayer && source->layerId() == zeroLayer) || index == kColorByBlock) {
        copy->setColor(colour, true);
      }
      pieces.append(copy);
      if (sources) {
        (*sources)[copy] = source->objectId();
      }
    }
  }
  if (intersection) {
    return Kcad::eOk;
  }
  for (const KcDbObjectId& id : m_attributes) {
    KcDbObjectPointer<KcDbAttribute> attribute(id, KcDb::kForRead);
    if (attribute.openStatus() != Kcad::eOk || attribute->isInvisible()) {
      continue;
    }
    auto* text = new KcDbText();
    text->setLayer(attribute->layerId());
    text->setColor(attribute->color());
    text->setLinetype(attribute->linetypeId());
    text->setLinetypeScale(attribute->linetypeScale());
    text->setVisibility(attribute->visibility());
    text->setLineWeight(attribute->lineWeight());
    text->setTextStyle(attribute->textStyle());
    text->setNormal(attribute->normal());
    text->setThickness(attribute->thickness());
    text->setPosition(attribute->position());
    text->setAlignmentPoint(attribute->alignmentPoint());
    text->setOblique(attribute->oblique());
    text->setRotation(attribute->rotation());
    text->setHeight(attribute->height());
    text->setWidthFactor(attribute->widthFactor());
    text->setTextString(attribute->textStringConst());
    text->setHorizontalMode(attribute->horizontalMode());
    text->setVerticalMode(attribute->verticalMode());
    text->mirrorInX(attribute->isMirroredInX());
    text->mirrorInY(attribute->isMirroredInY());
    pieces.append(static_cast<KcDbEntity*>(text));
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbBlockReference::explode(KcArray<void*>& entities) const {
  readCheck();
  explodeWalk(entities, false, nullptr, nullptr);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbBlockReference::addExplode(KcArray<KcDbObjectId>& ids) const {
  readCheck();
  KcArray<void*> pieces;
  std::map<const KcDbEntity*, KcDbObjectId> nested, sources;
  explodeWalk(pieces, false, &nested, &sources);
  if (pieces.isEmpty()) {
    return Kcad::eOk;
  }
  KcDbBlockTableRecord* owner = nullptr;
  if (kcdbOpenObject(owner, ownerId(), KcDb::kForWrite) != Kcad::eOk) {
    for (int i = 0; i < pieces.length(); ++i) {
      delete static_cast<KcDbEntity*>(pieces[i]);
    }
    return Kcad::eInvalidInput;
  }
  // A clipped reference hands its clip on to the nested references that stick out of it.
  KcDbObjectPointer<KcDbSpatialFilter> filter(spatialFilterId(), KcDb::kForRead);
  std::unique_ptr<KvFilter> clip(filter.openStatus() == Kcad::eOk ? newClipEvaluator() : nullptr);
  const KcGeMatrix3d m = blockTransform(false);
  for (int i = 0; i < pieces.length(); ++i) {
    auto* piece = static_cast<KcDbEntity*>(pieces[i]);
    KcDbObjectId id;
    if (owner->appendAcDbEntity(id, piece) != Kcad::eOk) {
      delete piece;
      continue;
    }
    ids.append(id);
    if (auto* nestedPiece = KcDbBlockReference::cast(piece)) {
      // The attribute copies were added before their reference had an id: it owns them now.
      for (const KcDbObjectId& attributeId : nestedPiece->m_attributes) {
        KcDbAttribute* attribute = nullptr;
        if (kcdbOpenObject(attribute, attributeId, KcDb::kForWrite) == Kcad::eOk) {
          attribute->setOwnerId(id);
          attribute->close();
        }
      }
      if (piece->isA() == KcDbBlockReference::desc()) {
        const auto source = nested.find(piece);
        if (source != nested.end()) {
          KcDbObjectPointer<KcDbBlockReference> from(source->second, KcDb::kForRead);
          if (from.openStatus() == Kcad::eOk) {
            nestedPiece->copySpatialFilter(from.object());
          }
        }
        if (clip) {
          KcDbBlockReferenceImpNo noExclusions;
          if (!KvFilter::isEntityInside(piece, clip.get(), KcGeMatrix3d(), true) &&
              nestedPiece->spatialFilterId().isNull()) {
            // The clip, moved from this reference's block into the piece's block.
            const KcDbObjectId made = nestedPiece->createSpatialFilter();
            KcDbObjectPointer<KcDbSpatialFilter> target(made, KcDb::kForWrite);
            if (target.openStatus() == Kcad::eOk) {
              target->copyFrom(filter.object());
              target->transformBy(nestedPiece->blockTransform(false).inverse() * m);
            }
          }
        }
      }
    }
    piece->close();
  }
  owner->close();
  return Kcad::eOk;
}

// --- Attributes.

KcDbObjectIterator* KcDbBlockReference::attributeIterator() const {
  readCheck();
  if (m_attributes.empty()) {
    return nullptr;
  }
  auto* it = new KcDbObjectIterator(&m_attributes);
  it->start(false);
  return it;
}

Kcad::ErrorStatus KcDbBlockReference::appendAttributeImp(KcDbAttribute* attribute) {
  if (!attribute) {
    return Kcad::eInvalidInput;
  }
  if (KcDbDatabase* db = database()) {
    if (attribute->objectId().isNull()) {
      const Kcad::ErrorStatus status = db->GetImp()->addKcDbObject(attribute);
      if (status != Kcad::eOk) {
        return status;
      }
    }
    attribute->setOwnerId(objectId());
    m_attributes.push_back(attribute->objectId());
    return Kcad::eOk;
  }
  if (!attribute->database() || attribute->objectId().isNull()) {
    return Kcad::eNotInDatabase;
  }
  m_attributes.push_back(attribute->objectId());
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbBlockReference::appendAttribute(KcDbAttribute* attribute) {
  writeCheck(KvWrite::kUndoRedraw);
  return appendAttributeImp(attribute);
}

Kcad::ErrorStatus KcDbBlockReference::appendAttribute(KcDbObjectId& id, KcDbAttribute* attribute) {
  writeCheck(KvWrite::kUndoRedraw);
  const Kcad::ErrorStatus status = appendAttributeImp(attribute);
  id = attribute ? attribute->objectId() : KcDbObjectId();
  return status;
}

Kcad::ErrorStatus KcDbBlockReference::createAttributeFrom(const KcDbObjectId& definitionId,
                                                          const KcGeMatrix3d* matrix) {
  KcDbObjectPointer<KcDbAttributeDefinition> definition(definitionId, KcDb::kForRead);
  if (definition.openStatus() != Kcad::eOk) {
    return Kcad::eObjectToBeOpenedFailed;
  }
  if (!database()) {
    return Kcad::eNoDatabase;
  }
  if (definition->database() != database()) {
    return Kcad::eInvalidInput;
  }
  auto* attribute = new KcDbAttribute();
  attribute->setVisibility(definition->visibility());
  attribute->setPosition(definition->position());
  attribute->setAlignmentPoint(definition->alignmentPoint());
  attribute->setOblique(definition->oblique());
  attribute->setRotation(definition->rotation());
  attribute->setHeight(definition->height());
  attribute->setColor(definition->color());
  attribute->setLayer(definition->layerId());
  attribute->setTextStyle(definition->textStyle());
  attribute->setWidthFactor(definition->widthFactor());
  const XCHAR* text = definition->textStringConst();
  attribute->setTextString(text && *text ? text : definition->tagConst());
  attribute->setHorizontalMode(definition->horizontalMode());
  attribute->setVerticalMode(definition->verticalMode());
  attribute->setTag(definition->tagConst());
  attribute->setInvisible(definition->isInvisible());
  if (matrix) {
    attribute->transformBy(*matrix);
  }
  if (appendAttributeImp(attribute) != Kcad::eOk) {
    delete attribute;  // not in the database: nobody else holds it
    return Kcad::eOk;
  }
  attribute->recordGraphicsModified(false);
  attribute->close();
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbBlockReference::appendAttributeEx(const KcDbObjectId& definitionId) {
  writeCheck(KvWrite::kUndoRedraw);
  const KcGeMatrix3d m = blockTransform(false);
  return createAttributeFrom(definitionId, &m);
}

Kcad::ErrorStatus KcDbBlockReference::createAttribute() {
  writeCheck(KvWrite::kUndoRedraw);
  if (!m_attributes.empty()) {
    return Kcad::eDuplicateKey;
  }
  if (objectId().isNull()) {
    return Kcad::eNoDatabase;
  }
  std::vector<KcDbObjectId> definitions;
  {
    KcDbObjectPointer<KcDbBlockTableRecord> record(m_blockId, KcDb::kForRead);
    if (record.openStatus() != Kcad::eOk) {
      return Kcad::eObjectToBeOpenedFailed;
    }
    KcDbBlockTableRecordIterator* raw = nullptr;
    if (record->newIterator(raw, true, true) != Kcad::eOk || !raw) {
      return Kcad::eInvalidInput;
    }
    std::unique_ptr<KcDbBlockTableRecordIterator> it(raw);
    for (; !it->done(); it->step(true, true)) {
      KcDbObjectId id;
      it->getEntityId(id);
      KcDbObjectPointer<KcDbAttributeDefinition> definition(id, KcDb::kForRead);
      if (definition.openStatus() == Kcad::eOk) {
        definitions.push_back(id);
      }
    }
  }
  const KcGeMatrix3d m = blockTransform(false);
  for (const KcDbObjectId& id : definitions) {
    createAttributeFrom(id, &m);
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbBlockReference::openAttribute(KcDbAttribute*& attribute, const KcDbObjectId& id,
                                                    KcDb::OpenMode mode, bool openErased) {
  attribute = nullptr;
  return kcdbOpenObject(attribute, id, mode, openErased);
}

Kcad::ErrorStatus KcDbBlockReference::copyAttribute(const KcDbBlockReference* other) {
  writeCheck(KvWrite::kUndoRedraw);
  if (!other) {
    return Kcad::eInvalidInput;
  }
  KcDbDatabase* db = database() ? database() : other->database();
  if (!db) {
    return Kcad::eInvalidInput;
  }
  for (const KcDbObjectId& id : m_attributes) {
    KcDbAttribute* attribute = nullptr;
    if (kcdbOpenObject(attribute, id, KcDb::kForWrite) == Kcad::eOk) {
      attribute->erase(true);
      attribute->close();
    }
  }
  m_attributes.clear();
  for (const KcDbObjectId& id : other->m_attributes) {
    KcDbObjectPointer<KcDbAttribute> attribute(id, KcDb::kForRead);
    if (attribute.openStatus() != Kcad::eOk) {
      continue;
    }
    auto* twin = static_cast<KcDbAttribute*>(KcDbAttribute::cast(attribute->clone()));
    if (!twin) {
      continue;
    }
    if (db->GetImp()->addKcDbObject(twin) != Kcad::eOk) {
      delete twin;
      continue;
    }
    appendAttributeImp(twin);
    twin->close();
  }
  return Kcad::eOk;
}

bool KcDbBlockReference::isInstanceworldDraw() const {
  if (m_blockId.isNull()) {
    return false;
  }
  const KvIdListDirectReadObject read(m_blockId);
  const KcDbBlockTableRecord* block = KcDbBlockTableRecord::cast(read.GetObjectW());
  return block && block->isInstanceworldDraw();
}
