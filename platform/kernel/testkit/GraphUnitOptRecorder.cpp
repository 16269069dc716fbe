// GraphUnitOptRecorder: call text and forwarding.
#include "kernel/testkit/GraphUnitOptRecorder.h"

#include "kernel/testkit/KvUnitDump.h"

#include <cstdio>

namespace {

using N = KvUnitDump;

// Overloads by dimension: a 2D point prints two coordinates and a 3D one three, so the text shows
// which variant of a call was taken.
std::string Pt(const KcGePoint2d& p) { return "(" + N::Num(p.x) + "," + N::Num(p.y) + ")"; }
std::string Pt(const KcGePoint3d& p) { return "(" + N::Num(p.x) + "," + N::Num(p.y) + "," + N::Num(p.z) + ")"; }

// The count comes first, so an empty run still reads as "n=0".
std::string Run(const std::vector<KcGePoint2d>& pts) {
  std::string s = "n=" + std::to_string(pts.size());
  for (const KcGePoint2d& p : pts) {
    s += " " + Pt(p);
  }
  return s;
}

std::string Flag(bool b) { return b ? "1" : "0"; }

std::string Utf8(const CString& text) {
  std::string s;
  for (int i = 0; i < text.GetLength(); ++i) {
    const auto c = static_cast<uint32_t>(text[i]);
    if (c < 0x80) {
      s += static_cast<char>(c);
    } else {
      // The longest result is six characters and the terminator, well within the buffer.
      char buf[12];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      s += buf;
    }
  }
  return s;
}

//! The display record in force, as " col=r,g,b lw=.. order=high/low [dash=..] [complex=n] [clip=n]".
std::string RecordText(const KvGraphDisplayRecord* rec) {
  // No current record is a legal state and gets its own word, distinct from a record without
  // properties (" prop=none").
  if (!rec) {
    return " rec=none";
  }
  std::string s;
  if (const Kv::stuLineGraphProperty* p = rec->pProp) {
    // A by-reference value is read through its pointer now, at the moment of the call; a later
    // change behind the pointer does not alter text already recorded. When the flag is set but the
    // pointer is null, the stored value serves.
    const uint32_t c = p->colourByRef && p->colourPtr ? *p->colourPtr : p->colour;
    const int32_t lw = p->lwByRef && p->lwPtr ? *p->lwPtr : p->lineweight;
    // Red sits in the lowest byte: 0x0080FF prints as 255,128,0.
    s += " col=" + std::to_string(c & 0xFF) + "," + std::to_string((c >> 8) & 0xFF) + "," +
         std::to_string((c >> 16) & 0xFF) + " lw=" + std::to_string(lw);
    // A missing flag counts as a layer that is on. Like "hidden", the word appears only for the
    // unusual state, so ordinary records stay short.
    if (p->layerOnFlag && *p->layerOnFlag == 0) {
      s += " layeroff";
    }
    if (!p->visible) {
      s += " hidden";
    }
  } else {
    s += " prop=none";
  }
  char order[40];
  // Both halves are in hex without leading zeros. Even two eight-digit halves need only 25 bytes
  // with the terminator.
  std::snprintf(order, sizeof order, " order=%x/%x", rec->drawOrderHigh, rec->drawOrderLow);
  s += order;
  // From here on a part is written only when it is there, so a missing word in the text means an
  // empty list or a flag that is off.
  if (!rec->dashes.empty()) {
    s += " dash=";
    for (size_t i = 0; i < rec->dashes.size(); ++i) {
      s += (i ? "," : "") + N::Num(rec->dashes[i]);
    }
  }
  // Only the number of complex elements is recorded, so a change inside one does not show in the
  // text.
  if (!rec->complex.empty()) {
    s += " complex=" + std::to_string(rec->complex.size());
  }
  // The number is the clip's GetCount(); a trailing "i" marks an inverted clip, as in "clip=4i".
  if (rec->clip) {
    s += " clip=" + std::to_string(rec->clip->GetCount()) + (rec->clipInverted ? "i" : "");
  }
  // The stack is listed in storage order, first element first: 3 then 7 prints "3,7".
  if (!rec->subEntityStack.empty()) {
    s += " stack=";
    for (size_t i = 0; i < rec->subEntityStack.size(); ++i) {
      s += (i ? "," : "") + std::to_string(rec->subEntityStack[i]);
    }
  }
  if (rec->justDrawHighlight) {
    s += " highlight";
  }
  return s;
}

// Tells only that a matrix was passed. Calls that differ just in the matrix values give the same
// text.
std::string Matrix(const KcGeMatrix2d* m) { return m ? " matrix" : ""; }

}  // namespace

