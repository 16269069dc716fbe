// GraphUnitOptRecorder: a builder that records every primitive call as a text line with its
// arguments and the display record in force (property values resolved, dash pattern, draw-order key,
// clip), e.g. "Arc c=(0,0) r=2 a=0..1.570796 col=255,0,0 lw=25 order=10005/ffffffff". With forwarding
// on, each call also reaches the real builder, so the units can be dumped too.
#pragma once

#include "kernel/core/GraphUnitOpt.h"

#include <string>
#include <vector>

// Stands in for the drawing builder: code that draws through the GraphUnitOpt interface reaches
// these overrides, and a test then reads the calls back as strings. The lines gather in m_calls,
// the state behind Calls and Clear, while m_bForward is the switch for also passing a call to the
// base class. A test draws, reads Calls or Text, and calls Clear before the next case if it wants
// that case's lines alone.
class GraphUnitOptRecorder : public GraphUnitOpt {
 public:
  // With both defaults the recorder has no display and does not forward. The constructor is
  // explicit, so a KvDisplay pointer passed by mistake doesn't turn into a recorder.
  explicit GraphUnitOptRecorder(KvDisplay* display = nullptr, bool forward = false);
  ~GraphUnitOptRecorder() override;

  // Returns the live list, not a copy. Clear empties what the caller is looking at, and a later
  // recorded call can move the strings, so copy the vector to compare two states.
  const std::vector<std::string>& Calls() const { return m_calls; }
  //! The calls joined by newlines (a trailing newline after each).
  std::string Text() const;
  // Empties only the text. Units that the base builder made from forwarded calls are not touched
  // here, so after a Clear the text and a unit dump can cover different spans of drawing.
  void Clear() { m_calls.clear(); }

  // The 2D and 3D forms are separate virtuals and each needs its own override. A form left out
  // would run the base version and leave no line. The override keyword turns a changed base
  // signature into a compile error instead of that silent gap.
  void Line(const KcGePoint2d& p1, const KcGePoint2d& p2) override;
  void Line(const KcGePoint3d& p1, const KcGePoint3d& p2) override;
  void Lines(const std::vector<KcGePoint2d>& pts, bool perSegmentPattern, bool curveRun) override;
  void Point(const KcGePoint3d& p) override;
  void SelectLine(const KcGePoint3d& p1, const KcGePoint3d& p2) override;
  void TempDrawLines(const std::vector<KcGePoint2d>& pts) override;
  void circle(const KcGePoint2d& centre, double r) override;
  void circle(const KcGePoint3d& centre, double r) override;
  void Arc(const KcGePoint2d& centre, double r, double start, double end) override;
  void Ellipse(double cx, double cy, double a, double b, double rotation) override;
  // The loops come by non-const reference, as do the segments, rings and dashed units below, so a
  // callee may change them. Text meant to show the caller's values has to be built before the call
  // is passed on.
  void SolidFill(std::vector<stuLoop>& loops, double minx, double miny, double maxx, double maxy, bool frame,
                 unsigned char alpha, bool drawFrame, bool pathMode) override;
  void PatternFill(double minx, double miny, double maxx, double maxy, std::vector<Kv::stuLineSeg>& segs) override;
  void PatternFillWithRings(double minx, double miny, double maxx, double maxy, std::vector<Kv::stuLineSeg>& segs,
                            std::vector<stuLoop>& rings, double spacing) override;
  void PlLineFill(const std::vector<KcGePoint2d>& outline, double width, const KcGePoint2d& S, const KcGePoint2d& E,
                  const KcGePoint2d& boxMin, const KcGePoint2d& boxMax) override;
  void PlArcFill(const KcGePoint2d& centre, double r, double start, double end, const std::vector<KcGePoint2d>& outline,
                 double width, const KcGePoint2d& boxMin, const KcGePoint2d& boxMax) override;
  // Unlike units, complex is a pointer and can be null, so it needs a test before it is read. The
  // same goes for the matrix pointers of the text calls.
  void PlDashedLineFill(std::vector<stuPlDashedFillUnit>& units, const KcGePoint2d& boxMin, const KcGePoint2d& boxMax,
                        double width, std::vector<KvComplexPlaced>* complex) override;
  void ShxText(const KcGePoint2d& pos, const CString& str, int h, int v, int32_t fontId, int32_t bigId, double height,
               double rot, double wf, double obl, bool upside, bool backward, bool vertical, const KcGeMatrix2d* matrix,
               double d) override;
  void ShapText(double x, double y, int shapeNo, int h, int v, int32_t fontId, int32_t bigId, double height, double rot,
                double wf, double obl, bool upside, bool backward, bool vertical, const KcGeMatrix2d* matrix) override;
  void ShxTextEx(const KcGePoint2d& pos, const CString& str, int h, int v, int32_t fontId, int32_t bigId, double height,
                 double rot, double wf, double obl, bool upside, bool backward, bool vertical,
                 const KcGeMatrix2d* matrix) override;
  void TrueTypeText(const KcGePoint2d& pos, const CString& str, int h, int v, const CString& face, bool bold,
                    int charset, int pitchFamily, double obl, double height, double rot, double wf, bool upside,
                    bool backward, bool vertical, const KcGeMatrix2d* matrix, bool italic) override;
  // The image is a reference to the caller's pointer, so a callee can replace that pointer.
  // Forwarding has to hand on this same variable, not a local copy.
  void Image(const KcGePoint2d& p1, const KcGePoint2d& p2, const KcGePoint2d& p3, const KcGePoint2d& p4,
             Gdiplus::Image*& img, const std::vector<KcGePoint2d>& clip) override;
  void Ole(const KcGePoint2d& p1, const KcGePoint2d& p2, const KcGePoint2d& p3, const KcGePoint2d& p4,
           COleDocument* doc, COleClientItem* item) override;
  void OwnerDraw(const KcGePoint2d& p1, const KcGePoint2d& p2, void* user, KvOwnerDrawFun draw,
                 KvOwnerReleaseFun release, bool f1, bool f2) override;
  void ViewPort(const KcGePoint3d& ll, const KcGePoint3d& ur, const KcArray<KcGePoint3d>& boundary, void* display,
                double factor) override;
  void PermanentGrid(const KcGePoint3d& p, int32_t colour, uint32_t size) override;
  void drawKvShell(std::vector<Kv::stuShell*>* shells, const KcGeMatrix3d* matrix) override;
  void drawExDrawingEntity(std::vector<ODDRAWING::stuODDrawingEntityGLExchangeData*>* data,
                           const KcGeMatrix3d* matrix) override;

 private:
  // Takes the string by value, so a line that was just built can be moved in without copying its
  // characters.
  void Record(std::string call);

  bool m_bForward = false;
  // Grows until Clear is called.
  std::vector<std::string> m_calls;
};
