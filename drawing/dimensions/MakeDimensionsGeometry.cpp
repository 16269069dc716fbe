// MakeDimensions: the variable table layout and the small numeric routines shared by the
// dimension geometry (points at an angle, line angles, line frames, line crossings, the crossings
// of a segment with a turned text box) and the standard arrow names.
#include "drawing/dimensions/MakeDimensions.h"
#include "drawing/dimensions/MakeDimensions_p.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

namespace {

using KvDimShared::kTwoPi;

// One row of the static table of dimension variables. The position of a row is its slot, the
// number by which the records and the lookups address the variable.
struct VarName {
  const wchar_t* name;
  std::int16_t code;
  char type;  // R real, I integer, T text
};

// Row order is part of the contract: initNames copies row i into records[i] and slotOfGroupCode
// returns i, so moving a row renumbers its variable. A row left out would go unnoticed by the
// compiler and leave a null name and code 0 at the end of the table.
constexpr VarName kVars[kDimVarCount] = {
    {L"DIMADEC", 179, 'I'},  {L"DIMALT", 170, 'I'},    {L"DIMALTD", 171, 'I'},  {L"DIMALTF", 143, 'R'},
    {L"DIMALTTD", 274, 'I'}, {L"DIMALTTZ", 286, 'I'},  {L"DIMALTU", 273, 'I'},  {L"DIMALTZ", 285, 'I'},
    {L"DIMAPOST", 4, 'T'},   {L"DIMASO", 61, 'I'},     {L"DIMASZ", 41, 'R'},    {L"DIMAUNIT", 275, 'I'},
    {L"DIMBLK", 5, 'T'},     {L"DIMBLK1", 6, 'T'},     {L"DIMBLK2", 7, 'T'},    {L"DIMCEN", 141, 'R'},
    {L"DIMCLRD", 176, 'I'},  {L"DIMCLRE", 177, 'I'},   {L"DIMCLRT", 178, 'I'},  {L"DIMDEC", 271, 'I'},
    {L"DIMDLE", 46, 'R'},    {L"DIMDLI", 43, 'R'},     {L"DIMEXE", 44, 'R'},    {L"DIMEXO", 42, 'R'},
    {L"DIMFIT", 287, 'I'},   {L"DIMGAP", 147, 'R'},    {L"DIMJUST", 280, 'I'},  {L"DIMLDRBLK", 341, 'T'},
    {L"DIMLFAC", 144, 'R'},  {L"DIMLIM", 72, 'I'},     {L"DIMPOST", 3, 'T'},    {L"DIMRND", 45, 'R'},
    {L"DIMSAH", 173, 'I'},   {L"DIMSCALE", 40, 'R'},   {L"DIMSD1", 281, 'I'},   {L"DIMSD2", 282, 'I'},
    {L"DIMSE1", 75, 'I'},    {L"DIMSE2", 76, 'I'},     {L"DIMSHO", 89, 'I'},    {L"DIMSOXD", 175, 'I'},
    {L"DIMSTYLE", 2, 'T'},   {L"DIMTAD", 77, 'I'},     {L"DIMTDEC", 272, 'I'},  {L"DIMTFAC", 146, 'R'},
    {L"DIMTIH", 73, 'I'},    {L"DIMTIX", 174, 'I'},    {L"DIMTM", 48, 'R'},     {L"DIMTOFL", 172, 'I'},
    {L"DIMTOH", 74, 'I'},    {L"DIMTOL", 71, 'I'},     {L"DIMTOLJ", 283, 'I'},  {L"DIMTP", 47, 'R'},
    {L"DIMTSZ", 142, 'R'},   {L"DIMTVP", 145, 'R'},    {L"DIMTXSTY", 340, 'T'}, {L"DIMTXT", 140, 'R'},
    {L"DIMZIN", 78, 'I'},    {L"DIMUNIT", 270, 'I'},   {L"DIMUPT", 288, 'I'},   {L"DIMTZIN", 284, 'I'},
    {L"DIMFRAC", 276, 'I'},  {L"DIMLUNIT", 277, 'I'},  {L"DIMATFIT", 289, 'I'}, {L"DIMTMOVE", 279, 'I'},
    {L"DIMAZIN", 79, 'I'},   {L"DIMALTRND", 148, 'R'}, {L"DIMDSEP", 278, 'I'},  {L"DIMLWD", 371, 'I'},
    {L"DIMLWE", 372, 'I'},   {L"DIMFXLON", 290, 'I'},  {L"DIMFXL", 49, 'R'},
};

// The names must stay in upper case, because isStandardArrowName raises only the name it is given.
const wchar_t* const kStandardArrows[] = {
    L"_NONE",      L"_CLOSED",   L"_DOT",         L"_CLOSEDBLANK", L"_OBLIQUE",  L"_ARCHTICK",
    L"_OPEN",      L"_ORIGIN",   L"_OPEN90",      L"_OPEN30",      L"_DOTBLANK", L"_DOTSMALL",
    L"_BOXFILLED", L"_BOXBLANK", L"_DATUMFILLED", L"_DATUMBLANK",  L"_INTEGRAL",
};

//! The slack of onSegment: the product of the two distances to the ends along the dominant axis.
constexpr double kBetweenSlack = 1e-7;

//! The point of a segment on its dominant axis lies between the ends (with a small slack).
bool onSegment(double vx, double vy, const KcGePoint3d& a, const KcGePoint3d& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  if (std::fabs(dx) > std::fabs(dy)) {
    // The product is negative between the ends, zero at an end and positive outside. On a segment
    // from 0 to 10, 5 gives -25 and passes, while 10.001 gives about 0.01 and fails.
    return (vx - a.x) * (vx - b.x) <= kBetweenSlack;
  }
  return (vy - a.y) * (vy - b.y) <= kBetweenSlack;
}

}  // namespace