// The display goes to the base class whether or not calls are forwarded, because some overrides
// below hand their call to the base in both modes.
GraphUnitOptRecorder::GraphUnitOptRecorder(KvDisplay* display, bool forward)
    : GraphUnitOpt(display), m_bForward(forward) {}

GraphUnitOptRecorder::~GraphUnitOptRecorder() = default;

// One line per call in call order, the last one ended by a newline too; an empty string when
// nothing was recorded.
std::string GraphUnitOptRecorder::Text() const {
  std::string s;
  for (const std::string& c : m_calls) {
    s += c + "\n";
  }
  return s;
}

// Adds the state of the current display record to the call's text. The overrides call this before
// they forward, so the line shows the arguments and the record as they were on entry, before the
// base class can change either.
void GraphUnitOptRecorder::Record(std::string call) { m_calls.push_back(call + RecordText(m_pCurDisplay)); }

void GraphUnitOptRecorder::Line(const KcGePoint2d& p1, const KcGePoint2d& p2) {
  Record("Line " + Pt(p1) + " " + Pt(p2));
  // The qualified name runs the base implementation directly; an unqualified call would come back
  // to this override and recurse.
  if (m_bForward) GraphUnitOpt::Line(p1, p2);
}

// Gets a name of its own, "Line3d", unlike the circle overloads, which share one name and differ
// only in how many coordinates the centre has.
void GraphUnitOptRecorder::Line(const KcGePoint3d& p1, const KcGePoint3d& p2) {
  Record("Line3d " + Pt(p1) + " " + Pt(p2));
  if (m_bForward) GraphUnitOpt::Line(p1, p2);
}

// The two flags change how the run is treated but not its points, so they are written out beside
// it.
void GraphUnitOptRecorder::Lines(const std::vector<KcGePoint2d>& pts, bool perSegmentPattern, bool curveRun) {
  Record("Lines " + Run(pts) + " perseg=" + Flag(perSegmentPattern) + " curve=" + Flag(curveRun));
  if (m_bForward) GraphUnitOpt::Lines(pts, perSegmentPattern, curveRun);
}

void GraphUnitOptRecorder::Point(const KcGePoint3d& p) {
  Record("Point " + Pt(p));
  if (m_bForward) GraphUnitOpt::Point(p);
}

void GraphUnitOptRecorder::SelectLine(const KcGePoint3d& p1, const KcGePoint3d& p2) {
  Record("SelectLine " + Pt(p1) + " " + Pt(p2));
  if (m_bForward) GraphUnitOpt::SelectLine(p1, p2);
}

void GraphUnitOptRecorder::TempDrawLines(const std::vector<KcGePoint2d>& pts) {
  Record("TempDrawLines " + Run(pts));
  if (m_bForward) GraphUnitOpt::TempDrawLines(pts);
}

void GraphUnitOptRecorder::circle(const KcGePoint2d& centre, double r) {
  Record("circle c=" + Pt(centre) + " r=" + N::Num(r));
  if (m_bForward) GraphUnitOpt::circle(centre, r);
}

// Same call name as the 2D overload; the third coordinate of the centre is what tells them apart.
void GraphUnitOptRecorder::circle(const KcGePoint3d& centre, double r) {
  Record("circle c=" + Pt(centre) + " r=" + N::Num(r));
  if (m_bForward) GraphUnitOpt::circle(centre, r);
}

// Angles are printed as passed, without normalising, so an arc given as 0..2π and one given as
// 2π..4π read differently.
void GraphUnitOptRecorder::Arc(const KcGePoint2d& centre, double r, double start, double end) {
  Record("Arc c=" + Pt(centre) + " r=" + N::Num(r) + " a=" + N::Num(start) + ".." + N::Num(end));
  if (m_bForward) GraphUnitOpt::Arc(centre, r, start, end);
}

void GraphUnitOptRecorder::Ellipse(double cx, double cy, double a, double b, double rotation) {
  Record("Ellipse c=(" + N::Num(cx) + "," + N::Num(cy) + ") a=" + N::Num(a) + " b=" + N::Num(b) +
         " rot=" + N::Num(rotation));
  if (m_bForward) GraphUnitOpt::Ellipse(cx, cy, a, b, rotation);
}

