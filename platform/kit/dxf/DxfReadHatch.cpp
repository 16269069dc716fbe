// The DXF reader's hatches: the class's rows (DxfHatch_p.h) up to the loops, then the boundary loops,
// edges, pattern lines and seed points in the order the format gives them.
#include "kit/dxf/DxfHatch_p.h"
#include "kit/dxf/DxfReader_p.h"

#include <type_traits>
#include <vector>

namespace kitdxf::reading {

//! Reads the hatch's described groups (DxfHatch_p.h) from its collected groups, in the order they stand.
struct Reader::HatchParser {
  static constexpr bool kReads = true;
  Reader& r;
  std::size_t at;

  bool more() const { return at < r.m_obj.size() && r.m_obj[at].code < 1000; }
  const Group& next(int code) {
    if (!more() || r.m_obj[at].code != code) {
      const Group& g = at < r.m_obj.size() ? r.m_obj[at] : r.m_obj.back();
      r.bad(g, "Unexpected hatch group");
    }
    return r.m_obj[at++];
  }
  bool is(int code) const { return more() && r.m_obj[at].code == code; }
  double number(int code) { return r.parseDouble(next(code)); }
  std::int64_t whole(int code) { return parseInt(next(code)); }

  // ---- the codec of the described groups ----
  template <class T>
  void integer(T& v, int code, DwgBits) {
    if constexpr (std::is_same_v<T, bool>)
      v = whole(code) != 0;
    else
      v = static_cast<T>(whole(code));
  }
  void real(double& v, int code) { v = number(code); }
  void angle(double& v, int code) { v = number(code) * kDegToRad; }
  void point2(OdGePoint2d& p, int code) {
    p.x = number(code);
    p.y = number(code + 10);
    if (is(code + 20)) ++at;
  }
  template <class T, class F>
  T derived(T& v, int code, DwgBits bits, F&&) {
    integer(v, code, bits);
    return v;
  }
  void constant(int, int code, DwgBits) {
    if (is(code)) ++at;
  }
  template <class T>
  std::size_t count(std::vector<T>&, int code, DwgBits, std::size_t) {
    const std::int64_t n = whole(code);
    if (n < 0 || static_cast<std::size_t>(n) > r.m_obj.size()) r.bad(r.m_obj[at - 1], "Bad hatch count");
    return static_cast<std::size_t>(n);
  }
  template <class T, class Each>
  void items(std::vector<T>& list, std::size_t n, Each&& each) {
    kitdxf::readDescribedItems(list, n, each);
  }
  template <class T, class Each>
  void list(std::vector<T>& list, int code, DwgBits bits, std::size_t least, Each&& each) {
    items(list, count(list, code, bits, least), each);
  }
  void element(std::vector<double>& values, std::size_t, int code, Missing missing) {
    if (is(code))
      values.push_back(number(code));
    else if (missing == Missing::Zero)
      values.push_back(0.0);
  }
  void arcEnds(double& start, double& end, bool& ccw) {
    angle(start, 50);
    angle(end, 51);
    integer(ccw, 73, DwgBits::B);
  }
  //! The count and the handles (330) of source objects, not kept; a file may leave both out.
  void sources(int code) {
    if (!is(code)) return;
    std::vector<int> none;
    const std::size_t n = count(none, code, DwgBits::BL, 0);
    for (std::size_t k = 0; k < n && is(330); ++k) ++at;
  }
  //! The fit points (97, 11), then the start and end tangents (12, 13), each when present.
  void passOverFitData() {
    if (!is(97)) return;
    std::vector<int> none;
    const std::size_t fit = count(none, 97, DwgBits::BL, 0);
    OdGePoint2d p;
    for (std::size_t k = 0; k < fit; ++k) point2(p, 11);
    if (is(12)) point2(p, 12);
    if (is(13)) point2(p, 13);
  }
  [[noreturn]] void refuse(const char* what) { r.bad(r.m_obj[at - 1], what); }

  //! The loops (from 91 on) and what follows them into `d`: the class's rows and the pattern lines and
  //! seed points where their counts stand; the gradient groups and others are passed over.
  void run(DxfHatchData& d) {
    DxfHatch::loopsFields(*this, d);
    while (more()) {
      const Group& g = r.m_obj[at];
      if (r.tableGroup<DxfHatchData>(DxfHatch::kTailGroups, d, g)) {
        ++at;
      } else if (g.code == 78) {
        DxfHatch::linesFields(*this, d);
      } else if (g.code == 98) {
        DxfHatch::seedsFields(*this, d);
      } else {
        ++at;  // pixel size, gradient groups and others
      }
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
