// MakeDimensions: adding entities to the dimension's block (points, block references, texts,
// arcs, text frames, arrowheads), the measurement of dimension texts, and the emission of a
// finished linear layout. Every entity is made in memory, given its properties, appended to the
// block record that the build holds open and closed at once.
#include "drawing/dimensions/MakeDimensions.h"
#include "drawing/dimensions/MakeDimensionsLayout_p.h"
#include "drawing/dimensions/MakeDimensions_p.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/database/CKvSysVar.h"
#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbTextStyleTable.h"
#include "drawing/dimensions/KcDbDimension.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbPoint.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/Resbuf.h"

#include "geometry/KcGeScale3d.h"

#include <cmath>
#include <cwctype>
#include <string>

using namespace KvDimShared;

namespace {

//! The visible characters of a multi-line text (format codes and braces dropped), for the estimate
//! of a text that cannot be measured.
std::size_t visibleLength(const std::wstring& text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    // Braces only group formatting in the contents, so they add nothing to the count: "{ab}"
    // counts 2.
    if (c == L'{' || c == L'}') {
      continue;
    }
    if (c == L'\\' && i + 1 < text.size()) {
      // The code letter is compared in upper case, so a lower-case letter after the backslash is
      // treated like its capital.
      const wchar_t code = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(text[i + 1])));
      if (code == L'A' || code == L'H' || code == L'C' || code == L'F' || code == L'Q' || code == L'T' ||
          code == L'W' || code == L'S') {
        // These codes carry an argument that runs to the next semicolon, and all of it is skipped:
        // "\H2.5;ab" counts 2. Without a semicolon the rest of the text is taken as argument and
        // the count ends here.
        const std::size_t end = text.find(L';', i);
        if (end == std::wstring::npos) {
          break;
        }
        if (code == L'S') {
          // A stack sets its two parts one above the other, so it takes about half its characters
          // in width, rounded up. For "\S1/2;" the three characters between the code letter and
          // the semicolon count as (3 + 1) / 2 = 2.
          count += (end - i - 2 + 1) / 2;
        }
        i = end;
        continue;
      }
      // A backslash before any other character is taken together with that character as one, so an
      // escaped brace counts 1 and is not dropped by the brace test above.
      ++i;
      ++count;
      continue;
    }
    if (c == L'%' && i + 2 < text.size() && text[i + 1] == L'%') {
      // A "%%" code and its letter make one character: two places are skipped here and the loop
      // steps over the third, so "%%c" counts 1.
      i += 2;
    }
    ++count;
  }
  return count;
}

// Turns the offset (x, y) by the angle and adds it to the centre, whose z is kept. It gives the
// corners of the text frame from half the box sizes.
KcGePoint3d rotatedAbout(const KcGePoint3d& centre, double x, double y, double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  return KcGePoint3d(centre.x + x * c - y * s, centre.y + x * s + y * c, centre.z);
}

}  // namespace

// Compares without regard to letter case. An empty name, which stands for the arrow drawn without
// a block, is not a tick.
bool MakeDimensions::isTickArrow(int index, const DimVarTable& table) {
  const std::wstring name = upper(table.text(index));
  return name == L"_OBLIQUE" || name == L"_ARCHTICK" || name == L"_INTEGRAL" || name == L"_NONE";
}

