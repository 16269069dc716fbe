// KcDbMText: drawing of the fragments with their font substitutions, measured and fast extents,
// explode into single-line texts, content comparison and colour-code removal.
#include "drawing/complex/KcDbMText.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/graphics/KcGiTextStyle.h"
#include "drawing/graphics/KcGiWorldDraw.h"
#include "drawing/graphics/KcGiWorldGeometryImp.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KvArxSwitches.h"

#include "kernel/core/GraphUnitOpt.h"
#include "kernel/core/KvExtents.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/fonts/KvTextMeasure.h"

#include "base/KvBaseDll.h"
#include "base/KvConstants.h"
#include "base/KvMath.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using KvConst::kPi;
//! The status of a text whose style cannot be read.
constexpr auto kNoTextStyle = static_cast<Kcad::ErrorStatus>(163);

// The direction of v in the XY plane, measured counter-clockwise from +X: the reference axis is -Z
// because the angle runs from v back to +X. So (0, 1, 0) gives a quarter turn and (0, -1, 0) three
// quarters. A zero vector has no angle and counts as 0.
double angleOf(const KcGeVector3d& v) {
  if (v.isZeroLength()) {
    return 0.0;
  }
  return v.angleTo(KcGeVector3d::kXAxis, -KcGeVector3d::kZAxis);
}

//! What a text style gives the fragments.
struct StyleFonts {
  CString fileName;
  CString bigFontFileName;
  CString typeface;
  bool bold = false;
  bool italic = false;
  std::int32_t charset = 0;
  std::int32_t pitchAndFamily = 0;
  double obliquingAngle = 0.0;
};

// On false the caller must not use `out`: the id was null or the record could not be opened. A
// name the style does not supply becomes an empty string, which the drawing code tests for when it
// falls back to another font.
bool readStyle(KcDbObjectId styleId, StyleFonts& out) {
  if (styleId.isNull()) {
    return false;
  }
  KcDbObjectPointer<KcDbTextStyleTableRecord> style(styleId, KcDb::kForRead);
  if (style.openStatus() != Kcad::eOk) {
    return false;
  }
  const XCHAR* name = nullptr;
  style->fileName(name);
  out.fileName = name ? name : u"";
  // Cleared so that the font file's name cannot pass for the big font's if the next call leaves
  // the pointer alone.
  name = nullptr;
  style->bigFontFileName(name);
  out.bigFontFileName = name ? name : u"";
  const XCHAR* face = nullptr;
  style->_font(face, out.bold, out.italic, out.charset, out.pitchAndFamily);
  out.typeface = face ? face : u"";
  out.obliquingAngle = style->obliquingAngle();
  return true;
}

//! The style a multi-line text draws with: its own, else its database's current one.
KcDbObjectId styleOf(const KcDbMText* text) {
  // The result may still be null, for a text without a style of its own that is in no database;
  // readStyle and worldDraw turn that into a failure.
  KcDbObjectId id = text->textStyle();
  if (id.isNull() && text->database()) {
    id = text->database()->textstyle();
  }
  return id;
}

bool sameNoCase(const CString& a, const XCHAR* b) { return a.CompareNoCase(b) == 0; }

//! Trimmed of spaces at both ends.
CString trimmed(const CString& s) {
  CString t = s;
  t.Trim(u' ');
  return t;
}

//! Whether the text holds Chinese characters (the kernel's test takes wide characters).
bool holdsChinese(const CString& text) {
  std::wstring wide;
  wide.reserve(static_cast<std::size_t>(text.GetLength()));
  for (int i = 0; i < text.GetLength(); ++i) {
    wide.push_back(static_cast<wchar_t>(text[i]));
  }
  return GraphUnitOpt::IsHz(wide.c_str());
}

bool fastReading() { return ArxData::current()->switches().m_nFastReading != 0; }

}  // namespace

// --- Drawing.

bool KcDbMText::worldDraw(KcGiWorldDraw* worldDraw) { return m_pImp->worldDraw(worldDraw, styleOf(this), this); }

