// KcDbAbstractViewTableRecord: the checked members of a view record, its record, and the hooks
// that keep previous views and update the display at close.
#include "drawing/database/KcDbAbstractViewTableRecord.h"

#include "drawing/database/KcDbAbstractViewTableRecordCloseEvent.h"
#include "drawing/database/KcDbAbstractViewTableRecordGuards.h"
#include "drawing/database/KcDbAbstractViewTableRecordImp.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/runtime/ArxData.h"

KCRX_DEFINE_MEMBERS(KcDbAbstractViewTableRecord, KcDbSymbolTableRecord, nullptr)

KcDbAbstractViewTableRecord::KcDbAbstractViewTableRecord() : m_pViewImp(new KcDbAbstractViewTableRecordImp(this)) {}

KcDbAbstractViewTableRecord::~KcDbAbstractViewTableRecord() { delete m_pViewImp; }

KcGePoint2d KcDbAbstractViewTableRecord::centerPoint() const {
  assertReadEnabled();
  return m_pViewImp->centerPoint();
}

void KcDbAbstractViewTableRecord::setCenterPoint(const KcGePoint2d& point) {
  assertWriteEnabled();
  m_pViewImp->setCenterPoint(point);
}

double KcDbAbstractViewTableRecord::height() const {
  assertReadEnabled();
  return m_pViewImp->height();
}

void KcDbAbstractViewTableRecord::setHeight(double value) {
  assertWriteEnabled();
  m_pViewImp->setHeight(value);
}

double KcDbAbstractViewTableRecord::width() const {
  assertReadEnabled();
  return m_pViewImp->width();
}

void KcDbAbstractViewTableRecord::setWidth(double value) {
  assertWriteEnabled();
  m_pViewImp->setWidth(value);
}

double KcDbAbstractViewTableRecord::viewTwist() const {
  assertReadEnabled();
  return m_pViewImp->viewTwist();
}

void KcDbAbstractViewTableRecord::setViewTwist(double value) {
  assertWriteEnabled();
  m_pViewImp->setViewTwist(value);
}

KcGePoint3d KcDbAbstractViewTableRecord::target() const {
  assertReadEnabled();
  return m_pViewImp->target();
}

void KcDbAbstractViewTableRecord::setTarget(const KcGePoint3d& point) {
  assertWriteEnabled();
  m_pViewImp->setTarget(point);
}

KcGeVector3d KcDbAbstractViewTableRecord::viewDirection() const {
  assertReadEnabled();
  return m_pViewImp->viewDirection();
}

void KcDbAbstractViewTableRecord::setViewDirection(const KcGeVector3d& direction) {
  assertWriteEnabled();
  m_pViewImp->setViewDirection(direction);
}

double KcDbAbstractViewTableRecord::lensLength() const {
  assertReadEnabled();
  return m_pViewImp->lensLength();
}

void KcDbAbstractViewTableRecord::setLensLength(double value) {
  assertWriteEnabled();
  m_pViewImp->setLensLength(value);
}

double KcDbAbstractViewTableRecord::frontClipDistance() const {
  assertReadEnabled();
  return m_pViewImp->frontClipDistance();
}

void KcDbAbstractViewTableRecord::setFrontClipDistance(double value) {
  assertWriteEnabled();
  m_pViewImp->setFrontClipDistance(value);
}

double KcDbAbstractViewTableRecord::backClipDistance() const {
  assertReadEnabled();
  return m_pViewImp->backClipDistance();
}

void KcDbAbstractViewTableRecord::setBackClipDistance(double value) {
  assertWriteEnabled();
  m_pViewImp->setBackClipDistance(value);
}

bool KcDbAbstractViewTableRecord::perspectiveEnabled() const {
  assertReadEnabled();
  return m_pViewImp->perspectiveEnabled();
}

void KcDbAbstractViewTableRecord::setPerspectiveEnabled(bool on) {
  assertWriteEnabled();
  m_pViewImp->setPerspectiveEnabled(on);
}

bool KcDbAbstractViewTableRecord::frontClipEnabled() const {
  assertReadEnabled();
  return m_pViewImp->frontClipEnabled();
}

void KcDbAbstractViewTableRecord::setFrontClipEnabled(bool on) {
  assertWriteEnabled();
  m_pViewImp->setFrontClipEnabled(on);
}

bool KcDbAbstractViewTableRecord::backClipEnabled() const {
  assertReadEnabled();
  return m_pViewImp->backClipEnabled();
}

void KcDbAbstractViewTableRecord::setBackClipEnabled(bool on) {
  assertWriteEnabled();
  m_pViewImp->setBackClipEnabled(on);
}

bool KcDbAbstractViewTableRecord::frontClipAtEye() const {
  assertReadEnabled();
  return m_pViewImp->frontClipAtEye();
}

void KcDbAbstractViewTableRecord::setFrontClipAtEye(bool on) {
  assertWriteEnabled();
  m_pViewImp->setFrontClipAtEye(on);
}

