// GraphUnitOpt: the graph-unit builder of a drawing pass. Before each primitive the geometry sink
// points m_pCurDisplay at the display record in force; every unit made takes the record's property,
// draw class, draw-order key, sub-entity path, clip and pattern through a context shared with the
// entity's other units of the same record, and is handed to OnAddGraphUnitData. The default keeps the
// units in a chain freed with the builder.
#pragma once

#include "kernel/core/KvGraphRecords.h"
#include "kernel/core/KvKernelDash.h"
#include "kernel/core/KvKernelExport.h"
#include "kernel/core/SpaceData.h"

#include "geometry/KcArray.h"
#include "geometry/KcGeMatrix2d.h"
#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"

#include <cstdint>
#include <memory>
#include <vector>

class KcGeCircArc2d;
class KcGeEllipArc2d;
class KcGeNurbCurve2d;
class KvDisplay;
class KvViewData;
class KvGraphUnitCursor;
struct KvGraphUnitPage;

class KVKERNEL52_API GraphUnitOpt {
 public:
  //! Ring of a solid fill; pts closed (last point equals first).
  struct stuLoop {
    KcArray<KcGePoint2d> pts;
    double minx = 0.0, miny = 0.0, maxx = 0.0, maxy = 0.0;
    bool closedByRepetition = false;
    //! 0 a main ring, 1 a ring of the main ring before it.
    int32_t islandMark = 0;
  };
  //! One dash of a wide polyline: four corners, its box, and the dash's ends on the centre line.
  struct stuPlDashedFillUnit {
    KcGePoint2d c[4];
    double minx = 0.0, miny = 0.0, maxx = 0.0, maxy = 0.0;
    KcGePoint2d start, end;
  };
  //! Equal in value to the drawing library's text modes.
  enum TextHorzMode { kTextLeft = 0, kTextCenter = 1, kTextRight = 2, kTextAlign = 3, kTextMid = 4, kTextFit = 5 };
  enum TextVertMode { kTextBase = 0, kTextBottom = 1, kTextVertMid = 2, kTextTop = 3 };
  enum Defaults { kDefaultMaxDashedLineNum = 20000 };

  explicit GraphUnitOpt(KvDisplay* display, bool useSearchSpacePool = false, int spaceMode = -1);
  virtual ~GraphUnitOpt();
  GraphUnitOpt(const GraphUnitOpt&) = delete;
  GraphUnitOpt& operator=(const GraphUnitOpt&) = delete;

  //! Receives every unit made. The default appends it to the builder's own chain.
  virtual void OnAddGraphUnitData(SpaceData::stuGraphUnit* unit);

  // --- Primitives.

