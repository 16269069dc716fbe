// MarkerFunctions: the definitions of what MarkerFunctions.h declares (described there).
#include "plugins/showcase/MarkerFunctions.h"

#include "plugins/showcase/ShowcaseArguments.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/editor/KvSSGet.h"
#include "drawing/editor/KvSelectionSets.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbSolid.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/Resbuf.h"

#include "geometry/KcGeVector3d.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace Showcase {
namespace {

// Finds diagram symbols by their label text and then edits or adds geometry beside it. The three
// functions at the end split item 0 with ReadPieces, use the first piece as the label's name and
// the second as the state or the text to write. The labels come from a walk over model space; a
// window grown around a label then feeds a crossing selection, whose candidates are filtered by
// shape and ranked by distance from the label. Only ids are passed between the steps, so each step
// opens its entities anew. Switches treat every label of the name, rectangles and arrows just the
// first.
constexpr double kPi = 3.14159265;
constexpr double kBladeLength = 3.4463;
// A quarter of kPi, so 45 degrees: the slope FindSwitchBlade looks for. Together with a blade
// length below kMaxBlade it lets a blade drawn here be found again by the next call.
constexpr double kBladeTurn = 0.7853981625;
// Half the length of an open blade. It is above zero so that the line keeps two distinct ends, and
// far below kCollapsed so that the line is still recognised as a switch.
constexpr double kOpenHalf = 0.00001;
constexpr double kMaxBlade = 4.0;
constexpr double kCollapsed = 0.2;
constexpr double kLongSide = 6.604;
constexpr double kShortSide = 2.969;
constexpr double kSideTolerance = 0.1;
constexpr double kArrowReach = 30.0;
constexpr double kArrowTextHeight = 5.29;
constexpr double kArrowTextOffset = 3.0;
constexpr std::int16_t kOnColour = 3;
constexpr std::int16_t kOffColour = 1;

double Degrees(double radians) { return radians * 180.0 / kPi; }

//! The counterclockwise angle of the planar vector in [0, 360) degrees.
double PolarDegrees(const KcGeVector3d& v) {
  // atan2 gives -180 to 180, so negative angles move up by a full turn: -90 becomes 270. A tiny
  // negative angle can round to exactly 360 in that addition, and the last line turns it into 0.
  double a = Degrees(std::atan2(v.y, v.x));
  if (a < 0) {
    a += 360.0;
  }
  return a >= 360.0 ? a - 360.0 : a;
}

KcGePoint3d Mid(const KcGePoint3d& a, const KcGePoint3d& b) { return a + (b - a) * 0.5; }

//! The pieces of item 0 (a string item of code 1000) split at commas, empty pieces dropped; false
//! for fewer than two.
bool ReadPieces(const KvResbuf* arguments, std::vector<CString>& pieces) {
  CString text;
  if (arguments->ItemDataType(0) != 1000 || !arguments->AtString(0, text)) {
    return false;
  }
  pieces.clear();
  int start = 0;
  // Without a further comma the end of the text closes the last piece, and start then passes the
  // length and ends the loop. "K1,,Y" gives "K1" and "Y", the empty piece between the commas being
  // dropped.
  while (start <= text.GetLength()) {
    int comma = text.Find(u',', start);
    if (comma < 0) {
      comma = text.GetLength();
    }
    if (comma > start) {
      pieces.push_back(text.Mid(start, comma - start));
    }
    start = comma + 1;
  }
  // Callers read pieces 0 and 1 without another check and rely on this; further pieces are
  // ignored.
  return pieces.size() >= 2;
}

// A TEXT must equal the name exactly, while an MTEXT only has to contain it somewhere in its
// contents.
bool IsLabel(const KcDbEntity& entity, const CString& name) {
  if (const KcDbText* text = KcDbText::cast(&entity)) {
    return CString(text->_textString()) == name;
  }
  const KcDbMText* mtext = KcDbMText::cast(&entity);
  return mtext != nullptr && mtext->contents().Find(name) >= 0;
}

//! The labels of the name in model space, in drawing order (only the first when `firstOnly`).
std::vector<KcDbObjectId> FindTextsByName(const CString& name, bool firstOnly) {
  std::vector<KcDbObjectId> ids;
  KcDbDatabase* database = WorkingDatabase();
  if (database == nullptr) {
    return ids;
  }
  KcDbObjectPointer<KcDbBlockTableRecord> space(database->modelSpace(), KcDb::kForRead);
  KcDbBlockTableRecordIterator* walk = nullptr;
  if (space.openStatus() != Kcad::eOk || space->newIterator(walk) != Kcad::eOk) {
    return ids;
  }
  // The second condition ends the walk as soon as one label is held when only the first is wanted.
  for (; !walk->done() && !(firstOnly && !ids.empty()); walk->step()) {
    KcDbObjectId id;
    walk->getEntityId(id);
    // The entity is closed again at the end of each turn, so the returned ids can be opened later
    // in any mode.
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    if (entity.openStatus() == Kcad::eOk && IsLabel(*entity.object(), name)) {
      ids.push_back(id);
    }
  }
  // newIterator hands the iterator to the caller. The returns above happen before there is one, so
  // this is the only place that has to delete it.
  delete walk;
  return ids;
}

KcDbObjectId FindFirstTextByName(const CString& name) {
  const std::vector<KcDbObjectId> first = FindTextsByName(name, true);
  return first.empty() ? KcDbObjectId() : first.front();
}

//! The text label's extents grown by `factor` times its height on every side; false for no TEXT label
//! or no extents.
bool LabelWindow(const KcDbObjectId& label, double factor, KcGePoint3d& low, KcGePoint3d& high) {
  // Opening as KcDbText is what keeps MTEXT labels out of the switch and rectangle searches.
  KcDbObjectPointer<KcDbText> text(label, KcDb::kForRead);
  KcDbExtents box;
  if (text.openStatus() != Kcad::eOk || text->getGeomExtents(box) != Kcad::eOk) {
    return false;
  }
  // The margin follows the size of the lettering: height 2.5 with factor 2 adds 5 on each side.
  const double grow = factor * text->height();
  low = box.minPoint() - KcGeVector3d(grow, grow, 0);
  high = box.maxPoint() + KcGeVector3d(grow, grow, 0);
  return true;
}

// Takes the lines crossing a window one text height wider than the label, keeps those shaped like
// a closed or an open blade, and returns the one whose midpoint is nearest to the window's centre,
// or the null id.
KcDbObjectId FindSwitchBlade(const KcDbObjectId& label) {
  KcGePoint3d low;
  KcGePoint3d high;
  if (!LabelWindow(label, 1.0, low, high)) {
    return KcDbObjectId();
  }
  const KcGePoint3d centre = Mid(low, high);
  KcDbObjectId best;
  double bestKey = std::numeric_limits<double>::max();
  for (const KcDbObjectId& id : CrossingSelect(low, high, u"LINE")) {
    KcDbObjectPointer<KcDbLine> line(id, KcDb::kForRead);
    if (line.openStatus() != Kcad::eOk) {
      continue;
    }
    const KcGePoint3d start = line->startPoint();
    const KcGePoint3d end = line->endPoint();
    const double length = start.distanceTo(end);
    if (length > kMaxBlade) {
      continue;
    }
    // Turning the vector upwards makes the angle independent of the direction in which the line
    // was drawn. A line from (0, 0) to (1, 1) gives (-1, -1), flipped to (1, 1), which is 45
    // degrees; a falling line comes out at 135 and is rejected.
    KcGeVector3d v = start - end;
    if (v.y < 0) {
      v = -v;
    }
    const double angle = Degrees(v.angleTo(KcGeVector3d::kXAxis));
    const double key = centre.distanceTo(Mid(start, end));
    // The length test lets an open blade through whatever its angle, since it lies flat. The
    // strict comparison keeps the earlier candidate on a tie.
    if ((std::fabs(angle - 45.0) < 1.0 || length < kCollapsed) && key < bestKey) {
      bestKey = key;
      best = id;
    }
  }
  return best;
}

bool SetSwitchBlades(const CString& name, bool on) {
  // All blades are found before the first one is changed, so no search sees a half-edited drawing.
  // A blade that is nearest to two labels is listed twice, which does no harm because the second
  // pass gives it the same ends.
  std::vector<KcDbObjectId> blades;
  for (const KcDbObjectId& label : FindTextsByName(name, false)) {
    const KcDbObjectId blade = FindSwitchBlade(label);
    if (!blade.isNull()) {
      blades.push_back(blade);
    }
  }
  if (blades.empty()) {
    return false;
  }
  for (const KcDbObjectId& id : blades) {
    KcDbObjectPointer<KcDbLine> line(id, KcDb::kForWrite);
    if (line.openStatus() != Kcad::eOk) {
      return false;
    }
    // The midpoint is taken before either end moves and is the fixed point of both states, so
    // switching back and forth leaves the blade in place.
    const KcGePoint3d middle = Mid(line->startPoint(), line->endPoint());
    // For "on" the half vector (1.72315, 0) turns to about (1.2185, 1.2185), and the ends lie that
    // far on either side of the midpoint. For "off" it stays flat at 0.00001.
    KcGeVector3d half(on ? kBladeLength * 0.5 : kOpenHalf, 0, 0);
    if (on) {
      half.rotateBy(kBladeTurn, KcGeVector3d::kZAxis);
    }
    line->setStartPoint(middle + half);
    line->setEndPoint(middle - half);
  }
  return true;
}

// The values index the array of candidates in FindRectByLines, and their order decides which side
// wins when two are equally near.
enum Side { kRight = 0, kLeft = 1, kAbove = 2, kBelow = 3 };

struct SideLine {
  double distance;
  KcDbObjectId id;
};

//! The ends of the line ordered along its side: lower first beside the label, left first above or below.
std::array<KcGePoint3d, 2> OrderedEnds(const KcDbLine& line, Side side) {
  KcGePoint3d a = line.startPoint();
  KcGePoint3d b = line.endPoint();
  // Lines beside the label are vertical and are ordered by y, lines above or below it are
  // horizontal and ordered by x.
  const bool swap = (side == kLeft || side == kRight) ? b.y < a.y : b.x < a.x;
  return swap ? std::array<KcGePoint3d, 2>{b, a} : std::array<KcGePoint3d, 2>{a, b};
}

// Sorts the lines around the label by side, picks the side whose nearest line is closest among
// those with at least two lines, and takes that side's two nearest lines as opposite edges of the
// rectangle. On success cornerA is the lower left and cornerB the upper right corner.
bool FindRectByLines(const KcDbObjectId& label, KcGePoint3d& cornerA, KcGePoint3d& cornerB) {
  KcGePoint3d low;
  KcGePoint3d high;
  if (label.isNull() || !LabelWindow(label, 2.0, low, high)) {
    return false;
  }
  const KcGePoint3d centre = Mid(low, high);
  std::array<std::vector<SideLine>, 4> sides;
  for (const KcDbObjectId& id : CrossingSelect(low, high, u"LINE")) {
    KcDbObjectPointer<KcDbLine> line(id, KcDb::kForRead);
    if (line.openStatus() != Kcad::eOk) {
      continue;
    }
    const double length = line->startPoint().distanceTo(line->endPoint());
    // Either edge length will do, since the pair found may be the long or the short edges of the
    // rectangle.
    if (std::fabs(length - kLongSide) > kSideTolerance && std::fabs(length - kShortSide) > kSideTolerance) {
      continue;
    }
    const double direction = PolarDegrees(line->startPoint() - line->endPoint());
    const auto along = [direction](double a) { return std::fabs(direction - a) <= kSideTolerance; };
    // Both 0 and 360 are tested because PolarDegrees stays below 360: a line tilted slightly
    // clockwise gives 359.95, which is near 360 but not near 0.
    const bool horizontal = along(0) || along(180) || along(360);
    const bool vertical = along(90) || along(270);
    if (!horizontal && !vertical) {
      continue;
    }
    const KcGePoint3d middle = Mid(line->startPoint(), line->endPoint());
    const double at = PolarDegrees(middle - centre);
    // The quadrants meet on the diagonals, and the order of the tests settles the borders: 45
    // counts as right, 135 and 225 as left, 315 as below.
    const Side side = at > 45 && at < 135      ? kAbove
                      : at >= 135 && at <= 225 ? kLeft
                      : at >= 225 && at <= 315 ? kBelow
                                               : kRight;
    // Above and below keep horizontal lines only, left and right vertical ones only, so the lines
    // kept are those facing the label and not the edges leading away from it.
    if ((side == kAbove || side == kBelow) == horizontal) {
      sides[side].push_back(SideLine{centre.distanceTo(middle), id});
    }
  }
  int chosen = -1;
  // Also an upper limit: a side whose nearest line is 90000 or further away is not chosen.
  double nearest = 90000.0;
  for (int side = kRight; side <= kBelow; ++side) {
    std::vector<SideLine>& lines = sides[static_cast<std::size_t>(side)];
    std::stable_sort(lines.begin(), lines.end(),
                     [](const SideLine& a, const SideLine& b) { return a.distance < b.distance; });
    // One line does not make a rectangle, so a side with a single candidate is passed over even
    // when it is the closest.
    if (lines.size() >= 2 && lines.front().distance < nearest) {
      nearest = lines.front().distance;
      chosen = side;
    }
  }
  if (chosen < 0) {
    return false;
  }
  const Side side = static_cast<Side>(chosen);
  KcDbObjectPointer<KcDbLine> first(sides[side][0].id, KcDb::kForRead);
  KcDbObjectPointer<KcDbLine> second(sides[side][1].id, KcDb::kForRead);
  if (first.openStatus() != Kcad::eOk || second.openStatus() != Kcad::eOk) {
    return false;
  }
  const std::array<KcGePoint3d, 2> l1 = OrderedEnds(*first.object(), side);
  const std::array<KcGePoint3d, 2> l2 = OrderedEnds(*second.object(), side);
  // To the right or above, the nearer line holds the lower left corner; to the left or below, the
  // farther one does. With the label at (0, 0) and vertical lines at x 5 and 11.604 from y -1.4845
  // to 1.4845, cornerA is (5, -1.4845) and cornerB (11.604, 1.4845).
  if (side == kRight || side == kAbove) {
    cornerA = l1[0];
    cornerB = l2[1];
  } else {
    cornerA = l2[0];
    cornerB = l1[1];
  }
  return true;
}

// The second attempt of FillStatusRect, for rectangles drawn as one polyline. It compares no edge
// lengths: four vertices, the closed flag and the nearest box centre decide.
bool FindRectByPolyline(const KcDbObjectId& label, KcGePoint3d& cornerA, KcGePoint3d& cornerB) {
  KcGePoint3d low;
  KcGePoint3d high;
  if (label.isNull() || !LabelWindow(label, 2.0, low, high)) {
    return false;
  }
  const KcGePoint3d centre = Mid(low, high);
  KcDbObjectId best;
  double bestKey = std::numeric_limits<double>::max();
  for (const KcDbObjectId& id : CrossingSelect(low, high, u"LWPOLYLINE")) {
    KcDbObjectPointer<KcDbPolyline> polyline(id, KcDb::kForRead);
    KcDbExtents box;
    if (polyline.openStatus() != Kcad::eOk || polyline->numVerts() != 4 || !polyline->isClosed() ||
        polyline->getGeomExtents(box) != Kcad::eOk) {
      continue;
    }
    const double key = centre.distanceTo(Mid(box.minPoint(), box.maxPoint()));
    if (key < bestKey) {
      bestKey = key;
      best = id;
    }
  }
  KcDbObjectPointer<KcDbPolyline> nearest(best, KcDb::kForRead);
  KcDbExtents box;
  if (best.isNull() || nearest.openStatus() != Kcad::eOk || nearest->getGeomExtents(box) != Kcad::eOk) {
    return false;
  }
  // The same corner order as in FindRectByLines, so the caller need not know which search
  // succeeded.
  cornerA = box.minPoint();
  cornerB = box.maxPoint();
  return true;
}

//! The solid inside the box (the first selected), else a new one of the current space; null when none.
KcDbObjectId StatusSolid(const KcGePoint3d& a, const KcGePoint3d& b) {
  const std::vector<KcDbObjectId> inside = CrossingSelect(a, b, u"SOLID");
  if (!inside.empty()) {
    return inside.front();
  }
  // The new solid is added without corners, because FillStatusRect sets all four on new and reused
  // solids alike.
  auto* solid = new KcDbSolid();
  if (KvxDbgUtils::addToCurrentSpace(solid) != 0) {
    delete solid;
    return KcDbObjectId();
  }
  const KcDbObjectId id = solid->objectId();
  // It has to be closed here, since the caller opens it again for write by its id.
  solid->close();
  return id;
}

bool FillStatusRect(const CString& name, bool on) {
  const KcDbObjectId label = FindFirstTextByName(name);
  KcGePoint3d a;
  KcGePoint3d b;
  // The polyline search runs only when the line search has failed. An unknown name gives a null
  // label, which both searches refuse.
  if (!FindRectByLines(label, a, b) && !FindRectByPolyline(label, a, b)) {
    return false;
  }
  KcDbObjectPointer<KcDbSolid> solid(StatusSolid(a, b), KcDb::kForWrite);
  if (solid.openStatus() != Kcad::eOk) {
    return false;
  }
  // A solid takes its corners in zigzag order, the last two crossed over; going round the edge
  // would draw a bow tie. For a (5, 0) and b (11, 3) they are (5, 0), (5, 3), (11, 0), (11, 3).
  solid->setPointAt(0, a);
  solid->setPointAt(1, KcGePoint3d(a.x, b.y, 0));
  solid->setPointAt(2, KcGePoint3d(b.x, a.y, 0));
  solid->setPointAt(3, b);
  solid->setColorIndex(static_cast<std::uint16_t>(on ? kOnColour : kOffColour), true);
  return true;
}

// Opens the label as a plain entity, so an MTEXT serves as well. As that offers no text height,
// the window grows by the fixed kArrowReach.
KcDbObjectId FindArrowOfText(const CString& name) {
  KcDbExtents box;
  {
    KcDbObjectPointer<KcDbEntity> label(FindFirstTextByName(name), KcDb::kForRead);
    if (label.openStatus() != Kcad::eOk || label->getGeomExtents(box) != Kcad::eOk) {
      return KcDbObjectId();
    }
  }
  const KcGePoint3d low = box.minPoint() - KcGeVector3d(kArrowReach, kArrowReach, 0);
  const KcGePoint3d high = box.maxPoint() + KcGeVector3d(kArrowReach, kArrowReach, 0);
  const KcGePoint3d centre = Mid(low, high);
  KcDbObjectId best;
  double bestKey = std::numeric_limits<double>::max();
  for (const KcDbObjectId& id : CrossingSelect(low, high, u"SOLID")) {
    KcDbObjectPointer<KcDbSolid> solid(id, KcDb::kForRead);
    // Solids are ranked by their first corner alone, not by their centre.
    KcGePoint3d p0;
    if (solid.openStatus() != Kcad::eOk || solid->getPointAt(0, p0) != Kcad::eOk) {
      continue;
    }
    const double key = centre.distanceTo(p0);
    if (key < bestKey) {
      bestKey = key;
      best = id;
    }
  }
  return best;
}

}  // namespace