void GraphUnitOptRecorder::SolidFill(std::vector<stuLoop>& loops, double minx, double miny, double maxx, double maxy,
                                     bool frame, unsigned char alpha, bool drawFrame, bool pathMode) {
  // Each loop is reduced to its point count and island mark; the coordinates themselves are not
  // recorded, only the overall box passed by the caller. Two fills with the same counts and box
  // therefore give the same text.
  std::string s = "SolidFill loops=" + std::to_string(loops.size());
  for (const stuLoop& l : loops) {
    s += " [n=" + std::to_string(l.pts.length()) + " island=" + std::to_string(l.islandMark) + "]";
  }
  // alpha is an unsigned char, but std::to_string takes it as an integer, so 255 prints as "255"
  // and not as a character.
  s += " box=" + N::Num(minx) + "," + N::Num(miny) + ".." + N::Num(maxx) + "," + N::Num(maxy) +
       " frame=" + Flag(frame) + " alpha=" + std::to_string(alpha) + " drawframe=" + Flag(drawFrame) +
       " path=" + Flag(pathMode);
  Record(s);
  if (m_bForward) GraphUnitOpt::SolidFill(loops, minx, miny, maxx, maxy, frame, alpha, drawFrame, pathMode);
}

void GraphUnitOptRecorder::PatternFill(double minx, double miny, double maxx, double maxy,
                                       std::vector<Kv::stuLineSeg>& segs) {
  Record("PatternFill segs=" + std::to_string(segs.size()) + " box=" + N::Num(minx) + "," + N::Num(miny) + ".." +
         N::Num(maxx) + "," + N::Num(maxy));
  if (m_bForward) GraphUnitOpt::PatternFill(minx, miny, maxx, maxy, segs);
}

// Recorded under the name "PatternFill" as well; the trailing rings and spacing set it apart from
// the plain variant. As there, segments appear only as a count.
void GraphUnitOptRecorder::PatternFillWithRings(double minx, double miny, double maxx, double maxy,
                                                std::vector<Kv::stuLineSeg>& segs, std::vector<stuLoop>& rings,
                                                double spacing) {
  Record("PatternFill segs=" + std::to_string(segs.size()) + " box=" + N::Num(minx) + "," + N::Num(miny) + ".." +
         N::Num(maxx) + "," + N::Num(maxy) + " rings=" + std::to_string(rings.size()) + " spacing=" + N::Num(spacing));
  if (m_bForward) GraphUnitOpt::PatternFillWithRings(minx, miny, maxx, maxy, segs, rings, spacing);
}

// The outline is written point by point here, while PlArcFill below gives only its size, since
// centre, radius and angles already describe the arc.
void GraphUnitOptRecorder::PlLineFill(const std::vector<KcGePoint2d>& outline, double width, const KcGePoint2d& S,
                                      const KcGePoint2d& E, const KcGePoint2d& boxMin, const KcGePoint2d& boxMax) {
  Record("PlLineFill " + Run(outline) + " w=" + N::Num(width) + " S=" + Pt(S) + " E=" + Pt(E) + " box=" + Pt(boxMin) +
         ".." + Pt(boxMax));
  if (m_bForward) GraphUnitOpt::PlLineFill(outline, width, S, E, boxMin, boxMax);
}

void GraphUnitOptRecorder::PlArcFill(const KcGePoint2d& centre, double r, double start, double end,
                                     const std::vector<KcGePoint2d>& outline, double width, const KcGePoint2d& boxMin,
                                     const KcGePoint2d& boxMax) {
  Record("PlArcFill c=" + Pt(centre) + " r=" + N::Num(r) + " a=" + N::Num(start) + ".." + N::Num(end) +
         " n=" + std::to_string(outline.size()) + " w=" + N::Num(width) + " box=" + Pt(boxMin) + ".." + Pt(boxMax));
  if (m_bForward) GraphUnitOpt::PlArcFill(centre, r, start, end, outline, width, boxMin, boxMax);
}

// "placed=none" stands for a null list and "placed=0" for an empty one, so the two cases stay
// distinct.
void GraphUnitOptRecorder::PlDashedLineFill(std::vector<stuPlDashedFillUnit>& units, const KcGePoint2d& boxMin,
                                            const KcGePoint2d& boxMax, double width,
                                            std::vector<KvComplexPlaced>* complex) {
  Record("PlDashedLineFill units=" + std::to_string(units.size()) + " box=" + Pt(boxMin) + ".." + Pt(boxMax) +
         " w=" + N::Num(width) + " placed=" + (complex ? std::to_string(complex->size()) : std::string("none")));
  if (m_bForward) GraphUnitOpt::PlDashedLineFill(units, boxMin, boxMax, width, complex);
}

