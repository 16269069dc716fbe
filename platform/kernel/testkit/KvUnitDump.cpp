// KvUnitDump: text form of graph units.
#include "kernel/testkit/KvUnitDump.h"

#include "kernel/core/KvDisplay.h"

#include <cmath>
#include <cstdio>

using namespace SpaceData;

namespace {

// Turns graph units into repeatable text that tests can compare. DumpUnit writes the part common
// to all kinds, then uses Kind() to choose the cast and the payload; DumpChain and DumpDisplay
// call it per unit and add the line ends. Doubles pass through Num, which gives them one rounding
// and one spelling of zero.
std::string Pt(const KcGePoint2d& p) { return "(" + KvUnitDump::Num(p.x) + "," + KvUnitDump::Num(p.y) + ")"; }

// z is left out, so points that differ only in z give the same text.
std::string Pt(const KcGePoint3d& p) { return "(" + KvUnitDump::Num(p.x) + "," + KvUnitDump::Num(p.y) + ")"; }

std::string Hex(uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%x", v);
  return buf;
}

std::string Run(const KcGePoint2d* pts, size_t n) {
  std::string s = " n=" + std::to_string(n);
  for (size_t i = 0; i < n; ++i) {
    s += " " + Pt(pts[i]);
  }
  return s;
}

}  // namespace

