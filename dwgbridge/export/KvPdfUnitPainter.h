// Painting a display's graph units onto a PDF page: KvPdfUnitPainter walks the unit chains as the
// kernel's painter does on a printed page (non-plottable layers and temporary units left out, light
// colours black on the white paper, wipeouts white) but writes paths in page points instead of pixels:
// strokes with the kernel's dash patterns, fills by the even-odd rule, shape texts in their font's
// strokes and TrueType outlines as curves, paper-space viewports clipped to their outline. Every text
// is also written as invisible text over its strokes, so that a reader finds it.
#pragma once

#include "dwgbridge/KvDwg52Export.h"

#include "afx/core/afx.h"
#include "afx/core/afxwintypes.h"
#include "geometry/KcGePoint2d.h"

#include <vector>

class KvPageSink;

namespace SpaceData {
struct stuGraphUnit;
struct stuStrokeUnit;
struct stuSolidFillUnit;
struct stuPatternFillUnit;
struct stuShapeTextUnit;
struct stuOutlineUnit;
struct stuViewPortUnit;
}  // namespace SpaceData

class KVDWG52_API KvPdfUnitPainter {
 public:
  //! Colour policies of the export: as drawn, everything black, or each colour as its grey.
  enum Policy { kNoPolicy = 0, kMono = 1, kGrayscale = 2 };
  //! Drawing units to page points: px = a x + b y + c, py = d x + e y + f.
  struct Map {
    double a = 1, b = 0, c = 0, d = 0, e = 1, f = 0;
  };

  //! `pointsPerLineweight`: points for one hundredth of a millimetre of lineweight on the paper (0:
  //! every stroke a hairline).
  KvPdfUnitPainter(KvPageSink& out, const Map& map, int policy, double pointsPerLineweight);

  void Paint(const std::vector<SpaceData::stuGraphUnit*>& heads);
  //! The paper's colour (white unless set): wipeouts take it, and the contrast colour is black on light
  //! paper and white on dark paper.
  void SetPaper(COLORREF paper) { m_paper = paper & 0xFFFFFF; }

  //! The colour a unit of colour `colour` gets under `policy`.
  static COLORREF PolicyColour(COLORREF colour, int policy);

 private:
  bool SelectUnit(const SpaceData::stuGraphUnit& unit);
  void PaintUnit(const SpaceData::stuGraphUnit& unit);
  //! For a unit of a clipped block reference: saves the page's state and makes the reference's boundary
  //! the clip (what lies outside it for an inverted one); false, doing nothing, for any other unit.
  bool BeginUnitClip(const SpaceData::stuGraphUnit& unit);
  void StrokeRun(const KcGePoint2d* pts, std::size_t n, const SpaceData::stuStrokeUnit* pattern);
  void Segment(const KcGePoint2d& a, const KcGePoint2d& b);
  void PlainRun(const KcGePoint2d* pts, std::size_t n);
  void Arc(const SpaceData::stuStrokeUnit& unit);
  void FillRings(const std::vector<const std::vector<KcGePoint2d>*>& rings, bool evenOdd);
  void SolidFill(const SpaceData::stuSolidFillUnit& fill);
  void PatternFill(const SpaceData::stuPatternFillUnit& fill);
  void ShapeText(const SpaceData::stuShapeTextUnit& text);
  void SearchText(const SpaceData::stuShapeTextUnit& text, const std::vector<KcGePoint2d>& strokes);
  //! The same for a text at `pos` (rotation, height, width factor) over the points of its ink.
  void SearchText(const CString& text, const KcGePoint2d& pos, double rotation, double height, double widthFactor,
                  const std::vector<KcGePoint2d>& ink);
  void Outline(const SpaceData::stuOutlineUnit& outline);
  void Viewport(const SpaceData::stuViewPortUnit& viewport);
  KcGePoint2d Page(const KcGePoint2d& p) const;

  KvPageSink& m_out;
  Map m_map;
  const int m_policy;
  const double m_pointsPerLineweight;
  //! Page points per drawing unit (the map's mean scale).
  double m_scale;
  int m_depth = 0;
  COLORREF m_colour = 0;
  COLORREF m_paper = RGB(255, 255, 255);
  bool m_frameShown = true;
  std::vector<KcGePoint2d> m_work;
};