  //! Zero-length lines are kept (a dot); z is dropped.
  virtual void Line(const KcGePoint2d& p1, const KcGePoint2d& p2);
  virtual void Line(const KcGePoint3d& p1, const KcGePoint3d& p2);
  //! One run; perSegmentPattern restarts the pattern at each vertex, curveRun marks a dispersed curve.
  //! Fewer than two points make nothing.
  virtual void Lines(const std::vector<KcGePoint2d>& pts, bool perSegmentPattern, bool curveRun);
  virtual void Point(const KcGePoint3d& p);
  //! Pick-only: never painted.
  virtual void SelectLine(const KcGePoint3d& p1, const KcGePoint3d& p2);
  //! Temporary outline, not printed.
  virtual void TempDrawLines(const std::vector<KcGePoint2d>& pts);
  //! An arc node over 0..2π; a negative radius is taken as its absolute value.
  virtual void circle(const KcGePoint2d& centre, double r);
  virtual void circle(const KcGePoint3d& centre, double r);
  //! Counter-clockwise from start to end.
  virtual void Arc(const KcGePoint2d& centre, double r, double start, double end);
  //! A whole ellipse, dispersed now.
  virtual void Ellipse(double cx, double cy, double a, double b, double rotation);
  //! Even-odd fill of all loops; frame makes it a wipeout, painted with the background, whose outline is
  //! drawn in the unit's colour when drawFrame.
  virtual void SolidFill(std::vector<stuLoop>& loops, double minx, double miny, double maxx, double maxy, bool frame,
                         unsigned char alpha, bool drawFrame, bool pathMode);
  virtual void PatternFill(double minx, double miny, double maxx, double maxy, std::vector<Kv::stuLineSeg>& segs);
  //! A pattern fill that keeps its rings (even-odd) and the smallest distance between its pattern lines
  //! in drawing units: painted solid where that distance is under one pixel.
  virtual void PatternFillWithRings(double minx, double miny, double maxx, double maxy,
                                    std::vector<Kv::stuLineSeg>& segs, std::vector<stuLoop>& rings, double spacing);
  //! The outline polygon is filled; S, E and width serve hit-testing and printing.
  virtual void PlLineFill(const std::vector<KcGePoint2d>& outline, double width, const KcGePoint2d& S,
                          const KcGePoint2d& E, const KcGePoint2d& boxMin, const KcGePoint2d& boxMax);
  virtual void PlArcFill(const KcGePoint2d& centre, double r, double start, double end,
                         const std::vector<KcGePoint2d>& outline, double width, const KcGePoint2d& boxMin,
                         const KcGePoint2d& boxMax);
  //! Each dash unit's corners are filled; placed texts and shapes become shape-text units.
  virtual void PlDashedLineFill(std::vector<stuPlDashedFillUnit>& units, const KcGePoint2d& boxMin,
                                const KcGePoint2d& boxMax, double width, std::vector<KvComplexPlaced>* complex);
  //! A shape-font text; font id 0 means the default fonts; d is the length a fit, aligned or centred
  //! text is stretched to (0 none), as KvT::CalcTextWidth takes it.
  virtual void ShxText(const KcGePoint2d& pos, const CString& str, int h, int v, int32_t fontId, int32_t bigId,
                       double height, double rot, double wf, double obl, bool upside, bool backward, bool vertical,
                       const KcGeMatrix2d* matrix, double d);
  //! A shape-font text stroked now into stroke units (the text-to-curve output).
  virtual void ShxTextEx(const KcGePoint2d& pos, const CString& str, int h, int v, int32_t fontId, int32_t bigId,
                         double height, double rot, double wf, double obl, bool upside, bool backward, bool vertical,
                         const KcGeMatrix2d* matrix);
  //! A TrueType text: Windows makes outline units from the face's glyphs; natively the text is stroked
  //! with the default shape fonts.
  virtual void TrueTypeText(const KcGePoint2d& pos, const CString& str, int h, int v, const CString& face, bool bold,
                            int charset, int pitchFamily, double obl, double height, double rot, double wf, bool upside,
                            bool backward, bool vertical, const KcGeMatrix2d* matrix, bool italic);
  //! One shape of a shape font.
  virtual void ShapText(double x, double y, int shapeNo, int h, int v, int32_t fontId, int32_t bigId, double height,
                        double rot, double wf, double obl, bool upside, bool backward, bool vertical,
                        const KcGeMatrix2d* matrix);
  //! Takes the image (the caller's pointer is set to null); deleted with the unit.
  virtual void Image(const KcGePoint2d& p1, const KcGePoint2d& p2, const KcGePoint2d& p3, const KcGePoint2d& p4,
                     Gdiplus::Image*& img, const std::vector<KcGePoint2d>& clip);
  virtual void Ole(const KcGePoint2d& p1, const KcGePoint2d& p2, const KcGePoint2d& p3, const KcGePoint2d& p4,
                   COleDocument* doc, COleClientItem* item);
  //! release (may be null) is called once when the unit is freed.
  virtual void OwnerDraw(const KcGePoint2d& p1, const KcGePoint2d& p2, void* user, KvOwnerDrawFun draw,
                         KvOwnerReleaseFun release, bool f1, bool f2);
  //! A paper-space viewport: the frame ll-ur and, when `display` (a KvDisplay*) is given, that display's
  //! units mapped from its view onto the frame, cut at the boundary (three points or more) or the frame.
  //! The unit holds the display (KvDisplay::AddRef) until it is freed.
  virtual void ViewPort(const KcGePoint3d& ll, const KcGePoint3d& ur, const KcArray<KcGePoint3d>& boundary,
                        void* display, double factor);
  //! A filled square of `size` pixels in `colour` (an RGB value).
  virtual void PermanentGrid(const KcGePoint3d& p, int32_t colour, uint32_t size);
  //! Takes the shells (and empties the vector).
  virtual void drawKvShell(std::vector<Kv::stuShell*>* shells, const KcGeMatrix3d* matrix);
  virtual void drawExDrawingEntity(std::vector<ODDRAWING::stuODDrawingEntityGLExchangeData*>* data,
                                   const KcGeMatrix3d* matrix);

  // --- Tools and precisions (view-dependent; u = drawing units per pixel).

