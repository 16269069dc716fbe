// KcDbText: fields, alignment, measuring, drawing, grips, transformation, record and mirroring of
// the single-line text.
#include "drawing/entities/KcDbText.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/graphics/KcGiTextStyle.h"
#include "drawing/graphics/KcGiWorldDraw.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/ArxSwitches.h"
#include "drawing/runtime/IKvArx.h"
#include "drawing/runtime/KvStringBuffers.h"

#include "kernel/core/KvExtents.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/fonts/KvTextMeasure.h"

#include "afx/core/afxcodepage.h"
#include "base/KvBaseDll.h"
#include "base/KvConstants.h"
#include "base/KvMath.h"
#include "geometry/KcGeContext.h"

#include <cctype>
#include <cmath>
#include <optional>

namespace {

using KvConst::kHalfPi;
using KvConst::kPi;
using KvConst::kTwoPi;
// The ratios of the aligned or fit length to the natural one that are stretched to; others are left.
constexpr double kFitRatioMin = 1e-10;
constexpr double kFitRatioMax = 1e10;
// Style flag bits: the text runs backward, the text is upside down.
constexpr std::uint8_t kStyleBackward = 2;
constexpr std::uint8_t kStyleUpsideDown = 4;

//! Empty, or spaces only.
bool isBlank(const CString& text) {
  for (int i = 0; i < text.GetLength(); ++i) {
    if (text[i] != u' ') {
      return false;
    }
  }
  return true;
}

//! The angle of v counter-clockwise from +X, in [0, 2 pi).
double angleOf(const KcGeVector3d& v) { return v.angleTo(KcGeVector3d::kXAxis, -KcGeVector3d::kZAxis); }

//! What the fonts of a style say about a text.
struct StyleFonts {
  long fontId = KvShxFilesManage::kInvalidShxId;
  long bigFontId = KvShxFilesManage::kInvalidShxId;
  bool backward = false;
  bool upsideDown = false;
  bool vertical = false;
  CString fileName;
  CString bigFontFileName;
  CString typeface;
  bool bold = false;
  bool italic = false;
  std::int32_t charset = 0;
  std::int32_t pitchAndFamily = 0;
};

//! The style's fonts for a text; false when the style does not open.
bool readStyle(KcDbObjectId styleId, const KcDbTextData& data, StyleFonts& out) {
  // The pointer object opens the style for read and closes it when this function returns, so the
  // names taken from it are copied into CString members instead of being kept as pointers.
  KcDbObjectPointer<KcDbTextStyleTableRecord> style(styleId, KcDb::kForRead);
  if (style.openStatus() != Kcad::eOk) {
    return false;
  }
  KvShxFilesManage* fonts = Kv::ShxFilesManager();
  const XCHAR* name = nullptr;
  style->fileName(name);
  // A null name becomes an empty string, so the lookups below and the later GetString() calls have
  // a string to work on.
  out.fileName = name ? name : u"";
  name = nullptr;
  style->bigFontFileName(name);
  out.bigFontFileName = name ? name : u"";
  out.fontId = fonts->GetIdForShxFileName(out.fileName.GetString());
  out.bigFontId = fonts->GetIdForShxFileName(out.bigFontFileName.GetString());
  const std::uint8_t flags = style->flagBits();
  // The text's own mirroring and the style's flag are joined with OR, not toggled: a text mirrored
  // in X under a backward style is still backward.
  out.backward = data.mirroredInX || (flags & kStyleBackward) != 0;
  out.upsideDown = data.mirroredInY || (flags & kStyleUpsideDown) != 0;
  out.vertical = style->isVertical();
  const XCHAR* typeface = nullptr;
  style->_font(typeface, out.bold, out.italic, out.charset, out.pitchAndFamily);
  out.typeface = typeface ? typeface : u"";
  return true;
}

//! The reference point, the modes handed to the kernel and the fit length of a text.
struct Placement {
  KcGePoint3d point;
  int horz = 0;
  int vert = 1;
  double fitLength = 0.0;
};

// The kernel's modes are not the text's own: with vertical mode 0, horizontal modes 0, 1, 2, 3 and
// 5 are passed on with vertical mode 1. With another vertical mode the stored modes pass unchanged
// and the alignment point is the reference. drawText has a similar mapping, so a change to one
// usually concerns the other.
Placement placementOf(const KcDbTextData& d) {
  Placement p;
  if (d.verticalMode != 0) {
    p.point = d.alignmentPoint;
    p.horz = d.horizontalMode;
    p.vert = d.verticalMode;
    return p;
  }
  switch (d.horizontalMode) {
    case 0:
      p.point = d.position;
      p.horz = 0;
      p.vert = 1;
      break;
    case 1:
    case 2:
      p.point = d.alignmentPoint;
      p.horz = d.horizontalMode;
      p.vert = 1;
      break;
    case 3:
      p.point = d.alignmentPoint;
      p.horz = 2;
      p.vert = 1;
      break;
    case 4:
      p.point = d.alignmentPoint;
      p.horz = 1;
      p.vert = 2;
      break;
    case 5:
      // Fit is measured as a centred text at the midpoint, stretched to the distance: position
      // (0,0) and alignment point (10,0) give the point (5,0) and a fit length of 10.
      p.point = d.position + (d.alignmentPoint - d.position) * 0.5;
      p.horz = 1;
      p.vert = 1;
      p.fitLength = d.position.distanceTo(d.alignmentPoint);
      break;
    default:
      p.point = d.alignmentPoint;
      p.horz = d.horizontalMode;
      p.vert = 0;
      break;
  }
  return p;
}

// Both switches count as on for any nonzero value. They are read from the current ArxData at each
// call, so the answer can change between calls.
bool readingFile() { return ArxData::current()->switches().m_nCallReadOpt != 0; }
bool fastReading() { return ArxData::current()->switches().m_nFastReading != 0; }

//! What the style tells the alignment: the advance of one character as a ratio of height times width
//! factor (for leading and trailing blanks), the big font's descent at height h, and whether the text
//! runs vertically.
struct AlignFonts {
  double ratio = 0.5;
  double descent = 0.0;
  bool vertical = false;
};

// Without a style that opens, the result stays at ratio 0.5, no descent and horizontal. A style
// with a typeface gets ratio 1; otherwise the first non-blank character and the big font's
// parameters decide.
AlignFonts alignFonts(KcDbObjectId styleId, const KcDbTextData& d, const CStringA& narrow, double h) {
  AlignFonts out;
  StyleFonts fonts;
  if (!styleId.isNull() && readStyle(styleId, d, fonts)) {
    out.vertical = fonts.vertical;
    if (!fonts.typeface.IsEmpty()) {
      out.ratio = 1.0;
    } else {
      const char* s = narrow.GetString();
      while (*s == ' ') {
        ++s;
      }
      // The second byte is read only when the first is at least 0x80, so an empty or all-blank
      // string stops at its terminator. Both bytes must be in range for the text to count as
      // double-byte.
      const bool doubleByte = static_cast<unsigned char>(s[0]) >= 0x80 && static_cast<unsigned char>(s[1]) >= 0x40;
      double p1 = 1.0, p2 = 0.0, p3 = 1.0;
      Kv::ShxFilesManager()->GetShxFileParam(fonts.bigFontId, p1, p2, p3);
      // The test guards the division. With p1 = 10, p2 = 2 and h = 5 the descent is 1; when p1 is
      // zero or negative it stays 0.
      if (p1 > 0.0) {
        out.descent = p2 * h / p1;
      }
      out.ratio = doubleByte ? p3 * 1.2 : 1.0;
    }
  }
  // p3 comes from the font, so a ratio outside 0.01 to 100 is replaced by 1 to keep it from
  // swamping the measured length in align().
  if (out.ratio < 0.01 || out.ratio > 100.0) {
    out.ratio = 1.0;
  }
  return out;
}

//! Blanks at the start and the end of the text (none counted at the end of a text of blanks only).
int outerBlanks(const CStringA& narrow) {
  // One blank before and two after "ab" give 3. The trailing loop is skipped for a text of blanks
  // only, since it would count the same characters again. The casts matter because isspace is
  // undefined for negative char values.
  int leading = 0, trailing = 0;
  const int n = narrow.GetLength();
  while (leading < n && std::isspace(static_cast<unsigned char>(narrow[leading]))) {
    ++leading;
  }
  if (leading < n) {
    while (trailing < n && std::isspace(static_cast<unsigned char>(narrow[n - 1 - trailing]))) {
      ++trailing;
    }
  }
  return leading + trailing;
}

//! The text's modes and mirroring as the alignment reads them.
struct AlignModes {
  int horz;
  int vert;
  bool backward;
  bool upsideDown;
  bool vertical;
};

//! The vertical offset of the baseline under the alignment point for a horizontal text of height h.
double baselineRise(int vert, double h, double descent) {
  // insertionOffset subtracts this value, so a positive result puts the baseline below the
  // alignment point. For h = 10, mode 2 gives 5 and mode 3 gives 10, while mode 1 gives minus the
  // descent and so lifts the baseline by it.
  switch (vert) {
    case 0:
      return 0.0;
    case 1:
      return -descent;
    case 2:
      return h / 2;
    default:
      return h;
  }
}

//! The insertion point's offset from the alignment point, along (x) and across (y) the text direction, for
//! a text box F long and G high.
KcGeVector2d insertionOffset(const AlignModes& m, double F, double G, double h, double descent) {
  // Vertical text runs across the text direction, so the horizontal mode picks a share of G here:
  // all of it for 2, half for the centred modes, none otherwise. The vertical mode matters only in
  // telling horizontal mode 4 apart.
  if (m.vertical) {
    double Y = 0.0;
    if (m.horz == 2) {
      Y = G;
    } else if (m.horz == 1 || (m.horz == 4 && m.vert == 0)) {
      Y = G / 2;
    }
    return KcGeVector2d(m.backward ? -F : 0.0, m.upsideDown ? -Y : Y);
  }
  // The middle mode centres the whole box and returns early, so neither mirroring nor the descent
  // takes part.
  if (m.horz == 4 && m.vert == 0) {
    return KcGeVector2d(-F / 2, -G / 2);
  }
  double E = 0.0;
  if (m.horz == 1 || m.horz == 4) {
    E = F / 2;
  } else if (m.horz == 0) {
    // A backward text extends the other way from its insertion point, so the left and right cases
    // swap which of them needs the full length F.
    E = m.backward ? F : 0.0;
  } else {
    E = m.backward ? 0.0 : F;
  }
  const double V = baselineRise(m.vert, h, descent);
  // With horizontal mode 2, vertical mode 3, F = 20 and h = 5 the offset is (-20, -5): the
  // insertion point lies 20 back along the text and 5 below the alignment point. An upside-down
  // text flips the second part.
  return KcGeVector2d(-E, m.upsideDown ? V : -V);
}

}  // namespace

