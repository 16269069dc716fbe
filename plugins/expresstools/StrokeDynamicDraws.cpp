// StrokeDynamicDraws: the definitions of what StrokeDynamicDraws.h declares (described there).
#include "plugins/expresstools/StrokeDynamicDraws.h"

#include "control/api/Tarvo.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/document/KvColorServices.h"

#include "afx/core/afxdc.h"
#include "geometry/KcGeCircArc2d.h"

#include <cmath>

namespace ExpressTools {
namespace {

// Each Draw makes its pen, turns drawing points into view pixels and draws straight lines through
// them with Chain, returning 1 when something was drawn and 0 otherwise. Points are held in
// drawing units and converted at each paint, so they follow the view as it is then. An arc is
// first broken into sample points and drawn the same way. The signature also paints its pen
// picture and asks for a new display when it gains a point.
constexpr unsigned long kWhite = 0xFFFFFF;
constexpr unsigned long kBlack = 0;
constexpr double kStraightBulge = 0.001;
//! Half a degree: a chord over one degree of arc departs from it by r (1 - cos of this).
constexpr double kHalfDegree = 0.00872664625;

//! Lines through the points in view pixels with the pen; false for fewer than two.
bool Chain(CDC* dc, COcxDlg* control, const std::vector<KcGePoint3d>& points, CPen& pen) {
  if (dc == nullptr || points.size() < 2) {
    return false;
  }
  CPen* previous = dc->SelectObject(&pen);
  const CPoint first = Tarvo::DocToViewCoord(control, points.front());
  dc->MoveTo(first.x, first.y);
  for (std::size_t i = 1; i < points.size(); ++i) {
    const CPoint p = Tarvo::DocToViewCoord(control, points[i]);
    dc->LineTo(p.x, p.y);
  }
  // The pen belongs to the caller and is destroyed when its Draw returns. GDI cannot delete a pen
  // that is still selected, so the previous one goes back first.
  dc->SelectObject(previous);
  return true;
}

}  // namespace

unsigned long ContrastColour(COcxDlg* control) { return Tarvo::GetViewColor(control) == kWhite ? kBlack : kWhite; }

int CPencilDynamicDraw::Draw(CDC* dc) {
  CPen pen(PS_SOLID, 1, ContrastColour(GetControl()));
  return Chain(dc, GetControl(), points, pen) ? 1 : 0;
}

int CSignNameDynamicDraw::PenPixels(double width) {
  // The cast cuts towards zero: 2.9 gives 2, 0.7 gives 0.
  const int pixels = static_cast<int>(width);
  return pixels > 0 ? pixels : 0;
}

unsigned long CSignNameDynamicDraw::PenColour(COcxDlg* control) {
  KcDbHostApplicationServices* services = Kv::kcdbHostApplicationServices();
  KcDbDatabase* database = services != nullptr ? services->workingDatabase() : nullptr;
  // Without a working database the colour starts as black. The tests below match exact values
  // only, so a near-white colour on a white view is left as it is.
  unsigned long colour = database != nullptr ? Kv::kcedGetRGB(database->cecolor()) : kBlack;
  const unsigned long background = Tarvo::GetViewColor(control);
  if (colour == kWhite && background == kWhite) {
    colour = kBlack;
  } else if (colour == kBlack && background == kBlack) {
    colour = kWhite;
  }
  return colour;
}

int CSignNameDynamicDraw::Draw(CDC* dc) {
  CPen pen(PS_SOLID, PenPixels(penWidth), PenColour(GetControl()));
  const bool drawn = Chain(dc, GetControl(), points, pen);
  // The picture does not depend on the chain, so the pen is visible before the stroke has two
  // points, and that alone counts as drawn.
  if (picture != nullptr && dc != nullptr) {
    const CPoint at = Tarvo::DocToViewCoord(GetControl(), penPoint);
    picture->Draw(dc, at.x, at.y);
    return 1;
  }
  return drawn ? 1 : 0;
}

void CSignNameDynamicDraw::addPoint(const KcGePoint3d& point) {
  penPoint = point;
  points.push_back(point);
  // A single point gives no line, so the display is asked for from the second point on.
  if (points.size() >= 2) {
    UpDisplay();
  }
}

int CArcDynamicDraw::Draw(CDC* dc) {
  CPen pen(PS_SOLID, 1, ContrastColour(GetControl()));
  // The radius grows without bound as the bulge nears 0, so such an arc is drawn as its chord. At
  // bulge 0.001 a chord of 1000 units is only 0.5 units off the arc.
  if (std::fabs(bulge) <= kStraightBulge) {
    return Chain(dc, GetControl(), {start, end}, pen) ? 1 : 0;
  }
  const KcGeCircArc2d arc(KcGePoint2d(start.x, start.y), KcGePoint2d(end.x, end.y), bulge, false);
  // The tolerance grows with the radius (about 0.0038 for radius 100), so the number of chords
  // follows the sweep and not the size: roughly one per degree.
  const double tolerance = arc.radius() * (1.0 - std::cos(kHalfDegree));
  KcArray<KcGePoint2d> samples;
  KcArray<double> params;
  arc.InnerGetSamplePoints(tolerance, samples, params);
  std::vector<KcGePoint3d> points;
  for (int i = 0; i < samples.length(); ++i) {
    points.emplace_back(samples[i].x, samples[i].y, 0.0);
  }
  return Chain(dc, GetControl(), points, pen) ? 1 : 0;
}

}  // namespace ExpressTools