// Fills only the name, group code and value type of each record. It must run before makeIndex,
// which reads the group codes from the records.
void DimVarTable::initNames() {
  for (int i = 0; i < kDimVarCount; ++i) {
    DimVarRecord& r = records[i];
    r.name = kVars[i].name;
    r.groupCode = kVars[i].code;
    r.valueType = kVars[i].type == 'R' ? 5001 : kVars[i].type == 'I' ? 5003 : 5005;
  }
}

// The index holds pointers into this table's own records, so it is usable only while the table
// lives, and the index of one table does not serve a copy of it.
DimVarIndex DimVarTable::makeIndex() {
  DimVarIndex index;
  for (int i = 0; i < kDimVarCount; ++i) {
    index[records[i].groupCode] = &records[i];
  }
  return index;
}

// Searches the static rows, so it works without a filled table. Code 40 gives slot 33 (DIMSCALE);
// an unknown code gives -1.
int DimVarTable::slotOfGroupCode(int code) {
  for (int i = 0; i < kDimVarCount; ++i) {
    if (kVars[i].code == code) {
      return i;
    }
  }
  return -1;
}

// The angle is in radians and the height of the base is kept. The new point is complete before it
// is assigned, so out and base may be the same object.
void MakeDimensions::polarPoint(KcGePoint3d& out, const KcGePoint3d& base, double angle, double distance) {
  out = KcGePoint3d(base.x + distance * std::cos(angle), base.y + distance * std::sin(angle), base.z);
}

double MakeDimensions::angleOfLine(const KcGePoint3d* start, const KcGePoint3d* end) {
  if (start == nullptr || end == nullptr) {
    return 0.0;
  }
  const double dx = end->x - start->x;
  const double dy = end->y - start->y;
  // Both differences must be tiny before the line counts as having no direction; otherwise
  // rounding noise between coincident points would pass for an angle.
  if (std::fabs(dx) <= KvDimShared::kDimZero && std::fabs(dy) <= KvDimShared::kDimZero) {
    return 0.0;
  }
  double a = std::atan2(dy, dx);
  // atan2 answers between -pi and pi, so negative results are raised by a full turn: a line
  // straight down gives -pi/2 and becomes 3pi/2.
  if (a < 0.0) {
    a += kTwoPi;
  }
  return a;
}

// A null point gives 0, which a caller cannot tell from two coincident points.
double MakeDimensions::distance3d(const KcGePoint3d* a, const KcGePoint3d* b) {
  if (a == nullptr || b == nullptr) {
    return 0.0;
  }
  return std::sqrt((a->x - b->x) * (a->x - b->x) + (a->y - b->y) * (a->y - b->y) + (a->z - b->z) * (a->z - b->z));
}

