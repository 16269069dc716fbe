// KcDbViewportTableRecord: the checked members and the record of a viewport record.
#include "drawing/database/KcDbViewportTableRecord.h"

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbViewportTableRecordImp.h"

KCRX_DEFINE_MEMBERS(KcDbViewportTableRecord, KcDbAbstractViewTableRecord, KcRxFamily::create<KcDbViewportTableRecord>)

KcDbViewportTableRecord::KcDbViewportTableRecord() : m_pViewportImp(new KcDbViewportTableRecordImp()) {}

KcDbViewportTableRecord::~KcDbViewportTableRecord() { delete m_pViewportImp; }

KcGePoint2d KcDbViewportTableRecord::lowerLeftCorner() const {
  assertReadEnabled();
  return m_pViewportImp->lowerLeftCorner();
}

void KcDbViewportTableRecord::setLowerLeftCorner(const KcGePoint2d& value) {
  assertWriteEnabled();
  m_pViewportImp->setLowerLeftCorner(value);
}

KcGePoint2d KcDbViewportTableRecord::upperRightCorner() const {
  assertReadEnabled();
  return m_pViewportImp->upperRightCorner();
}

void KcDbViewportTableRecord::setUpperRightCorner(const KcGePoint2d& value) {
  assertWriteEnabled();
  m_pViewportImp->setUpperRightCorner(value);
}

bool KcDbViewportTableRecord::ucsFollowMode() const {
  assertReadEnabled();
  return m_pViewportImp->ucsFollowMode();
}

void KcDbViewportTableRecord::setUcsFollowMode(bool value) {
  assertWriteEnabled();
  m_pViewportImp->setUcsFollowMode(value);
}

std::uint16_t KcDbViewportTableRecord::circleSides() const {
  assertReadEnabled();
  return m_pViewportImp->circleSides();
}

void KcDbViewportTableRecord::setCircleSides(std::uint16_t value) {
  assertWriteEnabled();
  m_pViewportImp->setCircleSides(value);
}

bool KcDbViewportTableRecord::fastZoomsEnabled() const {
  assertReadEnabled();
  return m_pViewportImp->fastZoomsEnabled();
}

void KcDbViewportTableRecord::setFastZoomsEnabled(bool value) {
  assertWriteEnabled();
  m_pViewportImp->setFastZoomsEnabled(value);
}

bool KcDbViewportTableRecord::iconEnabled() const {
  assertReadEnabled();
  return m_pViewportImp->iconEnabled();
}

void KcDbViewportTableRecord::setIconEnabled(bool value) {
  assertWriteEnabled();
  m_pViewportImp->setIconEnabled(value);
}

bool KcDbViewportTableRecord::iconAtOrigin() const {
  assertReadEnabled();
  return m_pViewportImp->iconAtOrigin();
}

void KcDbViewportTableRecord::setIconAtOrigin(bool value) {
  assertWriteEnabled();
  m_pViewportImp->setIconAtOrigin(value);
}

bool KcDbViewportTableRecord::gridEnabled() const {
  assertReadEnabled();
  return m_pViewportImp->gridEnabled();
}

void KcDbViewportTableRecord::setGridEnabled(bool value) {
  assertWriteEnabled();
  m_pViewportImp->setGridEnabled(value);
}

KcGePoint2d KcDbViewportTableRecord::gridIncrements() const {
  assertReadEnabled();
  return m_pViewportImp->gridIncrements();
}

void KcDbViewportTableRecord::setGridIncrements(const KcGePoint2d& value) {
  assertWriteEnabled();
  m_pViewportImp->setGridIncrements(value);
}

bool KcDbViewportTableRecord::snapEnabled() const {
  assertReadEnabled();
  return m_pViewportImp->snapEnabled();
}

void KcDbViewportTableRecord::setSnapEnabled(bool value) {
  assertWriteEnabled();
  m_pViewportImp->setSnapEnabled(value);
}

bool KcDbViewportTableRecord::isometricSnapEnabled() const {
  assertReadEnabled();
  return m_pViewportImp->isometricSnapEnabled();
}

