// The DWG fields of splines (SPLINE), beside their DXF description (DxfCurves_p.h): a head naming whether
// the fit points or the control points define the curve (from AC1027 on with the spline's flags and knot
// parameterisation), then the one data set stored. The reader and the writer follow these rows and convert
// through the class's `apply` and `capture`.
#pragma once

#include "kit/dwg/DwgFields_p.h"
#include "kit/dxf/DxfCurves_p.h"

#include <cstddef>

namespace kitdwg {

using DwgSplineData = kitdxf::DxfSplineData;

//! What a writer stores: the fit points when there are two or more, else the control points.
inline int dwgSplineScenario(const DwgSplineData& d) { return d.fit.size() >= 2 ? 2 : 1; }

//! Before AC1027: the scenario, then the degree (the fit data's with fit points).
inline void readDwgSplineHead(BitReader& b, DwgSplineData& d) {
  d.scenario = b.readBL();
  d.degree = d.fitDegree = b.readBL();
}
inline void writeDwgSplineHead(BitWriter& b, const DwgSplineData& d) {
  const int scenario = dwgSplineScenario(d);
  b.writeBL(scenario);
  b.writeBL(scenario == 2 ? d.fitDegree : d.degree);
}
//! AC1027 on: the flags (1: fit points) and the knot parameterisation (15: the control points' own knots)
//! decide between the two after the scenario.
inline void readDwgSplineHeadAC1027(BitReader& b, DwgSplineData& d) {
  d.scenario = b.readBL();
  const std::int32_t flags = b.readBL();
  const std::int32_t knotParameter = b.readBL();
  if (flags & 1) d.scenario = 2;
  if (knotParameter == 15) d.scenario = 1;
  d.degree = d.fitDegree = b.readBL();
}
inline void writeDwgSplineHeadAC1027(BitWriter& b, const DwgSplineData& d) {
  const int scenario = dwgSplineScenario(d);
  b.writeBL(scenario);
  b.writeBL(scenario == 2 ? 1 : 0);
  b.writeBL(scenario == 2 ? 0 : 15);
  b.writeBL(scenario == 2 ? d.fitDegree : d.degree);
}

//! The data set the head names: fit tolerance, tangents and points, or the NURBS flags, tolerances, knots
//! and control points (each with its weight when weighted). A count larger than the data can hold (each
//! value takes two bits at least) is an overrun.
inline void readDwgSplineData(BitReader& b, DwgSplineData& d) {
  std::int32_t fitCount = 0, knotCount = 0, controlCount = 0;
  bool weighted = false;
  if (d.scenario == 2) {
    d.fitTol = b.readBD();
    d.startTangent = dwgVectorOf(b.read3BD());
    d.endTangent = dwgVectorOf(b.read3BD());
    fitCount = b.readBL();
  } else {
    const bool rational = b.readB();
    const bool closed = b.readB();
    const bool periodic = b.readB();
    d.knotTol = b.readBD();
    d.controlTol = b.readBD();
    knotCount = b.readBL();
    controlCount = b.readBL();
    weighted = b.readB();
    d.flags = (closed ? 1 : 0) | (periodic ? 2 : 0) | (rational || weighted ? 4 : 0);
  }
  for (std::int32_t n : {fitCount, knotCount, controlCount}) {
    if (n < 0 || std::size_t(n) * 2 > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
  }
  for (std::int32_t i = 0; i < knotCount; ++i) d.knots.append(b.readBD());
  for (std::int32_t i = 0; i < controlCount; ++i) {
    d.control.append(dwgPointOf(b.read3BD()));
    if (weighted) d.weights.append(b.readBD());
  }
  for (std::int32_t i = 0; i < fitCount; ++i) d.fit.append(dwgPointOf(b.read3BD()));
}
inline void writeDwgSplineData(BitWriter& b, const DwgSplineData& d) {
  if (dwgSplineScenario(d) == 2) {
    // Tangents too small to count are stored as none.
    const bool tangents = DwgSplineData::tangentsWritten(d);
    b.writeBD(d.fitTol);
    b.write3BD(tangents ? dwgPoint3(d.startTangent) : Point3{});
    b.write3BD(tangents ? dwgPoint3(d.endTangent) : Point3{});
    b.writeBL(static_cast<std::int32_t>(d.fit.size()));
    for (const OdGePoint3d& p : d.fit) b.write3BD(dwgPoint3(p));
    return;
  }
  const bool rational = (d.flags & 4) != 0;
  const bool weighted = rational && d.weights.size() == d.control.size();
  b.writeB(rational);
  b.writeB((d.flags & 1) != 0);
  b.writeB((d.flags & 2) != 0);
  b.writeBD(d.knotTol);
  b.writeBD(d.controlTol);
  b.writeBL(static_cast<std::int32_t>(d.knots.size()));
  b.writeBL(static_cast<std::int32_t>(d.control.size()));
  b.writeB(weighted);
  for (double k : d.knots) b.writeBD(k);
  for (unsigned i = 0; i < d.control.size(); ++i) {
    b.write3BD(dwgPoint3(d.control[i]));
    if (weighted) b.writeBD(d.weights[i]);
  }
}

inline constexpr DwgField<DwgSplineData> kDwgSplineFields[] = {
    dwgPacked<DwgSplineData>(&readDwgSplineHead, &writeDwgSplineHead, 0, 1026),
    dwgPacked<DwgSplineData>(&readDwgSplineHeadAC1027, &writeDwgSplineHeadAC1027, 1027),
    dwgPacked<DwgSplineData>(&readDwgSplineData, &writeDwgSplineData),
};

}  // namespace kitdwg
