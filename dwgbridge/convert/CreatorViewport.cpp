// Paper-space viewports, both directions.
#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/KvOptLastReplaceId.h"
#include "dwgbridge/convert/Creators.h"
#include "dwgbridge/convert/KvGeValues_p.h"

#include "dwgbridge/convert/KvConvertedEntity.h"

#include "drawing/more-entities/KcDbViewport.h"

#include "base/KvConstants.h"

#include "afx/core/afxhost.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbViewport.h"
#include "kit/OdError.h"

#include <cmath>
#include <memory>

using kvconvert::kc;
using kvconvert::od;

namespace {

KcGePoint2d kc2(const OdGePoint2d& p) { return KcGePoint2d(p.x, p.y); }
KcGeVector2d kc2(const OdGeVector2d& v) { return KcGeVector2d(v.x, v.y); }
OdGePoint2d od2(const KcGePoint2d& p) { return OdGePoint2d(p.x, p.y); }

//! A switch of the program viewport set to the kit's value through its pair of calls.
template <class On, class Off>
void setSwitch(KcDbViewport* viewport, bool value, On on, Off off) {
  if (value) {
    (viewport->*on)();
  } else {
    (viewport->*off)();
  }
}

template <class On, class Off>
void setKitSwitch(OdDbViewport* viewport, bool value, On on, Off off) {
  if (value) {
    (viewport->*on)();
  } else {
    (viewport->*off)();
  }
}

void readValues(const OdDbViewport& source, KcDbViewport* target) {
  target->setCustomScale(source.customScale());
  target->setHeight(source.height());
  target->setWidth(source.width());
  target->setCenterPoint(kc(source.centerPoint()));
  target->setViewTarget(kc(source.viewTarget()));
  target->setViewDirection(kc(source.viewDirection()));
  target->setViewHeight(source.viewHeight());
  target->setViewCenter(kc2(source.viewCenter()));
  target->setTwistAngle(source.twistAngle());
  if (source.isNonRectClipOn()) {
    target->setNonRectClipOn();
  } else {
    target->setNonRectClipOff();
  }
  OdGePoint3d origin;
  OdGeVector3d xAxis;
  OdGeVector3d yAxis;
  source.getUcs(origin, xAxis, yAxis);
  target->setUcs(kc(origin), kc(xAxis), kc(yAxis));
  target->setSnapBasePoint(kc2(source.snapBasePoint()));
  target->setSnapIncrement(kc2(source.snapIncrement()));
  target->setGridIncrement(kc2(source.gridIncrement()));
  target->setLensLength(source.lensLength());
  target->setFrontClipDistance(source.frontClipDistance());
  target->setBackClipDistance(source.backClipDistance());
  target->setSnapAngle(source.snapAngle());
  target->setCircleSides(static_cast<std::int16_t>(source.circleSides()));
}

void readSwitches(const OdDbViewport& source, KcDbViewport* v) {
  setSwitch(v, source.isPerspectiveOn(), &KcDbViewport::setPerspectiveOn, &KcDbViewport::setPerspectiveOff);
  setSwitch(v, source.isFrontClipOn(), &KcDbViewport::setFrontClipOn, &KcDbViewport::setFrontClipOff);
  setSwitch(v, source.isBackClipOn(), &KcDbViewport::setBackClipOn, &KcDbViewport::setBackClipOff);
  setSwitch(v, source.isUcsFollowModeOn(), &KcDbViewport::setUcsFollowModeOn, &KcDbViewport::setUcsFollowModeOff);
  setSwitch(v, source.isFrontClipAtEyeOn(), &KcDbViewport::setFrontClipAtEyeOn, &KcDbViewport::setFrontClipAtEyeOff);
  setSwitch(v, source.isUcsIconVisible(), &KcDbViewport::setUcsIconVisible, &KcDbViewport::setUcsIconInvisible);
  setSwitch(v, source.isUcsIconAtOrigin(), &KcDbViewport::setUcsIconAtOrigin, &KcDbViewport::setUcsIconAtCorner);
  setSwitch(v, source.isFastZoomOn(), &KcDbViewport::setFastZoomOn, &KcDbViewport::setFastZoomOff);
  setSwitch(v, source.isSnapOn(), &KcDbViewport::setSnapOn, &KcDbViewport::setSnapOff);
  setSwitch(v, source.isGridOn(), &KcDbViewport::setGridOn, &KcDbViewport::setGridOff);
  setSwitch(v, source.isSnapIsometric(), &KcDbViewport::setSnapIsometric, &KcDbViewport::setSnapStandard);
  // The two sides name the hidden-line flag with opposite senses; the write inverts it back.
  setSwitch(v, source.isHiddenLinesRemoved(), &KcDbViewport::showHiddenLines, &KcDbViewport::removeHiddenLines);
  setSwitch(v, source.isLocked(), &KcDbViewport::setLocked, &KcDbViewport::setUnlocked);
  setSwitch(v, source.isOn(), &KcDbViewport::setOn, &KcDbViewport::setOff);
}

bool isZero(double value) { return std::fabs(value) <= KvConst::kZeroTol; }

void writeValues(KcDbViewport* source, OdDbViewport* target) {
  target->setHeight(source->height());
  target->setWidth(source->width());
  target->setCenterPoint(od(source->centerPoint()));
  target->setViewTarget(od(source->viewTarget()));
  const KcGeVector3d direction = source->viewDirection();
  const bool zero = isZero(direction.x) && isZero(direction.y) && isZero(direction.z);
  target->setViewDirection(zero ? OdGeVector3d(0, 0, 1) : od(direction));
  target->setViewHeight(source->viewHeight());
  target->setViewCenter(od2(source->viewCenter()));
  target->setTwistAngle(source->twistAngle());
  setKitSwitch(target, source->isNonRectClipOn(), &OdDbViewport::setNonRectClipOn, &OdDbViewport::setNonRectClipOff);
  KcGePoint3d origin;
  KcGeVector3d xAxis;
  KcGeVector3d yAxis;
  source->getUcs(origin, xAxis, yAxis);
  target->setUcs(od(origin), od(xAxis), od(yAxis));
  target->setSnapBasePoint(od2(source->snapBasePoint()));
  const KcGeVector2d snap = source->snapIncrement();
  if (!isZero(snap.x) && !isZero(snap.y)) {
    target->setSnapIncrement(OdGeVector2d(snap.x, snap.y));
  }
  const KcGeVector2d grid = source->gridIncrement();
  if (!isZero(grid.x) && !isZero(grid.y)) {
    target->setGridIncrement(OdGeVector2d(grid.x, grid.y));
  }
  target->setLensLength(source->lensLength());
  target->setFrontClipDistance(source->frontClipDistance());
  target->setBackClipDistance(source->backClipDistance());
  target->setSnapAngle(source->snapAngle());
  target->setCircleSides(static_cast<OdUInt16>(source->circleSides()));
}

void writeSwitches(KcDbViewport* s, OdDbViewport* t, bool forPdf) {
  setKitSwitch(t, s->isPerspectiveOn(), &OdDbViewport::setPerspectiveOn, &OdDbViewport::setPerspectiveOff);
  setKitSwitch(t, s->isFrontClipOn(), &OdDbViewport::setFrontClipOn, &OdDbViewport::setFrontClipOff);
  setKitSwitch(t, s->isBackClipOn(), &OdDbViewport::setBackClipOn, &OdDbViewport::setBackClipOff);
  setKitSwitch(t, s->isUcsFollowModeOn(), &OdDbViewport::setUcsFollowModeOn, &OdDbViewport::setUcsFollowModeOff);
  setKitSwitch(t, s->isFrontClipAtEyeOn(), &OdDbViewport::setFrontClipAtEyeOn, &OdDbViewport::setFrontClipAtEyeOff);
  setKitSwitch(t, s->isUcsIconVisible(), &OdDbViewport::setUcsIconVisible, &OdDbViewport::setUcsIconInvisible);
  setKitSwitch(t, s->isUcsIconAtOrigin(), &OdDbViewport::setUcsIconAtOrigin, &OdDbViewport::setUcsIconAtCorner);
  setKitSwitch(t, s->isFastZoomOn(), &OdDbViewport::setFastZoomOn, &OdDbViewport::setFastZoomOff);
  setKitSwitch(t, s->isSnapOn(), &OdDbViewport::setSnapOn, &OdDbViewport::setSnapOff);
  setKitSwitch(t, s->isGridOn(), &OdDbViewport::setGridOn, &OdDbViewport::setGridOff);
  setKitSwitch(t, s->isSnapIsometric(), &OdDbViewport::setSnapIsometric, &OdDbViewport::setSnapStandard);
  if (forPdf || s->hiddenLinesRemoved()) {
    t->showHiddenLines();
  } else {
    t->removeHiddenLines();
  }
  setKitSwitch(t, s->isLocked(), &OdDbViewport::setLocked, &OdDbViewport::setUnlocked);
  setKitSwitch(t, forPdf || s->isOn(), &OdDbViewport::setOn, &OdDbViewport::setOff);
}

}  // namespace

