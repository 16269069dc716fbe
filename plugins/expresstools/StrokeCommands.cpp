// StrokeCommands: the definitions of what StrokeCommands.h declares (described there).
#include "plugins/expresstools/StrokeCommands.h"

#include "plugins/expresstools/ExpressToolsResources.h"
#include "plugins/expresstools/StrokeJigs.h"

#include "control/api/ML.h"
#include "control/api/Tarvo.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/editor/KvPromptFunctions.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/runtime/Resbuf.h"

#include "geometry/KcGePoint2d.h"

#include <memory>

namespace ExpressTools {
namespace {

// Each command drags one or more jigs, takes the points they kept and hands them to
// AddMarkupPolyline, which builds the polyline, adds it to the current space and shows the markup
// layer. A stroke helper returns true only when its drag ended normally, and that result decides
// whether the points are stored. The pencil and the signature repeat until a stroke fails, while
// the cloud runs once. The drawing steps come from the pick box, measured once before the first
// stroke.
constexpr double kSmallestStep = 0.01;
constexpr KcEdJig::DynamicInputType kCoordinates = 2;
constexpr int kPencilCursor = 30;
constexpr KcEdJig::CursorType kPencilJigCursor = 13;
// A bulge is the tangent of a quarter of the arc's included angle: atan(0.9) is about 42 degrees,
// so each arc sweeps about 168 degrees, just under a half circle. The minus sign makes it run
// clockwise from vertex to vertex.
constexpr double kCloudBulge = -0.9;
constexpr double kCloudArcsPerPick = 5.0;
constexpr std::int16_t kByLayer = 256;
constexpr std::int16_t kWhiteIndex = 7;

KcDbDatabase* WorkingDatabase() {
  KcDbHostApplicationServices* services = Kv::kcdbHostApplicationServices();
  return services != nullptr ? services->workingDatabase() : nullptr;
}

//! The control's pick box (`pixels` when it has none) in drawing units.
double PickDistance(int pixels) {
  COcxDlg* control = Tarvo::GetCurOcxHandle();
  Tarvo::GetCursorPickRect(control, pixels);
  return Tarvo::ViewLongToDocCoord(control, pixels);
}

KcEdJig::DragStatus DragAsStroke(KcEdJig& jig) { return jig.drag(nullptr, nullptr, 0, kCoordinates, 0, 0, 0, nullptr); }

//! The points less the last one.
std::vector<KcGePoint3d> WithoutLast(std::vector<KcGePoint3d> points) {
  if (!points.empty()) {
    points.pop_back();
  }
  return points;
}

bool PencilStroke(double pick, std::vector<KcGePoint3d>& stroke) {
  CPencilJig jig;
  // A pick distance of 0.01 or less is not used as a step; the jig then keeps its own default of
  // 10.
  if (pick > kSmallestStep) {
    jig.minimumStep = pick;
  }
  jig.setSpecialCursorType(kPencilJigCursor);
  KcEdJig::DragStatus status = DragAsStroke(jig);
  // One jig serves both drags. Clearing `firstPoint` switches its sampler from placing the start
  // to collecting points, so it has to happen between the two. A cancelled first drag skips the
  // second.
  if (status == KcEdJig::kNormal) {
    jig.firstPoint = false;
    status = DragAsStroke(jig);
  }
  // The sampler also keeps the pick that ends the drag, and this takes it off again. Two picks
  // without a move between them keep one point, so the stroke comes back empty and nothing is
  // added.
  stroke = WithoutLast(jig.entity().points);
  return status == KcEdJig::kNormal;
}

bool SignatureStroke(double pick, double penWidth, KcGePoint3d& penPoint, std::vector<KcGePoint3d>& stroke) {
  COcxDlg* control = Tarvo::GetCurOcxHandle();
  CSignNameDynamicDraw draw(control, penWidth, penPoint);
  draw.picture = PenPicture::Load(Tarvo::GetOcxAppPath() + u"\\pen.png");
  // The control and the jig both hold the address of this local object. It must therefore stay
  // registered no longer than this function runs, and a new exit path has to unregister it too.
  Tarvo::RegistDynamicDrawObject(&draw, 1);
  CSignNameJig jig(&draw);
  if (pick > kSmallestStep) {
    jig.minimumStep = pick;
  }
  jig.penWidth = penWidth;
  const KcEdJig::DragStatus status = jig.dragTouch(1);
  stroke = WithoutLast(jig.entity().points);
  // Handed back so that the next stroke's pen picture starts where this one stopped.
  penPoint = draw.penPoint;
  Tarvo::UnRegistDynamicDrawObject(&draw, 0);
  return status == KcEdJig::kNormal;
}

bool CloudRun(double arcLength, std::vector<KcGePoint3d>& vertices) {
  CRevcloudJig jig;
  jig.bulge = kCloudBulge;
  if (arcLength > kSmallestStep) {
    jig.arcLength = arcLength;
  }
  double first[3] = {0, 0, 0};
  if (Kv::kcedGetPoint(nullptr, ML::GetLanguageString("ID_ARX_point1", u"\n 第一点：", nullptr), first) !=
      KvRb::kRtNorm) {
    return false;
  }
  // The prompt answers in the user coordinate system, while the jig's points are world points.
  const KcGePoint3d start = KvxDbgUtils::ucsToWcs(KcGePoint3d(first[0], first[1], first[2]), WorkingDatabase());
  // The start must be in the list before the drag: the sampler measures moves from the last vertex
  // and keeps none while the list is empty.
  jig.entity().points.push_back(start);
  jig.entity().current = start;
  const KcEdJig::DragStatus status = DragAsStroke(jig);
  vertices = jig.entity().points;
  jig.dropArcs();
  return status == KcEdJig::kNormal;
}

}  // namespace

void AddMarkupPolyline(const std::vector<KcGePoint3d>& points, double bulge, bool alwaysShowWeight) {
  // The last index has no segment after it, so a single point would give a polyline without any
  // length.
  if (points.size() < 2) {
    return;
  }
  auto polyline = std::make_unique<KcDbPolyline>(KcDbPolyline::kPolylineTypeDefault);
  for (std::size_t i = 0; i < points.size(); ++i) {
    polyline->addVertexAt(static_cast<unsigned>(i), KcGePoint2d(points[i].x, points[i].y), bulge, -1.0, -1.0);
  }
  if (alwaysShowWeight) {
    polyline->setAlwaysShowLineWeight(true);
  }
  // Until this succeeds the unique_ptr owns the polyline and deletes it on the early return.
  // Afterwards the database owns it, which is why it is released and closed below instead of
  // deleted.
  if (KvxDbgUtils::addToCurrentSpace(polyline.get()) != 0) {
    return;
  }
  if (alwaysShowWeight) {
    polyline->setCreateContinuousLine();
  }
  KcDbDatabase* database = WorkingDatabase();
  polyline->setLayer(Tarvo::getKvDimLayerId(database), true);
  polyline.release()->close();
  Tarvo::showKvDimLayer(true, database);
}

void PencilCommand() {
  COcxDlg* control = Tarvo::GetCurOcxHandle();
  Tarvo::SetCursor(control, static_cast<Tarvo::InternalCursorType>(kPencilCursor));
  const double pick = PickDistance(10);
  const ResourceScope resources;
  std::vector<KcGePoint3d> stroke;
  // A stroke that does not end normally is dropped as a whole; those already added stay in the
  // drawing.
  while (PencilStroke(pick, stroke)) {
    AddMarkupPolyline(stroke, 0.0, true);
  }
  Tarvo::SetCursor(control, Tarvo::kDefaultCursor);
}

void SignNameCommand() {
  COcxDlg* control = Tarvo::GetCurOcxHandle();
  const double pick = PickDistance(10);
  std::int32_t weight = 0;
  // An unreadable variable counts as weight 0. A zero or negative weight ends up as a pen of width
  // 0 in PenPixels.
  if (KvxDbgUtils::getSysVar(u"CELWEIGHT", weight) != 0) {
    weight = 0;
  }
  const double penWidth = weight * Tarvo::GetShowWeightScale(control);
  KcGePoint3d penPoint = Tarvo::GetInputCursorPos(control);
  // This has to come before the strokes, because the preview pen reads the drawing's current
  // colour at each paint.
  if (KcDbDatabase* database = WorkingDatabase(); database != nullptr && database->cecolor().colorIndex() == kByLayer) {
    KcCmColor white;
    white.setColorIndex(kWhiteIndex);
    database->setCecolor(white);
  }
  const ResourceScope resources;
  std::vector<KcGePoint3d> stroke;
  while (SignatureStroke(pick, penWidth, penPoint, stroke)) {
    AddMarkupPolyline(stroke, 0.0, true);
  }
}

void RevcloudCommand() {
  std::vector<KcGePoint3d> vertices;
  const ResourceScope resources;
  // With a pick box 4 units wide the arc length is 5 * 4 = 20 units. The vertices include the
  // final pick, so unlike a pencil stroke nothing is taken off.
  if (CloudRun(kCloudArcsPerPick * PickDistance(1), vertices)) {
    AddMarkupPolyline(vertices, kCloudBulge, false);
  }
}

}  // namespace ExpressTools
