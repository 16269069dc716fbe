// Texts in outline fonts through the machine's outline fonts: their widths, their placed contours, the
// builder's TrueType text output and the TrueType width of the font manager.
#include "kernel/fonts/KvOutlineText_p.h"

#include "kernel/core/GraphUnitOpt.h"
#include "kernel/fonts/KvShxFilesManage.h"

#include "kernel/core/KvKernelKv.h"

#include "afx/core/afxcodepage.h"
#include "base/KvConstants.h"
#include "fonts/KvOutlineFonts.h"

#include <cmath>

namespace {

//! Capitals' height in ems when a substitute face gives none.
constexpr double kCapHeightGuess = 0.72;

// The family is copied by length, so an empty typeface stays an empty family, which EmSize reads
// as a request for the substitute face.
KvOutlineFaceAsk Ask(const KvOutlineTextFace& face) {
  KvOutlineFaceAsk ask;
  ask.family.assign(face.typeface.GetString(), static_cast<size_t>(face.typeface.GetLength()));
  ask.bold = face.bold;
  ask.italic = face.italic;
  ask.charset = face.charset;
  ask.pitchFamily = face.pitchFamily;
  return ask;
}

//! Text units per em: the height for a typeface; for the substitute face, the capitals are the height.
double EmSize(const KvOutlineFaceAsk& ask, double height) {
  // With a typeface the em is the height itself. For the substitute face the em grows until the
  // capitals reach the height: height 10 with capitals of 0.8 em gives 12.5 units per em, and 12.5
  // * 0.8 is 10 again.
  if (!ask.family.empty()) {
    return height;
  }
  const double cap = KvOutlineFonts::CapHeight(ask);
  return height / (cap > 0.0 ? cap : kCapHeightGuess);
}

// The comparison already turns away zero, negative and NaN heights; isfinite is needed for
// infinity.
bool Usable(double height) { return height > KvConst::kZeroTol && std::isfinite(height); }

}  // namespace

// The width is zeroed before the layout, so a caller that ignores the result reads 0 after a
// failure. The run's advance is in ems: 2.5 ems at 10 units per em and a width factor of 0.8 make
// 20.
bool KvOutlineTextWidth(const CString& text, const KvOutlineTextFace& face, double height, double wf, double& width) {
  width = 0.0;
  const KvOutlineFaceAsk ask = Ask(face);
  KvOutlineRun run;
  if (!KvOutlineFonts::Layout(ask, text.GetString(), static_cast<size_t>(text.GetLength()), false, run)) {
    return false;
  }
  width = run.advance * EmSize(ask, height) * wf;
  return true;
}

bool KvOutlineTextContours(const CString& text, const KvOutlineTextFace& face, double height, double wf,
                           const KvTextPlacement& place, std::vector<std::vector<KcGePoint2d>>& contours) {
  contours.clear();
  if (text.IsEmpty() || !Usable(height)) {
    return false;
  }
  const KvOutlineFaceAsk ask = Ask(face);
  KvOutlineRun run;
  if (!KvOutlineFonts::Layout(ask, text.GetString(), static_cast<size_t>(text.GetLength()), true, run)) {
    return false;
  }
  const double em = EmSize(ask, height);
  KvAffine2 map;
  // The box handed to KvPlaceText must be scaled like the points below, by em and width factor;
  // otherwise alignment would work from a width the contours do not have.
  if (!KvPlaceText(0.0, 0.0, run.advance * em * wf, height, place, map)) {
    return false;
  }
  contours.reserve(run.contours.size());
  for (const KvOutlineContour& contour : run.contours) {
    contours.emplace_back();
    contours.back().reserve(contour.size());
    for (const KvOutlinePoint& p : contour) {
      // The width factor stretches x alone, before the placement map turns or moves the point.
      contours.back().push_back(map.Map(p.x * em * wf, p.y * em));
    }
  }
  // A text can be laid out and still have no contours; false then keeps TrueTypeText from making
  // an empty unit.
  return !contours.empty();
}

bool KvShapeFontsLack(const CString& text, long fontId, long bigId) {
  return !Kv::ShxFilesManager()->Imp()->CanDraw(text.GetString(), text.GetLength(), fontId, bigId);
}

// The text is taken as bytes in the system code page. A missing face gives 0 here, not a width in
// the substitute face, and so does a failed layout.
double KvShxFilesManage::ComputeTrueTypeTextWidth(const char* text, PCXSTR face, bool bold, int charset,
                                                  int pitchFamily, double size, double wf) {
  if (!text || !*text) {
    return 0.0;
  }
  KvOutlineTextFace outline;
  outline.typeface = face ? CString(face) : CString();
  outline.bold = bold;
  outline.charset = charset;
  outline.pitchFamily = pitchFamily;
  if (outline.typeface.IsEmpty()) {
    return 0.0;
  }
  double width = 0.0;
  KvOutlineTextWidth(afx::ToWide(text, -1, Kv::SystemCodePage()), outline, size, wf, width);
  return width;
}

// Builds the unit in two steps: contours in drawing units, then OutlineUnit with the source text
// and its placement values. Nothing is drawn without a typeface or contours. The unnamed bool is
// ignored, and the matrix is passed on by pointer, so it must stay alive for the call.
void GraphUnitOpt::TrueTypeText(const KcGePoint2d& pos, const CString& str, int h, int v, const CString& face,
                                bool bold, int charset, int pitchFamily, double obl, double height, double rot,
                                double wf, bool upside, bool backward, bool, const KcGeMatrix2d* matrix, bool italic) {
  KvOutlineTextFace outline;
  outline.typeface = face;
  outline.bold = bold;
  outline.italic = italic;
  outline.charset = charset;
  outline.pitchFamily = pitchFamily;
  if (outline.typeface.IsEmpty()) {
    return;
  }
  KvTextPlacement place;
  place.refPt = pos;
  place.rotation = rot;
  place.oblique = obl;
  place.backward = backward;
  place.upsideDown = upside;
  place.horzMode = h;
  place.vertMode = v;
  place.matrix = matrix;
  std::vector<std::vector<KcGePoint2d>> contours;
  if (KvOutlineTextContours(str, outline, height, wf, place, contours)) {
    OutlineUnit(contours, str, pos, rot, height, wf);
  }
}
