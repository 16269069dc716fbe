// KcDbPolyline: the lightweight polyline, a chain of vertices in one plane, each with a bulge (the
// segment that starts at it is a circular arc) and a start and end width (the segment is a filled
// band), an optional closing segment, an elevation, a thickness, a constant width, a z per vertex and
// optional extended data per vertex. The vertex list lives in KcDbPolylineImp.
#pragma once

#include "drawing/entities/KcDbCurve.h"

#include "geometry/KcGeCircArc2d.h"
#include "geometry/KcGeLineSeg2d.h"
#include "geometry/KcGePoint2d.h"

#include <cstdint>
#include <vector>

class KcDbPolylineImp;

class KVARX52_API KcDbPolyline : public KcDbCurve {
 public:
  KCRX_DECLARE_MEMBERS(KcDbPolyline);

  //! 0: no per-vertex extended data; any other value enables it.
  enum PolylineType : std::int32_t { kPolylineTypeDefault = 0 };
  enum SegType : std::int32_t { kLine = 0, kArc = 1, kCoincident = 2, kPoint = 3, kEmpty = 4 };

  explicit KcDbPolyline(PolylineType type = kPolylineTypeDefault);
  //! `count` plain vertices at the origin.
  explicit KcDbPolyline(unsigned int count);
  ~KcDbPolyline() override;
  KcDbPolyline(const KcDbPolyline&) = delete;
  KcDbPolyline& operator=(const KcDbPolyline&) = delete;

  KcDbPolylineImp* imp() const { return m_pImp; }

  // --- Vertices (24 for an index past the end or any index of an empty polyline).
  unsigned int numVerts() const;
  Kcad::ErrorStatus getPointAt(unsigned int index, KcGePoint2d& point) const;
  Kcad::ErrorStatus getPointAt(unsigned int index, KcGePoint3d& point) const;
  Kcad::ErrorStatus setPointAt(unsigned int index, const KcGePoint2d& point);
  Kcad::ErrorStatus setPointAt(unsigned int index, const KcGePoint3d& point);
  void setPointZ(double z);
  Kcad::ErrorStatus getBulgeAt(unsigned int index, double& bulge) const;
  Kcad::ErrorStatus getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
  //! The vertex keeps its point, z and extended data; its kind follows the new values.
  Kcad::ErrorStatus setBulgeAt(unsigned int index, double bulge);
  Kcad::ErrorStatus setWidthsAt(unsigned int index, double startWidth, double endWidth);
  //! A width of exactly -1 stands for the constant width when that is positive.
  Kcad::ErrorStatus addVertexAt(unsigned int index, const KcGePoint2d& point, double bulge = 0.0,
                                double startWidth = -1.0, double endWidth = -1.0);
  Kcad::ErrorStatus addVertexAt(unsigned int index, const KcGePoint3d& point, double bulge = 0.0,
                                double startWidth = -1.0, double endWidth = -1.0);
  Kcad::ErrorStatus addVertexAt(const KcGePoint2d& point, double bulge = 0.0, double startWidth = -1.0,
                                double endWidth = -1.0);
  Kcad::ErrorStatus addVertexAt(const KcGePoint3d& point, double bulge = 0.0, double startWidth = -1.0,
                                double endWidth = -1.0);
  Kcad::ErrorStatus removeVertexAt(unsigned int index);
  void reset(bool reuse, unsigned int count);
  bool getAllData(std::vector<KcGePoint3d>& points, std::vector<double>& bulges, std::vector<double>& startWidths,
                  std::vector<double>& endWidths) const;

  // --- Whole polyline.
  void setClosed(bool closed);
  bool isClosed() const;
  void setPlinegen(bool on);
  bool hasPlinegen() const;
  void setElevation(double elevation);
  double elevation() const;
  void setThickness(double thickness);
  double thickness() const;
  Kcad::ErrorStatus setConstantWidth(double width);
  Kcad::ErrorStatus getConstantWidth(double& width) const;
  //! 3 and no change for a factor below 1e-7.
  Kcad::ErrorStatus sclaeWidth(double factor);
  void setType(PolylineType type);
  PolylineType getType() const;

  // --- Segments.
  SegType segType(unsigned int index) const;
  Kcad::ErrorStatus getLineSegAt(unsigned int index, KcGeLineSeg2d& line) const;
  Kcad::ErrorStatus getArcSegAt(unsigned int index, KcGeCircArc2d& arc) const;

  // --- Buffering: constant-time access by vertex number until endBuffer.
  void beginBuffer();
  void endBuffer();