KCRX_DEFINE_MEMBERS(KcDbText, KcDbEntity, KcRxFamily::create<KcDbText>)

KcDbText::KcDbText() = default;

// Both points start at the same place and the alignment is left pending, so it is worked out when
// the object closes or when adjustAlignment is called. A null text is stored as an empty one.
KcDbText::KcDbText(const KcGePoint3d& position, const XCHAR* text, KcDbObjectId style, double height, double rotation) {
  m_data.position = position;
  m_data.alignmentPoint = position;
  m_data.text = text ? text : u"";
  m_data.height = height;
  m_data.rotation = rotation;
  m_data.alignmentPending = true;
  setTextStyle(style);
}

KcDbText::~KcDbText() = default;

// --- Fields.

#define KV_TEXT_FIELD(TYPE, GET, SET, FIELD, PENDING) \
  TYPE KcDbText::GET() const {                        \
    readCheck();                                      \
    return m_data.FIELD;                              \
  }                                                   \
  Kcad::ErrorStatus KcDbText::SET(TYPE value) {       \
    writeCheck(KvWrite::kUndoRedraw);                 \
    m_data.FIELD = value;                             \
    if (PENDING) {                                    \
      m_data.alignmentPending = true;                 \
    }                                                 \
    return Kcad::eOk;                                 \
  }

