// The outline fonts through GDI: the face asked for at an em of 1000 logical units (GDI's own
// substitution decides what it draws with; the substitute face is the first of its list the system
// holds), and after it, for characters it lacks, the first fallback face that holds them. Outlines come
// from GetGlyphOutlineW (lines and quadratic splines made cubic).
#include "fonts/KvOutlineSource_p.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <cwctype>
#include <memory>
#include <string>
#include <vector>

namespace {

//! The em height the faces are asked for; outlines scale from it to ems.
constexpr int kEm = 1000;

//! The faces that draw text whose own font is missing, the first the system holds.
const wchar_t* const kSubstitutes[] = {L"DejaVu Sans", L"Arial"};
//! Faces asked, in order, for a character the face lacks.
const wchar_t* const kFallbacks[] = {L"Microsoft YaHei",     L"SimSun",      L"Droid Sans Fallback",
                                     L"WenQuanYi Micro Hei", L"DejaVu Sans", L"Arial Unicode MS"};

double Fixed(FIXED f) { return f.value + f.fract / 65536.0; }

//! A memory DC with one face selected, released with it.
class FaceDC {
 public:
  FaceDC(const wchar_t* face, bool bold, bool italic, int charset, int pitchFamily) {
    m_dc = CreateCompatibleDC(nullptr);
    LOGFONTW lf{};
    lf.lfHeight = -kEm;
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = italic ? TRUE : FALSE;
    lf.lfCharSet = static_cast<BYTE>(charset);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitchFamily);
    lf.lfOutPrecision = OUT_TT_PRECIS;
    const size_t n = std::min<size_t>(std::wcslen(face), LF_FACESIZE - 1);
    std::memcpy(lf.lfFaceName, face, n * sizeof(WCHAR));
    m_font = CreateFontIndirectW(&lf);
    if (m_dc && m_font) {
      m_old = SelectObject(m_dc, m_font);
    }
  }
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
  //! The face GDI selected has this name (any case).
  bool Is(const wchar_t* name) const {
    wchar_t got[LF_FACESIZE] = {};
    return Ok() && GetTextFaceW(m_dc, LF_FACESIZE, got) > 0 && _wcsicmp(got, name) == 0;
  }
  //! The selected face holds the character (a character past the basic plane is not looked up).
  bool Holds(char32_t ch) const {
    if (ch > 0xFFFF) {
      return false;
    }
    const WCHAR c = static_cast<WCHAR>(ch);
    WORD index = 0;
    return GetGlyphIndicesW(m_dc, &c, 1, &index, GGI_MARK_NONEXISTING_GLYPHS) == 1 && index != 0xFFFF;
  }

 private:
  HDC m_dc = nullptr;
  HFONT m_font = nullptr;
  HGDIOBJ m_old = nullptr;
};