// Gives the size of the box parallel to the axes around the turned text, not the text's own width
// and height. The text object is a local one that is never appended to a block, so measuring
// leaves the drawing's entities alone.
void MakeDimensions::measureText(const std::wstring& contents, double rotation, double height, const DimVarTable& table,
                                 double& width, double& boxHeight) const {
  KcDbMText text;
  text.setAttachment(KcDbMText::kBottomLeft);
  text.setLocation(KcGePoint3d::kOrigin);
  text.setContents(toXchar(contents).c_str());
  text.setRotation(rotation);
  text.setTextHeight(height);
  // A width of zero turns off word wrapping, so the contents break only where they say so.
  // appendMText sets the same, which keeps the measured text and the drawn text alike.
  text.setWidth(0.0);
  // The id is null when resolveTextStyle found the style by name but held no id that matched it.
  // The name is then looked up here, and the drawing's current style stands in when the lookup
  // fails.
  KcDbObjectId style = table.records[kDIMTXSTY].objectId;
  if (style.isNull() && m_database != nullptr) {
    KcDbTextStyleTable* styles = nullptr;
    if (m_database->getSymbolTable(styles, KcDb::kForRead) == Kcad::eOk && styles != nullptr) {
      if (styles->getAt(toXchar(table.text(kDIMTXSTY)).c_str(), style) != Kcad::eOk) {
        style = m_database->textstyle();
      }
      styles->close();
    }
  }
  if (!style.isNull()) {
    text.setTextStyle(style);
  }
  KcDbExtents box;
  if (!contents.empty() && text.getGeomExtents(box) == Kcad::eOk) {
    width = box.maxPoint().x - box.minPoint().x;
    boxHeight = box.maxPoint().y - box.minPoint().y;
    return;
  }
  // Without a readable style the text is estimated: each character as wide as three quarters of
  // the height, turned like the text.
  const double w = contents.empty() ? 0.0 : 0.75 * height * static_cast<double>(visibleLength(contents));
  const double c = std::fabs(std::cos(rotation));
  const double s = std::fabs(std::sin(rotation));
  // The box around a w by height rectangle turned by the rotation. Four characters of height 2
  // give w = 0.75 * 2 * 4 = 6: at 0 degrees the box is 6 by 2, at 90 degrees 2 by 6. Absolute sine
  // and cosine keep both sizes positive in every quadrant. Empty contents have w = 0 but keep the
  // height.
  width = w * c + height * s;
  boxHeight = w * s + height * c;
}

// Can be called repeatedly: once the record is open, further calls return at once. The record
// stays open for write through the whole build, and makeDimBlock closes it and clears the pointer,
// also when the build fails after this point.
bool MakeDimensions::openBlock() {
  if (m_blockRecord != nullptr) {
    return true;
  }
  KcDbBlockTableRecord* record = nullptr;
  if (m_blockId.isNull() || kcdbOpenObject(record, m_blockId, KcDb::kForWrite) != Kcad::eOk || record == nullptr) {
    return false;
  }
  m_blockRecord = record;
  // The entities are added in the drawing's coordinates, so the block's base point has to be the
  // origin for them to keep their places.
  m_blockRecord->setOrigin(KcGePoint3d::kOrigin);
  // The definition points go on the layer "DEFPOINTS", which is made (not plotted) when missing.
  if (KcDbDatabase* db = m_blockRecord->database()) {
    KcDbLayerTable* layers = nullptr;
    if (db->getSymbolTable(layers, KcDb::kForRead) == Kcad::eOk && layers != nullptr) {
      KcDbObjectId id;
      // The table is opened for read and upgraded only when the layer is missing, so an existing
      // layer costs no write access. Failing to make the layer does not fail openBlock.
      if (layers->getAt(u"DEFPOINTS", id) != Kcad::eOk && layers->upgradeOpen() == Kcad::eOk) {
        auto* layer = new KcDbLayerTableRecord();
        layer->setName(u"DEFPOINTS");
        layer->setIsPlottable(false);
        // After a successful add the table owns the layer and it is only closed. A layer that was
        // refused still belongs to this method and is deleted.
        if (layers->add(layer) == Kcad::eOk) {
          layer->close();
        } else {
          delete layer;
        }
      }
      layers->close();
    }
  }
  return true;
}

// Reads CELWEIGHT and gives 0 when it cannot be read. The node's type after the call decides which
// member of its union holds the value.
int MakeDimensions::currentLineWeight() const {
  resbuf node{};
  node.restype = 5003;
  node.resval.rint = 0;
  if (CKvSysVar::kcedGetVar(u"CELWEIGHT", &node, m_database) != KvRb::kRtNorm) {
    return 0;
  }
  return node.restype == 5010 ? node.resval.rlong : node.resval.rint;
}

int MakeDimensions::appendPoint(const XCHAR* layer, int colour, int lineWeight, const KcGePoint3d& position) {
  // No check of the record is needed here: appendEntity deletes the entity and reports an error
  // when the block is null.
  return appendEntity(new KcDbPoint(position), layer, colour, lineWeight, m_blockRecord);
}