KcGePoint3d KcDbText::position() const {
  readCheck();
  return m_data.position;
}
// The setter stores the raw point only. The dependent point, height, width factor or rotation is
// recomputed later by align(), so several setters can be called in a row at the cost of one
// alignment.
Kcad::ErrorStatus KcDbText::setPosition(const KcGePoint3d& position) {
  writeCheck(KvWrite::kUndoRedraw);
  m_data.position = position;
  m_data.alignmentPending = true;
  return Kcad::eOk;
}
KcGePoint3d KcDbText::alignmentPoint() const {
  readCheck();
  return m_data.alignmentPoint;
}
Kcad::ErrorStatus KcDbText::setAlignmentPoint(const KcGePoint3d& point) {
  writeCheck(KvWrite::kUndoRedraw);
  m_data.alignmentPoint = point;
  m_data.alignmentPending = true;
  return Kcad::eOk;
}
// The last argument says whether a change asks for a new alignment. The oblique angle is the one
// field here that does not.
KV_TEXT_FIELD(double, oblique, setOblique, oblique, false)
KV_TEXT_FIELD(double, rotation, setRotation, rotation, true)
KV_TEXT_FIELD(double, height, setHeight, height, true)
KV_TEXT_FIELD(double, widthFactor, setWidthFactor, widthFactor, true)
KV_TEXT_FIELD(bool, isMirroredInX, mirrorInX, mirroredInX, true)
KV_TEXT_FIELD(bool, isMirroredInY, mirrorInY, mirroredInY, true)

#undef KV_TEXT_FIELD

KcDb::TextHorzMode KcDbText::horizontalMode() const {
  readCheck();
  return static_cast<KcDb::TextHorzMode>(m_data.horizontalMode);
}
Kcad::ErrorStatus KcDbText::setHorizontalMode(KcDb::TextHorzMode mode) {
  writeCheck(KvWrite::kUndoRedraw);
  m_data.horizontalMode = mode;
  m_data.alignmentPending = true;
  return Kcad::eOk;
}
KcDb::TextVertMode KcDbText::verticalMode() const {
  readCheck();
  return static_cast<KcDb::TextVertMode>(m_data.verticalMode);
}
Kcad::ErrorStatus KcDbText::setVerticalMode(KcDb::TextVertMode mode) {
  writeCheck(KvWrite::kUndoRedraw);
  m_data.verticalMode = mode;
  m_data.alignmentPending = true;
  return Kcad::eOk;
}
// The pointer leads into the text's own string and must not be kept past a change of the text;
// textString() hands out a separate copy instead.
const XCHAR* KcDbText::textStringConst() const {
  readCheck();
  return m_data.text.GetString();
}
XCHAR* KcDbText::textString() const {
  readCheck();
  XCHAR* copy = nullptr;
  if (Kv::kcutNewString(m_data.text.GetString(), copy) != Kcad::eOk) {
    return nullptr;
  }
  return copy;
}
Kcad::ErrorStatus KcDbText::setTextString(const XCHAR* text) {
  writeCheck(KvWrite::kUndoRedraw);
  m_data.text = text ? text : u"";
  m_data.alignmentPending = true;
  return Kcad::eOk;
}

