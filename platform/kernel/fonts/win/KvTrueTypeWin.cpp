// TrueType texts through GDI: widths from the text extent of the face at 1000 logical units, and
// outline units from the glyph outlines (lines and quadratic splines made cubic), placed as
// shape-font texts are.
#include "kernel/core/GraphUnitOpt.h"
#include "kernel/fonts/KvShxFilesManage.h"

#include "kernel/fonts/KvTextPlace_p.h"

#include "kernel/core/KvKernelKv.h"

#include "afx/core/afxcodepage.h"
#include "base/KvConstants.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace {

//! The em height the faces are asked for; measures scale from it to the text size.
constexpr int kEm = 1000;

//! A memory DC with the face selected, released on scope exit.
class FaceDC {
 public:
  FaceDC(PCXSTR face, bool bold, bool italic, int charset, int pitchFamily) {
    m_dc = CreateCompatibleDC(nullptr);
    LOGFONTW lf{};
    // A negative lfHeight asks GDI for the em height without internal leading. A positive one
    // would mean the whole cell height, and widths and outlines divided by kEm would come out too
    // small.
    lf.lfHeight = -kEm;
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = italic ? TRUE : FALSE;
    lf.lfCharSet = static_cast<BYTE>(charset);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitchFamily);
    // Prefers a TrueType font when several share the name; GDI hands out native outlines only for
    // outline fonts.
    lf.lfOutPrecision = OUT_TT_PRECIS;
    if (face) {
      // Longer face names are cut to 31 units; the zeroed LOGFONTW supplies the terminator.
      const size_t n = std::min<size_t>(std::char_traits<char16_t>::length(face), LF_FACESIZE - 1);
      std::memcpy(lf.lfFaceName, face, n * sizeof(WCHAR));
    }
    m_font = CreateFontIndirectW(&lf);
    if (m_dc && m_font) {
      m_old = SelectObject(m_dc, m_font);
    }
  }
  // GDI wants the font out of the DC before it is deleted, so the old object goes back first. A
  // step that failed in the constructor left its member null and is skipped here.
  ~FaceDC() {
    if (m_old) {
      SelectObject(m_dc, m_old);
    }
    if (m_font) {
      DeleteObject(m_font);
    }
    if (m_dc) {
      DeleteDC(m_dc);
    }
  }
  FaceDC(const FaceDC&) = delete;
  FaceDC& operator=(const FaceDC&) = delete;

  bool Ok() const { return m_dc && m_font && m_old; }
  HDC Dc() const { return m_dc; }

 private:
  HDC m_dc = nullptr;
  HFONT m_font = nullptr;
  HGDIOBJ m_old = nullptr;
};

// The fraction is unsigned and adds to a signed whole part: value -1 with fract 32768 is -0.5.
double Fixed(FIXED f) { return f.value + f.fract / 65536.0; }

