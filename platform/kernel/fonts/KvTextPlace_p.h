// Placing a laid-out text in the drawing: the affine map from text space (baseline y = 0, first
// character at x = 0) to drawing coordinates that fit, alignment, oblique, mirroring, rotation, the
// insertion point and an optional matrix make; and the strokes of a placed text.
#pragma once

#include "kernel/fonts/KvShxFilesManageImp_p.h"

#include "geometry/KcGeMatrix2d.h"
#include "geometry/KcGePoint2d.h"

#include <vector>

//! x' = a·x + b·y + c, y' = d·x + e·y + f.
struct KvAffine2 {
  double a = 1.0, b = 0.0, c = 0.0, d = 0.0, e = 1.0, f = 0.0;

  KcGePoint2d Map(double x, double y) const { return KcGePoint2d(a * x + b * y + c, d * x + e * y + f); }
  //! this ∘ m (m first).
  KvAffine2 After(const KvAffine2& m) const;
  double Det() const { return a * e - b * d; }
  //! Keeps circles circular (possibly mirrored).
  bool IsSimilar() const;
};

//! What places a text, as the text primitives and the measurement take it.
struct KvTextPlacement {
  KcGePoint2d refPt;
  double rotation = 0.0;
  double oblique = 0.0;
  bool backward = false;
  bool upsideDown = false;
  int horzMode = 0;
  int vertMode = 0;
  double fitLength = 0.0;
  const KcGeMatrix2d* matrix = nullptr;
};

//! The map of a laid-out text box (x0, y0)-(x1, y1) placed as asked; false for values that are not
//! finite.
bool KvPlaceText(double x0, double y0, double x1, double y1, const KvTextPlacement& place, KvAffine2& map);

//! The sweep of a counter-clockwise arc node a0 -> a1 in (0, 2π] (0 for a degenerate one).
double ArcSweep(double a0, double a1);
//! The map of one laid character's glyph units to drawing units.
KvAffine2 GlyphMap(const KvLaidChar& laid, const KvAffine2& map);

//! Point runs of every placed glyph, arcs dispersed into `arcSegments` chords per full turn; each
//! run's point count goes to `runs`.
void KvStrokeLayout(const KvTextLayout& layout, const KvAffine2& map, int arcSegments, std::vector<KcGePoint2d>& pts,
                    std::vector<int32_t>& runs);