// --- Measuring and alignment.

KcDbObjectId KcDbText::effectiveStyle(const KcDbDatabase* database) const {
  // The order is the text's own style, then the current text style of the given database, then
  // that of the text's own database. The result is null when none of these yields one, and callers
  // must test for it.
  const KcDbObjectId own = textStyle();
  if (!own.isNull()) {
    return own;
  }
  if (!database) {
    database = this->database();
  }
  return database ? database->textstyle() : KcDbObjectId();
}

// A negative rotation stands for the text's own, which is how getGeomExtents asks for it; 0
// measures the text unrotated. A null style falls back to the effective one, and a null
// replacement to the stored text.
Kcad::ErrorStatus KcDbText::measureTextBox(KcDbExtents& extents, KcGePoint2d* corners, KcDbObjectId styleId,
                                           double rotation, const XCHAR* replacement, bool naturalWidth) const {
  const KcDbTextData& d = m_data;
  constexpr double kNoHeight = 1e-8;
  // The early returns, here and for blank text or a missing style, leave extents and corners
  // untouched, so callers must test the status before using them.
  if (KvT::IsZero(d.height, kNoHeight)) {
    return Kcad::eNothingDone;
  }
  const CString text = replacement ? CString(replacement) : d.text;
  if (isBlank(text)) {
    return Kcad::eNothingDone;
  }
  if (styleId.isNull()) {
    styleId = effectiveStyle(nullptr);
    if (styleId.isNull()) {
      return Kcad::eNothingDone;
    }
  }
  StyleFonts fonts;
  if (!readStyle(styleId, d, fonts)) {
    return Kcad::eNothingDone;
  }
  const Placement at = placementOf(d);
  const double rot = rotation < 0.0 ? d.rotation : rotation;
  KvExtents box;
  KcGePoint2d c[4];
  // The last argument is the stretch length. A fit text normally measures as wide as the distance
  // between its points; naturalWidth passes 0 instead, because align() needs the unstretched width
  // to work out the stretch.
  const bool ok = KvT::CalcTextWidth(
      box, at.point, KcGeVector3d::kZAxis, rot, d.height, d.widthFactor, d.oblique, text.GetString(), fonts.backward,
      fonts.upsideDown, fonts.vertical, static_cast<GraphUnitOpt::TextHorzMode>(at.horz),
      static_cast<GraphUnitOpt::TextVertMode>(at.vert), fonts.fontId, fonts.bigFontId, nullptr,
      fonts.typeface.GetString(), fonts.bold, fonts.italic, fonts.charset, fonts.pitchAndFamily, &c[0], &c[1], &c[2],
      &c[3], true, naturalWidth ? 0.0 : at.fitLength);
  // If the kernel cannot measure, the box and all four corners collapse onto the position and the
  // status is still eOk, so a zero-sized box is a possible result.
  if (ok) {
    extents.set(KcGePoint3d(box.minx, box.miny, 0.0), KcGePoint3d(box.maxx, box.maxy, 0.0));
  } else {
    extents.set(d.position, d.position);
    for (KcGePoint2d& corner : c) {
      corner = KcGePoint2d(d.position.x, d.position.y);
    }
  }
  if (corners) {
    for (int i = 0; i < 4; ++i) {
      corners[i] = c[i];
    }
  }
  return Kcad::eOk;
}

