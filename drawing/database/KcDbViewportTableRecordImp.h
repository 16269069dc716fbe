// KcDbViewportTableRecordImp: the drawing aids of a tiled viewport (corners, grid, snap, UCS
// icon) that a viewport record carries beside its view data.
#pragma once

#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"

#include "base/UseMemPoolBaseObject.h"
#include "geometry/KcGePoint2d.h"

#include <cstdint>

// Holds the drawing aids of one viewport as plain values with their start values. The getters and
// setters reach single fields, while the two filing methods move the whole set through a filer. A
// fresh record therefore shows the initializers below until a setter or dwgInFields() replaces
// them.
class KcDbDwgFiler;

// The setters only assign: they check no range and send no change notice, so a caller that needs
// either has to do it before or after the call.
class KVARX52_API KcDbViewportTableRecordImp : public UseMemPoolBaseObject {
 public:
  // All start values come from the member initializers, so a new field needs its own initializer
  // below; nothing else sets it.
  KcDbViewportTableRecordImp() = default;
  KcGePoint2d lowerLeftCorner() const { return m_lowerLeft; }
  void setLowerLeftCorner(const KcGePoint2d& value) { m_lowerLeft = value; }
  KcGePoint2d upperRightCorner() const { return m_upperRight; }
  void setUpperRightCorner(const KcGePoint2d& value) { m_upperRight = value; }
  bool ucsFollowMode() const { return m_ucsFollowMode; }
  void setUcsFollowMode(bool value) { m_ucsFollowMode = value; }
  std::uint16_t circleSides() const { return m_circleSides; }
  // Takes the full unsigned range, 0 and 65535 included.
  void setCircleSides(std::uint16_t value) { m_circleSides = value; }
  bool fastZoomsEnabled() const { return m_fastZooms; }
  void setFastZoomsEnabled(bool value) { m_fastZooms = value; }
  bool iconEnabled() const { return m_iconEnabled; }
  void setIconEnabled(bool value) { m_iconEnabled = value; }
  bool iconAtOrigin() const { return m_iconAtOrigin; }
  void setIconAtOrigin(bool value) { m_iconAtOrigin = value; }
  bool gridEnabled() const { return m_gridEnabled; }
  void setGridEnabled(bool value) { m_gridEnabled = value; }
  KcGePoint2d gridIncrements() const { return m_gridIncrements; }
  void setGridIncrements(const KcGePoint2d& value) { m_gridIncrements = value; }
  bool snapEnabled() const { return m_snapEnabled; }
  void setSnapEnabled(bool value) { m_snapEnabled = value; }
  bool isometricSnapEnabled() const { return m_isometricSnap; }
  void setIsometricSnapEnabled(bool value) { m_isometricSnap = value; }
  std::int16_t snapPair() const { return m_snapPair; }
  void setSnapPair(std::int16_t value) { m_snapPair = value; }
  double snapAngle() const { return m_snapAngle; }
  void setSnapAngle(double value) { m_snapAngle = value; }
  KcGePoint2d snapBase() const { return m_snapBase; }
  void setSnapBase(const KcGePoint2d& value) { m_snapBase = value; }
  KcGePoint2d snapIncrements() const { return m_snapIncrements; }
  void setSnapIncrements(const KcGePoint2d& value) { m_snapIncrements = value; }
  bool isUcsSavedWithViewport() const { return m_ucsPerViewport; }
  // Pairs with isUcsSavedWithViewport() in spite of the different name; both use m_ucsPerViewport.
  void setUcsPerViewport(bool value) { m_ucsPerViewport = value; }
  bool isGridBoundToLimits() const { return m_gridBoundToLimits; }
  void setGridBoundToLimits(bool value) { m_gridBoundToLimits = value; }
  bool isGridAdaptive() const { return m_gridAdaptive; }
  void setGridAdaptive(bool value) { m_gridAdaptive = value; }
  bool isGridSubdivisionRestricted() const { return m_gridSubdivisionRestricted; }
  void setGridSubdivisionRestricted(bool value) { m_gridSubdivisionRestricted = value; }
  bool isGridFollow() const { return m_gridFollow; }
  void setGridFollow(bool value) { m_gridFollow = value; }
  std::int16_t gridMajor() const { return m_gridMajor; }
  void setGridMajor(std::int16_t value) { m_gridMajor = value; }

  //! The viewport fields of the record, in their order.
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer);
  // Changes nothing in the record; it must write the fields in exactly the order in which
  // dwgInFields() reads them.
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const;

 private:
  // The members stand in the order in which they are filed. Keeping it so makes the two filing
  // methods easy to check against this list.
  KcGePoint2d m_lowerLeft;
  KcGePoint2d m_upperRight;
  bool m_ucsFollowMode = false;
  // Unsigned, and filed with the UInt16 calls; the snap pair and the grid major value are signed
  // and use the Int16 calls.
  std::uint16_t m_circleSides = 1000;
  bool m_fastZooms = true;
  bool m_iconEnabled = true;
  bool m_iconAtOrigin = true;
  bool m_gridEnabled = false;
  // Grid and snap spacing both start at 0.5 by 0.5 but are separate: changing one leaves the other
  // as it is.
  KcGePoint2d m_gridIncrements{0.5, 0.5};
  bool m_snapEnabled = false;
  bool m_isometricSnap = false;
  std::int16_t m_snapPair = 0;
  double m_snapAngle = 0.0;
  KcGePoint2d m_snapBase;
  KcGePoint2d m_snapIncrements{0.5, 0.5};
  bool m_ucsPerViewport = false;
  // Starts as true, as does m_gridAdaptive; the other grid flags start as false.
  bool m_gridBoundToLimits = true;
  bool m_gridAdaptive = true;
  bool m_gridSubdivisionRestricted = false;
  bool m_gridFollow = false;
  std::int16_t m_gridMajor = 5;
};