bool KcDbAbstractViewTableRecord::isDefaultLightingOn() const {
  assertReadEnabled();
  return m_pViewImp->isDefaultLightingOn();
}

Kcad::ErrorStatus KcDbAbstractViewTableRecord::setDefaultLightingOn(bool on) {
  assertWriteEnabled();
  m_pViewImp->setDefaultLightingOn(on);
  return Kcad::eOk;
}

std::int32_t KcDbAbstractViewTableRecord::defaultLightingType() const {
  assertReadEnabled();
  return m_pViewImp->defaultLightingType();
}

Kcad::ErrorStatus KcDbAbstractViewTableRecord::setDefaultLightingType(std::int32_t type) {
  assertWriteEnabled();
  m_pViewImp->setDefaultLightingType(type);
  return Kcad::eOk;
}

double KcDbAbstractViewTableRecord::brightness() const {
  assertReadEnabled();
  return m_pViewImp->brightness();
}

Kcad::ErrorStatus KcDbAbstractViewTableRecord::setBrightness(double value) {
  assertWriteEnabled();
  m_pViewImp->setBrightness(value);
  return Kcad::eOk;
}

double KcDbAbstractViewTableRecord::contrast() const {
  assertReadEnabled();
  return m_pViewImp->contrast();
}

Kcad::ErrorStatus KcDbAbstractViewTableRecord::setContrast(double value) {
  assertWriteEnabled();
  m_pViewImp->setContrast(value);
  return Kcad::eOk;
}

KcCmColor KcDbAbstractViewTableRecord::ambientLightColor() const {
  assertReadEnabled();
  return m_pViewImp->ambientLightColor();
}

Kcad::ErrorStatus KcDbAbstractViewTableRecord::setAmbientLightColor(const KcCmColor& color) {
  assertWriteEnabled();
  m_pViewImp->setAmbientLightColor(color);
  return Kcad::eOk;
}

double KcDbAbstractViewTableRecord::elevation() const {
  assertReadEnabled();
  return m_pViewImp->elevation();
}

Kcad::ErrorStatus KcDbAbstractViewTableRecord::setElevation(double value) {
  assertWriteEnabled();
  m_pViewImp->setElevation(value);
  return Kcad::eOk;
}

KcDbAbstractViewTableRecord::RenderMode KcDbAbstractViewTableRecord::renderMode() const {
  assertReadEnabled();
  return static_cast<RenderMode>(m_pViewImp->renderMode());
}

void KcDbAbstractViewTableRecord::setRenderMode(RenderMode mode) {
  assertWriteEnabled();
  m_pViewImp->setRenderMode(mode);
}

Kcad::ErrorStatus KcDbAbstractViewTableRecord::getUcs(KcGePoint3d& origin, KcGeVector3d& xAxis,
                                                      KcGeVector3d& yAxis) const {
  assertReadEnabled();
  m_pViewImp->getUcs(origin, xAxis, yAxis);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbAbstractViewTableRecord::setUcs(const KcGePoint3d& origin, const KcGeVector3d& xAxis,
                                                      const KcGeVector3d& yAxis) {
  assertWriteEnabled();
  m_pViewImp->setUcs(origin, xAxis, yAxis);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbAbstractViewTableRecord::dwgOutFields(KcDbDwgFiler* filer) const {
  // The object part's status is not consulted: the view data's part decides.
  KcDbSymbolTableRecord::dwgOutFields(filer);
  return m_pViewImp->dwgOutFields(filer);
}

Kcad::ErrorStatus KcDbAbstractViewTableRecord::dwgInFields(KcDbDwgFiler* filer) {
  KcDbSymbolTableRecord::dwgInFields(filer);
  return m_pViewImp->dwgInFields(filer);
}

void KcDbAbstractViewTableRecord::objectClose(const KcDbObject* dbObj) {
  KcDbSymbolTableRecord::objectClose(dbObj);
  if (dbObj != this) {
    return;
  }
  KcDbDatabase* db = database();
  if (!db || !db->GetImp()->IsAutoUpdateGraphics()) {
    m_pViewImp->SetIsUpDisplay(false);
    return;
  }
  m_pViewImp->UpDisplay();
  IKcDbAbstractViewTableRecordCloseEvent* event = ArxData::current()->switches().m_pViewRecordCloseEvent;
  if (event && !CTempDisableKcDbAbstractViewTableRecordCloseEvent::IsDisable()) {
    event->OnClose(this);
  }
}

void KcDbAbstractViewTableRecord::openedForModify(const KcDbObject* dbObj) {
  KcDbSymbolTableRecord::openedForModify(dbObj);
  if (!m_pViewImp->IsSavePrvDataing()) {
    m_pViewImp->PushData(kPrvDisplayDataOpenForModify, true);
  }
}

void KcDbAbstractViewTableRecord::unappended(const KcDbObject* dbObj) {
  KcDbSymbolTableRecord::unappended(dbObj);
  if (!m_pViewImp->IsSavePrvDataing()) {
    m_pViewImp->PushData(kPrvDisplayDataOpenForModify, true);
  }
}