// Inserts a block that already exists under this name. The lookup comes before the reference is
// made, so a missing block returns an error with nothing to free. appendArrowhead relies on that
// error to fall back to its other forms.
int MakeDimensions::appendBlockReference(const XCHAR* layer, int colour, int lineWeight, const KcGePoint3d& position,
                                         const std::wstring& blockName, double scale, double rotation) {
  if (m_blockRecord == nullptr || m_blockRecord->database() == nullptr || blockName.empty()) {
    return KvRb::kRtError;
  }
  KcDbBlockTable* blocks = nullptr;
  if (m_blockRecord->database()->getSymbolTable(blocks, KcDb::kForRead) != Kcad::eOk || blocks == nullptr) {
    return KvRb::kRtError;
  }
  KcDbObjectId id;
  const Kcad::ErrorStatus found = blocks->getAt(toXchar(blockName).c_str(), id);
  // The table is closed before the result is looked at, so both outcomes leave it closed. The id
  // stays usable afterwards.
  blocks->close();
  if (found != Kcad::eOk || id.isNull()) {
    return KvRb::kRtError;
  }
  auto* reference = new KcDbBlockReference(position, id);
  reference->setScaleFactors(KcGeScale3d(scale, scale, scale));
  reference->setRotation(rotation);
  return appendEntity(reference, layer, colour, lineWeight, m_blockRecord);
}

// Appends the text with the same zero width and style id as measureText uses, so that the box the
// layout worked with fits what is drawn. The text height is final here: the caller has already
// applied DIMSCALE or the override.
int MakeDimensions::appendMText(const XCHAR* layer, int colour, int lineWeight, const KcGePoint3d& location,
                                const std::wstring& contents, const DimVarTable& table, int attachment, double height,
                                double rotation) {
  if (m_blockRecord == nullptr || m_blockRecord->database() == nullptr) {
    return KvRb::kRtError;
  }
  auto* text = new KcDbMText();
  text->setLocation(location);
  text->setTextHeight(height);
  text->setContents(toXchar(contents).c_str());
  text->setRotation(rotation);
  text->setWidth(0.0);
  text->setAttachment(static_cast<KcDbMText::AttachmentPoint>(attachment));
  KcDbObjectId style = table.records[kDIMTXSTY].objectId;
  if (style.isNull()) {
    KcDbTextStyleTable* styles = nullptr;
    if (m_blockRecord->database()->getSymbolTable(styles, KcDb::kForRead) == Kcad::eOk && styles != nullptr) {
      styles->getAt(toXchar(table.text(kDIMTXSTY)).c_str(), style);
      styles->close();
    }
  }
  if (!style.isNull()) {
    text->setTextStyle(style);
  }
  return appendEntity(text, layer, colour, lineWeight, m_blockRecord);
}

// The corners come row by row, not around the outline: 0 and 1 are one long side, 2 and 3 the
// opposite one. The pairs follow that order; joining 0-1-2-3 in turn would draw a diagonal. Gives
// 1 or 0, unlike the append methods that give a status.
int MakeDimensions::appendTextFrame(const KcGePoint3d corners[4], int colour, int lineWeight) {
  const int pairs[4][2] = {{0, 1}, {0, 2}, {1, 3}, {2, 3}};
  for (const auto& pair : pairs) {
    if (appendLine(u"0", colour, lineWeight, corners[pair[0]], corners[pair[1]], m_blockRecord) != KvRb::kRtNorm) {
      return 0;
    }
  }
  return 1;
}

int MakeDimensions::appendArc(const XCHAR* layer, int colour, int lineWeight, const KcGePoint3d& centre,
                              const KcGeVector3d& normal, double radius, double startAngle, double endAngle) {
  // Sine, cosine and atan2 bring each angle into the range from -pi to pi without changing its
  // direction: 3/2 pi becomes -pi/2. Callers may therefore pass sums of angles that run past a
  // full turn.
  const double start = std::atan2(std::sin(startAngle), std::cos(startAngle));
  const double end = std::atan2(std::sin(endAngle), std::cos(endAngle));
  auto* arc = new KcDbArc(centre, normal, radius, start, end);
  return appendEntity(arc, layer, colour, lineWeight, m_blockRecord);
}

