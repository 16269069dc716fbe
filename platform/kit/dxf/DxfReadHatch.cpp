// The DXF reader's hatches: the boundary loops, edges, pattern lines and seed points.
#include "kit/dxf/DxfReader_p.h"

namespace kitdxf::reading {

struct Reader::HatchParser {
  Reader& r;
  std::size_t at;

  bool more() const { return at < r.m_obj.size() && r.m_obj[at].code < 1000; }
  const Group& peek() const { return r.m_obj[at]; }
  const Group& next(int code) {
    if (!more() || r.m_obj[at].code != code) {
      const Group& g = at < r.m_obj.size() ? r.m_obj[at] : r.m_obj.back();
      r.bad(g, "Unexpected hatch group");
    }
    return r.m_obj[at++];
  }
  bool is(int code) const { return more() && r.m_obj[at].code == code; }
  double real(int code) { return r.parseDouble(next(code)); }
  std::int64_t integer(int code) { return parseInt(next(code)); }
  OdGePoint2d point2(int code) {
    const double x = real(code);
    const double y = real(code + 10);
    if (is(code + 20)) ++at;
    return OdGePoint2d(x, y);
  }
  std::size_t count(int code) {
    const std::int64_t n = integer(code);
    if (n < 0 || static_cast<std::size_t>(n) > r.m_obj.size()) r.bad(r.m_obj[at - 1], "Bad hatch count");
    return static_cast<std::size_t>(n);
  }

  void run(OdDbHatch& h) {
    OdGePoint3d elevation;
    OdGeVector3d normal = OdGeVector3d::kZAxis;
    OdString name;
    bool solid = false;
    while (more() && peek().code != 91) {
      const Group& g = r.m_obj[at++];
      if (g.code == 10)
        elevation.x = r.parseDouble(g);
      else if (g.code == 30)
        elevation.z = r.parseDouble(g);
      else if (g.code == 210)
        normal.x = r.parseDouble(g);
      else if (g.code == 220)
        normal.y = r.parseDouble(g);
      else if (g.code == 230)
        normal.z = r.parseDouble(g);
      else if (g.code == 2)
        name = r.str(g);
      else if (g.code == 70)
        solid = parseInt(g) != 0;
      else if (g.code == 71)
        h.setAssociative(parseInt(g) != 0);
    }
    h.setNormal(normal);
    h.setElevation(elevation.z);
    const std::size_t loops = count(91);
    for (std::size_t i = 0; i < loops; ++i) loop(h);
    int style = 0, patternType = 1, isDouble = 0;
    double angle = 0.0, scale = 1.0;
    OdHatchPattern lines;
    std::vector<OdGePoint2d> seeds;
    while (more()) {
      const Group& g = r.m_obj[at];
      if (g.code == 75) {
        style = static_cast<int>(integer(75));
        continue;
      }
      if (g.code == 76) {
        patternType = static_cast<int>(integer(76));
        continue;
      }
      if (g.code == 52) {
        angle = real(52) * kDegToRad;
        continue;
      }
      if (g.code == 41) {
        scale = real(41);
        continue;
      }
      if (g.code == 77) {
        isDouble = static_cast<int>(integer(77));
        continue;
      }
      if (g.code == 78) {
        const std::size_t n = count(78);
        for (std::size_t k = 0; k < n; ++k) {
          OdHatchPatternLine line;
          line.m_dLineAngle = real(53) * kDegToRad;
          line.m_basePoint.x = real(43);
          line.m_basePoint.y = real(44);
          line.m_patternOffset.x = real(45);
          line.m_patternOffset.y = real(46);
          const std::size_t dashes = count(79);
          for (std::size_t d = 0; d < dashes; ++d) line.m_dashes.append(real(49));
          lines.append(line);
        }
        continue;
      }
      if (g.code == 98) {
        const std::size_t n = count(98);
        for (std::size_t k = 0; k < n; ++k) seeds.push_back(point2(10));
        continue;
      }
      ++at;  // pixel size, gradient groups and others
    }
    r.guard([&] {
      if (style >= 0 && style <= 2) h.setHatchStyle(static_cast<OdDbHatch::HatchStyle>(style));
      const auto type = static_cast<OdDbHatch::HatchPatternType>(std::clamp(patternType, 0, 2));
      if (solid) {
        h.setPattern(OdDbHatch::kPreDefined, u"SOLID");
      } else if (lines.length() > 0) {
        h.setPattern(type, name, angle, scale, lines);
      } else {
        h.setPattern(type, name);
      }
      h.setPatternDouble(isDouble != 0);
      for (const OdGePoint2d& p : seeds) h.appendSeedPoint(p);
    });
  }