// The three digits after "flags=" are upside down, backward and vertical in that order: a text
// that is only backward shows 010. The font pair is the shape font, then the big font.
void GraphUnitOptRecorder::ShxText(const KcGePoint2d& pos, const CString& str, int h, int v, int32_t fontId,
                                   int32_t bigId, double height, double rot, double wf, double obl, bool upside,
                                   bool backward, bool vertical, const KcGeMatrix2d* matrix, double d) {
  Record("ShxText at=" + Pt(pos) + " \"" + Utf8(str) + "\" h=" + std::to_string(h) + " v=" + std::to_string(v) +
         " font=" + std::to_string(fontId) + "/" + std::to_string(bigId) + " height=" + N::Num(height) +
         " rot=" + N::Num(rot) + " wf=" + N::Num(wf) + " obl=" + N::Num(obl) + " flags=" + Flag(upside) +
         Flag(backward) + Flag(vertical) + Matrix(matrix) + " d=" + N::Num(d));
  if (m_bForward)
    GraphUnitOpt::ShxText(pos, str, h, v, fontId, bigId, height, rot, wf, obl, upside, backward, vertical, matrix, d);
}

// Has the fields of ShxText except the trailing d, so the lines of the two differ in name and
// ending.
void GraphUnitOptRecorder::ShxTextEx(const KcGePoint2d& pos, const CString& str, int h, int v, int32_t fontId,
                                     int32_t bigId, double height, double rot, double wf, double obl, bool upside,
                                     bool backward, bool vertical, const KcGeMatrix2d* matrix) {
  Record("ShxTextEx at=" + Pt(pos) + " \"" + Utf8(str) + "\" h=" + std::to_string(h) + " v=" + std::to_string(v) +
         " font=" + std::to_string(fontId) + "/" + std::to_string(bigId) + " height=" + N::Num(height) +
         " rot=" + N::Num(rot) + " wf=" + N::Num(wf) + " obl=" + N::Num(obl) + " flags=" + Flag(upside) +
         Flag(backward) + Flag(vertical) + Matrix(matrix));
  if (m_bForward)
    GraphUnitOpt::ShxTextEx(pos, str, h, v, fontId, bigId, height, rot, wf, obl, upside, backward, vertical, matrix);
}

// The flags keep the order used for shape texts; bold and italic are written separately, bold by
// the face and italic at the end. The face name goes through the same escaping as the text.
void GraphUnitOptRecorder::TrueTypeText(const KcGePoint2d& pos, const CString& str, int h, int v, const CString& face,
                                        bool bold, int charset, int pitchFamily, double obl, double height, double rot,
                                        double wf, bool upside, bool backward, bool vertical,
                                        const KcGeMatrix2d* matrix, bool italic) {
  Record("TrueTypeText at=" + Pt(pos) + " \"" + Utf8(str) + "\" h=" + std::to_string(h) + " v=" + std::to_string(v) +
         " face=\"" + Utf8(face) + "\" bold=" + Flag(bold) + " charset=" + std::to_string(charset) +
         " pitch=" + std::to_string(pitchFamily) + " obl=" + N::Num(obl) + " height=" + N::Num(height) +
         " rot=" + N::Num(rot) + " wf=" + N::Num(wf) + " flags=" + Flag(upside) + Flag(backward) + Flag(vertical) +
         Matrix(matrix) + " italic=" + Flag(italic));
  if (m_bForward)
    GraphUnitOpt::TrueTypeText(pos, str, h, v, face, bold, charset, pitchFamily, obl, height, rot, wf, upside, backward,
                               vertical, matrix, italic);
}

// Draws by shape number, so the line has no quoted string and the position comes as two plain
// numbers.
void GraphUnitOptRecorder::ShapText(double x, double y, int shapeNo, int h, int v, int32_t fontId, int32_t bigId,
                                    double height, double rot, double wf, double obl, bool upside, bool backward,
                                    bool vertical, const KcGeMatrix2d* matrix) {
  Record("ShapText at=(" + N::Num(x) + "," + N::Num(y) + ") shape=" + std::to_string(shapeNo) +
         " h=" + std::to_string(h) + " v=" + std::to_string(v) + " font=" + std::to_string(fontId) + "/" +
         std::to_string(bigId) + " height=" + N::Num(height) + " rot=" + N::Num(rot) + " wf=" + N::Num(wf) +
         " obl=" + N::Num(obl) + " flags=" + Flag(upside) + Flag(backward) + Flag(vertical) + Matrix(matrix));
  if (m_bForward)
    GraphUnitOpt::ShapText(x, y, shapeNo, h, v, fontId, bigId, height, rot, wf, obl, upside, backward, vertical,
                           matrix);
}

