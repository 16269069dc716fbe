// KcGiWorldGeometryImp: the geometry sink of a drawing pass. Every primitive that outputs anything
// first commits the traits and points the builder at their display record, then calls the kernel's
// graph-unit builder. KcGiWorldDrawImp: the world-draw context over a sink and traits.
#pragma once

#include "drawing/graphics/KcGiSubEntityTraitsImp.h"
#include "drawing/graphics/KcGiWorldDraw.h"

#include "kernel/core/GraphUnitOpt.h"

class KcDbHatch;
class KcDbHatchImp;
class KcDbSplineImp;
class KcGiWorldDrawImp;

class KVARX52_API KcGiWorldGeometryImp : public KcGiWorldGeometry {
 public:
  KCRX_DECLARE_MEMBERS(KcGiWorldGeometryImp);

  explicit KcGiWorldGeometryImp(GraphUnitOpt* builder);
  ~KcGiWorldGeometryImp() override;
  KcGiWorldGeometryImp(const KcGiWorldGeometryImp&) = delete;
  KcGiWorldGeometryImp& operator=(const KcGiWorldGeometryImp&) = delete;

  bool line(const KcGePoint2d& start, const KcGePoint2d& end) override;
  bool line(const KcGePoint3d& start, const KcGePoint3d& end) override;
  bool circle(const KcGePoint3d& centre, double radius, const KcGeVector3d& normal) override;
  bool Arc(const KcGePoint2d& centre, double radius, double startAngle, double endAngle) override;
  bool point(const KcGePoint3d& position) override;
  bool point(const KcDbPoint& entity) override;
  bool xline(const KcGePoint3d& p1, const KcGePoint3d& p2) override;
  bool ray(const KcGePoint3d& base, const KcGeVector3d& direction) override;
  bool polyline(std::int32_t count, const KcGePoint3d* points, const KcGeVector3d* normal) override;
  bool lines(const std::vector<KcGePoint2d>& points, const std::vector<double>& dashes) override;
  bool Solid(const KcGePoint3d& p1, const KcGePoint3d& p2, const KcGePoint3d& p3, const KcGePoint3d& p4) override;
  bool Ellipse(const KcGePoint3d& centre, double a, double b, double rotation, double startAngle,
               double endAngle) override;
  bool SelectLine(const KcGePoint3d& p1, const KcGePoint3d& p2) override;
  bool TempDrawLines(const KcArray<KcGePoint2d>& points) override;
  bool PermanentGrid(const KcGePoint3d& position, std::uint32_t size, std::int32_t colour) override;
  bool Wiepout(const KcArray<KcGePoint3d>& points, bool frame) override;
  bool lineXCLIPFRAME(const KcGePoint2d& start, const KcGePoint2d& end) override;
  double ViewLongToDocLong(double length) const override;
  double ViewHeightInDocUnits() const override;
  double getSamplePointsApproxPrecision(double value) const override;
  bool OwnerDraw(const KcGePoint2d& p1, const KcGePoint2d& p2, void* user, KvOwnerDrawFun draw,
                 KvOwnerReleaseFun release, bool f1, bool f2) override;
  bool DrawImage(const KcGePoint2d& ll, const KcGePoint2d& ul, const KcGePoint2d& ur, const KcGePoint2d& lr,
                 Gdiplus::Image*& image, const std::vector<KcGePoint2d>& clip) override;
  bool ViewProt(const KcGePoint3d& ll, const KcGePoint3d& ur, const KcArray<KcGePoint3d>& boundary, void* display,
                double factor) override;
  bool OleDraw(const KcGePoint2d& p1, const KcGePoint2d& p2, const KcGePoint2d& p3, const KcGePoint2d& p4,
               COleDocument* document, COleClientItem* item) override;
  bool pline(const KcDbPolyline& polyline, std::uint32_t fromIndex, std::uint32_t toIndex, bool continuous) override;
  bool text(const KcGePoint3d& position, const KcGeVector3d& normal, double rotation, double height, double widthFactor,
            double obliquingAngle, const XCHAR* string, std::int32_t horzMode, std::int32_t vertMode) override;
  bool text(const KcGePoint3d& position, const KcGeVector3d& normal, double rotation, const XCHAR* string,
            std::int32_t length, bool raw, const KcGiTextStyle& style, std::int32_t horzMode, std::int32_t vertMode,
            double d) override;
  bool MText(const KcGePoint3d& position, const KcGeVector3d& normal, double rotation, const XCHAR* string,
             std::int32_t length, bool raw, const KcGiTextStyle& style, std::int32_t horzMode, std::int32_t vertMode,
             const KcGeMatrix2d* matrix) override;
  bool shape(const KcGePoint3d& position, const KcGeVector3d& normal, double rotation, double height,
             double widthFactor, double obliquingAngle, std::int32_t shapeNumber, const KcGiTextStyle& style,
             std::int32_t horzMode, std::int32_t vertMode) override;