  void loop(OdDbHatch& h) {
    const OdInt32 type = static_cast<OdInt32>(integer(92));
    if (type & OdDbHatch::kPolyline) {
      const bool bulges = integer(72) != 0;
      if (is(73)) ++at;
      const std::size_t n = count(93);
      OdGePoint2dArray points;
      OdGeDoubleArray values;
      for (std::size_t k = 0; k < n; ++k) {
        points.append(point2(10));
        values.append(bulges && is(42) ? real(42) : 0.0);
      }
      r.guard([&] { h.appendLoop(type, points, values); });
    } else {
      const std::size_t n = count(93);
      OdGeCurve2dPtrArray edges;
      try {
        for (std::size_t k = 0; k < n; ++k) edges.append(edge());
      } catch (...) {
        for (OdGeCurve2d* e : edges) delete e;
        throw;
      }
      r.guard([&] { h.appendLoop(type, edges); });
    }
    if (is(97)) {
      const std::size_t sources = count(97);
      for (std::size_t k = 0; k < sources && is(330); ++k) ++at;
    }
  }

  OdGeCurve2d* edge() {
    const std::int64_t kind = integer(72);
    if (kind == 1) {
      const OdGePoint2d a = point2(10);
      const OdGePoint2d b = point2(11);
      return new OdGeLineSeg2d(a, b);
    }
    if (kind == 2) {
      const OdGePoint2d center = point2(10);
      const double radius = real(40);
      // A clockwise arc's angles are stored measured clockwise, as the kit's clockwise arc takes them.
      const double start = real(50), end = real(51);
      const bool ccw = integer(73) != 0;
      return new OdGeCircArc2d(center, radius, start * kDegToRad, end * kDegToRad, OdGeVector2d::kXAxis, !ccw);
    }
    if (kind == 3) {
      const OdGePoint2d center = point2(10);
      const OdGePoint2d majorEnd = point2(11);
      const double ratio = real(40);
      const double start = real(50), end = real(51);
      const bool ccw = integer(73) != 0;
      OdGeVector2d major(majorEnd.x, majorEnd.y);
      const double length = major.length();
      OdGeVector2d minor(-major.y, major.x);
      if (!ccw) minor = -minor;
      return new OdGeEllipArc2d(center, major, minor, length, length * ratio, start * kDegToRad, end * kDegToRad);
    }
    if (kind == 4) {
      const int degree = static_cast<int>(integer(94));
      const bool rational = integer(73) != 0;
      const bool periodic = integer(74) != 0;
      const std::size_t nKnots = count(95);
      const std::size_t nPoints = count(96);
      OdGeDoubleArray knots, weights;
      OdGePoint2dArray points;
      for (std::size_t k = 0; k < nKnots; ++k) knots.append(real(40));
      for (std::size_t k = 0; k < nPoints; ++k) {
        points.append(point2(10));
        if (rational && is(42)) weights.append(real(42));
      }
      if (is(97)) {
        const std::size_t fit = count(97);
        for (std::size_t k = 0; k < fit; ++k) (void)point2(11);
        if (is(12)) (void)point2(12);
        if (is(13)) (void)point2(13);
      }
      return new OdGeNurbCurve2d(degree, OdGeKnotVector(knots), points, weights, periodic);
    }
    r.bad(r.m_obj[at - 1], "Unknown hatch edge");
  }
};

OdDbEntityPtr Reader::readHatch(Common& c) {
  readObject(c, true, [](const Group&, std::string_view) { return true; });
  std::size_t at = 0;
  while (at < m_obj.size() && !(m_obj[at].code == 100 && m_obj[at].text == "AcDbHatch")) ++at;
  OdDbHatchPtr h = make<OdDbHatch>();
  bool ok = at < m_obj.size();
  if (ok) {
    try {
      HatchParser parser{*this, at + 1};
      parser.run(*h);
    } catch (const OdError& e) {
      if (e.code() == eBadDxfSequence && !m_recover) throw;
      ok = false;
    }
  }
  if (ok) return h;
  // A hatch the kit's rules refuse keeps its groups.
  OdDbUnsupportedEntityPtr u = OdDbUnsupportedEntity::createObject();
  u->setDxfName(u"HATCH");
  u->setRawData(toBinaryData(rebuildRaw()));
  return u;
}

}  // namespace kitdxf::reading