KcDbEntity* CreatorOdDbViewport::GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  OdDbViewportPtr source(static_cast<const OdRxObject*>(entity));
  auto viewport = MakeConverted<KcDbViewport>();
  readValues(*source, viewport.get());
  readSwitches(*source, viewport.get());
  viewport->setPlotStyleSheet(source->plotStyleSheet().c_str());
  viewport->setRenderMode(static_cast<KcDbViewport::RenderMode>(source->renderMode()));
  viewport->setBrightness(source->brightness());
  viewport->setContrast(source->contrast());
  ReadEntityDataOd2Kv(viewport.get(), entity, record, false, true);
  if (!source->nonRectClipEntityId().isNull()) {
    transfer()->lastReplaceId()->AddViewportClipOd2Kc(viewport->objectId(), source->nonRectClipEntityId());
  }
  if (transfer()->IsOverallViewport(source->objectId())) {
    viewport->setIsValid(false);
  }
  return viewport.release();
}

OdDbEntityPtr CreatorOdDbViewport::GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) {
  KcDbViewport* source = KcDbViewport::cast(entity);
  if (!source) {
    return OdDbEntityPtr();
  }
  const bool forPdf = transfer()->m_bForPdf;
  OdDbViewportPtr viewport = OdDbViewport::createObject();
  viewport->setDatabaseDefaults(transfer()->kitDatabase());
  ReadEntityDataKv2Od(viewport.get(), entity, owner, !forPdf, !forPdf);
  if (!appended()) {
    transfer()->AddOdObjectWithHandle(OdDbObjectId::kNull, entity, viewport.get());
    owner->appendOdDbEntity(viewport.get());
    setAppended(true);
  }
  try {
    writeValues(source, viewport.get());
    writeSwitches(source, viewport.get(), forPdf);
    viewport->setPlotStyleSheet(OdString(source->plotStyleSheet() ? source->plotStyleSheet() : u""));
    viewport->setRenderMode(static_cast<OdDbViewport::RenderMode>(source->renderMode()));
    viewport->setBrightness(source->brightness());
    viewport->setContrast(source->contrast());
  } catch (const OdError&) {
    AfxOutputDebugString(u"Set Viewport Data Error");
  }
  if (!source->nonRectClipEntityId().isNull()) {
    transfer()->lastReplaceId()->AddViewportClipKc2Od(viewport->objectId(), source->nonRectClipEntityId());
  }
  return viewport;
}