KvOutlinePoint Lerp(const KvOutlinePoint& a, const KvOutlinePoint& b, double t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

struct Pen {
  KvOutlineContour* contour;
  KvOutlinePoint at;
  void CubicTo(const KvOutlinePoint& c1, const KvOutlinePoint& c2, const KvOutlinePoint& end) {
    contour->push_back(c1);
    contour->push_back(c2);
    contour->push_back(end);
    at = end;
  }
  void LineTo(const KvOutlinePoint& p) { CubicTo(Lerp(at, p, 1.0 / 3.0), Lerp(at, p, 2.0 / 3.0), p); }
  void QuadTo(const KvOutlinePoint& q, const KvOutlinePoint& end) {
    CubicTo(Lerp(at, q, 2.0 / 3.0), Lerp(end, q, 2.0 / 3.0), end);
  }
};

KvOutlinePoint Em(const POINTFX& p) { return {Fixed(p.x) / kEm, Fixed(p.y) / kEm}; }

//! The contours of one glyph's native outline buffer, appended to `out`.
void GlyphContours(const std::vector<BYTE>& buffer, std::vector<KvOutlineContour>& out) {
  size_t pos = 0;
  while (pos + sizeof(TTPOLYGONHEADER) <= buffer.size()) {
    TTPOLYGONHEADER header;
    std::memcpy(&header, buffer.data() + pos, sizeof header);
    if (header.cb < sizeof header || pos + header.cb > buffer.size()) {
      return;
    }
    KvOutlineContour contour;
    const KvOutlinePoint start = Em(header.pfxStart);
    contour.push_back(start);
    Pen pen{&contour, start};
    size_t at = pos + sizeof header;
    const size_t end = pos + header.cb;
    while (at + offsetof(TTPOLYCURVE, apfx) <= end) {
      TTPOLYCURVE curve;
      std::memcpy(&curve, buffer.data() + at, offsetof(TTPOLYCURVE, apfx));
      const size_t count = curve.cpfx;
      const size_t bytes = offsetof(TTPOLYCURVE, apfx) + count * sizeof(POINTFX);
      if (at + bytes > end) {
        return;
      }
      std::vector<KvOutlinePoint> pts(count);
      for (size_t i = 0; i < count; ++i) {
        POINTFX p;
        std::memcpy(&p, buffer.data() + at + offsetof(TTPOLYCURVE, apfx) + i * sizeof(POINTFX), sizeof p);
        pts[i] = Em(p);
      }
      if (curve.wType == TT_PRIM_LINE) {
        for (const KvOutlinePoint& p : pts) {
          pen.LineTo(p);
        }
      } else if (curve.wType == TT_PRIM_QSPLINE) {
        // Off-curve points with implied on-curve points halfway between them.
        for (size_t i = 0; i + 1 < count; ++i) {
          const KvOutlinePoint stop = i + 2 == count ? pts[i + 1] : Lerp(pts[i], pts[i + 1], 0.5);
          pen.QuadTo(pts[i], stop);
        }
      } else if (curve.wType == TT_PRIM_CSPLINE) {
        for (size_t i = 0; i + 2 < count; i += 3) {
          pen.CubicTo(pts[i], pts[i + 1], pts[i + 2]);
        }
      }
      at += bytes;
    }
    if (pen.at.x != start.x || pen.at.y != start.y) {
      pen.LineTo(start);
    }
    out.push_back(std::move(contour));
    pos = end;
  }
}

//! The outline of a character, or with `format` GGO_GLYPH_INDEX of the glyph `c` names.
bool LoadGlyph(const FaceDC& dc, UINT c, KvOutlineGlyph& out, UINT format = 0) {
  const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  GLYPHMETRICS metrics{};
  const DWORD size = GetGlyphOutlineW(dc.Dc(), c, GGO_NATIVE | format, &metrics, 0, nullptr, &identity);
  if (size == GDI_ERROR) {
    return false;
  }
  out = KvOutlineGlyph();
  if (size > 0) {
    std::vector<BYTE> buffer(size);
    if (GetGlyphOutlineW(dc.Dc(), c, GGO_NATIVE | format, &metrics, size, buffer.data(), &identity) == GDI_ERROR) {
      return false;
    }
    GlyphContours(buffer, out.contours);
  }
  out.advance = static_cast<double>(metrics.gmCellIncX) / kEm;
  return true;
}

class GdiSource : public KvOutlineSource {
 public:
  GdiSource(std::unique_ptr<FaceDC> face, const KvOutlineFaceAsk& ask) : m_ask(ask) {
    m_faces.push_back(std::move(face));
  }

  bool Glyph(char32_t ch, KvOutlineGlyph& out) override {
    if (m_faces.front()->Holds(ch)) {
      return LoadGlyph(*m_faces.front(), static_cast<UINT>(ch), out);
    }
    OpenFallbacks();
    for (size_t i = 1; i < m_faces.size(); ++i) {
      if (m_faces[i]->Holds(ch)) {
        return LoadGlyph(*m_faces[i], static_cast<UINT>(ch), out);
      }
    }
    return false;
  }
  bool MissingGlyph(KvOutlineGlyph& out) override { return LoadGlyph(*m_faces.front(), 0, out, GGO_GLYPH_INDEX); }

 private:
  void OpenFallbacks() {
    if (m_fallbacksOpen) {
      return;
    }
    m_fallbacksOpen = true;
    for (const wchar_t* name : kFallbacks) {
      auto face = std::make_unique<FaceDC>(name, m_ask.bold, m_ask.italic, DEFAULT_CHARSET, 0);
      if (face->Is(name)) {
        m_faces.push_back(std::move(face));
      }
    }
  }

  KvOutlineFaceAsk m_ask;
  std::vector<std::unique_ptr<FaceDC>> m_faces;
  bool m_fallbacksOpen = false;
};

}  // namespace

std::unique_ptr<KvOutlineSource> KvOpenOutlineSource(const KvOutlineFaceAsk& ask) {
  if (!ask.family.empty()) {
    const std::wstring family(ask.family.begin(), ask.family.end());
    auto face = std::make_unique<FaceDC>(family.c_str(), ask.bold, ask.italic, ask.charset, ask.pitchFamily);
    return face->Ok() ? std::make_unique<GdiSource>(std::move(face), ask) : nullptr;
  }
  for (const wchar_t* name : kSubstitutes) {
    auto face = std::make_unique<FaceDC>(name, ask.bold, ask.italic, DEFAULT_CHARSET, 0);
    if (face->Is(name)) {
      return std::make_unique<GdiSource>(std::move(face), ask);
    }
  }
  return nullptr;
}