// `body` is the direction from the tip towards the arrow's body. The forms are tried in a fixed
// order: the named block, then a tick when DIMTSZ is not zero, then the filled triangle for an
// empty name. Gives 1 or 0.
int MakeDimensions::appendArrowhead(const std::wstring& name, const KcGePoint3d& tip, double body,
                                    const DimVarTable& table) {
  const double scale = table.real(kDIMSCALE);
  const int colourD = table.integer(kDIMCLRD);
  const int colour = colourD == 0 ? 0 : colourD;
  const int weight = table.integer(kDIMLWD);
  const std::wstring key = upper(name);
  // The block's tip is at its origin and its body runs along -X.
  if (!key.empty() &&
      appendBlockReference(u"0", colour, weight, tip, key, table.real(kDIMASZ) * scale, body + kPi) == KvRb::kRtNorm) {
    return 1;
  }
  const double bx = std::cos(body);
  const double by = std::sin(body);
  const double tsz = table.real(kDIMTSZ);
  if (std::fabs(tsz) > kDimZero) {
    // A tick through the tip, at 45 degrees to the line.
    const double t = tsz * scale;
    // The sum of the line's direction and its normal gives the 45 degree slope. For body = 0 and
    // DIMTSZ times DIMSCALE = 1 the ends are (1, 1) and (-1, -1) from the tip, so each half is the
    // square root of 2 times the tick size long.
    const KcGePoint3d a(tip.x + t * (bx - by), tip.y + t * (by + bx), tip.z);
    const KcGePoint3d b(tip.x - t * (bx - by), tip.y - t * (by + bx), tip.z);
    return appendLine(u"0", colour, weight, a, b, m_blockRecord) == KvRb::kRtNorm ? 1 : 0;
  }
  if (!key.empty()) {
    return 1;  // a named arrow whose block is missing (or "_NONE"): nothing
  }
  const double a = table.real(kDIMASZ) * scale;
  const KcGePoint3d base(tip.x + a * bx, tip.y + a * by, tip.z);
  // The two sides stand off the base at right angles to the body. With body = 0 and length 3 the
  // base is at (3, 0) from the tip and the sides are at (3, -3 * kSixth) and (3, 3 * kSixth). The
  // last corner is given twice to the solid, which makes it a triangle.
  const KcGePoint3d side1(base.x + kSixth * a * by, base.y - kSixth * a * bx, tip.z);
  const KcGePoint3d side2(base.x - kSixth * a * by, base.y + kSixth * a * bx, tip.z);
  return appendSolid(u"0", colour, currentLineWeight(), tip, side1, side2, side2, m_blockRecord) == KvRb::kRtNorm ? 1
                                                                                                                  : 0;
}

// `out` is written only on success, so a caller can keep its own default on an error. Lines
// without length, parallel lines and lines whose first points differ in z are refused.
int MakeDimensions::intersectLines3d(const KcGePoint3d& p1, const KcGePoint3d& p2, const KcGePoint3d& q1,
                                     const KcGePoint3d& q2, KcGePoint3d& out) {
  KcGeVector3d d = p2 - p1;
  KcGeVector3d e = q2 - q1;
  const bool dNone = d.lengthSqrd() < kDimZero * kDimZero;
  const bool eNone = e.lengthSqrd() < kDimZero * kDimZero;
  if (dNone && eNone) {
    return KvRb::kRtError;
  }
  if (dNone || eNone) {
    return KvRb::kRtError;
  }
  // The cross product is not divided by the lengths, so this test depends on the size of the
  // segments as well as on their angle.
  if (d.crossProduct(e).lengthSqrd() < kDimZero * kDimZero) {
    return KvRb::kRtError;
  }
  if (std::fabs(p1.z - q1.z) > kDimZero) {
    return KvRb::kRtError;
  }
  KcGePoint3d crossing;
  if (intersectLines(crossing, p1, q1, p2, q2) < 0) {
    return KvRb::kRtError;
  }
  out = crossing;
  return KvRb::kRtNorm;
}

