// KcGiWorldGeometryImpWithEcs: a sink that wraps another and transforms every primitive from an
// entity's own coordinate system into drawing coordinates before it reaches the builder. With the
// similar flag (the matrix keeps circles circular) circles and arcs stay true curves, scaled by the
// scale; otherwise they are dispersed into point runs. Nested wrappers compose their matrices
// outermost first.
#pragma once

#include "drawing/graphics/KcGiWorldGeometryImp.h"

#include "geometry/KcGeMatrix2d.h"
#include "geometry/KcGeMatrix3d.h"

class KVARX52_API KcGiWorldGeometryImpWithEcs : public KcGiWorldGeometryImp {
 public:
  KCRX_DECLARE_MEMBERS(KcGiWorldGeometryImpWithEcs);

  //! Shares the wrapped sink's builder, context and traits; the scale is kept as its absolute value.
  KcGiWorldGeometryImpWithEcs(KcGiWorldGeometryImp* wrapped, const KcGeMatrix3d& matrix, bool similar, double scale);
  ~KcGiWorldGeometryImpWithEcs() override;

  bool line(const KcGePoint2d& start, const KcGePoint2d& end) override;
  bool line(const KcGePoint3d& start, const KcGePoint3d& end) override;
  bool circle(const KcGePoint3d& centre, double radius, const KcGeVector3d& normal) override;
  bool Arc(const KcGePoint2d& centre, double radius, double startAngle, double endAngle) override;
  using KcGiWorldGeometryImp::point;
  bool point(const KcGePoint3d& position) override;
  bool xline(const KcGePoint3d& p1, const KcGePoint3d& p2) override;
  bool ray(const KcGePoint3d& base, const KcGeVector3d& direction) override;
  bool lines(const std::vector<KcGePoint2d>& points, const std::vector<double>& dashes) override;
  bool Solid(const KcGePoint3d& p1, const KcGePoint3d& p2, const KcGePoint3d& p3, const KcGePoint3d& p4) override;
  //! Always dispersed (whole ellipses too) and taken through the plane matrix.
  bool Ellipse(const KcGePoint3d& centre, double a, double b, double rotation, double startAngle,
               double endAngle) override;
  bool SelectLine(const KcGePoint3d& p1, const KcGePoint3d& p2) override;
  bool TempDrawLines(const KcArray<KcGePoint2d>& points) override;
  bool PermanentGrid(const KcGePoint3d& position, std::uint32_t size, std::int32_t colour) override;
  bool Wiepout(const KcArray<KcGePoint3d>& points, bool frame) override;
  bool OwnerDraw(const KcGePoint2d& p1, const KcGePoint2d& p2, void* user, KvOwnerDrawFun draw,
                 KvOwnerReleaseFun release, bool f1, bool f2) override;
  bool DrawImage(const KcGePoint2d& ll, const KcGePoint2d& ul, const KcGePoint2d& ur, const KcGePoint2d& lr,
                 Gdiplus::Image*& image, const std::vector<KcGePoint2d>& clip) override;
  bool OleDraw(const KcGePoint2d& p1, const KcGePoint2d& p2, const KcGePoint2d& p3, const KcGePoint2d& p4,
               COleDocument* document, COleClientItem* item) override;
  bool pline(const KcDbPolyline& polyline, std::uint32_t fromIndex, std::uint32_t toIndex, bool continuous) override;

  //! Similar: the arc itself transformed (a mirroring keeps its sense on the page). Otherwise its
  //! run, dispersed untransformed, taken through the plane matrix.
  bool circularArc(const KcGePoint3d& centre, double radius, const KcGeVector3d& normal,
                   const KcGeVector3d& startVector, double sweep) override;
  //! The fill made under this sink's matrix.
  bool Hatch(KcDbHatchImp* imp, unsigned char alpha, KcDbHatch* hatch) override;
  //! The spline's run taken through this sink's matrix.
  bool Spline(const KcDbSplineImp* imp) override;
  bool drawKvShell(std::vector<Kv::stuShell*>* shells) override;
  //! The text of the wrapped output with the plane matrix put before `matrix`.
  bool TextImp(const KcGePoint3d& position, const KcGeVector3d& normal, double rotation, double height,
               double widthFactor, double obliquingAngle, const XCHAR* string, bool upsideDown, bool backward,
               bool vertical, std::int32_t horzMode, std::int32_t vertMode, long fontId, long bigFontId,
               const KcGeMatrix2d* matrix, const XCHAR* typeface, bool bold, bool italic, std::int32_t charset,
               std::int32_t pitchAndFamily, double d) override;
  bool shape(const KcGePoint3d& position, const KcGeVector3d& normal, double rotation, double height,
             double widthFactor, double obliquingAngle, std::int32_t shapeNumber, const KcGiTextStyle& style,
             std::int32_t horzMode, std::int32_t vertMode) override;
  bool drawExDrawingEntity(std::vector<ODDRAWING::stuODDrawingEntityGLExchangeData*>* data) override;

  KcGeMatrix3d GetTransformMatrix() const { return m_matrix; }
  const KcGeMatrix2d& planeMatrix() const { return m_planeMatrix; }
  bool isSimilar() const { return m_bSimilar; }
  double scale() const { return m_dScale; }
  KcGiWorldGeometryImp* wrapped() const { return m_pWrapped; }

 private:
  KcGeMatrix3d m_matrix;
  KcGeMatrix2d m_planeMatrix;
  bool m_bSimilar;
  double m_dScale;
  KcGiWorldGeometryImp* m_pWrapped;
};