bool MakeDimensions::isEqualWithin(double a, double b, double tolerance) {
  const double d = a - b;
  return -tolerance <= d && d <= tolerance;
}

bool MakeDimensions::isSameAngle(double a, double b, double tolerance) {
  auto reduce = [](double angle) {
    double m = std::fabs(angle);
    if (m >= kTwoPi) {
      m -= kTwoPi * std::floor(m / kTwoPi);
    }
    // The reduction works on the magnitude, so a negative angle is mirrored back here: -pi/2
    // becomes 3pi/2. A negative whole turn comes out as 2pi rather than 0, which the folding below
    // takes care of.
    return angle < 0.0 ? kTwoPi - m : m;
  };
  double ra = reduce(a);
  double rb = reduce(b);
  // A full turn and no turn are the same direction.
  if (isEqualWithin(ra, kTwoPi, tolerance)) {
    ra = 0.0;
  }
  if (isEqualWithin(rb, kTwoPi, tolerance)) {
    rb = 0.0;
  }
  return isEqualWithin(ra, rb, tolerance);
}

// Compares the direction from p2 to p1 with that from p3 to p4, by sign alone and only on the axis
// where the first is longest. It is no test for parallel lines: (5,0) and (3,9) count as the same
// direction. No extent on that axis gives false.
bool MakeDimensions::isSameDirection(const KcGePoint3d& p1, const KcGePoint3d& p2, const KcGePoint3d& p3,
                                     const KcGePoint3d& p4) {
  const double dx = std::fabs(p1.x - p2.x);
  const double dy = std::fabs(p1.y - p2.y);
  const double dz = std::fabs(p1.z - p2.z);
  int axis = dx > dy ? 0 : 1;
  if (dz > (axis == 0 ? dx : dy)) {
    axis = 2;
  }
  const double a = axis == 0 ? p1.x - p2.x : axis == 1 ? p1.y - p2.y : p1.z - p2.z;
  const double b = axis == 0 ? p4.x - p3.x : axis == 1 ? p4.y - p3.y : p4.z - p3.z;
  return a * b > 0.0;
}

// Returns -1, 0 or 1 for the difference relative to the larger magnitude. 100 against 101 gives
// about -0.0099: equal at tolerance 0.01, less at 0.001.
int MakeDimensions::compareRelative(double a, double b, double tolerance) {
  const double m = std::max(std::fabs(a), std::fabs(b));
  // The tolerance also serves as an absolute size here: two values both below it are equal, which
  // spares the division a tiny divisor.
  if (m < tolerance) {
    return 0;
  }
  const double f = (a - b) / m;
  if (std::fabs(f) < tolerance) {
    return 0;
  }
  return f < 0.0 ? -1 : 1;
}

// Turns the offset from the origin back by the line's angle: out[0] runs along the line, out[1] to
// its left. At 90 degrees an offset of (0,5) becomes (5,0). The sine comes before the cosine in
// the arguments, and z is dropped.
void MakeDimensions::toLineFrame(const KcGePoint3d& p, const KcGePoint3d& origin, double out[2], double sinA,
                                 double cosA) {
  out[0] = (p.x - origin.x) * cosA + (p.y - origin.y) * sinA;
  out[1] = (p.y - origin.y) * cosA - (p.x - origin.x) * sinA;
}

// The inverse of toLineFrame for x and y; the height is taken from the origin.
void MakeDimensions::fromLineFrame(const double in[2], KcGePoint3d& out, const KcGePoint3d& origin, double sinA,
                                   double cosA) {
  out = KcGePoint3d(in[0] * cosA - in[1] * sinA + origin.x, in[0] * sinA + in[1] * cosA + origin.y, origin.z);
}