  //! A styled text output through `sink` (this sink when null) with the style's fonts and modifiers.
  bool TextUseStyleImp(const KcGePoint3d& position, const KcGeVector3d& normal, double rotation, const XCHAR* string,
                       std::int32_t length, bool raw, const KcGiTextStyle& style, std::int32_t horzMode,
                       std::int32_t vertMode, const KcGeMatrix2d* matrix, KcGiWorldGeometryImp* sink, double d);
  //! The text output itself: a TrueType text when a typeface is given, else a shape-font text. True.
  virtual bool TextImp(const KcGePoint3d& position, const KcGeVector3d& normal, double rotation, double height,
                       double widthFactor, double obliquingAngle, const XCHAR* string, bool upsideDown, bool backward,
                       bool vertical, std::int32_t horzMode, std::int32_t vertMode, long fontId, long bigFontId,
                       const KcGeMatrix2d* matrix, const XCHAR* typeface, bool bold, bool italic, std::int32_t charset,
                       std::int32_t pitchAndFamily, double d);

  //! An elliptical arc dispersed into one run, its points taken through `matrix` when given.
  bool ImpEllipseArc(const KcGePoint3d& centre, double a, double b, double rotation, double startAngle, double endAngle,
                     const KcGeMatrix2d* matrix, double scale);

  //! A circular arc in the plane of `normal`, from `startVector` (its part across the normal) through
  //! `sweep` radians (anticlockwise about the normal; a negative sweep turns the other way, more
  //! than a full turn draws the whole circle), dispersed within the view's tolerance into one run.
  //! False, with nothing drawn, for a radius that is not positive, a zero normal or a start vector
  //! along the normal.
  virtual bool circularArc(const KcGePoint3d& centre, double radius, const KcGeVector3d& normal,
                           const KcGeVector3d& startVector, double sweep);
  //! A hatch's fill (its rings, pattern segments or shells), after the traits are committed.
  virtual bool Hatch(KcDbHatchImp* imp, unsigned char alpha, KcDbHatch* hatch);
  //! A spline's curve as one curve run, after the traits are committed (false without a spline).
  virtual bool Spline(const KcDbSplineImp* imp);
  //! Shells and extra drawing data handed to the builder (which takes them).
  virtual bool drawKvShell(std::vector<Kv::stuShell*>* shells);
  virtual bool drawExDrawingEntity(std::vector<ODDRAWING::stuODDrawingEntityGLExchangeData*>* data);

  //! Binds the sink to its context and traits (done by the context's constructor).
  void SetWordDraw(KcGiWorldDrawImp* worldDraw, KcGiSubEntityTraitsImp* traits);
  GraphUnitOpt* builder() const { return m_pBuilder; }
  GraphUnitOpt* GetGraphUnitOpt() const { return m_pBuilder; }
  KcGiSubEntityTraitsImp* traits() const { return m_pTraits; }
  KcGiWorldDrawImp* worldDraw() const { return m_pWorldDraw; }

