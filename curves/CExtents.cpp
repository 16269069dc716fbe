// Boxes and the two box-side geometric tests.
#include "curves/CExtents.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "curves/CTransform.h"

namespace {
constexpr double kOverlapTol = 1e-6;
}

void CExtents::reset() { *this = CExtents(); }

void CExtents::addPoint(const C3Point& p) {
  minX = std::min(minX, p.x);
  maxX = std::max(maxX, p.x);
  minY = std::min(minY, p.y);
  maxY = std::max(maxY, p.y);
  minZ = std::min(minZ, p.z);
  maxZ = std::max(maxZ, p.z);
}

void CExtents::addTransformedPoint(const C3Point& point, const CTransform* transform) {
  C3Point p = point;
  if (transform != nullptr) transform->transformPoint(point, &p);
  addPoint(p);
}

void CExtents::merge(const CExtents& o) {
  minX = std::min(minX, o.minX);
  maxX = std::max(maxX, o.maxX);
  minY = std::min(minY, o.minY);
  maxY = std::max(maxY, o.maxY);
  minZ = std::min(minZ, o.minZ);
  maxZ = std::max(maxZ, o.maxZ);
}

void CExtents::inflate(double margin) {
  minX -= margin;
  maxX += margin;
  minY -= margin;
  maxY += margin;
  minZ -= margin;
  maxZ += margin;
}

int32_t CExtents::intervalsOverlap(double lowA, double highA, double lowB, double highB) {
  return lowB - kOverlapTol > highA || highB + kOverlapTol < lowA ? 0 : 1;
}

int32_t CExtents::overlaps(const CExtents& o, bool planar) const {
  if (!intervalsOverlap(minX, maxX, o.minX, o.maxX) || !intervalsOverlap(minY, maxY, o.minY, o.maxY)) return 0;
  return planar || intervalsOverlap(minZ, maxZ, o.minZ, o.maxZ) ? 1 : 0;
}

int32_t CExtents::containsStrictly(const C3Point& p, bool planar) const {
  if (!(minX < p.x && p.x < maxX && minY < p.y && p.y < maxY)) return 0;
  return planar || (minZ < p.z && p.z < maxZ) ? 1 : 0;
}

int32_t CExtents::classifyInParallelogram(const C3Point& p, const C3Point& a, const C3Point& b, const C3Point& c,
                                          double tolerance) {
  constexpr double kPointSize = 1e-9;
  // The test is planar: heights do not take part.
  C3Point u = a - b;
  C3Point v = c - b;
  C3Point w = p - b;
  u.z = 0.0;
  v.z = 0.0;
  w.z = 0.0;
  double lenU = u.length();
  double lenV = v.length();
  if (lenU < kPointSize && lenV < kPointSize) return tolerance > w.length() ? 3 : 0;
  if (lenU < kPointSize) {
    std::swap(u, v);
    std::swap(lenU, lenV);
  }
  u /= lenU;
  if (lenV < kPointSize) {
    v = u;
    v.turnAbout(nullptr);
  } else {
    v /= lenV;
  }
  // Coordinates of w along the two edges, scaled to distances from the opposite edge lines. For a
  // rectangle (the boxes of hatch detection) these are the plain projections w . u and w . v; for a
  // slanted parallelogram projections would misplace points, so the oblique coordinates are used.
  double f = w.dot(u);
  double h = w.dot(v);
  double spanU = lenU;
  double spanV = lenV;
  const double sine = C3Point::crossDot(u, v, nullptr);
  if (std::fabs(std::fabs(sine) - 1.0) > kPointSize && std::fabs(sine) > kPointSize) {
    const double scale = std::fabs(sine);
    f = C3Point::crossDot(w, v, nullptr) / sine * scale;
    h = C3Point::crossDot(u, w, nullptr) / sine * scale;
    spanU = lenU * scale;
    spanV = lenV * scale;
  }
  if (f < -tolerance || f > spanU + tolerance) return 0;
  const bool nearFirst = f < tolerance || f > spanU - tolerance;
  if (h < -tolerance || h > spanV + tolerance) return 0;
  const bool nearSecond = h < tolerance || h > spanV - tolerance;
  return 1 + (nearFirst ? 1 : 0) + (nearSecond ? 1 : 0);
}