bool MSXSetSwitchStatus(KvResbuf* arguments, KvResbuf* /*result*/) {
  std::vector<CString> pieces;
  // ReadPieces must come first, as it guarantees that both pieces exist. Only the exact piece "Y"
  // means on; "y" or " Y" with its blank means off.
  return ReadPieces(arguments, pieces) && SetSwitchBlades(pieces[0], pieces[1] == u"Y");
}

bool MSXSetRectStatus(KvResbuf* arguments, KvResbuf* /*result*/) {
  std::vector<CString> pieces;
  return ReadPieces(arguments, pieces) && FillStatusRect(pieces[0], pieces[1] == u"Y");
}

bool MSXWriteTextAtArrow(KvResbuf* arguments, KvResbuf* /*result*/) {
  std::vector<CString> pieces;
  if (!ReadPieces(arguments, pieces)) {
    return false;
  }
  const KcDbObjectId arrow = FindArrowOfText(pieces[0]);
  KcGePoint3d p[3];
  {
    KcDbObjectPointer<KcDbSolid> solid(arrow, KcDb::kForRead);
    if (arrow.isNull() || solid.openStatus() != Kcad::eOk) {
      return false;
    }
    for (unsigned short i = 0; i < 3; ++i) {
      solid->getPointAt(i, p[i]);
    }
  }
  // Two corners at the same height, within 0.1, are taken as the base and the third as the tip;
  // when the first corner pairs with neither of the others, it is the tip itself. For (0, 0), (1,
  // 3), (2, 0) the first and third match, so the tip is (1, 3).
  KcGePoint3d apex = p[0];
  KcGeVector3d direction = p[0] - p[1];
  if (std::fabs(p[0].y - p[2].y) < 0.1) {
    apex = p[1];
    direction = p[1] - p[0];
  } else if (std::fabs(p[0].y - p[1].y) < 0.1) {
    apex = p[2];
    direction = p[2] - p[0];
  }
  // Only the sign of y matters, so the text stands straight above or below the tip: a tip at (1,
  // 3) pointing up puts it at (1, 6). A direction with y 0 counts as up.
  const KcGePoint3d at = apex + KcGeVector3d(0, direction.y < 0 ? -kArrowTextOffset : kArrowTextOffset, 0);
  auto* text = new KcDbText();
  text->setPosition(at);
  text->setAlignmentPoint(at);
  text->setVerticalMode(KcDb::kTextVertMid);
  text->setHorizontalMode(KcDb::kTextCenter);
  text->setHeight(kArrowTextHeight);
  text->setTextString(pieces[1].GetString());
  // The text is closed by this call when it succeeds and must not be used afterwards; on failure
  // it still belongs to this function.
  if (KvxDbgUtils::addToCurrentSpaceAndClose(text) != 0) {
    delete text;
    return false;
  }
  return true;
}

}  // namespace Showcase