void KcDbViewportTableRecord::setIsometricSnapEnabled(bool value) {
  assertWriteEnabled();
  m_pViewportImp->setIsometricSnapEnabled(value);
}

std::int16_t KcDbViewportTableRecord::snapPair() const {
  assertReadEnabled();
  return m_pViewportImp->snapPair();
}

void KcDbViewportTableRecord::setSnapPair(std::int16_t value) {
  assertWriteEnabled();
  m_pViewportImp->setSnapPair(value);
}

double KcDbViewportTableRecord::snapAngle() const {
  assertReadEnabled();
  return m_pViewportImp->snapAngle();
}

void KcDbViewportTableRecord::setSnapAngle(double value) {
  assertWriteEnabled();
  m_pViewportImp->setSnapAngle(value);
}

KcGePoint2d KcDbViewportTableRecord::snapBase() const {
  assertReadEnabled();
  return m_pViewportImp->snapBase();
}

void KcDbViewportTableRecord::setSnapBase(const KcGePoint2d& value) {
  assertWriteEnabled();
  m_pViewportImp->setSnapBase(value);
}

KcGePoint2d KcDbViewportTableRecord::snapIncrements() const {
  assertReadEnabled();
  return m_pViewportImp->snapIncrements();
}

void KcDbViewportTableRecord::setSnapIncrements(const KcGePoint2d& value) {
  assertWriteEnabled();
  m_pViewportImp->setSnapIncrements(value);
}

bool KcDbViewportTableRecord::isUcsSavedWithViewport() const {
  assertReadEnabled();
  return m_pViewportImp->isUcsSavedWithViewport();
}

void KcDbViewportTableRecord::setUcsPerViewport(bool value) {
  assertWriteEnabled();
  m_pViewportImp->setUcsPerViewport(value);
}

bool KcDbViewportTableRecord::isGridBoundToLimits() const {
  assertReadEnabled();
  return m_pViewportImp->isGridBoundToLimits();
}

void KcDbViewportTableRecord::setGridBoundToLimits(bool value) {
  assertWriteEnabled();
  m_pViewportImp->setGridBoundToLimits(value);
}

bool KcDbViewportTableRecord::isGridAdaptive() const {
  assertReadEnabled();
  return m_pViewportImp->isGridAdaptive();
}

void KcDbViewportTableRecord::setGridAdaptive(bool value) {
  assertWriteEnabled();
  m_pViewportImp->setGridAdaptive(value);
}

bool KcDbViewportTableRecord::isGridSubdivisionRestricted() const {
  assertReadEnabled();
  return m_pViewportImp->isGridSubdivisionRestricted();
}

void KcDbViewportTableRecord::setGridSubdivisionRestricted(bool value) {
  assertWriteEnabled();
  m_pViewportImp->setGridSubdivisionRestricted(value);
}

bool KcDbViewportTableRecord::isGridFollow() const {
  assertReadEnabled();
  return m_pViewportImp->isGridFollow();
}

void KcDbViewportTableRecord::setGridFollow(bool value) {
  assertWriteEnabled();
  m_pViewportImp->setGridFollow(value);
}

std::int16_t KcDbViewportTableRecord::gridMajor() const {
  assertReadEnabled();
  return m_pViewportImp->gridMajor();
}

void KcDbViewportTableRecord::setGridMajor(std::int16_t value) {
  assertWriteEnabled();
  m_pViewportImp->setGridMajor(value);
}

Kcad::ErrorStatus KcDbViewportTableRecord::dwgOutFields(KcDbDwgFiler* filer) const {
  const Kcad::ErrorStatus status = KcDbAbstractViewTableRecord::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  return m_pViewportImp->dwgOutFields(filer);
}

Kcad::ErrorStatus KcDbViewportTableRecord::dwgInFields(KcDbDwgFiler* filer) {
  const Kcad::ErrorStatus status = KcDbAbstractViewTableRecord::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  return m_pViewportImp->dwgInFields(filer);
}