// For modes 0 and 0 the position is the fixed point; for aligned and fit both points are fixed and
// the rotation and size follow; for the rest the alignment point is fixed and the position
// follows. The work is done on local copies, so an early return leaves the geometry as it was.
void KcDbText::align(KcDbObjectId styleId) {
  KcDbTextData& d = m_data;
  d.alignmentPending = false;
  if (d.text.IsEmpty()) {
    return;
  }
  KcGePoint3d p = d.position;
  KcGePoint3d a = d.alignmentPoint;
  double h = d.height;
  double w = d.widthFactor;
  double r = d.rotation;
  bool heightChanged = false;
  // A height of practically zero could not be measured, so 1 takes its place and is also written
  // back at the end.
  if (std::fabs(h) <= KvConst::kTinyLength) {
    h = 1.0;
    heightChanged = true;
  }
  // Blanks are counted on the text in the application's code page, the form in which alignFonts
  // tests for double-byte characters.
  const CStringA narrow = afx::ToMulti(d.text, Kv::GetAppCodePage());
  const AlignFonts fonts = alignFonts(styleId, d, narrow, h);
  const AlignModes modes{d.horizontalMode & 0xFF, d.verticalMode & 0xFF, d.mirroredInX, d.mirroredInY, fonts.vertical};
  // A left, baseline text does not use its alignment point, which is reset to the origin at the
  // position's elevation. Its position, size and rotation stay unchanged.
  if (modes.horz == 0 && modes.vert == 0) {
    a = KcGePoint3d(0.0, 0.0, p.z);
  } else {
    // The box of the unrotated text at the working height, with its outer blanks.
    double W = 1.0, H = 1.0;  // a failed measurement counts as the box (0, 0)-(-1, -1)
    measureUnrotated(styleId, h, W, H);
    // Outer blanks are added by estimate: a measured width of 20 with 2 blanks, ratio 1, width
    // factor 1 and height 2.5 gives 25.
    const double F = std::fabs(W + outerBlanks(narrow) * fonts.ratio * w * h);
    const double G = std::fabs(H);
    if ((modes.horz == 3 || modes.horz == 5) && modes.vert == 0) {
      // Aligned or fit: the text runs from the insertion to the alignment point.
      const double D = std::hypot(a.x - p.x, a.y - p.y);
      if (std::fabs(D) <= KvConst::kTinyLength) {
        return;  // coincident points: the text stays as it was
      }
      // A backward text runs from the alignment point to the position, so its angle is taken the
      // opposite way.
      r = modes.backward ? std::atan2(p.y - a.y, p.x - a.x) : std::atan2(a.y - p.y, a.x - p.x);
      if (modes.vertical) {
        r += kHalfPi;
      }
      Kv::NormalizeAngles(r, nullptr);
      const double J = modes.vertical ? G : F;
      // With a distance of 30 and a natural length of 20 the factor is 1.5: aligned text grows in
      // height from 2 to 3, while fit text keeps its height and widens from factor 1 to 1.5. The
      // checks on J come first because it is the divisor.
      if (std::fabs(J) > KvConst::kTinyLength && D / J > kFitRatioMin && D / J < kFitRatioMax) {
        if (modes.horz == 3) {
          h *= D / J;
          heightChanged = true;
        } else {
          w *= D / J;
        }
      }
      a.z = p.z;
    } else {
      const KcGeVector2d o = insertionOffset(modes, F, G, h, fonts.descent);
      // The offset is in the text's own frame, so it is turned by the rotation before being added:
      // alignment point (10, 0), offset (-4, 0) and a quarter turn give the position (10, -4). The
      // elevation comes from the alignment point.
      p = KcGePoint3d(a.x + o.x * std::cos(r) - o.y * std::sin(r), a.y + o.x * std::sin(r) + o.y * std::cos(r), a.z);
    }
  }
  d.position = p;
  d.alignmentPoint = a;
  if (heightChanged) {
    d.height = h;
  }
  d.widthFactor = w;
  d.rotation = r;
}

// measureTextBox reads the height from the data, so the working height is put there for the call
// and must be restored on the way out. When the measurement does not return eOk, width and
// boxHeight keep the values the caller gave them.
void KcDbText::measureUnrotated(KcDbObjectId styleId, double height, double& width, double& boxHeight) {
  KcDbExtents box;
  const double savedHeight = m_data.height;
  m_data.height = height;
  if (measureTextBox(box, nullptr, styleId, 0.0, nullptr, true) == Kcad::eOk) {
    width = std::fabs(box.maxPoint().x - box.minPoint().x);
    boxHeight = std::fabs(box.maxPoint().y - box.minPoint().y);
  }
  m_data.height = savedHeight;
}

// This lets a text that is in no database yet be aligned with the style of the given one. It fails
// only when there is neither a style nor a database to ask; with a database but no current style,
// align() still runs with a null style.
Kcad::ErrorStatus KcDbText::adjustAlignment(const KcDbDatabase* database) {
  const KcDbObjectId style = effectiveStyle(database);
  if (style.isNull() && textStyle().isNull() && !database && !this->database()) {
    m_data.alignmentPending = false;
    return Kcad::eInvalidInput;
  }
  align(style);
  return Kcad::eOk;
}

void KcDbText::objectClose(const KcDbObject* dbObj) {
  // While a file is being read the stored points are kept as they were read. The flag is cleared
  // in that case too, so that a later close does not realign an unchanged text.
  if (dbObj == this) {
    if (m_data.alignmentPending && !readingFile()) {
      align(effectiveStyle(nullptr));
    }
    m_data.alignmentPending = false;
  }
  KcDbEntity::objectClose(dbObj);
}

// Here the flag stands for a pending alignment: true makes the next objectClose align the text,
// false cancels it.
void KcDbText::recordGraphicsModified(bool setModified) { m_data.alignmentPending = setModified; }

// --- Drawing.