KcGePoint2d Lerp(const KcGePoint2d& a, const KcGePoint2d& b, double t) {
  return KcGePoint2d(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
}

// Builds one contour as cubic Bézier points: the start point, then three points for each segment,
// so a contour of k segments holds 1 + 3k points. The caller pushes the start; `at` follows the
// last end point.
struct Pen {
  std::vector<KcGePoint2d>* contour;
  KcGePoint2d at;
  void CubicTo(const KcGePoint2d& c1, const KcGePoint2d& c2, const KcGePoint2d& end) {
    contour->push_back(c1);
    contour->push_back(c2);
    contour->push_back(end);
    at = end;
  }
  // Controls at one and two thirds keep the cubic straight and evenly paced: (0,0) to (3,0) gets
  // (1,0) and (2,0).
  void LineTo(const KcGePoint2d& p) { CubicTo(Lerp(at, p, 1.0 / 3.0), Lerp(at, p, 2.0 / 3.0), p); }
  //! The quadratic (at, q, end) as a cubic.
  void QuadTo(const KcGePoint2d& q, const KcGePoint2d& end) {
    // Degree elevation, exact and not an approximation: from (0,0) by way of (3,3) to (6,0) the
    // controls become (2,2) and (4,2).
    CubicTo(Lerp(at, q, 2.0 / 3.0), Lerp(end, q, 2.0 / 3.0), end);
  }
};

//! Contours of one glyph in em units (y up, from the glyph origin), appended to `out`.
void GlyphContours(const std::vector<BYTE>& buffer, std::vector<std::vector<KcGePoint2d>>& out) {
  // The buffer is a chain of polygons, each a header whose cb counts itself and its curve records.
  // Structures are copied out with memcpy, so the bytes need no alignment.
  size_t pos = 0;
  while (pos + sizeof(TTPOLYGONHEADER) <= buffer.size()) {
    TTPOLYGONHEADER header;
    std::memcpy(&header, buffer.data() + pos, sizeof header);
    // A cb smaller than the header could leave pos standing still for ever, and one past the
    // buffer would read beyond it. Contours finished before this point stay in `out`.
    if (header.cb < sizeof header || pos + header.cb > buffer.size()) {
      return;
    }
    std::vector<KcGePoint2d> contour;
    const KcGePoint2d start(Fixed(header.pfxStart.x), Fixed(header.pfxStart.y));
    contour.push_back(start);
    Pen pen{&contour, start};
    size_t at = pos + sizeof header;
    const size_t end = pos + header.cb;
    // TTPOLYCURVE declares one point of a variable array, so its size is counted up to apfx: 4
    // bytes, then 8 per point, which makes 28 bytes for three points.
    while (at + offsetof(TTPOLYCURVE, apfx) <= end) {
      TTPOLYCURVE curve;
      std::memcpy(&curve, buffer.data() + at, offsetof(TTPOLYCURVE, apfx));
      const size_t count = curve.cpfx;
      const size_t bytes = offsetof(TTPOLYCURVE, apfx) + count * sizeof(POINTFX);
      if (at + bytes > end) {
        return;
      }
      std::vector<KcGePoint2d> pts(count);
      for (size_t i = 0; i < count; ++i) {
        POINTFX p;
        std::memcpy(&p, buffer.data() + at + offsetof(TTPOLYCURVE, apfx) + i * sizeof(POINTFX), sizeof p);
        pts[i] = KcGePoint2d(Fixed(p.x), Fixed(p.y));
      }
      if (curve.wType == TT_PRIM_LINE) {
        for (const KcGePoint2d& p : pts) {
          pen.LineTo(p);
        }
      } else if (curve.wType == TT_PRIM_QSPLINE) {
        // Off-curve points with implied on-curve points halfway between them.
        for (size_t i = 0; i + 1 < count; ++i) {
          // With points (0,2), (4,2), (4,0) the first curve bends by (0,2) and stops at the
          // midpoint (2,2), the second bends by (4,2) and stops at the last point, which is on the
          // curve.
          const KcGePoint2d stop = i + 2 == count
                                       ? pts[i + 1]
                                       : KcGePoint2d((pts[i].x + pts[i + 1].x) / 2.0, (pts[i].y + pts[i + 1].y) / 2.0);
          pen.QuadTo(pts[i], stop);
        }
      } else if (curve.wType == TT_PRIM_CSPLINE) {
        for (size_t i = 0; i + 2 < count; i += 3) {
          pen.CubicTo(pts[i], pts[i + 1], pts[i + 2]);
        }
      }
      at += bytes;
    }
    // The outline format leaves the closing edge implied. The exact comparison works because equal
    // fixed-point values convert to equal doubles.
    if (pen.at.x != start.x || pen.at.y != start.y) {
      pen.LineTo(start);
    }
    out.push_back(std::move(contour));
    pos = end;
  }
}

}  // namespace