// Draws one MText or line call per fragment, after choosing fonts, width and slant for it. The
// choices go into local copies, so the stored fragments keep what the layout gave them and a
// second draw starts from the same values.
bool KcDbMTextImp::worldDraw(KcGiWorldDraw* wd, KcDbObjectId styleId, const KcDbMText* entity) {
  // Comes before the style checks: in server mode a text without a style still yields its point
  // and true.
  if (Kv::isServerMode()) {
    wd->geometry().point(m_location);
    return true;
  }
  if (styleId.isNull()) {
    return false;
  }
  // Must precede getOCSPostion() below, which takes the first fragment's location, and the loop,
  // which would otherwise draw fragments of an earlier layout.
  if (m_stale) {
    RecomputeMText(entity);
  }
  StyleFonts style;
  if (!readStyle(styleId, style)) {
    return false;
  }
  KvWorldDrawInitOCS ocs(entity->normal(), wd, getOCSPostion());
  auto* geometry = dynamic_cast<KcGiWorldGeometryImp*>(&wd->geometry());
  if (!geometry) {
    return false;
  }
  KcGiSubEntityTraits& traits = wd->subEntityTraits();
  KvShxFilesManage* fonts = Kv::ShxFilesManager();
  const double R = m_rotation;
  const double h = m_textHeight;
  bool first = true;
  for (const KcDbMTextFragment& g : m_fragments) {
    // The flag is used up by the first fragment of whatever kind: if a stroke leads, no text
    // fragment gets the shift further down.
    const bool isFirst = first;
    first = false;
    KcGeVector3d offset(0.0, 0.0, 0.0);
    // The colour is put back on both ways out of the loop body, so a coloured fragment does not
    // tint the next one. A ByLayer fragment sets nothing and draws in the colour the traits
    // already hold.
    const KcCmColor saved = traits.trueColor();
    if (!g.color.isByLayer()) {
      traits.setTrueColor(g.color);
    }
    if (g.text.IsEmpty()) {
      // A stroke (a fraction bar): only its line.
      if (g.underlined) {
        geometry->line(g.underlineStart + offset, g.underlineEnd + offset);
      }
      traits.setTrueColor(saved);
      continue;
    }
    // Later choices win: the style's slant, then the fragment's own if it is not zero, then the
    // fixed 0.083 * pi (about 14.9 degrees) for italics. A fragment slant of zero therefore means
    // the style's slant, not upright.
    double obliquing = style.obliquingAngle;
    if (!KvT::IsZero(g.obliquingAngle, KvConst::kZeroTol)) {
      obliquing = g.obliquingAngle;
    }
    if (g.italic) {
      obliquing = kPi * 0.083;
    }
    CString font = g.font.IsEmpty() ? style.fileName : g.font;
    CString bigFont = g.bigFont.IsEmpty() ? style.bigFontFileName : g.bigFont;
    double height = g.height;
    CString face = g.faceName;
    // A face that merely repeats the font file's name is dropped, so that the text goes through
    // the shape font branch below.
    if (!face.IsEmpty() && face.CompareNoCase(font) == 0) {
      face.Empty();
    }
    // Fragment directions are relative to the text's rotation, so the two angles add up;
    // addFragmentBox and explode do the same and must stay in step.
    const double angle = angleOf(g.direction) + R;
    // k is a correction to the drawn width that depends on the fonts chosen, and w the fragment's
    // own factor; the style receives w * k. A fragment of factor 1 is drawn at 0.975, and one
    // substituted by the Arial rule at 0.9 * 0.975 = 0.8775.
    double k = 0.975;
    double w = g.widthFactor;
    const bool chinese = holdsChinese(g.text);
    // Looking at g.text[0] relies on empty fragments having left the loop above. Only a leading
    // plus-minus or degree sign keeps the face; the same sign later in the text does not.
    if (!Kv::isCallMtextOdaExplodeFragments() && sameNoCase(face, u"Arial") && chinese && g.text[0] != u'\u00B1' &&
        g.text[0] != u'\u00B0') {
      // Chinese text in a face without Chinese glyphs: the shape fonts that have them.
      face.Empty();
      if (font.IsEmpty()) {
        font = u"txt.shx";
      }
      if (bigFont.IsEmpty()) {
        bigFont = u"hztxt.shx";
      }
      w *= 0.9;
      // A substituted first fragment starts a little further along; the others stay where laid out.
      if (isFirst) {
        // The shift follows the writing direction and is measured in the entity's text height, not
        // the fragment's: at height 2.5 and angle 0 it is 0.75 along X.
        offset = KcGeVector3d(std::cos(angle), std::sin(angle), 0.0) * (0.3 * h);
      }
    }
    // Falls back to the style's typeface when the shape fonts are incomplete. With a font but no
    // big font, Latin text stays with the shape font while Chinese text changes to the typeface.
    // It cannot undo the Arial rule above, which leaves both font names filled.
    if (face.IsEmpty() && (bigFont.IsEmpty() || font.IsEmpty()) && !style.typeface.IsEmpty() &&
        (chinese || font.IsEmpty())) {
      face = style.typeface;
    }
    if ((sameNoCase(bigFont, u"vedevor.shx") || sameNoCase(bigFont, u"vedevor")) &&
        (sameNoCase(font, u"isocp.shx") || sameNoCase(font, u"isocp"))) {
      k = 1.1;
    }
    // Applies to shape font text alone, hence the test of face after the fallback above. The
    // replacement is drawn larger and without narrowing: a height of 2.5 becomes 3.0 with k at 1.
    if (face.IsEmpty() && (sameNoCase(bigFont, u"bigfont.shx") || sameNoCase(bigFont, u"bigfont"))) {
      bigFont = u"gbcbig.shx";
      height *= 1.2;
      k = 1.0;
    }
    KcGiTextStyle textStyle(font.GetString(), bigFont.GetString(), height, w * k, obliquing, 1.0, false, false, false,
                            false, false);
    textStyle.setFont(face.GetString(), g.bold, g.italic, style.charset, style.pitchAndFamily);
    // Shape files matter only when no typeface was chosen. They are loaded before the MText call
    // that draws with them; the second argument tells a big font from a plain one.
    if (face.IsEmpty()) {
      if (!font.IsEmpty()) {
        fonts->LoadShxFile(font.GetString(), false);
      }
      if (!bigFont.IsEmpty()) {
        fonts->LoadShxFile(bigFont.GetString(), true);
      }
    }
    geometry->MText(g.location + offset, KcGeVector3d::kZAxis, angle, g.text.GetString(), -1, true, textStyle, 0, 1,
                    nullptr);
    // The underline takes the same offset as its text, so it stays under a shifted first fragment.
    if (g.underlined) {
      geometry->line(g.underlineStart + offset, g.underlineEnd + offset);
    }
    traits.setTrueColor(saved);
  }
  return true;
}