std::string KvUnitDump::Num(double v) {
  // Spelled out by hand because C libraries differ in how they print these values, and the
  // rounding below makes sense for finite numbers only.
  if (!std::isfinite(v)) {
    return std::isnan(v) ? "nan" : (v > 0 ? "inf" : "-inf");
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6f", std::round(v * 1e6) / 1e6);
  std::string s = buf;
  // 2.5 is printed as "2.500000" and cut to "2.5". For 100 the loop stops at the point in
  // "100.000000", which keeps the zeros of the whole part; the point itself goes next.
  while (!s.empty() && s.back() == '0') {
    s.pop_back();
  }
  if (!s.empty() && s.back() == '.') {
    s.pop_back();
  }
  // A tiny negative such as -0.0000001 rounds to negative zero and arrives here as "-0".
  return s == "-0" ? "0" : s;
}

std::string KvUnitDump::DumpUnit(const stuGraphUnit& u) {
  std::string s = Hex(u.Kind()) + " id=" + std::to_string(u.m_nOldId) + "/" + std::to_string(u.EntityId());
  s += " path=";
  for (int32_t i = 0; i < u.PathCount(); ++i) {
    s += (i ? "," : "") + std::to_string(u.Path()[i]);
  }
  // Only the low five bits are dumped, in hex, and nothing is written when they are all clear. A
  // change in a higher bit does not show in the text.
  if (u.m_nFlag & 0x1F) {
    s += " flags=" + Hex(u.m_nFlag & 0x1F);
  }
  s += " ext=" + Num(u.m_ext[0]) + "," + Num(u.m_ext[1]) + ".." + Num(u.m_ext[2]) + "," + Num(u.m_ext[3]);
  switch (u.Kind()) {
    // These three kinds share stuStrokeUnit, so one cast serves them all.
    case kStrokeUnit:
    case kPickLineUnit:
    case kTempLinesUnit: {
      const auto& st = static_cast<const stuStrokeUnit&>(u);
      if (st.m_nNodeKind == stuStrokeUnit::kArc) {
        s += " arc c=(" + Num(st.Arc()[0]) + "," + Num(st.Arc()[1]) + ") r=" + Num(st.Arc()[2]) +
             " a=" + Num(st.Arc()[3]) + ".." + Num(st.Arc()[4]);
      } else {
        // Room for two points that Points may use; it must stay alive until Run has read the
        // answer.
        KcGePoint2d line[2];
        s += " run" + Run(st.Points(line), static_cast<size_t>(st.m_nPoints));
      }
      // From here on a part is written only when present, so a plain stroke ends after its points.
      if (st.DashCount() > 0) {
        s += " dash=";
        for (int32_t i = 0; i < st.DashCount(); ++i) {
          s += (i ? "," : "") + Num(st.Dashes()[i]);
        }
      }
      if (st.Complex()) {
        s += " complex=" + std::to_string(st.Complex()->size());
      }
      if (st.IsPerSegmentPattern()) {
        s += " perseg";
      }
      if (st.IsCurveRun()) {
        s += " curve";
      }
      break;
    }
    case kSolidFillUnit: {
      const auto& f = static_cast<const stuSolidFillUnit&>(u);
      s += " loops=" + std::to_string(f.m_loops.size()) + " alpha=" + std::to_string(f.m_alpha);
      // Run starts with a space, so a loop with mark 0 and five points begins "[0 n=5 (".
      for (const stuFillLoop& l : f.m_loops) {
        s += " [" + std::to_string(l.islandMark) + Run(l.pts.data(), l.pts.size()) + "]";
      }
      if (f.m_bFrame) {
        s += f.m_bDrawFrame ? " frame=drawn" : " frame";
      }
      break;
    }
    // Only the number of segments is written: two fills that differ just in where their inner
    // segments lie dump alike.
    case kPatternFillUnit:
      s += " segs=" + std::to_string(static_cast<const stuPatternFillUnit&>(u).m_segs.size());
      break;
    case kWidePolylineUnit: {
      const auto& w = static_cast<const stuWidePolylineUnit&>(u);
      s += " outlines=" + std::to_string(w.m_outlines.size()) + " width=" + Num(w.m_width);
      if (w.m_bArc) {
        s += " arc c=" + Pt(w.m_centre) + " r=" + Num(w.m_radius);
      }
      break;
    }
    case kShapeTextUnit: {
      const auto& t = static_cast<const stuShapeTextUnit&>(u);
      s += t.m_bShape ? " shape=" + std::to_string(t.m_nShapeNo) : " text";
      s += " at=" + Pt(t.m_pos) + " h=" + Num(t.m_height) + " rot=" + Num(t.m_rotation) +
           " font=" + std::to_string(t.m_nFontId) + "/" + std::to_string(t.m_nBigFontId);
      break;
    }
    case kOutlineUnit:
      s += " contours=" + std::to_string(static_cast<const stuOutlineUnit&>(u).m_contours.size());
      break;
    case kImageUnit:
      // The std::string is needed because the literal and the chosen "yes" or "no" are both
      // character pointers, which cannot be added.
      s += std::string(" image=") + (static_cast<const stuImageUnit&>(u).m_pImage ? "yes" : "no");
      break;
    case kOwnerDrawUnit: {
      const auto& o = static_cast<const stuOwnerDrawUnit&>(u);
      s += " owner " + Pt(o.m_p1) + " " + Pt(o.m_p2) + (o.m_bFlag1 ? " f1" : "") + (o.m_bFlag2 ? " f2" : "");
      break;
    }
    case kViewPortUnit:
      s += " boundary=" + std::to_string(static_cast<const stuViewPortUnit&>(u).m_boundary.size());
      break;
    case kPermanentGripUnit: {
      const auto& g = static_cast<const stuPermanentGripUnit&>(u);
      // The cast makes a negative colour print as its bit pattern: -1 becomes ffffffff.
      s += " grip " + Pt(g.m_point) + " colour=" + Hex(static_cast<uint32_t>(g.m_nColour)) +
           " size=" + std::to_string(g.m_nSize);
      break;
    }
    case kShellUnit:
      s += " shells=" + std::to_string(static_cast<const stuShellUnit&>(u).m_shells.size());
      break;
    case kExchangeUnit:
      s += " data=" + std::to_string(static_cast<const stuExchangeUnit&>(u).m_data.size());
      break;
    // A kind without a case still gets the common part, with no payload.
    default:
      break;
  }
  return s;
}

std::string KvUnitDump::DumpChain(const stuGraphUnit* head) {
  std::string s;
  // A null head gives an empty string.
  for (const stuGraphUnit* u = head; u; u = u->m_pNext) {
    s += DumpUnit(*u) + "\n";
  }
  return s;
}

std::string KvUnitDump::DumpDisplay(KvDisplay* display) {
  std::vector<stuGraphUnit*> units;
  KvDisplay::GetAllFiledUnits(display, units);
  std::string s;
  for (size_t i = 0; i < units.size(); ++i) {
    // The units arrive as one flat list, so a chain's end shows where the previous unit's m_pNext
    // is not the next entry. For chains a-b and c, b links to nothing, and the blank line falls
    // before c. Testing i > 0 first avoids reading before the start and a leading blank line.
    if (i > 0 && units[i - 1]->m_pNext != units[i]) {
      s += "\n";
    }
    s += DumpUnit(*units[i]) + "\n";
  }
  return s;
}