  //! Chord tolerance: min(0.25 · u · 100 / density, r / 4).
  double ToolCalcDisperseApproxEps(double r) const;
  //! Segments of a full circle of radius r, in [8, 2048].
  int CalcDisperseViewRadius(double r) const;
  double CalceSamplePointsApproxPrecision(double v) const;
  //! Appends the arc's points (ends included) and sets min/max of the appended points; precision <= 0
  //! takes the view tolerance. False when nothing was appended.
  bool ToolDisperseArc(const KcGeCircArc2d& arc, std::vector<KcGePoint2d>& pts, KcGePoint2d& min, KcGePoint2d& max,
                       double precision, double reserved);
  //! Bulge arc; |bulge| < 1e-10 gives the two points.
  bool ToolDisperseArc(const KcGePoint2d& start, const KcGePoint2d& end, double bulge, std::vector<KcGePoint2d>& pts,
                       KcGePoint2d& min, KcGePoint2d& max, double precision);
  bool ToolDisperseEllipArc(const KcGeEllipArc2d& arc, std::vector<KcGePoint2d>& pts, KcGePoint2d& min,
                            KcGePoint2d& max, double precision);
  //! n points (n <= 0: the view's count) and the first repeated.
  bool ToolDisperseCircle(double cx, double cy, double r, std::vector<KcGePoint2d>& pts, KcGePoint2d& min,
                          KcGePoint2d& max, int n);
  bool ToolDisperseNurbCurve(const KcGeNurbCurve2d& curve, std::vector<KcGePoint2d>& pts, KcGePoint2d& min,
                             KcGePoint2d& max);
  //! Tolerance 1e-3 of the curve's box diagonal; `flag` is passed through unchanged.
  static bool ToolDisperseNurbCurveStatic(const KcGeNurbCurve2d& curve, KcArray<KcGePoint2d>& pts, bool& flag);
  //! The current record's pattern is long enough to show (≥ 2 pixels at this scale) and its dash
  //! count over the current extents stays under SetMaxDashedLineNum.
  bool TestCurrentIsDrawDashedLine(double scale) const;
  //! Any character in U+2E80-U+9FFF, U+F900-U+FAFF, U+FF00-U+FFEF.
  static bool IsHz(const wchar_t* text);
  //! Any character in U+4E00-U+9FFF.
  static bool IsHz2(const wchar_t* text);
  //! Frees one unit (a unit filed in a space is unlinked first).
  static void FreeGraphUnitStatic(SpaceData::stuGraphUnit* unit);
  //! Frees one unit never filed in a space.
  static void FreeGraphUnitNoPrvGraph(SpaceData::stuGraphUnit* unit);

  // --- Accessors.

  KvDisplay* DisplayHandle() const { return m_pDisplay; }
  //! Null until the builder is bound to a view.
  KvViewData* GetViewData() const { return m_pViewData; }
  bool isUseSearchSpaceMemPool() const { return m_bUseSearchSpacePool; }
  //! A clip boundary: the display's clip store keeps it (freed when the display's space is reset);
  //! without a display the builder keeps it until it goes.
  KvClipPoints* AllocClipPoints();
  //! Dash count above which a run is drawn solid.
  void SetMaxDashedLineNum(int n);
  int GetMaxDashedLineNum() const { return m_nMaxDashedLineNum; }
  //! The first unit made since the per-entity reset, or null.
  SpaceData::stuGraphUnit* GetLastGraphUnitData() const { return m_pEntityFirstUnit; }
  //! Head of the builder's own chain (units kept by the default OnAddGraphUnitData).
  SpaceData::stuGraphUnit* GetGraphUnitChain() const { return m_pChainHead; }
  //! Drawing units per pixel of the build view (1 without a view).
  double GetViewUnitsPerPixel() const { return m_dUnitsPerPixel; }
  void SetViewUnitsPerPixel(double unitsPerPixel);

  //! Pixels (11.107-style callers multiply by half the view's units per pixel).
  static const double c_dMinLineTypeSpace;

  // --- Public state read and reset by the geometry sink and its owners.

  const KvGraphDisplayRecord* m_pCurDisplay = nullptr;
  int64_t m_nFileId = 0;
  int64_t m_nEntityId = 0;
  SpaceData::stuGraphUnit* m_pEntityFirstUnit = nullptr;
  int32_t m_nEntityUnitCount = 0;
  //! Bit 0: cached graphics allowed.
  uint8_t m_byOption = 0;

 protected:
  //! Hands a finished unit on (first-unit bookkeeping, then OnAddGraphUnitData).
  void Deliver(SpaceData::stuGraphUnit* unit);

