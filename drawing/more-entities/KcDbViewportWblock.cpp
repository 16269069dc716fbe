// A viewport in a wblock: what it shows is written in its place, as a clipped reference to a block of
// copies of the model-space entities in view.
#include "drawing/more-entities/KcDbViewportWblock.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbIdMapping.h"
#include "drawing/database/KcDbIdPair.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDatabaseCopy_p.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbSpatialFilter.h"
#include "drawing/more-entities/KcDbViewport.h"
#include "drawing/more-entities/KcDbViewportImp.h"

#include "geometry/KcGeMatrix3d.h"

namespace {

//! Writes what the paper-space viewport `viewport` shows into `destination`: a new anonymous block
//! holding copies of the model-space entities in view (and, for a visible viewport on a layer that is
//! on, a closed frame polyline), referenced from the destination's model space where the viewport
//! sits on paper and clipped to the viewport's frame. Nothing is written for an invalid viewport, one
//! without a frame or one that shows nothing.
void writeViewport(const KcDbViewport* viewport, KcDbDatabase* destination, KcDbBlockTableRecord* modelSpace,
                   KcDbIdMapping& mapping, KcDbIdMapping* idMap) {
  if (!viewport->isValid()) {
    return;
  }
  bool frameWanted = false;
  if (viewport->visibility() == KcDb::kVisible) {
    KcDbLayerTableRecord* layer = nullptr;
    if (kcdbOpenObject(layer, viewport->layerId(), KcDb::kForRead) != Kcad::eOk || !layer) {
      frameWanted = true;
    } else {
      frameWanted = !layer->isOff();
      layer->close();
    }
  }
  KcArray<KcDbObjectId> shown;
  viewport->getEntitys(shown, true);
  KcGePoint3d lowerLeft;
  KcGePoint3d upperRight;
  if (!viewport->GetViewportImp()->getFrameCorners(lowerLeft, upperRight)) {
    return;
  }
  const KcGeMatrix3d toModel = viewport->getLayoutToModelCoordMatrix();
  lowerLeft.transformBy(toModel);
  upperRight.transformBy(toModel);
  if (shown.isEmpty()) {
    return;
  }
  KcDbObjectId blockId;
  {
    KcDbSymbolTablePointer<KcDbBlockTable> blocks(destination, KcDb::kForWrite);
    if (blocks.openStatus() != Kcad::eOk) {
      return;
    }
    auto* record = new KcDbBlockTableRecord();
    if (blocks->add(blockId, record) != Kcad::eOk) {
      delete record;
      return;
    }
    record->close();
  }
  KcDbBlockTableRecord* block = nullptr;
  if (kcdbOpenObject(block, blockId, KcDb::kForWrite) != Kcad::eOk || !block) {
    return;
  }
  const KcGePoint2d corners[4] = {KcGePoint2d(lowerLeft.x, lowerLeft.y), KcGePoint2d(lowerLeft.x, upperRight.y),
                                  KcGePoint2d(upperRight.x, upperRight.y), KcGePoint2d(upperRight.x, lowerLeft.y)};
  if (frameWanted) {
    auto* frame = new KcDbPolyline();
    for (unsigned int i = 0; i < 4; ++i) {
      frame->addVertexAt(i, corners[i], 0.0, -1.0, -1.0);
    }
    frame->setClosed(true);
    if (block->appendAcDbEntity(frame) == Kcad::eOk) {
      frame->close();
    } else {
      delete frame;
    }
  }
  for (int i = 0; i < shown.length(); ++i) {
    KcDbObject* source = nullptr;
    if (kcdbOpenObject(source, shown[i], KcDb::kForRead) != Kcad::eOk || !source) {
      continue;
    }
    // Copied before (through the selection or an earlier viewport): this copy takes the mapping's
    // entry, and the references to the earlier copy are translated after all others.
    KcDbIdPair earlier(shown[i], KcDbObjectId::kNull, false);
    if (mapping.compute(earlier) && earlier.value().isValid()) {
      mapping.del(shown[i]);
      mapping.addNeedLastReplaceId(earlier.value());
    }
    KcDbObject* clone = nullptr;
    if (KvDatabaseCopy::cloneEntityInto(source, block, clone, mapping) == Kcad::eOk && clone) {
      KvDatabaseCopy::copyDrawOrder(source, clone);
      const KcDbBlockReference* sourceReference = KcDbBlockReference::cast(source);
      KcDbBlockReference* cloneReference = KcDbBlockReference::cast(clone);
      if (sourceReference && cloneReference && source->isA() == KcDbBlockReference::desc()) {
        cloneReference->copySpatialFilter(sourceReference);
      }
      if (idMap) {
        idMap->assign(KcDbIdPair(viewport->objectId(), clone->objectId(), false, false, true));
      }
      clone->close();
    }
    source->close();
  }
  block->close();

  auto* reference = new KcDbBlockReference();
  reference->setBlockTableRecord(blockId);
  reference->transformBy(toModel.inverse());
  KcDbObjectId referenceId;
  if (modelSpace->appendAcDbEntity(referenceId, reference) != Kcad::eOk) {
    delete reference;
    return;
  }
  const KcDbObjectId filterId = reference->createSpatialFilter();
  reference->close();
  KcDbSpatialFilter* filter = nullptr;
  if (!filterId.isNull() && kcdbOpenObject(filter, filterId, KcDb::kForWrite) == Kcad::eOk && filter) {
    KcArray<KcGePoint2d> boundary;
    for (const KcGePoint2d& corner : corners) {
      boundary.append(corner);
    }
    filter->setBoundary(boundary);
    filter->close();
  }
  mapping.assign(KcDbIdPair(viewport->objectId(), referenceId, true, true, false));
}

}  // namespace

bool KvWriteViewportInWblock(const KcDbEntity* entity, KcDbDatabase* destination, KcDbBlockTableRecord* modelSpace,
                             KcDbIdMapping& mapping, KcDbIdMapping* idMap) {
  if (!entity->isKindOf(KcDbViewport::desc())) {
    return false;
  }
  writeViewport(static_cast<const KcDbViewport*>(entity), destination, modelSpace, mapping, idMap);
  return true;
}