// --- Extents.

Kcad::ErrorStatus KcDbMText::getGeomExtents(KcDbExtents& extents) const {
  readCheck();
  // The estimate bypasses the cache in both directions: a stored box is not consulted, and the
  // estimate is not stored as if it had been measured.
  if (fastReading()) {
    return m_pImp->getGeomExtentsFast(extents);
  }
  KcDbObjectImp* own = GetImp();
  // The cache holds plan coordinates alone, so the box comes back with z = 0, just as the
  // measuring functions build it.
  if (own->extentsCached()) {
    const double* e = m_pImp->m_extents;
    extents.set(KcGePoint3d(e[0], e[1], 0.0), KcGePoint3d(e[2], e[3], 0.0));
    return Kcad::eOk;
  }
  // A text not laid out yet is measured through a layout that keeps no fragment (a drawing's read asks
  // every text for its box; the fragments wait until the text is drawn).
  KcDbExtents box;
  const Kcad::ErrorStatus status = m_pImp->isStale() ? m_pImp->getLayoutExtents(box, styleOf(this), this)
                                                     : m_pImp->getGeomExtents(box, styleOf(this));
  // On failure the caller's extents and the cache stay untouched, and the next call measures
  // again.
  if (status != Kcad::eOk) {
    return status;
  }
  extents = box;
  double* e = m_pImp->m_extents;
  e[0] = box.minPoint().x;
  e[1] = box.minPoint().y;
  e[2] = box.maxPoint().x;
  e[3] = box.maxPoint().y;
  // Set after the four numbers are in place, since the flag vouches for them.
  own->setExtentsCached(true);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbMText::getGeomExtentsFast(KcDbExtents& extents, bool precise) const {
  if (precise) {
    return getGeomExtents(extents);
  }
  return m_pImp->getGeomExtentsFast(extents);
}

Kcad::ErrorStatus KcDbMTextImp::getGeomExtentsFast(KcDbExtents& extents) const {
  // An estimate from the raw contents, format codes counted as characters, that needs neither
  // style nor layout. Ten characters at height 2.5 reach 2 * 10 * 2.5 = 50 to either side of the
  // location and 2.5 above and below it. Empty contents give a box of no width.
  const double reach = 2.0 * m_contents.GetLength() * m_textHeight;
  extents.set(KcGePoint3d(m_location.x - reach, m_location.y - m_textHeight, 0.0),
              KcGePoint3d(m_location.x + reach, m_location.y + m_textHeight, 0.0));
  return Kcad::eOk;
}

namespace {

//! The fonts a fragment is measured with: the style's, as the extents have always taken them.
struct FragmentFonts {
  StyleFonts style;
  long fontId = 0;
  long bigFontId = 0;
};

bool readFragmentFonts(KcDbObjectId styleId, FragmentFonts& fonts) {
  if (!readStyle(styleId, fonts.style)) {
    return false;
  }
  KvShxFilesManage* manager = Kv::ShxFilesManager();
  fonts.fontId = manager->GetIdForShxFileName(fonts.style.fileName.GetString());
  fonts.bigFontId = manager->GetIdForShxFileName(fonts.style.bigFontFileName.GetString());
  return true;
}

//! Adds a fragment's box to `running`: a stroke with its ends, a text by its measure; the text's four
//! corners into `corners` when given. False for a fragment that adds nothing.
bool addFragmentBox(const KcDbMTextFragment& g, double rotation, const FragmentFonts& fonts, KvExtents& running,
                    KcGePoint2d* corners) {
  // The result tells whether a text was measured, not whether the box grew: a stroke widens
  // `running` and still returns false, as it has no corners to hand over.
  if (g.text.IsEmpty()) {
    if (g.underlined) {
      // A stroke counts with its ends.
      running.addPoint(KcGePoint2d(g.underlineStart.x, g.underlineStart.y));
      running.addPoint(KcGePoint2d(g.underlineEnd.x, g.underlineEnd.y));
    }
    return false;
  }
  KvExtents box;
  KcGePoint2d c[4];
  const StyleFonts& style = fonts.style;
  if (!KvT::CalcTextWidth(box, g.location, KcGeVector3d::kZAxis, angleOf(g.direction) + rotation, g.height,
                          g.widthFactor, 0.0, g.text.GetString(), false, false, false, GraphUnitOpt::kTextLeft,
                          GraphUnitOpt::kTextBottom, fonts.fontId, fonts.bigFontId, nullptr, style.typeface.GetString(),
                          style.bold, style.italic, style.charset, style.pitchAndFamily, &c[0], &c[1], &c[2], &c[3],
                          false, 0.0)) {
    return false;
  }
  // The measured box is already parallel to the axes, so two opposite corners are enough to widen
  // the running one.
  running.addPoint(KcGePoint2d(box.minx, box.miny));
  running.addPoint(KcGePoint2d(box.maxx, box.maxy));
  if (corners) {
    std::copy(c, c + 4, corners);
  }
  return true;
}

//! A layout sink that keeps no fragment: each one only widens the running box.
class MTextBoundsOutput : public MTextFragmentOutput {
 public:
  MTextBoundsOutput(double rotation, const FragmentFonts& fonts) : m_rotation(rotation), m_fonts(fonts) {}
  void addFragment(const KcDbMTextFragment& fragment) override {
    addFragmentBox(fragment, m_rotation, m_fonts, m_running, nullptr);
  }
  const KvExtents& running() const { return m_running; }

 private:
  double m_rotation;
  // Held by reference: the fonts must outlive the sink, as they do in getLayoutExtents, where they
  // are declared first.
  const FragmentFonts& m_fonts;
  KvExtents m_running;
};

}  // namespace

// Runs the layout into a sink that only measures. Neither the fragments nor the stale mark change,
// so the first draw or explode still lays the text out.
Kcad::ErrorStatus KcDbMTextImp::getLayoutExtents(KcDbExtents& extents, KcDbObjectId styleId,
                                                 const KcDbMText* entity) const {
  FragmentFonts fonts;
  if (!readFragmentFonts(styleId, fonts)) {
    return kNoTextStyle;
  }
  MTextBoundsOutput sink(m_rotation, fonts);
  sink.layout(layoutInput(entity));
  const KvExtents& running = sink.running();
  // Nothing measurable came out of the layout; `extents` is left as the caller passed it.
  if (!running.IsValid()) {
    return Kcad::eNothingDone;
  }
  extents.set(KcGePoint3d(running.minx, running.miny, 0.0), KcGePoint3d(running.maxx, running.maxy, 0.0));
  return Kcad::eOk;
}

// Measures the fragments as they stand and does not lay out; the caller checks the stale mark
// first, as KcDbMText::getGeomExtents does. The optional corners describe a box turned with the
// text, while `extents` stays parallel to the axes.
Kcad::ErrorStatus KcDbMTextImp::getGeomExtents(KcDbExtents& extents, KcDbObjectId styleId, KcGePoint2d* c1,
                                               KcGePoint2d* c2, KcGePoint2d* c3, KcGePoint2d* c4) const {
  FragmentFonts fonts;
  if (!readFragmentFonts(styleId, fonts)) {
    return kNoTextStyle;
  }
  const bool wantCorners = c1 || c2 || c3 || c4;
  KvExtents running;
  std::vector<KcGePoint2d> corners;
  double lastAngle = 0.0;
  bool measured = false;
  for (const KcDbMTextFragment& g : m_fragments) {
    KcGePoint2d c[4];
    if (!addFragmentBox(g, m_rotation, fonts, running, c)) {
      continue;
    }
    if (wantCorners) {
      corners.insert(corners.end(), c, c + 4);
    }
    // Overwritten for each measured text, so the last one decides the angle of the turned box.
    lastAngle = std::atan2(c[2].y - c[0].y, c[2].x - c[0].x);
    measured = true;
  }
  if (wantCorners) {
    KcGePoint2d out[4];
    // Without a measured text the four corners fall together at the location. They are written
    // before the validity check below, so a caller gets them even along with eNothingDone.
    if (!measured) {
      for (KcGePoint2d& p : out) {
        p = KcGePoint2d(m_location.x, m_location.y);
      }
    } else {
      // Turns the corners back by the angle, takes their box there and turns that box forward
      // again. At 90 degrees the point (0, 5) becomes (5, 0) for the measuring, and (5, 0) returns
      // to (0, 5).
      const double ca = std::cos(lastAngle), sa = std::sin(lastAngle);
      KvExtents turned;
      for (const KcGePoint2d& p : corners) {
        turned.addPoint(KcGePoint2d(p.x * ca + p.y * sa, -p.x * sa + p.y * ca));
      }
      // The order is lower left, upper left, upper right, lower right as seen along the text; c1
      // to c4 receive them in that order.
      const KcGePoint2d local[4] = {KcGePoint2d(turned.minx, turned.miny), KcGePoint2d(turned.minx, turned.maxy),
                                    KcGePoint2d(turned.maxx, turned.maxy), KcGePoint2d(turned.maxx, turned.miny)};
      for (int i = 0; i < 4; ++i) {
        out[i] = KcGePoint2d(local[i].x * ca - local[i].y * sa, local[i].x * sa + local[i].y * ca);
      }
    }
    KcGePoint2d* targets[4] = {c1, c2, c3, c4};
    for (int i = 0; i < 4; ++i) {
      if (targets[i]) {
        *targets[i] = out[i];
      }
    }
  }
  if (!running.IsValid()) {
    return Kcad::eNothingDone;
  }
  extents.set(KcGePoint3d(running.minx, running.miny, 0.0), KcGePoint3d(running.maxx, running.maxy, 0.0));
  return Kcad::eOk;
}

// --- Explode.

Kcad::ErrorStatus KcDbMText::explode(KcArray<void*>& entities) const {
  readCheck();
  return m_pImp->explode(entities, styleOf(this), this);
}

Kcad::ErrorStatus KcDbMTextImp::explode(KcArray<void*>& entities, KcDbObjectId styleId, const KcDbMText* entity) {
  if (m_stale) {
    RecomputeMText(entity);
  }
  // The array may arrive with entities in it, so success is judged by growth and not by length.
  const int before = entities.length();
  for (const KcDbMTextFragment& g : m_fragments) {
    if (g.text.IsEmpty()) {
      if (g.underlined) {
        // The new entities are handed over through the array as bare pointers; nothing here
        // deletes them or adds them to a database.
        auto* bar = new KcDbLine(g.underlineStart, g.underlineEnd);
        bar->setColor(g.color, true);
        entities.append(bar);
      }
      continue;
    }
    auto* text = new KcDbText;
    const double rotation = angleOf(g.direction) + m_rotation;
    // The start moves along the writing direction by a fifth of the entity's text height: 0.5 at
    // height 2.5.
    const KcGePoint3d at =
        g.location + KcGeVector3d(std::cos(rotation), std::sin(rotation), 0.0) * (0.2 * m_textHeight);
    // The same narrowing as the default k in worldDraw, so that the pieces keep the drawn width.
    text->setWidthFactor(g.widthFactor * 0.975);
    text->setColor(g.color, true);
    text->setTextString(g.text.GetString());
    // The pieces take the text's style; a font or face set for a single fragment is not carried
    // over.
    text->setTextStyle(styleId);
    text->setHorizontalMode(KcDb::kTextLeft);
    text->setVerticalMode(KcDb::kTextBottom);
    text->setRotation(rotation);
    text->setHeight(g.height);
    // Both points get the same place, so the text sits there whichever of them its alignment goes
    // by.
    text->setPosition(at);
    text->setAlignmentPoint(at);
    entities.append(text);
  }
  return entities.length() == before ? Kcad::eInvalidInput : Kcad::eOk;
}

// --- Comparison and colour codes.

bool KcDbMTextImp::compareContent(const KcDbMText* other) const {
  // Compares the fragments as they stand and lays out neither text, so both should be up to date
  // beforehand. Colours, heights and positions do not count, nor do spaces at a fragment's ends:
  // "A " followed by "B" equals "A" followed by " B". Spaces inside a fragment do count.
  CString mine, theirs;
  for (const KcDbMTextFragment& g : m_fragments) {
    mine += trimmed(g.text);
  }
  for (const KcDbMTextFragment& g : other->imp()->getTextFragment()) {
    theirs += trimmed(g.text);
  }
  return mine != theirs;
}

bool KcDbMTextImp::removeColorCodes(const CString& in, CString& out) { return Kv::removeMTextColorCodes(in, out); }

// Does the same as removeColorCodes: the colour codes are taken out, not replaced by others.
bool KcDbMTextImp::ModifyMtextColor(const CString& in, CString& out) { return removeColorCodes(in, out); }