 private:
  //! Storage for a unit of `bytes` and the context it shares (made now when the current one does not
  //! fit the entity and record); null when out of memory.
  char* CarveUnit(size_t bytes, SpaceData::stuGraphUnitContext*& context, uint32_t& offset);
  char* CarveWithNewContext(size_t bytes, SpaceData::stuGraphUnitContext*& context, uint32_t& offset);
  bool ContextMatches(const SpaceData::stuGraphUnitContext& context) const;
  size_t ContextBytes() const;
  SpaceData::stuGraphUnitContext* MakeContext(char* at, char* unit, uint32_t offset);
  //! The unit flags the current record sets (clipped, highlighted).
  uint32_t RecordFlags() const;
  template <class U>
  U* NewUnit(uint32_t kind);
  //! A stroke with its node storage after it; null when out of memory.
  SpaceData::stuStrokeUnit* NewStroke(uint32_t flag, int32_t nodeKind, int32_t nPoints, size_t nodeBytes,
                                      const double ext[4]);
  //! A text or shape unit with its placement and style, boxed at its insertion point, not yet
  //! delivered; null when out of memory.
  SpaceData::stuShapeTextUnit* NewTextUnit(const KcGePoint2d& pos, int h, int v, int32_t fontId, int32_t bigId,
                                           double height, double rot, double wf, double obl, bool upside, bool backward,
                                           bool vertical, const KcGeMatrix2d* matrix);
  //! A wide-polyline unit of the given width and box, not yet delivered; null when out of memory.
  SpaceData::stuWidePolylineUnit* NewWidePolyline(double width, const KcGePoint2d& boxMin, const KcGePoint2d& boxMax);
  //! The current record has a pattern and it shows over a run of this extent (width plus height).
  bool DashedFor(double extentLength) const;
  bool PatternShowsOver(double extentLength) const;
  //! kDashed when a stroke of these flags and extents is painted with the record's pattern.
  uint32_t DashFlag(uint32_t flag, const double ext[4]) const;
  void StrokeRun(uint32_t kind, const KcGePoint2d* pts, size_t n, bool perSegmentPattern, bool curveRun);
  //! A run with its points stored after the unit.
  void StoredRun(uint32_t flag, const KcGePoint2d* pts, size_t n, const double ext[4]);
  //! A line: its ends kept in its extents when they give them back exactly, else stored.
  void LineUnit(uint32_t flag, const KcGePoint2d& a, const KcGePoint2d& b);
  //! The line unit of a solid record outside block references that shares the last context; false
  //! (nothing made) when that is not the case.
  bool PlainLineUnit(uint32_t flag, const double ext[4]);
  //! The context of a plain record (no pattern, no enclosing references) at `at`.
  SpaceData::stuGraphUnitContext* MakePlainContext(char* at, const KvGraphDisplayRecord& rec) const;
  void ArcNode(const KcGePoint2d& c, double r, double a0, double a1);
  //! Outline contours of a TrueType text (Windows), in drawing units; the unit is delivered.
  //! A filled outline unit of the contours, showing `text` placed at `pos` (rotation, height, width factor).
  void OutlineUnit(std::vector<std::vector<KcGePoint2d>>& contours, const CString& text, const KcGePoint2d& pos,
                   double rot, double height, double wf);

  KvDisplay* m_pDisplay = nullptr;
  KvViewData* m_pViewData = nullptr;
  bool m_bUseSearchSpacePool = false;
  int m_nSpaceMode = -1;
  int m_nMaxDashedLineNum = kDefaultMaxDashedLineNum;
  double m_dUnitsPerPixel = 1.0;
  SpaceData::stuGraphUnit* m_pChainHead = nullptr;
  SpaceData::stuGraphUnit* m_pChainTail = nullptr;
  //! The chain's units by page, in runs (the last one still open in m_run), so that the destructor
  //! returns them a page at a time; and those of its units that own a payload to destroy first.
  struct ChainRun {
    KvGraphUnitPage* page;
    int64_t count;
  };
  std::vector<ChainRun> m_chainRuns;
  ChainRun m_run = {nullptr, 0};
  std::vector<SpaceData::stuGraphUnit*> m_chainOwners;
  std::vector<std::unique_ptr<KvClipPoints>> m_ownClips;
  std::unique_ptr<KvGraphUnitCursor> m_pCursor;
  //! The context of the last unit carved; null or in the cursor's current page.
  SpaceData::stuGraphUnitContext* m_pContext = nullptr;
};

//! The builder that files units into its display's spatial index: the display owns them from then on
//! (ReSetSpaceData, RemoveSpaceData or the display's release free them). The units of one entity are
//! linked through m_pNext from m_pEntityFirstUnit; a new entity starts a new chain. Without a display
//! it keeps its units as the plain builder does.
class KVKERNEL52_API GraphUnitOptForSearchSpace : public GraphUnitOpt {
 public:
  GraphUnitOptForSearchSpace(KvDisplay* display, int mode);
  void OnAddGraphUnitData(SpaceData::stuGraphUnit* unit) override;

 private:
  SpaceData::stuGraphUnit* m_pTail = nullptr;
  uint32_t m_nTailSlot = 0;
};