bool KcDbText::drawText(KcGiWorldDraw* worldDraw, const CString& text) {
  const KcDbTextData& d = m_data;
  const KcDbObjectId styleId = effectiveStyle(nullptr);
  if (styleId.isNull()) {
    return false;
  }
  const KcGeVector3d n = normal();
  const bool ocs = ArxData::current()->switches().m_bUseOCSWorldDraw;
  double r = d.rotation;
  if (!ocs && KvT::IsEqual(n.z, 1.0, 0.001) && n.y > 0.001) {
    r -= kPi;
  }
  StyleFonts fonts;
  if (!readStyle(styleId, d, fonts)) {
    return false;  // the style's fonts are what a text is drawn with
  }
  bool backward = fonts.backward;
  // The text is handed over below with +Z as its normal whatever its own normal is. A normal of -Z
  // shows it from behind, so the backward flag is flipped; with the OCS switch on, this correction
  // is left out.
  if (!ocs && KvT::IsEqual(n.z, -1.0, KvBase::kDblEpsilon)) {
    backward = !backward;
  }
  KcGiTextStyle style(fonts.fileName.GetString(), fonts.bigFontFileName.GetString(), d.height, d.widthFactor, d.oblique,
                      1.0, backward, fonts.upsideDown, fonts.vertical, false, false);
  style.setFont(fonts.typeface.GetString(), fonts.bold, fonts.italic, fonts.charset, fonts.pitchAndFamily);

  KcGePoint3d a = d.alignmentPoint;
  // For position (0,0), no rotation and alignment point (5,2) the point becomes (5,0). Turning by
  // -r first makes "height" mean the text's own up direction for rotated text as well.
  if (d.verticalMode == 1 && d.horizontalMode == 1) {
    // Onto the baseline: in the text's own frame the alignment point takes the position's height.
    const KcGeMatrix3d unturn = KcGeMatrix3d::rotation(-r, KcGeVector3d::kZAxis, d.position);
    const KcGeMatrix3d turn = KcGeMatrix3d::rotation(r, KcGeVector3d::kZAxis, d.position);
    KcGePoint3d local = unturn * a;
    local.y = d.position.y;
    a = turn * local;
  }
  KcGePoint3d point = a;
  int horz = d.horizontalMode;
  int vert = d.verticalMode;
  double fit = 0.0;
  // Unlike placementOf, fit is passed here with the position as its point and horizontal mode 5,
  // together with the distance to stretch to, not as a centred text at the midpoint.
  if (d.verticalMode == 0) {
    switch (d.horizontalMode) {
      case 0:
        point = d.position;
        horz = 0;
        vert = 1;
        break;
      case 1:
      case 2:
        vert = 1;
        break;
      case 3:
        horz = 2;
        vert = 1;
        break;
      case 4:
        horz = 1;
        vert = 2;
        break;
      case 5:
        point = d.position;
        horz = 5;
        vert = 1;
        fit = d.position.distanceTo(d.alignmentPoint);
        break;
      default:
        vert = 0;
        break;
    }
  }
  // Drawn through the object coordinate system when the switch asks for it.
  std::optional<KvWorldDrawInitOCS> throughOcs;
  // The object is declared outside this block so that it lives until the text call below has
  // returned; inside the block it would be destroyed before anything is drawn.
  if (ocs) {
    throughOcs.emplace(n, worldDraw, point);
  }
  return worldDraw->geometry().text(point, KcGeVector3d::kZAxis, r, text.GetString(), -1, true, style, horz, vert, fit);
}

bool KcDbText::worldDraw(KcGiWorldDraw* worldDraw) { return drawText(worldDraw, m_data.text); }

// --- Record.