// The bytes are decoded with the system code page and measured as one string. Returns 0 for null
// or empty text and also when the font or the measurement fails, so a caller cannot tell these
// apart.
double KvShxFilesManage::ComputeTrueTypeTextWidth(const char* text, PCXSTR face, bool bold, int charset,
                                                  int pitchFamily, double size, double wf) {
  if (!text || !*text) {
    return 0.0;
  }
  const CString wide = afx::ToWide(text, -1, Kv::SystemCodePage());
  FaceDC dc(face, bold, false, charset, pitchFamily);
  SIZE extent{};
  if (!dc.Ok() ||
      !GetTextExtentPoint32W(dc.Dc(), reinterpret_cast<LPCWSTR>(wide.GetString()), wide.GetLength(), &extent)) {
    return 0.0;
  }
  // An extent of 1500 at size 2.5 and width factor 0.8 gives 1500 · 2.5 / 1000 · 0.8 = 3.
  return extent.cx * size / kEm * wf;
}

void GraphUnitOpt::TrueTypeText(const KcGePoint2d& pos, const CString& str, int h, int v, const CString& face,
                                bool bold, int charset, int pitchFamily, double obl, double height, double rot,
                                double wf, bool upside, bool backward, bool, const KcGeMatrix2d* matrix, bool italic) {
  // Written as a negated comparison so that a NaN height is turned away too.
  if (str.IsEmpty() || !(height > KvConst::kZeroTol)) {
    return;
  }
  FaceDC dc(face.GetString(), bold, italic, charset, pitchFamily);
  if (!dc.Ok()) {
    return;
  }
  // Glyph outlines in em units, each character at the pen position the previous one left.
  const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  std::vector<std::vector<KcGePoint2d>> contours;
  double penX = 0.0;
  for (int i = 0; i < str.GetLength(); ++i) {
    GLYPHMETRICS metrics{};
    const UINT ch = str[i];
    // A null buffer asks for the size only, and fills the metrics. Zero means a glyph without
    // outline, such as a space, which still advances the pen; after GDI_ERROR the character adds
    // neither outline nor advance.
    const DWORD size = GetGlyphOutlineW(dc.Dc(), ch, GGO_NATIVE, &metrics, 0, nullptr, &identity);
    if (size == GDI_ERROR) {
      continue;
    }
    // Marks where this glyph's contours begin, so that the shift by penX does not move earlier
    // glyphs again.
    const size_t first = contours.size();
    if (size > 0) {
      std::vector<BYTE> buffer(size);
      if (GetGlyphOutlineW(dc.Dc(), ch, GGO_NATIVE, &metrics, size, buffer.data(), &identity) != GDI_ERROR) {
        GlyphContours(buffer, contours);
      }
    }
    for (size_t c = first; c < contours.size(); ++c) {
      for (KcGePoint2d& p : contours[c]) {
        p.x += penX;
      }
    }
    penX += metrics.gmCellIncX;
  }
  // Em units to text units, then placed like a shape-font text of box (0, 0)-(width, height).
  const double scale = height / kEm;
  // fitLength keeps its default 0, so no stretch length is asked for.
  KvTextPlacement place;
  place.refPt = pos;
  place.rotation = rot;
  place.oblique = obl;
  place.backward = backward;
  place.upsideDown = upside;
  place.horzMode = h;
  place.vertMode = v;
  place.matrix = matrix;
  KvAffine2 map;
  // The box uses the summed advances, not the ink: 1800 em units at height 5 and width factor 0.8
  // are 1800 · 0.005 · 0.8 = 7.2 wide. Parts below the baseline have negative y and lie outside
  // the box, yet are mapped with the rest.
  if (!KvPlaceText(0.0, 0.0, penX * scale * wf, height, place, map)) {
    return;
  }
  for (auto& contour : contours) {
    for (KcGePoint2d& p : contour) {
      // The width factor acts on x before the map, so slant and rotation apply to text that is
      // already widened.
      p = map.Map(p.x * scale * wf, p.y * scale);
    }
  }
  OutlineUnit(contours);
}