namespace {

//! The drawing's coordinates of the linear frame: u along the line at angle (c, s), from `origin`.
struct LinearFrame {
  KcGePoint3d origin;
  double c, s;
  KcGePoint3d toDrawing(const KcGePoint3d& p) const {
    // Turns by the line's angle, then moves by the origin; the z of `p` is dropped for the
    // origin's. With c = 0, s = 1 and origin (10, 5) the point (2, 1) becomes (10 - 1, 5 + 2) =
    // (9, 7).
    return KcGePoint3d(p.x * c - p.y * s + origin.x, p.x * s + p.y * c + origin.y, origin.z);
  }
};

//! The extension lines not suppressed (DIMSE1, DIMSE2), of fixed length DIMFXL with DIMFXLON.
bool emitExtensionLines(MakeDimensions& builder, const LinearLayout& layout, const DimVarTable& table,
                        const LinearFrame& frame) {
  const int clrE = table.integer(kDIMCLRE);
  const int lwE = table.integer(kDIMLWE);
  for (int i = 0; i < 2; ++i) {
    if (table.integer(i == 0 ? kDIMSE1 : kDIMSE2) != 0) {
      continue;
    }
    // The layout keeps the extension lines as pairs: points 0 and 1 for the first, 2 and 3 for the
    // second.
    KcGePoint3d start = frame.toDrawing(layout.extPoints[2 * i]);
    const KcGePoint3d end = frame.toDrawing(layout.extPoints[2 * i + 1]);
    if (table.integer(kDIMFXLON) != 0) {
      const double dx = start.x - end.x;
      const double dy = start.y - end.y;
      const double len = std::sqrt(dx * dx + dy * dy);
      // A line without length has no direction, and dividing by its length would spoil the point,
      // so it keeps its start.
      if (len > 0.0) {
        const double fxl = table.real(kDIMFXL);
        // The end stays and the start is placed at the fixed length from it, along the old
        // direction. From (0, 0) to (0, 10) with DIMFXL = 3 the start becomes (0, 7); a DIMFXL of
        // 12 would place it at (0, -2), beyond the old start.
        start = KcGePoint3d(end.x + fxl * dx / len, end.y + fxl * dy / len, start.z);
      }
    }
    if (MakeDimensions::appendLine(u"0", clrE, lwE, start, end, builder.openRecord()) != KvRb::kRtNorm) {
      return false;
    }
  }
  return true;
}

// Scalar product of the vectors a to b and e to f in the plane; z is ignored. Its sign tells below
// on which side of a tip a point lies.
double dotOf(const KcGePoint3d& a, const KcGePoint3d& b, const KcGePoint3d& e, const KcGePoint3d& f) {
  return (b.x - a.x) * (f.x - e.x) + (b.y - a.y) * (f.y - e.y);
}

//! The segments of the dimension line, each once: both halves, or with one arrow suppressed
//! (DIMSD1, DIMSD2) the half on the other arrow's side.
bool emitDimensionLineSegments(MakeDimensions& builder, const LinearLayout& layout, const DimVarTable& table,
                               const LinearFrame& frame) {
  const KcGePoint3d tip0 = frame.toDrawing(layout.arrowTips[0]);
  const KcGePoint3d tip1 = frame.toDrawing(layout.arrowTips[1]);
  const KcGePoint3d p0 = frame.toDrawing(layout.linePoints[0]);
  const KcGePoint3d p1 = frame.toDrawing(layout.linePoints[1]);
  const KcGePoint3d p2 = frame.toDrawing(layout.linePoints[2]);
  const KcGePoint3d p3 = frame.toDrawing(layout.linePoints[3]);
  const KcGePoint3d c0 = frame.toDrawing(layout.textCorners[0]);
  const KcGePoint3d c2 = frame.toDrawing(layout.textCorners[2]);
  const bool sd1 = table.integer(kDIMSD1) != 0;
  const bool sd2 = table.integer(kDIMSD2) != 0;
  const int clrD = table.integer(kDIMCLRD);
  const int lwD = table.integer(kDIMLWD);
  KcDbBlockTableRecord* block = builder.openRecord();
  // Both vectors end at p3, so the product is negative when p3 lies between the tips and positive
  // when it lies outside. With tip0 at 0 and tip1 at 10 along the line, p3 at 4 gives (4 - 10) * 4
  // = -24, and p3 at 12 gives 2 * 12 = 24.
  const double between = dotOf(tip1, p3, tip0, p3);
  const bool betweenTips = between <= 0.0;
  // True when p3 lies from tip0 towards tip1. It matters for a p3 outside the tips: in the same
  // example 12 gives true and -2 gives false.
  const bool firstSide = dotOf(tip0, p3, tip0, tip1) > 0.0;
  // The text's edge from corner 0 to corner 2 stands at right angles to the dimension line. The
  // test also holds when p1 and p3 coincide.
  const bool squareText = std::fabs(dotOf(c0, c2, p1, p3)) <= kDimZero;
  if (!sd1 && !sd2) {
    if (MakeDimensions::appendLine(u"0", clrD, lwD, p0, p1, block) != KvRb::kRtNorm) {
      return false;
    }
    // The second half is drawn only for a split line; otherwise p0 to p1 is the whole line.
    return layout.splitLine == 0 || MakeDimensions::appendLine(u"0", clrD, lwD, p2, p3, block) == KvRb::kRtNorm;
  }
  if (!sd1) {
    if (betweenTips) {
      // With DIMTAD set and square text the half runs on to p3 instead of stopping at p1.
      const bool toText = table.integer(kDIMTAD) != 0 && squareText;
      return MakeDimensions::appendLine(u"0", clrD, lwD, p0, toText ? p3 : p1, block) == KvRb::kRtNorm;
    }
    return MakeDimensions::appendLine(u"0", clrD, lwD, firstSide ? p2 : p0, p3, block) == KvRb::kRtNorm;
  }
  if (!sd2) {
    KcGePoint3d start = p3;
    const KcGePoint3d end = (betweenTips || !firstSide) ? p2 : p1;
    if (table.integer(kDIMTAD) > 0 && between < 0.0 && squareText) {
      KcGePoint3d crossing;
      // The half is cut where it meets the text's edge from corner 0 to corner 2. When the two
      // have no crossing, `start` remains p3.
      if (MakeDimensions::intersectLines3d(p3, end, c0, c2, crossing) == KvRb::kRtNorm) {
        start = crossing;
      }
    }
    return MakeDimensions::appendLine(u"0", clrD, lwD, start, end, block) == KvRb::kRtNorm;
  }
  // Both arrows suppressed leave no dimension line, which counts as success.
  return true;
}

//! The dimension line and its arrowheads: the block's body lies along the dimension line, between
//! the extension lines when the arrows are inside.
bool emitDimensionLine(MakeDimensions& builder, const LinearLayout& layout, const DimVarTable& table,
                       const LinearFrame& frame) {
  if (!emitDimensionLineSegments(builder, layout, table, frame)) {
    return false;
  }
  const double a = std::atan2(frame.s, frame.c);
  const double pi = kPi;
  // Suppressing a half also drops its arrowhead. The first arrow sits at tip 1 and the second at
  // tip 0. With arrows inside, the first body runs along the line's direction and the second
  // against it; outside, both turn by pi. An arrowhead that cannot be added does not stop the
  // build.
  if (table.integer(kDIMSD1) == 0) {
    builder.appendArrowhead(builder.firstArrow(), frame.toDrawing(layout.arrowTips[1]),
                            layout.arrowsInside != 0 ? a : a + pi, table);
  }
  if (table.integer(kDIMSD2) == 0) {
    builder.appendArrowhead(builder.secondArrow(), frame.toDrawing(layout.arrowTips[0]),
                            layout.arrowsInside != 0 ? a + pi : a, table);
  }
  return true;
}

//! The inner line and the two extra segments (leader legs and landings) that are switched on.
bool emitExtraLines(MakeDimensions& builder, const LinearLayout& layout, const DimVarTable& table,
                    const LinearFrame& frame) {
  // Each pair holds the index of a segment's first point in linePoints and the switch that turns
  // it on; the second point follows at the next index.
  const std::pair<int, int> extras[3] = {{4, layout.innerLine}, {6, layout.extraLine1}, {8, layout.extraLine2}};
  for (const auto& [first, on] : extras) {
    if (on == 0) {
      continue;
    }
    const KcGePoint3d start = frame.toDrawing(layout.linePoints[first]);
    KcGePoint3d end = frame.toDrawing(layout.linePoints[first + 1]);
    // For an offset leader, point 9 is not a place in the frame but an offset along the drawing's
    // axes, so it is added to the start without being turned.
    if (first == 8 && layout.offsetLeader != 0) {
      end = KcGePoint3d(start.x + layout.linePoints[9].x, start.y + layout.linePoints[9].y, start.z);
    }
    if (MakeDimensions::appendLine(u"0", table.integer(kDIMCLRD), table.integer(kDIMLWD), start, end,
                                   builder.openRecord()) != KvRb::kRtNorm) {
      return false;
    }
  }
  return true;
}

//! The text at its place (an offset from the landing's start for an offset leader) and, for a
//! negative DIMGAP, its frame.
bool emitLinearText(MakeDimensions& builder, const LinearLayout& layout, DimData& data, const DimVarTable& table,
                    const LinearFrame& frame, double textAngle) {
  const double scale = table.real(kDIMSCALE);
  double textHeight = table.real(kDIMTXT) * scale;
  if (std::fabs(data.textHeightOverride) > kDimZero) {
    // The override is already a drawing height and is not multiplied by DIMSCALE.
    textHeight = data.textHeightOverride;
  }
  if (layout.offsetLeader != 0) {
    const KcGePoint3d anchor = frame.toDrawing(layout.linePoints[8]);
    // textPlace is here an offset along the drawing's axes. In either branch the result goes into
    // `data`, from where writeBackLinear hands it to a dimension outside a drawing.
    data.textPoint = KcGePoint3d(anchor.x + layout.textPlace.x, anchor.y + layout.textPlace.y, anchor.z);
  } else {
    data.textPoint = frame.toDrawing(layout.textPlace);
  }
  if (builder.appendMText(u"0", table.integer(kDIMCLRT), data.lineWeight, data.textPoint, layout.text, table,
                          KcDbMText::kMiddleCenter, textHeight, textAngle) != KvRb::kRtNorm) {
    return false;
  }
  if (table.real(kDIMGAP) * scale >= 0.0) {
    return true;
  }
  // The box sizes are those of the unturned text, since the corners are turned by the text angle
  // here. The order of the corners is the one appendTextFrame expects.
  const double w = layout.boxWidth / 2;
  const double h = layout.boxHeight / 2;
  const KcGePoint3d corners[4] = {
      rotatedAbout(data.textPoint, -w, h, textAngle), rotatedAbout(data.textPoint, w, h, textAngle),
      rotatedAbout(data.textPoint, -w, -h, textAngle), rotatedAbout(data.textPoint, w, -h, textAngle)};
  return builder.appendTextFrame(corners, table.integer(kDIMCLRD), table.integer(kDIMLWD)) != 0;
}

}  // namespace

