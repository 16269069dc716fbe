// The DXF description of splines (SPLINE; a helix writes and reads its spline part through it): the
// flags, degree, counts and tolerances as rows, the knots, weights, control and fit points as repeated
// groups of the class, and the conversions to and from the kit entity. The R12 form samples a spline into
// a polyline (DxfPolylines_p.h).
#pragma once

#include "kit/OdDbSpline.h"
#include "kit/dxf/DxfClass_p.h"

#include <cmath>
#include <limits>

namespace kitdxf {

struct DxfSplineData {
  static constexpr double kUnread = std::numeric_limits<double>::quiet_NaN();
  //! 210; unread: a planar spline (flag 8) has the Z axis, any other none (zero)
  OdGeVector3d normal{kUnread, kUnread, kUnread};
  int flags = 0;  //!< 70: closed 1, periodic 2, rational 4, planar 8
  int degree = 3;
  int knotCount = 0, controlCount = 0, fitCount = 0;  //!< 72, 73, 74 (written; the lists size themselves)
  double knotTol = OdDbSpline::kDefaultTol, controlTol = OdDbSpline::kDefaultTol, fitTol = 0.0;
  OdGeVector3d startTangent, endTangent;  //!< 12, 13: zero where the fit data gives none
  OdGeDoubleArray knots, weights;
  OdGePoint3dArray control, fit;
  int fitDegree = 3;  //!< the degree the fit data names (DWG stores it in place of the curve's; no DXF group)
  int scenario = 1;   //!< DWG, read only: 1 the control points define the curve, 2 the fit points

  bool hasFit() const { return !fit.isEmpty(); }
  static bool normalWritten(const DxfSplineData& d) { return (d.flags & 8) != 0 && d.normal != OdGeVector3d::kZAxis; }
  static bool fitWritten(const DxfSplineData& d) { return d.hasFit(); }
  static bool tangentsWritten(const DxfSplineData& d) {
    return d.hasFit() && (!d.startTangent.isZeroLength() || !d.endTangent.isZeroLength());
  }
};

struct DxfSpline {
  using Entity = OdDbSpline;
  using Data = DxfSplineData;
  static constexpr const char* kName = "SPLINE";
  static constexpr OdDb::DwgVersion kSince = OdDb::vAC1012;

  static void writeKnots(DxfGroupWriter& out, const Data& d) {
    for (double k : d.knots) out.real(40, k);
  }
  //! Weights of a rational spline only.
  static void writeWeights(DxfGroupWriter& out, const Data& d) {
    if (!(d.flags & 4)) return;
    for (double w : d.weights) out.real(41, w);
  }
  static void writeControlPoints(DxfGroupWriter& out, const Data& d) {
    for (const OdGePoint3d& p : d.control) out.point(10, p);
  }
  static void writeFitPoints(DxfGroupWriter& out, const Data& d) {
    for (const OdGePoint3d& p : d.fit) out.point(11, p);
  }
  //! A repeated group into `d`: 40 a knot, 41 a weight, 10 a control point, 11 a fit point, each appended
  //! wherever it stands. `real` and `point` read the group's value; false for any other group.
  template <class Real, class Point>
  static bool readListGroup(Data& d, int code, Real&& real, Point&& point) {
    switch (code) {
      case 40:
        d.knots.append(real());
        return true;
      case 41:
        d.weights.append(real());
        return true;
      case 10:
        d.control.append(point());
        return true;
      case 11:
        d.fit.append(point());
        return true;
      default:
        return false;
    }
  }

  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("AcDbSpline"),
      dxfWhen(&Data::normalWritten, dxfVector(210, &Data::normal)),
      dxfInt(70, &Data::flags),
      dxfInt(71, &Data::degree),
      dxfInt(72, &Data::knotCount, DxfOut::WrittenOnly),
      dxfInt(73, &Data::controlCount, DxfOut::WrittenOnly),
      dxfInt(74, &Data::fitCount, DxfOut::WrittenOnly),
      dxfReal(42, &Data::knotTol),
      dxfReal(43, &Data::controlTol),
      dxfWhen(&Data::fitWritten, dxfReal(44, &Data::fitTol)),
      dxfWhen(&Data::tangentsWritten, dxfVector(12, &Data::startTangent)),
      dxfWhen(&Data::tangentsWritten, dxfVector(13, &Data::endTangent)),
      dxfHook<Data>(&writeKnots),
      dxfHook<Data>(&writeWeights),
      dxfHook<Data>(&writeControlPoints),
      dxfHook<Data>(&writeFitPoints),
  };

  //! The curve into `e`: fit data, when there is some the kit accepts, defines it (its control points
  //! follow), else the control points do. False when neither is there; a refusal of the NURBS data throws
  //! (a refused fit falls back to the control points).
  static bool apply(OdDbSpline& e, const Data& d) {
    e.setNormal(!std::isnan(d.normal.x) ? d.normal : (d.flags & 8) ? OdGeVector3d::kZAxis : OdGeVector3d());
    if (d.fit.size() >= 2) {
      try {
        e.setFitData(d.fit, d.degree, d.fitTol, d.startTangent, d.endTangent);
        return true;
      } catch (const OdError& error) {
        if (error.code() == eBadDxfSequence) throw;
      }
    }
    if (d.control.isEmpty()) return false;
    const bool rational = (d.flags & 4) != 0 && d.weights.size() == d.control.size();
    e.setNurbsData(d.degree, rational, (d.flags & 1) != 0, (d.flags & 2) != 0, d.control, d.knots,
                   rational ? d.weights : OdGeDoubleArray(), d.controlTol, d.knotTol);
    return true;
  }
  //! A curve that leaves every plane has no normal (zero): it is not planar.
  static Data capture(const OdDbSpline& e) {
    Data d;
    bool rational = false, closed = false, periodic = false;
    e.getNurbsData(d.degree, rational, closed, periodic, d.control, d.knots, d.weights, d.controlTol, d.knotTol);
    bool tangents = false;
    if (!e.hasFitData() || e.getFitData(d.fit, d.fitDegree, d.fitTol, tangents, d.startTangent, d.endTangent) != eOk) {
      d.fit.clear();
      d.fitDegree = 3;
      d.fitTol = 0.0;
      d.startTangent = d.endTangent = OdGeVector3d();
    }
    d.normal = e.normal();
    const bool planar = !d.normal.isZeroLength();
    d.flags = (closed ? 1 : 0) | (periodic ? 2 : 0) | (rational ? 4 : 0) | (planar ? 8 : 0);
    d.knotCount = static_cast<int>(d.knots.size());
    d.controlCount = static_cast<int>(d.control.size());
    d.fitCount = static_cast<int>(d.fit.size());
    return d;
  }
};

}  // namespace kitdxf
