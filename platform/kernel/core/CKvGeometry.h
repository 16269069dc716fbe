// CKvGeometry: line-line intersection with per-end extension control, as the entities' fast
// intersection path uses it.
#pragma once

#include "kernel/core/KvKernelExport.h"

class KcGePoint2d;
class KcGePoint3d;

class KVKERNEL52_API CKvGeometry {
 public:
  //! Bits of the `flags` argument: which ends may be extended when the mode extends that line.
  enum ExtendFlag {
    kFirstBeforeStart = 0x1,   //!< S-E beyond S
    kFirstAfterEnd = 0x2,      //!< S-E beyond E
    kSecondBeforeStart = 0x4,  //!< A-B beyond A
    kSecondAfterEnd = 0x8,     //!< A-B beyond B
    kExtendAll = 0xF
  };

  //! The crossing of the lines through S-E and A-B. `mode` as the entities' intersect type: 0 neither
  //! line extended, 1 S-E, 2 A-B, 3 both. A crossing is accepted when, for each line, it lies on the
  //! segment (parameter within [-1e-10, 1 + 1e-10]) or the mode extends that line and `flags` allows
  //! the side it lies on. Parallel or degenerate lines (|cross| <= 1e-12): false, `out` untouched.
  //! The 3D form works in XY and interpolates z along S-E.
  static bool intersecLineAndLine(const KcGePoint3d& S, const KcGePoint3d& E, const KcGePoint3d& A,
                                  const KcGePoint3d& B, int mode, KcGePoint3d& out, int flags);
  static bool intersecLineAndLine(const KcGePoint2d& S, const KcGePoint2d& E, const KcGePoint2d& A,
                                  const KcGePoint2d& B, int mode, KcGePoint2d& out, int flags);
  //! For a point `p` on the line through s-e: true on the segment, before s with bit 0 of `flags`,
  //! after e with bit 1. A degenerate line accepts only its own point.
  static bool IsAddIntersectPoint(const KcGePoint3d& s, const KcGePoint3d& e, const KcGePoint3d& p, int flags);
  static bool IsAddIntersectPoint(const KcGePoint2d& s, const KcGePoint2d& e, const KcGePoint2d& p, int flags);
};