// Emits a finished layout, stopping at the first failed step; entities appended before it remain
// in the block. `c` and `s` are the cosine and sine of the dimension line's angle.
bool MakeDimensions::emitDimensionBlock(LinearLayout& layout, DimData& data, const DimVarTable& table, double c,
                                        double s, double textAngle) {
  const int celweight = currentLineWeight();
  // This has to come before the arrowheads are emitted: it picks the two names and makes missing
  // standard blocks, which appendArrowhead then finds by name.
  resolveArrowBlocks(table, m_arrow1, m_arrow2, m_database);
  if (!openBlock()) {
    return false;
  }
  // The layout's coordinates start at the first extension line's point, so point13 is the frame's
  // origin.
  const LinearFrame frame{data.point13, c, s};
  const int clrE = table.integer(kDIMCLRE);
  // These points come after openBlock because it makes their layer when the drawing has none.
  if (appendPoint(u"DEFPOINTS", clrE, celweight, data.point13) != KvRb::kRtNorm ||
      appendPoint(u"DEFPOINTS", clrE, celweight, data.point14) != KvRb::kRtNorm) {
    return false;
  }
  if (!emitExtensionLines(*this, layout, table, frame)) {
    return false;
  }
  if (layout.noDimLine == 0 && !emitDimensionLine(*this, layout, table, frame)) {
    return false;
  }
  // The text comes last and is skipped when an extra line fails, in which case data.textPoint
  // keeps its former value.
  return emitExtraLines(*this, layout, table, frame) && emitLinearText(*this, layout, data, table, frame, textAngle);
}
