// The same results in both builds: offsets, fits, splits and alignments are dumped as text with
// doubles rounded to 1e-9 and compared with a reviewed golden file that the native and the Windows
// builds share. On a mismatch the dump is written beside the golden as *.out.
#include "geometry/KcGeKnotVector.h"
#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGeNurbCurve2d.h"
#include "geometry/KcGePolyline2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs fixed polylines, one fitted spline and one alignment through the library and turns every
// result into a single text. The shapes come from make, dumpPolylines prints the resulting curves,
// and the test compares the whole text once. The sections of dump share one curve vector, which
// dumpPolylines must empty before the next call fills it. The order of the sections, their labels
// and the number format are all part of the golden, so changing one of them means renewing that
// file.
std::string dataPath(const char* name) {
#ifdef _WIN32
  return std::string("Z:") + KV_GE_TEST_DATA + "/" + name;
#else
  return std::string(KV_GE_TEST_DATA) + "/" + name;
#endif
}

// Rounding -3e-10 gives -0.0, which compares equal to 0.0 and is replaced by it; otherwise the
// text would read "-0.000000000" and depend on the sign of a rounding error.
std::string num(double v) {
  double r = std::round(v * 1e9) / 1e9;
  if (r == 0.0) {
    r = 0.0;  // no "-0"
  }
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.9f", r);
  return buffer;
}

// The bulge describes the segment that starts at this vertex: 1 from (10, 0) to (10, 4) is a half
// circle of radius 2.
struct Vertex {
  double x;
  double y;
  double bulge;
};

KcGePolyline2d make(std::initializer_list<Vertex> list) {
  KcArray<KcGePoint2d> points;
  KcGeKnotVector bulges;
  for (const Vertex& v : list) {
    points.append(KcGePoint2d(v.x, v.y));
    bulges.append(v.bulge);
  }
  return KcGePolyline2d(bulges, points);
}

// Takes over the curves: each one is deleted after printing and the vector is cleared, so callers
// must not touch the pointers afterwards.
void dumpPolylines(std::ostringstream& out, const char* name, std::vector<KcGePolyline2d*>& curves, bool ok) {
  out << name << " ok=" << ok << " count=" << curves.size() << "\n";
  for (KcGePolyline2d* c : curves) {
    KcArray<KcGePoint2d> points;
    KcArray<double> bulges;
    c->GetData(points, bulges);
    out << " polyline\n";
    for (int i = 0; i < points.length(); ++i) {
      // A vertex beyond the end of the bulge list prints 0, so both lists need not have the same
      // length.
      out << "  " << num(points[i].x) << " " << num(points[i].y) << " " << num(i < bulges.length() ? bulges[i] : 0)
          << "\n";
    }
    delete c;
  }
  curves.clear();
}

std::string dump() {
  std::ostringstream out;
  std::vector<KcGePolyline2d*> curves;
  const KcGePolyline2d stadium = make({{0, 0, 0}, {10, 0, 1}, {10, 4, 0}, {0, 4, 1}, {0, 0, 0}});
  bool ok = stadium.GetOffsetCurves(1.0, KcGePoint3d(5, -3, 0), curves, false);
  dumpPolylines(out, "stadium outward", curves, ok);
  // The end arcs have radius 2, so an inward offset of 1.5 leaves them a radius of 0.5.
  ok = stadium.GetOffsetCurves(1.5, KcGePoint3d(5, 1, 0), curves, false);
  dumpPolylines(out, "stadium inward", curves, ok);
  // The notch tip (5, 2) is 2 above the bottom edge, less than twice the offset of 1.2, so the
  // offsets of the two sides overlap there.
  const KcGePolyline2d notched =
      make({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {6, 10, 0}, {5, 2, 0}, {4, 10, 0}, {0, 10, 0}, {0, 0, 0}});
  ok = notched.GetOffsetCurves(1.2, KcGePoint3d(2, 2, 0), curves, false);
  dumpPolylines(out, "notched inward", curves, ok);
  const KcGePolyline2d wave = make({{0, 0, 0.4}, {3, 1, -0.7}, {6, 0, 0.2}, {9, 2, 0}, {12, 2, -0.3}, {15, 0, 0}});
  ok = wave.GetOffsetCurves(0.4, KcGePoint3d(7, 5, 0), curves, false);
  dumpPolylines(out, "wave left", curves, ok);
  KcArray<double> params;
  params.append(0.3);
  params.append(1.7);
  params.append(3.2);
  ok = wave.GetSplitCurves(params, curves);
  dumpPolylines(out, "wave split", curves, ok);

  KcArray<KcGePoint2d> data;
  for (int i = 0; i <= 24; ++i) {
    const double a = 2 * std::numbers::pi * i / 24.0;
    // The 0.5 * i drift keeps the data open: the first point is (4, 0) and the last (16, 0), where
    // they would otherwise coincide.
    data.append(KcGePoint2d(4 * std::cos(a) + 0.5 * i, 2 * std::sin(3 * a)));
  }
  KcGeNurbCurve2d nurbs;
  nurbs.setFitData(data, KcGeVector2d(1, 0), KcGeVector2d(), KcGeTol(), false, true);
  int32_t degree = 0;
  bool rational = false;
  bool periodic = false;
  KcArray<double> knots;
  KcArray<KcGePoint2d> control;
  KcArray<double> weights;
  double tol = 0;
  // Only the degree, knots and control points go into the text; the other outputs are just needed
  // for the call.
  nurbs.getDefinitionData(degree, rational, periodic, knots, control, weights, tol);
  out << "nurbs degree=" << degree << " knots=" << knots.length() << "\n";
  for (int i = 0; i < knots.length(); ++i) {
    out << "  k " << num(knots[i]) << "\n";
  }
  for (int i = 0; i < control.length(); ++i) {
    out << "  p " << num(control[i].x) << " " << num(control[i].y) << "\n";
  }

  const KcGeMatrix3d m = KcGeMatrix3d::alignCoordSys(KcGePoint3d(1, 2, 0), KcGePoint3d(4, 6, 0), KcGePoint3d(-3, 1, 0),
                                                     KcGePoint3d(2, -2, 0));
  out << "align\n";
  for (const auto& row : m.entry) {
    out << "  " << num(row[0]) << " " << num(row[1]) << " " << num(row[2]) << " " << num(row[3]) << "\n";
  }
  return out.str();
}

TEST(CrossBuild, ResultsMatchTheGolden) {
  const std::string text = dump();
  // Binary mode on both files keeps "\n" as it is on Windows too. A golden that cannot be opened
  // reads as empty, so the test fails and still writes the dump.
  std::ifstream in(dataPath("results.golden.txt"), std::ios::binary);
  std::stringstream golden;
  golden << in.rdbuf();
  if (golden.str() != text) {
    std::ofstream(dataPath("results.out.txt"), std::ios::binary) << text;
  }
  EXPECT_EQ(golden.str(), text);
}

}  // namespace