 protected:
  //! The traits committed and the builder pointed at their record: before every output.
  void commit() {
    m_pTraits->applyToGraph();
    m_pBuilder->m_pCurDisplay = &m_pTraits->displayRecord();
  }
  //! The run of a circular arc in drawing coordinates (x, y), `tolerance` the chord tolerance; false
  //! when there is no arc.
  static bool disperseCircularArc(const KcGePoint3d& centre, double radius, const KcGeVector3d& normal,
                                  const KcGeVector3d& startVector, double sweep, double tolerance,
                                  std::vector<KcGePoint2d>& points);
  //! Half the length of an unbounded line: the document's width plus height.
  double unboundedLength() const;

  GraphUnitOpt* m_pBuilder;
  KcGiWorldDrawImp* m_pWorldDraw = nullptr;
  KcGiSubEntityTraitsImp* m_pTraits = nullptr;
};

//! A sink whose shape-font texts come out as strokes (the text-to-curve output).
class KVARX52_API KcGiWorldGeometryImpTextToCurve : public KcGiWorldGeometryImp {
 public:
  explicit KcGiWorldGeometryImpTextToCurve(GraphUnitOpt* builder) : KcGiWorldGeometryImp(builder) {}
  ~KcGiWorldGeometryImpTextToCurve() override;
  bool TextImp(const KcGePoint3d& position, const KcGeVector3d& normal, double rotation, double height,
               double widthFactor, double obliquingAngle, const XCHAR* string, bool upsideDown, bool backward,
               bool vertical, std::int32_t horzMode, std::int32_t vertMode, long fontId, long bigFontId,
               const KcGeMatrix2d* matrix, const XCHAR* typeface, bool bold, bool italic, std::int32_t charset,
               std::int32_t pitchAndFamily, double d) override;
};

class KVARX52_API KcGiWorldDrawImp : public KcGiWorldDraw {
 public:
  KCRX_DECLARE_MEMBERS(KcGiWorldDrawImp);

  KcGiWorldDrawImp(KcGiWorldGeometryImp* geometry, KcGiSubEntityTraitsImp* traits, bool dragging,
                   KcGiRegenType regenType, bool stepDraw);
  ~KcGiWorldDrawImp() override;
  KcGiWorldDrawImp(const KcGiWorldDrawImp&) = delete;
  KcGiWorldDrawImp& operator=(const KcGiWorldDrawImp&) = delete;

  KcGiSubEntityTraits& subEntityTraits() const override { return *m_pTraits; }
  bool isDragging() const override { return m_bDragging; }
  KcGiRegenType regenType() const override { return m_regenType; }
  bool regenAbort() const override { return false; }
  bool isDoSetpWorldDraw() const override { return m_bStepDraw; }
  KcGiContext* context() override { return &m_context; }
  KcGiWorldGeometry& geometry() const override { return *m_pGeometry; }
  KcGiWorldDrawImp* drawImp() override { return this; }

  KcGiWorldGeometryImp* geometryImp() const { return m_pGeometry; }
  KcGiWorldGeometryImp* GetGeometry() const { return m_pGeometry; }
  //! Replaces the sink (the caller puts the previous one back).
  void SetGeometry(KcGiWorldGeometryImp* geometry) { setGeometry(geometry); }
  //! Installs another sink (a coordinate-system wrapper); the previous one is returned.
  KcGiWorldGeometryImp* setGeometry(KcGiWorldGeometryImp* geometry);
  KcGiSubEntityTraitsImp* traitsImp() const { return m_pTraits; }
  KcGiSubEntityTraitsImp* subEntityTraitsImp() const { return m_pTraits; }

 private:
  KcGiWorldGeometryImp* m_pGeometry;
  KcGiSubEntityTraitsImp* m_pTraits;
  KcGiContext m_context;
  bool m_bDragging;
  KcGiRegenType m_regenType;
  bool m_bStepDraw;
};
