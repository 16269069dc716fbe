// Start-up and helper functions of the geometry library.
#include "geometry/KcGeTool.h"

#include "geometry/KcGeKit_p.h"

#include "afx/core/afxhost.h"

#include "base/KvConstants.h"
#include "kit/OdError.h"
#include "kit/OdGeCircArc3d.h"
#include "kit/OdGeContext.h"

namespace {
// Routes kernel errors to the debugger output and samples arcs through the kernel. The callback
// takes effect only once init has run, and it ignores the result code it is given.
void reportKernelError(OdResult) { AfxOutputDebugString(u"OdGe errir"); }
}  // namespace

void KcGeTool::init() { OdGeContext::gErrorFunc = &reportKernelError; }

int32_t KcGeTool::getVersion() { return 1; }

bool KcGeTool::circularArcProc(const KcGePoint3d& center, double radius, const KcGeVector3d& normal,
                               const KcGeVector3d& refVec, double endAngle, double approxEps,
                               std::vector<KcGePoint2d>& points) {
  try {
    // Built inside the try because the constructor itself may throw; the angles 0 and endAngle are
    // measured from refVec.
    const OdGeCircArc3d arc(kvge::od(center), kvge::od(normal), kvge::od(refVec), radius, 0.0, endAngle);
    OdGeInterval interval;
    arc.getInterval(interval);
    interval.setTolerance(KvConst::kIntervalTol);
    OdGePoint3dArray samples;
    OdGeDoubleArray params;
    arc.getSamplePoints(interval.lowerBound(), interval.upperBound(), approxEps, samples, params);
    for (OdGePoint3dArray::size_type i = 0; i < samples.length(); ++i) {
      // Appends after whatever the caller already holds and drops z, so a tilted arc arrives as
      // its projection on the XY plane.
      points.emplace_back(samples[i].x, samples[i].y);
    }
    return true;
  } catch (const OdError&) {
    // A zero normal or a reference vector along it: no arc, nothing appended.
    return false;
  }
}
