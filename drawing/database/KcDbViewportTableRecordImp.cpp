// KcDbViewportTableRecordImp: the record of the viewport fields.
#include "drawing/database/KcDbViewportTableRecordImp.h"

#include "drawing/database/KcDbDwgFiler.h"

// Files the viewport fields as one flat sequence of twenty-one values, which the writer and the
// reader go through in the same order. No field name or count is written, so the order and the
// type of each call are the format itself. A field added, moved or dropped in one method needs the
// same change in the other, or all the fields after it are read from the wrong place.
Kcad::ErrorStatus KcDbViewportTableRecordImp::dwgOutFields(KcDbDwgFiler* filer) const {
  filer->writePoint2d(m_lowerLeft);
  filer->writePoint2d(m_upperRight);
  filer->writeBoolean(m_ucsFollowMode);
  filer->writeUInt16(m_circleSides);
  filer->writeBoolean(m_fastZooms);
  filer->writeBoolean(m_iconEnabled);
  filer->writeBoolean(m_iconAtOrigin);
  filer->writeBoolean(m_gridEnabled);
  filer->writePoint2d(m_gridIncrements);
  filer->writeBoolean(m_snapEnabled);
  filer->writeBoolean(m_isometricSnap);
  filer->writeInt16(m_snapPair);
  filer->writeDouble(m_snapAngle);
  filer->writePoint2d(m_snapBase);
  filer->writePoint2d(m_snapIncrements);
  filer->writeBoolean(m_ucsPerViewport);
  filer->writeBoolean(m_gridBoundToLimits);
  filer->writeBoolean(m_gridAdaptive);
  filer->writeBoolean(m_gridSubdivisionRestricted);
  filer->writeBoolean(m_gridFollow);
  filer->writeInt16(m_gridMajor);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbViewportTableRecordImp::dwgInFields(KcDbDwgFiler* filer) {
  filer->readPoint2d(&m_lowerLeft);
  filer->readPoint2d(&m_upperRight);
  // Each flag is set to false before its read, so a filer that stores nothing leaves false and not
  // the earlier value. This matters most for flags that start as true, such as m_fastZooms.
  m_ucsFollowMode = false;
  filer->readBoolean(&m_ucsFollowMode);
  // Numbers and points are not reset first: if the filer stores nothing, a fresh record keeps its
  // 1000 here.
  filer->readUInt16(&m_circleSides);
  m_fastZooms = false;
  filer->readBoolean(&m_fastZooms);
  m_iconEnabled = false;
  filer->readBoolean(&m_iconEnabled);
  m_iconAtOrigin = false;
  filer->readBoolean(&m_iconAtOrigin);
  m_gridEnabled = false;
  filer->readBoolean(&m_gridEnabled);
  filer->readPoint2d(&m_gridIncrements);
  m_snapEnabled = false;
  filer->readBoolean(&m_snapEnabled);
  m_isometricSnap = false;
  filer->readBoolean(&m_isometricSnap);
  filer->readInt16(&m_snapPair);
  filer->readDouble(&m_snapAngle);
  filer->readPoint2d(&m_snapBase);
  filer->readPoint2d(&m_snapIncrements);
  m_ucsPerViewport = false;
  filer->readBoolean(&m_ucsPerViewport);
  m_gridBoundToLimits = false;
  filer->readBoolean(&m_gridBoundToLimits);
  m_gridAdaptive = false;
  filer->readBoolean(&m_gridAdaptive);
  m_gridSubdivisionRestricted = false;
  filer->readBoolean(&m_gridSubdivisionRestricted);
  m_gridFollow = false;
  filer->readBoolean(&m_gridFollow);
  filer->readInt16(&m_gridMajor);
  return Kcad::eOk;
}