// The image is a reference to the caller's pointer, which the base class may change, so
// "image=yes" or "image=no" has to be written before the call. The base runs here even in a
// recorder that does not forward.
void GraphUnitOptRecorder::Image(const KcGePoint2d& p1, const KcGePoint2d& p2, const KcGePoint2d& p3,
                                 const KcGePoint2d& p4, Gdiplus::Image*& img, const std::vector<KcGePoint2d>& clip) {
  Record("Image " + Pt(p1) + " " + Pt(p2) + " " + Pt(p3) + " " + Pt(p4) + " image=" + (img ? "yes" : "no") +
         " clip=" + std::to_string(clip.size()));
  GraphUnitOpt::Image(p1, p2, p3, p4, img, clip);  // always: only the builder can dispose of the image
}

// Document and item are recorded only as present or absent, because their addresses would differ
// from run to run.
void GraphUnitOptRecorder::Ole(const KcGePoint2d& p1, const KcGePoint2d& p2, const KcGePoint2d& p3,
                               const KcGePoint2d& p4, COleDocument* doc, COleClientItem* item) {
  Record("Ole " + Pt(p1) + " " + Pt(p2) + " " + Pt(p3) + " " + Pt(p4) + " doc=" + (doc ? "yes" : "no") +
         " item=" + (item ? "yes" : "no"));
  GraphUnitOpt::Ole(p1, p2, p3, p4, doc, item);  // always: the document is the unit's to delete
}

void GraphUnitOptRecorder::OwnerDraw(const KcGePoint2d& p1, const KcGePoint2d& p2, void* user, KvOwnerDrawFun draw,
                                     KvOwnerReleaseFun release, bool f1, bool f2) {
  Record("OwnerDraw " + Pt(p1) + " " + Pt(p2) + " user=" + (user ? "yes" : "no") + " draw=" + (draw ? "yes" : "no") +
         " release=" + (release ? "yes" : "no") + " f1=" + Flag(f1) + " f2=" + Flag(f2));
  // The release function must run once for the user data. When forwarding, that duty passes to the
  // base class; otherwise it is met here at once, so the caller must not touch the data after this
  // returns. The draw function is not called here in either case.
  if (m_bForward) {
    GraphUnitOpt::OwnerDraw(p1, p2, user, draw, release, f1, f2);
  } else if (release) {
    release(user);  // the builder owns the user data from the call on
  }
}

// The boundary appears as its point count, and the display as present or absent.
void GraphUnitOptRecorder::ViewPort(const KcGePoint3d& ll, const KcGePoint3d& ur, const KcArray<KcGePoint3d>& boundary,
                                    void* display, double factor) {
  Record("ViewPort " + Pt(ll) + " " + Pt(ur) + " boundary=" + std::to_string(boundary.length()) +
         " display=" + (display ? "yes" : "no") + " factor=" + N::Num(factor));
  if (m_bForward) GraphUnitOpt::ViewPort(ll, ur, boundary, display, factor);
}

// The colour is the raw signed number as passed, not split into r,g,b like the record's "col="
// part.
void GraphUnitOptRecorder::PermanentGrid(const KcGePoint3d& p, int32_t colour, uint32_t size) {
  Record("PermanentGrid " + Pt(p) + " colour=" + std::to_string(colour) + " size=" + std::to_string(size));
  if (m_bForward) GraphUnitOpt::PermanentGrid(p, colour, size);
}

// A null list prints "none" and an empty one "0". The count is taken before the base call, since
// the shells may no longer exist after it.
void GraphUnitOptRecorder::drawKvShell(std::vector<Kv::stuShell*>* shells, const KcGeMatrix3d* matrix) {
  Record("drawKvShell shells=" + (shells ? std::to_string(shells->size()) : std::string("none")) +
         (matrix ? " matrix" : ""));
  GraphUnitOpt::drawKvShell(shells, matrix);  // always: the builder owns the shells from the call on
}

// Unlike drawKvShell this call honours m_bForward; without forwarding, the list is read for its
// size and nothing else.
void GraphUnitOptRecorder::drawExDrawingEntity(std::vector<ODDRAWING::stuODDrawingEntityGLExchangeData*>* data,
                                               const KcGeMatrix3d* matrix) {
  Record("drawExDrawingEntity data=" + (data ? std::to_string(data->size()) : std::string("none")) +
         (matrix ? " matrix" : ""));
  if (m_bForward) GraphUnitOpt::drawExDrawingEntity(data, matrix);
}
