// The DWG reader's hatches (boundary loops and edges, pattern lines, gradients, seed points) and the
// modeller's entities (regions, solids and bodies, their SAT text).
#include "kit/dwg/DwgReader_p.h"

namespace kitdwg::reading {

//! A hatch: elevation, normal, pattern name and kind, the boundary loops (polylines, or edges: lines,
//! arcs, elliptical arcs, splines), the pattern's lines and the seed points, in the file's order.
void Reader::hatch(Decoded& d) {
  BitReader& b = d.bits;
  if (m_version >= 1018 && hatchGradient(b)) {
    d.unread = true;  // a gradient fill keeps its data
    return;
  }
  OdDbHatchPtr h = OdDbHatch::createObject();
  const double elevation = b.readBD();
  const Point3 normal = b.read3BD();
  const OdString name = text(b.readTV());
  const bool solid = b.readB();
  const bool associative = b.readB();
  const std::int32_t loops = b.readBL();
  if (loops < 0 || std::size_t(loops) * 8 > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
  guard([&] {
    h->setNormal(vec(normal));
    h->setElevation(elevation);
  });
  h->setAssociative(associative);
  bool derived = false;
  for (std::int32_t i = 0; i < loops; ++i) derived = hatchLoop(b, *h) || derived;
  const int style = b.readBS();
  const int patternType = b.readBS();
  double angle = 0.0, scale = 1.0;
  bool isDouble = false;
  OdHatchPattern lines;
  if (!solid) {
    angle = b.readBD();
    scale = b.readBD();
    isDouble = b.readB();
    const int count = b.readBS();
    if (count < 0 || std::size_t(count) * 8 > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
    for (int k = 0; k < count; ++k) {
      OdHatchPatternLine line;
      line.m_dLineAngle = b.readBD();
      line.m_basePoint.x = b.readBD();
      line.m_basePoint.y = b.readBD();
      line.m_patternOffset.x = b.readBD();
      line.m_patternOffset.y = b.readBD();
      const int dashes = b.readBS();
      if (dashes < 0 || std::size_t(dashes) * 2 > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
      for (int n = 0; n < dashes; ++n) line.m_dashes.append(b.readBD());
      lines.append(line);
    }
  }
  if (derived) (void)b.readBD();  // pixel size
  const std::int32_t seeds = b.readBL();
  if (seeds < 0 || std::size_t(seeds) * 128 > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
  std::vector<OdGePoint2d> seedPoints;
  for (std::int32_t k = 0; k < seeds; ++k) {
    const Point2 p = b.read2RD();
    seedPoints.emplace_back(p.x, p.y);
  }
  guard([&] {
    if (style >= 0 && style <= 2) h->setHatchStyle(static_cast<OdDbHatch::HatchStyle>(style));
    const auto type = static_cast<OdDbHatch::HatchPatternType>(std::clamp(patternType, 0, 2));
    if (solid)
      h->setPattern(OdDbHatch::kPreDefined, u"SOLID");
    else if (lines.length() > 0)
      h->setPattern(type, name, angle, scale, lines);
    else
      h->setPattern(type, name);
    h->setPatternDouble(isDouble);
    for (const OdGePoint2d& p : seedPoints) h->appendSeedPoint(p);
  });
  placeEntity(h.get(), d.o);
}

//! One boundary loop; true when it is a derived one (then a pixel size follows the pattern).
//! AC1018 on: the gradient ahead of the hatch data (kind, angle, shift, tint, colours, name); whether the
//! hatch is a gradient fill.
bool Reader::hatchGradient(BitReader& b) {
  const std::int32_t gradient = b.readBL();
  (void)b.readBL();  // reserved
  (void)b.readBD();  // angle
  (void)b.readBD();  // shift
  (void)b.readBL();  // one colour
  (void)b.readBD();  // tint
  const std::int32_t colors = b.readBL();
  if (colors < 0 || std::size_t(colors) * 4 > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
  for (std::int32_t i = 0; i < colors; ++i) {
    (void)b.readBD();  // shift
    (void)b.readCMC();
  }
  (void)b.readTV();  // name
  return gradient != 0;
}

bool Reader::hatchLoop(BitReader& b, OdDbHatch& h) {
  const auto type = static_cast<OdInt32>(b.readBL());
  if (type & OdDbHatch::kPolyline) {
    const bool bulges = b.readB();
    (void)b.readB();  // closed
    const std::int32_t n = b.readBL();
    if (n < 0 || std::size_t(n) * 128 > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
    OdGePoint2dArray points;
    OdGeDoubleArray values;
    for (std::int32_t k = 0; k < n; ++k) {
      const Point2 p = b.read2RD();
      points.append(OdGePoint2d(p.x, p.y));
      values.append(bulges ? b.readBD() : 0.0);
    }
    guard([&] { h.appendLoop(type, points, values); });
  } else {
    const std::int32_t n = b.readBL();
    if (n < 0 || std::size_t(n) * 8 > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
    OdGeCurve2dPtrArray edges;
    try {
      for (std::int32_t k = 0; k < n; ++k) edges.append(hatchEdge(b));
    } catch (...) {
      for (OdGeCurve2d* e : edges) delete e;
      throw;
    }
    guard([&] { h.appendLoop(type, edges); });
  }
  const std::int32_t sources = b.readBL();  // their handles are in the handle stream
  if (sources < 0) throw BitOverrun{b.bitPosition()};
  return (type & 4) != 0;
}

//! Arcs turning clockwise are stored with angles measured clockwise (DXF files give the same).
OdGeCurve2d* Reader::hatchEdge(BitReader& b) {
  const int kind = b.readRC();
  auto point = [&b] {
    const Point2 p = b.read2RD();
    return OdGePoint2d(p.x, p.y);
  };
  constexpr double kTurn = 2.0 * std::numbers::pi;
  if (kind == 1) {
    const OdGePoint2d from = point();
    const OdGePoint2d to = point();
    return new OdGeLineSeg2d(from, to);
  }
  if (kind == 2) {
    const OdGePoint2d center = point();
    const double radius = b.readBD();
    double start = b.readBD(), end = b.readBD();
    const bool ccw = b.readB();
    if (!ccw) {
      start = kTurn - start;
      end = kTurn - end;
    }
    return new OdGeCircArc2d(center, radius, start, end, OdGeVector2d::kXAxis, !ccw);
  }
  if (kind == 3) {
    const OdGePoint2d center = point();
    const OdGePoint2d majorEnd = point();
    const double ratio = b.readBD();
    double start = b.readBD(), end = b.readBD();
    const bool ccw = b.readB();
    if (!ccw) {
      start = kTurn - start;
      end = kTurn - end;
    }
    OdGeVector2d major(majorEnd.x, majorEnd.y);
    const double length = major.length();
    OdGeVector2d minor(-major.y, major.x);
    if (!ccw) minor = -minor;
    return new OdGeEllipArc2d(center, major, minor, length, length * ratio, start, end);
  }
  if (kind == 4) {
    const auto degree = static_cast<int>(b.readBL());
    const bool rational = b.readB();
    const bool periodic = b.readB();
    const std::int32_t knotCount = b.readBL();
    const std::int32_t pointCount = b.readBL();
    if (knotCount < 0 || pointCount < 0 || std::size_t(knotCount) * 2 > b.bitsLeft() ||
        std::size_t(pointCount) * 128 > b.bitsLeft())
      throw BitOverrun{b.bitPosition()};
    OdGeDoubleArray knots, weights;
    OdGePoint2dArray points;
    for (std::int32_t k = 0; k < knotCount; ++k) knots.append(b.readBD());
    for (std::int32_t k = 0; k < pointCount; ++k) {
      points.append(point());
      if (rational) weights.append(b.readBD());
    }
    return new OdGeNurbCurve2d(degree, OdGeKnotVector(knots), points, weights, periodic);
  }
  throw BitOverrun{b.bitPosition()};  // not an edge kind: the rest cannot be read
}

//! Regions, solids and bodies: their SAT text in blocks, each character coded as 159 minus itself
//! (printable ones); binary (SAB) data and the wireframe that follows are not read.
void Reader::acisEntity(Decoded& d) {
  BitReader& b = d.bits;
  OdSmartPtr<OdDbAcisEntity> a;
  if (d.o.typeName == "REGION")
    a = OdDbRegion::createObject();
  else if (d.o.typeName == "BODY")
    a = OdDbBody::createObject();
  else
    a = OdDb3dSolid::createObject();
  std::string sat;
  if (b.readB()) {
    // From AC1027 the modeller data lives in a data-storage section of its own, not read: kept raw.
    if (m_version >= 1027) {
      d.unread = true;
      return;
    }
  } else {
    (void)b.readB();
    if (b.readBS() != 1) {
      d.unread = true;  // binary modeller data stays raw
      return;
    }
    for (;;) {
      const std::int32_t size = b.readBL();
      if (size == 0) break;
      if (size < 0 || std::size_t(size) * 8 > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
      const std::size_t at = sat.size();
      sat.resize(at + static_cast<std::size_t>(size));
      b.readBytes(reinterpret_cast<std::uint8_t*>(sat.data() + at), static_cast<std::size_t>(size));
    }
    for (char& c : sat) {
      const auto u = static_cast<unsigned char>(c);
      if (u > 32 && u < 127) c = static_cast<char>(159 - u);
    }
  }
  OdBinaryData data;
  data.resize(static_cast<unsigned>(sat.size()));
  if (!sat.empty()) std::memcpy(data.asArrayPtr(), sat.data(), sat.size());
  a->setAcisData(data);
  placeEntity(a.get(), d.o);
}

}  // namespace kitdwg::reading
