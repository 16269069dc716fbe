// The DXF reader's hatches: the class's rows (DxfHatch_p.h) up to the loops, then the boundary loops,
// edges, pattern lines and seed points in the order the format gives them.
#include "kit/dxf/DxfHatch_p.h"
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

  //! The loops (from 91 on) and what follows them into `d`; the gradient groups and others are passed
  //! over.
  void run(DxfHatchData& d) {
    const std::size_t loops = count(91);
    for (std::size_t i = 0; i < loops; ++i) d.loops.push_back(loop());
    while (more()) {
      const Group& g = r.m_obj[at];
      if (r.tableGroup<DxfHatchData>(DxfHatch::kTailGroups, d, g)) {
        ++at;
        continue;
      }
      if (g.code == 78) {
        const std::size_t n = count(78);
        for (std::size_t k = 0; k < n; ++k) d.lines.push_back(patternLine());
        continue;
      }
      if (g.code == 98) {
        const std::size_t n = count(98);
        for (std::size_t k = 0; k < n; ++k) d.seeds.push_back(point2(10));
        continue;
      }
      ++at;  // pixel size, gradient groups and others
    }
  }

  DxfHatchData::PatternLine patternLine() {
    DxfHatchData::PatternLine line;
    line.angle = real(53) * kDegToRad;
    line.base.x = real(43);
    line.base.y = real(44);
    line.offset.x = real(45);
    line.offset.y = real(46);
    const std::size_t dashes = count(79);
    for (std::size_t k = 0; k < dashes; ++k) line.dashes.push_back(real(49));
    return line;
  }

  DxfHatchData::Loop loop() {
    DxfHatchData::Loop l;
    l.type = static_cast<OdInt32>(integer(92));
    if (l.type & OdDbHatch::kPolyline) {
      const bool bulges = integer(72) != 0;
      if (is(73)) ++at;
      const std::size_t n = count(93);
      for (std::size_t k = 0; k < n; ++k) {
        l.vertices.push_back(point2(10));
        l.bulges.push_back(bulges && is(42) ? real(42) : 0.0);
      }
    } else {
      const std::size_t n = count(93);
      for (std::size_t k = 0; k < n; ++k) l.edges.push_back(edge());
    }
    if (is(97)) {
      const std::size_t sources = count(97);
      for (std::size_t k = 0; k < sources && is(330); ++k) ++at;
    }
    return l;
  }

  DxfHatchData::Edge edge() {
    DxfHatchData::Edge e;
    e.kind = static_cast<int>(integer(72));
    if (e.kind == 1) {
      e.a = point2(10);
      e.b = point2(11);
    } else if (e.kind == 2) {
      e.a = point2(10);
      e.size = real(40);
      e.start = real(50) * kDegToRad;
      e.end = real(51) * kDegToRad;
      e.ccw = integer(73) != 0;
    } else if (e.kind == 3) {
      e.a = point2(10);
      e.b = point2(11);
      e.size = real(40);
      e.start = real(50) * kDegToRad;
      e.end = real(51) * kDegToRad;
      e.ccw = integer(73) != 0;
    } else if (e.kind == 4) {
      spline(e);
    } else {
      r.bad(r.m_obj[at - 1], "Unknown hatch edge");
    }
    return e;
  }

  //! A spline edge: its fit data is passed over.
  void spline(DxfHatchData::Edge& e) {
    e.degree = static_cast<int>(integer(94));
    e.rational = integer(73) != 0;
    e.periodic = integer(74) != 0;
    const std::size_t nKnots = count(95);
    const std::size_t nPoints = count(96);
    for (std::size_t k = 0; k < nKnots; ++k) e.knots.push_back(real(40));
    for (std::size_t k = 0; k < nPoints; ++k) {
      e.points.push_back(point2(10));
      if (e.rational && is(42)) e.weights.push_back(real(42));
    }
    if (is(97)) {
      const std::size_t fit = count(97);
      for (std::size_t k = 0; k < fit; ++k) (void)point2(11);
      if (is(12)) (void)point2(12);
      if (is(13)) (void)point2(13);
    }
  }
};

OdDbEntityPtr Reader::readHatch(Common& c) {
  // The groups before the loops are the class's rows; the loops start at the first 91 of the hatch's own
  // groups (the end of them when it has none, which the loops' read refuses).
  DxfHatchData d;
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t loopsAt = kNone;
  readObject(c, true, [&](const Group& g, std::string_view subclass) {
    if (subclass != "AcDbHatch" || loopsAt != kNone) return true;
    if (g.code == 91)
      loopsAt = m_at - 1;
    else
      tableGroup<DxfHatchData>(DxfHatch::kHeadGroups, d, g);
    return true;
  });
  const bool own =
      std::any_of(m_obj.begin(), m_obj.end(), [](const Group& g) { return g.code == 100 && g.text == "AcDbHatch"; });
  if (loopsAt == kNone) loopsAt = m_obj.size();
  OdDbHatchPtr h = make<OdDbHatch>();
  bool ok = own;
  if (ok) {
    try {
      HatchParser parser{*this, loopsAt};
      parser.run(d);
      DxfHatch::apply(*h, d, [&](auto&& set) { guard(set); });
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