// The arguments alternate: one line runs from p1 to p2, the other from q1 to q2. Both are treated
// as endless. The result is -1 for parallel lines, with out untouched, else 0 plus 1 if the
// crossing lies on the q segment and 2 if on the p segment, so 3 means a true crossing of both.
std::int16_t MakeDimensions::intersectLines(KcGePoint3d& out, const KcGePoint3d& p1, const KcGePoint3d& q1,
                                            const KcGePoint3d& p2, const KcGePoint3d& q2) {
  const double dPx = p2.x - p1.x;
  const double dPy = p2.y - p1.y;
  const double dQx = q2.x - q1.x;
  const double dQy = q2.y - q1.y;
  const double c = dQx * dPy - dQy * dPx;
  if (std::fabs(c) < KvConst::kZeroTol) {
    return -1;
  }
  const double x = (dQx * dPy * p1.x - dQy * dPx * q1.x - dPx * dQx * (p1.y - q1.y)) / c;
  // y is taken from the line with the larger x extent, so a vertical line is never the divisor.
  // Two vertical lines have already left as parallel.
  const double y = std::fabs(dPx) < std::fabs(dQx) ? (x - q1.x) * dQy / dQx + q1.y : (x - p1.x) * dPy / dPx + p1.y;
  const bool onQ = onSegment(x, y, q1, q2);
  const bool onP = onSegment(x, y, p1, p2);
  const std::int16_t result = static_cast<std::int16_t>((onQ ? 1 : 0) + (onP ? 2 : 0));
  auto interpolate = [x, y](const KcGePoint3d& a, const KcGePoint3d& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    double t = 0.0;
    if (std::fabs(dy) > std::fabs(dx)) {
      t = (y - a.y) / dy;
    } else if (dx != 0.0) {
      t = (x - a.x) / dx;
    }
    return a.z + t * (b.z - a.z);
  };
  // In plan the lines may cross at different heights; the p line supplies z unless the crossing
  // lies on the q segment alone.
  const double z = result == 1 ? interpolate(q1, q2) : interpolate(p1, p2);
  out = KcGePoint3d(x, y, z);
  return result;
}

// Returns 1 when two sides of the box are crossed, and only then do both points hold a result. The
// sides are tried in a fixed order, so first need not be the one nearer to start; fitFreeText
// sorts the pair by x.
int MakeDimensions::crossTextBox(KcGePoint3d& first, KcGePoint3d& second, const KcGePoint3d& centre,
                                 const KcGePoint3d& start, const double box[6], const KcGePoint3d& end, double angle) {
  const double x0 = box[0];
  const double y0 = box[1];
  const double x1 = box[3];
  const double y1 = box[4];
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  auto corner = [&](double u, double v) {
    return KcGePoint3d(u * c - v * s + centre.x, u * s + v * c + centre.y, centre.z);
  };
  // fitFreeText passes a box starting at 0 with the text's width and height, so 8 by 2 gives
  // corners at -4 and 4 across, -1 and 1 up, before the turn about the centre.
  const KcGePoint3d c0 = corner(x0 - x1 / 2.0, y1 / 2.0);
  const KcGePoint3d c1 = corner(x1 / 2.0, y1 / 2.0);
  const KcGePoint3d c2 = corner(x0 - x1 / 2.0, y0 - y1 / 2.0);
  const KcGePoint3d c3 = corner(x1 / 2.0, y0 - y1 / 2.0);
  auto cross = [&](const KcGePoint3d& a, const KcGePoint3d& b, KcGePoint3d& out) {
    return intersectLines(out, start, a, end, b) == 3;
  };
  KcGePoint3d top;
  KcGePoint3d left;
  KcGePoint3d right;
  KcGePoint3d bottom;
  const bool hasTop = cross(c0, c1, top);
  const bool hasLeft = cross(c0, c2, left);
  const bool hasRight = cross(c1, c3, right);
  const bool hasBottom = cross(c2, c3, bottom);
  if (hasTop) {
    first = top;
    if (hasLeft) {
      second = left;
      return 1;
    }
    if (hasRight) {
      second = right;
      return 1;
    }
    if (hasBottom) {
      second = bottom;
      return 1;
    }
    return 0;
  }
  if (hasLeft) {
    first = left;
    if (hasRight) {
      second = right;
      return 1;
    }
    if (hasBottom) {
      second = bottom;
      return 1;
    }
    return 0;
  }
  first = right;
  if (hasRight && hasBottom) {
    second = bottom;
    return 1;
  }
  return 0;
}

// Ignores case but compares the whole name with its leading underscore: "_dot" matches, "Dot" does
// not.
bool MakeDimensions::isStandardArrowName(const std::wstring& name) {
  std::wstring upper = name;
  for (wchar_t& ch : upper) {
    ch = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(ch)));
  }
  return std::any_of(std::begin(kStandardArrows), std::end(kStandardArrows),
                     [&upper](const wchar_t* standard) { return upper == standard; });
}