  // --- Per-vertex extended data (3 on a polyline of type 0).
  Kcad::ErrorStatus setXDataAt(unsigned int index, const resbuf* chain);
  //! A new chain the caller frees, or null.
  resbuf* xDataAt(unsigned int index, const XCHAR* application) const;

  //! Marks the polyline as drawn with one continuous linetype run ("_KVDISPLAY" 1070 1).
  bool setCreateContinuousLine();

  // --- Entity and curve overrides.
  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;
  Kcad::ErrorStatus applyPartialUndo(KcDbDwgFiler* filer, KcRxClass* cls) override;
  Kcad::ErrorStatus getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>& snapModes,
                                  KcArray<int>& geomIds) const override;
  Kcad::ErrorStatus moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) override;
  Kcad::ErrorStatus getGeomExtents(KcDbExtents& extents) const override;
  Kcad::ErrorStatus transformBy(const KcGeMatrix3d& matrix) override;
  Kcad::ErrorStatus explode(KcArray<void*>& entities) const override;
  Kcad::ErrorStatus getOsnapPoints(KcDb::OsnapMode mode, int gsMarker, const KcGePoint3d& pick, const KcGePoint3d& last,
                                   const KcGeMatrix3d& view, KcArray<KcGePoint3d>& points,
                                   KcArray<int>& geomIds) const override;
  Kcad::ErrorStatus Mirror(KcGePoint3d p1, KcGePoint3d p2) override;

  Kcad::ErrorStatus getStartParam(double& param) const override;
  Kcad::ErrorStatus getEndParam(double& param) const override;
  Kcad::ErrorStatus getStartPoint(KcGePoint3d& point) const override;
  Kcad::ErrorStatus getEndPoint(KcGePoint3d& point) const override;
  Kcad::ErrorStatus getPointAtParam(double param, KcGePoint3d& point) const override;
  Kcad::ErrorStatus getParamAtPoint(const KcGePoint3d& point, double& param) const override;
  Kcad::ErrorStatus getDistAtParam(double param, double& dist) const override;
  Kcad::ErrorStatus getParamAtDist(double dist, double& param) const override;
  Kcad::ErrorStatus getDistAtPoint(const KcGePoint3d& point, double& dist) const override;
  Kcad::ErrorStatus getPointAtDist(double dist, KcGePoint3d& point) const override;
  Kcad::ErrorStatus getFirstDeriv(const KcGePoint3d& point, KcGeVector3d& deriv) const override;
  Kcad::ErrorStatus getFirstDeriv(double param, KcGeVector3d& deriv) const override;
  using KcDbCurve::getClosestPointTo;
  Kcad::ErrorStatus getClosestPointTo(const KcGePoint3d& given, KcGePoint3d& closest,
                                      bool extend = false) const override;
  Kcad::ErrorStatus getOffsetCurvesEx(double dist, KcArray<void*>& curves, KcGePoint3d sidePoint) const override;
  //! The offset on the side of `sidePoint`, tiny pieces included.
  Kcad::ErrorStatus getOffsetCurvesExImp(double dist, KcArray<void*>& curves, KcGePoint3d sidePoint) const;
  Kcad::ErrorStatus getSplitCurves(const KcArray<KcGePoint3d>& points, KcArray<void*>& curves) const override;
  Kcad::ErrorStatus getSplitCurves(const KcArray<double>& params, KcArray<void*>& curves) const override;
  Kcad::ErrorStatus getArea(double& area) const override;
  Kcad::ErrorStatus InnerGetSamplePoints(double precision, KcArray<KcGePoint3d>& points,
                                         KcArray<double>& params) const override;

 private:
  friend class KcDbPolylineImp;
  bool IsCreateCountLine() const;
  //! The write check without the automatic undo copy (grip moves record partial undo).
  void writeCheckNoUndo();
  //! Gives every new entity in curves[first..] a copy of this polyline's extended data.
  void copyXDataTo(KcArray<void*>& curves, int first) const;

  KcDbPolylineImp* m_pImp;
};

namespace Kv {
//! The offset of any curve; a polyline's pieces take their vertices' z from the source.
KVARX52_API Kcad::ErrorStatus getOffsetCurvesExSupportZValue(const KcDbCurve* curve, double dist,
                                                             KcArray<void*>& curves, KcGePoint3d sidePoint);
//! The split of any curve; a polyline's pieces take their vertices' z from the source.
KVARX52_API Kcad::ErrorStatus getSplitCurvesSupportZValue(const KcDbCurve* curve, const KcArray<double>& params,
                                                          KcArray<void*>& curves);
KVARX52_API Kcad::ErrorStatus getSplitCurvesSupportZValue(const KcDbCurve* curve, const KcArray<KcGePoint3d>& points,
                                                          KcArray<void*>& curves);
}  // namespace Kv
