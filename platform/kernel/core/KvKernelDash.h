// The kernel's dash calculators (members of the shared namespace KvT): the dash pieces of one segment
// for a simple or complex linetype pattern, from the pattern's start or continuing a run's phase.
// Pieces are distances from the segment's start. Work per call is bounded: a segment that would need
// more than kMaxDashPieces pieces is answered with one solid piece.
#pragma once

#include "kernel/core/KvGraphRecords.h"
#include "kernel/core/KvKernelExport.h"

#include "afx/core/afx.h"
#include "geometry/KcGeMatrix2d.h"
#include "geometry/KcGePoint2d.h"

#include <vector>

class GraphUnitOpt;

//! One dash: from distance a to distance b along the segment (a == b for a dot).
struct KvDashPiece {
  double a = 0.0;
  double b = 0.0;
};

//! A text or shape element of a complex pattern, placed on the segment.
struct KvComplexPlaced {
  int kind = Kv::stuComplexLineTypeUnit::kText;
  CString text;
  int shapeNo = 0;
  int32_t fontId = 0;
  int32_t bigFontId = 0;
  KcGePoint2d position;
  double rotation = 0.0;
  double height = 0.0;
};

namespace KvT {

enum DashLimits { kMaxDashPieces = 20000 };

//! The dash pieces of s-e (out replaced), the pattern (> 0 dash, < 0 gap, 0 dot, lengths times
//! scale) starting at s. False, out empty, for an empty or non-finite pattern, a scale that is not
//! positive, or a zero-length segment. A pattern without length, or one that would need more than
//! kMaxDashPieces pieces, gives one solid piece.
KVKERNEL52_API bool CalcDashedLine(const KcGePoint2d& s, const KcGePoint2d& e, const std::vector<double>& pattern,
                                   double scale, std::vector<KvDashPiece>& out);
//! As CalcDashedLine, continuing from element `index` at `offset` (its part already used, scaled);
//! both are updated to the phase at e. With lastChord the run ends here and the phase returns to
//! (0, 0). An index or offset out of range restarts the pattern.
KVKERNEL52_API bool CalcDashedLine2(const KcGePoint2d& s, const KcGePoint2d& e, const std::vector<double>& pattern,
                                    double scale, int& index, double& offset, bool lastChord,
                                    std::vector<KvDashPiece>& out);
//! The same for a complex pattern: dash elements give pieces, texts and shapes are placed (out and
//! placed replaced) at their offsets, turned with the segment unless their rotKind is 0, kept readable
//! when Kv::GetLinetypeTextHeadUp is set; T (may be null) maps the placed positions and angles.
KVKERNEL52_API bool CalcComplexDashedLine(GraphUnitOpt* unit, const KcGePoint2d& s, const KcGePoint2d& e,
                                          const std::vector<Kv::stuComplexLineTypeUnit>& units, const KcGeMatrix2d* T,
                                          double scale, std::vector<KvDashPiece>& out,
                                          std::vector<KvComplexPlaced>& placed);
KVKERNEL52_API bool CalcComplexDashedLine2(GraphUnitOpt* unit, const KcGePoint2d& s, const KcGePoint2d& e,
                                           const std::vector<Kv::stuComplexLineTypeUnit>& units, const KcGeMatrix2d* T,
                                           double scale, int& index, double& offset, bool lastChord,
                                           std::vector<KvDashPiece>& out, std::vector<KvComplexPlaced>& placed);

}  // namespace KvT