Kcad::ErrorStatus KcDbText::subDwgInFields(KcDbDwgFiler* filer) {
  // The base entity's fields come first. The reads below must keep the order and types of the
  // writes in subDwgOutFields, since the fields carry no names.
  const Kcad::ErrorStatus status = KcDbEntity::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  KcDbTextData& d = m_data;
  filer->readPoint3d(&d.position);
  filer->readPoint3d(&d.alignmentPoint);
  filer->readDouble(&d.oblique);
  filer->readDouble(&d.rotation);
  filer->readDouble(&d.height);
  filer->readDouble(&d.widthFactor);
  const XCHAR* text = nullptr;
  filer->readString(text);
  // A null string from the filer leaves the present text in place.
  if (text) {
    d.text = text;
  }
  // The variable starts with the present mode, so a read that stores nothing keeps it. The mirror
  // flags below start from 0 instead, and only the value 1 sets them.
  int value = d.horizontalMode;
  filer->readInt(&value);
  d.horizontalMode = value;
  value = d.verticalMode;
  filer->readInt(&value);
  d.verticalMode = value;
  value = 0;
  filer->readInt(&value);
  d.mirroredInX = value == 1;
  value = 0;
  filer->readInt(&value);
  d.mirroredInY = value == 1;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbText::subDwgOutFields(KcDbDwgFiler* filer) const {
  readCheck();
  const Kcad::ErrorStatus status = KcDbEntity::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  const KcDbTextData& d = m_data;
  filer->writePoint3d(d.position);
  filer->writePoint3d(d.alignmentPoint);
  filer->writeDouble(d.oblique);
  filer->writeDouble(d.rotation);
  filer->writeDouble(d.height);
  filer->writeDouble(d.widthFactor);
  filer->writeString(d.text.GetString());
  filer->writeInt(d.horizontalMode);
  filer->writeInt(d.verticalMode);
  filer->writeInt(d.mirroredInX ? 1 : 0);
  filer->writeInt(d.mirroredInY ? 1 : 0);
  return Kcad::eOk;
}

// The text's own fields are handled before the extra entity data, in the same order and with the
// same argument 10 as in dwgOutFields; the two must change together.
Kcad::ErrorStatus KcDbText::dwgInFields(KcDbDwgFiler* filer) {
  const Kcad::ErrorStatus status = subDwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  return dwgInFieldsForExDrawingEntity(filer, 10);
}

Kcad::ErrorStatus KcDbText::dwgOutFields(KcDbDwgFiler* filer) const {
  const Kcad::ErrorStatus status = subDwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  return dwgOutFieldsForExDrawingEntity(filer, 10);
}

// --- Grips, extents, editing.

Kcad::ErrorStatus KcDbText::getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>&, KcArray<int>&) const {
  readCheck();
  const KcDbTextData& d = m_data;
  if (d.verticalMode != 0) {
    points.append(d.alignmentPoint);
    return Kcad::eOk;
  }
  // For fit, the alignment point is grip 0 and the position grip 1, an order moveGripPointsAt
  // depends on. Aligned text offers only its alignment point, and an unknown mode offers no grip.
  switch (d.horizontalMode) {
    case 0:
      points.append(d.position);
      break;
    case 1:
    case 2:
    case 3:
    case 4:
      points.append(d.alignmentPoint);
      break;
    case 5:
      points.append(d.alignmentPoint);
      points.append(d.position);
      break;
    default:
      break;
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbText::moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) {
  writeCheck(KvWrite::kUndoRedraw);
  KcDbTextData& d = m_data;
  // Both points move together here. In the cases below just the gripped point moves, and the
  // pending alignment brings the rest into line when the object closes.
  if (d.verticalMode != 0) {
    d.position += offset;
    d.alignmentPoint += offset;
  } else {
    switch (d.horizontalMode) {
      case 0:
        d.position += offset;
        break;
      case 1:
      case 2:
      case 3:
      case 4:
        d.alignmentPoint += offset;
        break;
      case 5:
        // An empty index list counts as the position grip, as does any first index other than 0.
        if (!indices.isEmpty() && indices[0] == 0) {
          d.alignmentPoint += offset;
        } else {
          d.position += offset;
        }
        break;
      default:
        break;
    }
  }
  d.alignmentPending = true;
  return Kcad::eOk;
}

// The precise request in getGeomExtentsFast comes back here, and during fast reading this calls it
// with false, so the two do not recurse without end.
Kcad::ErrorStatus KcDbText::getGeomExtents(KcDbExtents& extents) const {
  readCheck();
  if (fastReading()) {
    return getGeomExtentsFast(extents, false);
  }
  return measureTextBox(extents, nullptr, textStyle(), -1.0, nullptr);
}

Kcad::ErrorStatus KcDbText::getGeomExtentsFast(KcDbExtents& extents, bool precise) const {
  if (precise) {
    return getGeomExtents(extents);
  }
  const KcGePoint3d& p = m_data.position;
  // This is an estimate that needs no style or font: 4 characters at height 2.5 reach 20 to each
  // side of the position and 2.5 above and below it.
  const double reach = 2.0 * m_data.text.GetLength() * m_data.height;
  extents.set(KcGePoint3d(p.x - reach, p.y - m_data.height, 0.0), KcGePoint3d(p.x + reach, p.y + m_data.height, 0.0));
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbText::transformBy(const KcGeMatrix3d& matrix) {
  writeCheck(KvWrite::kUndoRedraw);
  KcDbTextData& d = m_data;
  d.position = matrix * d.position;
  d.alignmentPoint = matrix * d.alignmentPoint;
  // Subtracting the image of the origin removes any translation, leaving the image of a vector 10
  // long. A doubling with a quarter turn gives (0, 20, 0), so pi/2 is added to the rotation and
  // the height doubles.
  const KcGeVector3d v = matrix * KcGePoint3d(10, 0, 0) - matrix * KcGePoint3d::kOrigin;
  d.rotation += angleOf(v);
  d.height *= v.length() / 10.0;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbText::explode(KcArray<void*>& entities) const {
  readCheck();
  // The glyphs become curves through the control core, which draws the text off-screen.
  IKvArx* control = Kv::GetIKvArx();
  // Exploding depends on the control core, so without one the caller gets eNotImplementedYet, as
  // distinct from eInvalidInput when the conversion itself fails.
  if (!control) {
    return Kcad::eNotImplementedYet;
  }
  return control->ExplodeTextToCurves(const_cast<KcDbText*>(this), entities) ? Kcad::eOk : Kcad::eInvalidInput;
}

Kcad::ErrorStatus KcDbText::getOsnapPoints(KcDb::OsnapMode mode, int, const KcGePoint3d&, const KcGePoint3d&,
                                           const KcGeMatrix3d&, KcArray<KcGePoint3d>& points, KcArray<int>&) const {
  readCheck();
  // The insertion snap is the stored position for every alignment mode, not the alignment point.
  if (mode == KcDb::kOsModeIns) {
    points.append(m_data.position);
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbText::Mirror(KcGePoint3d p1, KcGePoint3d p2) {
  if (p1.isEqualTo(p2, KcGeContext::gTol)) {
    return Kcad::eInvalidInput;
  }
  Kv::mirrorTextAboutLine(this, p1, p2);
  return Kcad::eOk;
}

// --- Mirroring about a line.

namespace {

KcGePoint3d reflect(const KcGePoint3d& x, const KcGePoint3d& a, const KcGeVector3d& n) {
  // n must have unit length, for k to be twice the signed distance from the line. With x = (3,0),
  // a = (1,0) and n = (1,0), k is 4 and the result is (-1,0).
  const double k = 2.0 * ((x - a).dotProduct(n));
  return KcGePoint3d(x.x - k * n.x, x.y - k * n.y, x.z - k * n.z);
}

double normalised(double angle) {
  // fmod keeps the sign of its argument, so a negative remainder needs a full turn added: -pi/2
  // becomes 3 pi/2.
  angle = std::fmod(angle, kTwoPi);
  if (angle < 0.0) {
    angle += kTwoPi;
  }
  return angle;
}

}  // namespace

void Kv::mirrorTextAboutLine(KcDbText* text, const KcGePoint3d& a, const KcGePoint3d& b) {
  KcGeVector3d n = b - a;
  // Dropping z makes n a normal within the XY plane, so reflecting leaves elevations alone. A line
  // that runs only along Z has no direction left and the text is not changed.
  n.z = 0.0;
  n.rotateBy(kHalfPi, KcGeVector3d::kZAxis);
  if (std::fabs(n.length()) <= KvConst::kTinyLength) {
    return;
  }
  n.normalize();
  KcDbExtents box;
  // Rotation 0 gives the width and height along the text's own axes, which the shifts below are
  // measured in. A text that cannot be measured is left as it is.
  if (text->measureTextBox(box, nullptr, text->textStyle(), 0.0, nullptr) != Kcad::eOk) {
    return;
  }
  const double W = box.maxPoint().x - box.minPoint().x;
  const double H = box.maxPoint().y - box.minPoint().y;
  const KcDbTextData& d = text->textData();
  const KcGePoint3d P = d.position;
  const KcGePoint3d Q = d.alignmentPoint;
  const double r = d.rotation;
  const int h = d.horizontalMode;
  const bool onBaseline = h == 0 && d.verticalMode == 0;

  const KcGePoint3d P1 = reflect(P, a, n);
  // A point one unit along the text is reflected as well; the direction between the two images is
  // the mirrored reading direction.
  const KcGePoint3d E1 = reflect(P + KcGeVector3d(std::cos(r), std::sin(r), 0.0), a, n);
  const KcGeVector3d dir = E1 - P1;
  double s = dir.length() <= KvConst::kTinyLength ? 0.0 : normalised(std::atan2(dir.y, dir.x));
  const KcGePoint3d Q1 = onBaseline ? Q : reflect(Q, a, n);
  bool turned = false;
  // When the reflection reverses the left-right sense, a half turn restores it so that the text
  // stays readable. Mirroring a text at angle 0 about a vertical line gives pi, which is turned
  // back to 0; about a horizontal line the angle stays 0 and no turn is needed.
  if (std::cos(s) * std::cos(r) < 0.0) {
    s = normalised(s + kPi);
    turned = true;
  }
  KcGeVector3d u(std::cos(s), std::sin(s), 0.0);
  const KcGeVector3d w(-std::sin(s), std::cos(s), 0.0);
  if (turned && d.mirroredInY) {
    u = -u;
  }
  KcGePoint3d newP, newQ = Q;
  if (!turned) {
    // The letters are not flipped, so the insertion point must move to the other side of the
    // reflected box. About the X axis, P = (0,5) with H = 2 reflects to (0,-5) and drops to
    // (0,-7), so the box covers -7 to -5.
    newP = P1 - w * H;
    if (!onBaseline) {
      // t is how far the alignment point lies above the position in the text's frame. In the
      // example above a point on the top edge has t = 2, reflects to y = -7 and moves by 2 * 2 - 2
      // to -5, the top edge again.
      const double t = std::cos(r) * (Q.y - P.y) - std::sin(r) * (Q.x - P.x);
      newQ = Q1 + w * (2.0 * t - H);
    }
  } else {
    // After the half turn the box's ends trade places: about the Y axis, P = (1,0) with W = 4
    // reflects to (-1,0) and moves back to (-5,0). A right-hand alignment point at (5,0) goes the
    // other way, from (-5,0) to (-1,0), while centred ones stay at their reflection.
    newP = P1 - u * W;
    if (!onBaseline) {
      if (h == 0) {
        newQ = Q1 - u * W;
      } else if (h == 2 || h == 3 || h == 5) {
        newQ = Q1 + u * W;
      } else {
        newQ = Q1;
      }
    }
  }
  // The setters make the write check before the rotation is assigned directly to the data. The
  // flag is left pending, so closing the text aligns it again from these new points.
  text->setAlignmentPoint(newQ);
  text->setPosition(newP);
  text->textData().rotation = s;
  text->recordGraphicsModified(true);
}
