// The break command: the pick, the second-point prompt with its options, then the split.
#include "plugins/edit/KvBreakCommand.h"

#include "plugins/edit/KvEditTexts.h"

#include "kvxdbg/KvxDbgUiPrDouble.h"
#include "kvxdbg/KvxDbgUiPrEntity.h"
#include "kvxdbg/KvxDbgUiPrPoint.h"

#include "control/api/CTarvoDynamicDrawObject.h"
#include "control/api/Tarvo.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/editor/KvxDbgSelSet.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbCurve.h"
#include "drawing/runtime/KvCommandLinePrint.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvxDbgRbList.h"

#include "afx/core/afxdc.h"

#include <cmath>
#include <optional>

namespace KvBreakCommand {

namespace {

using KvEditTexts::Text;

// The least distance, in drawing units, that a typed break must keep from either end of the curve.
constexpr double kLengthSlack = 0.0001;
constexpr int kAnyNumber = 2;

// What AskPlan hands to Split. The points start with the pick, and an option either adds to them
// or replaces them. Only the crossings option sets `keepAll`; otherwise Split decides by the
// number of pieces.
struct BreakPlan {
  KcArray<KcGePoint3d> points;
  bool keepAll = false;
};

//! The red cross over the view: two diagonals from 15 pixels before the point to 16 after it.
class CDynamicDrawPoint : public CTarvoDynamicDrawObject {
 public:
  explicit CDynamicDrawPoint(COcxDlg* control);
  ~CDynamicDrawPoint() override;
  CDynamicDrawPoint(const CDynamicDrawPoint&) = delete;
  CDynamicDrawPoint& operator=(const CDynamicDrawPoint&) = delete;

  int Draw(CDC* dc) override;

  //! Drawing coordinates.
  KcGePoint3d point;
  bool visible = false;
};

void Print(const CString& text) { Kv::kcutPrompt(text.GetString()); }

//! The marker for the run: shown from the pick on, taken off the view on every way out.
class Marker {
 public:
  // The point and the flag are set before registration, so that the first repaint already finds a
  // complete object. The view is given the address of the member, which is why a marker cannot be
  // copied and why the destructor unregisters that same address.
  explicit Marker(const KcGePoint3d& at) : m_draw(Tarvo::GetCurOcxHandle()) {
    m_draw.point = at;
    m_draw.visible = true;
    Tarvo::RegistDynamicDrawObject(&m_draw, 1);
    m_draw.UpDisplay();
  }
  ~Marker() { Tarvo::UnRegistDynamicDrawObject(&m_draw, 0); }
  Marker(const Marker&) = delete;
  Marker& operator=(const Marker&) = delete;

 private:
  CDynamicDrawPoint m_draw;
};

//! The curve's length, or nothing when it does not open.
std::optional<double> LengthOf(const KcDbCurve& curve) {
  // The length is read as the distance along the curve at its end parameter.
  double end = 0.0, length = 0.0;
  if (curve.getEndParam(end) != Kcad::eOk || curve.getDistAtParam(end, length) != Kcad::eOk) {
    return std::nullopt;
  }
  return length;
}

//! "D": the point at the typed length from the end nearer the pick; false ends the command.
bool AtLength(const KcDbObjectId& id, const KcGePoint3d& pick, BreakPlan& plan) {
  KcDbObjectPointer<KcDbCurve> curve(id, KcDb::kForRead);
  if (curve.openStatus() != Kcad::eOk) {
    return false;
  }
  // A length that cannot be read counts as 0, and then the check below refuses every typed value.
  const double total = LengthOf(*curve.object()).value_or(0.0);
  Kv::kcutPrintf(Text("ID_BREAK_CURLEN", u"\n 曲线总长：%.3f").GetString(), total);
  KvxDbgUiPrDoubleDef ask(Text("ID_BREAK_hhh1", u"输入打断长度").GetString(), nullptr, kAnyNumber, 0.0);
  if (ask.go() != KvxDbgUiPrBase::kNormal) {
    return false;
  }
  // The sign is dropped, so -30 means the same as 30.
  double w = std::fabs(ask.value());
  // A break at an end would leave a piece without length. On a curve 100 long, 0 and 100 are both
  // refused and 99.9 is accepted.
  if (w > total - kLengthSlack || Tarvo::IsZero(w, kLengthSlack)) {
    Print(Text("ID_BREAK_hhh2", u"\n 打断长度不正确"));
    return false;
  }
  KcGePoint3d closest;
  double t = 0.0, start = 0.0, end = 0.0;
  // Which end is nearer is judged by curve parameters, not by lengths. For a pick nearer the end,
  // a typed 30 on a curve 100 long becomes 70 from the start. If one of the queries fails, the
  // length counts from the start.
  if (curve->getClosestPointTo(pick, closest, false) == Kcad::eOk && curve->getParamAtPoint(closest, t) == Kcad::eOk &&
      curve->getStartParam(start) == Kcad::eOk && curve->getEndParam(end) == Kcad::eOk &&
      std::fabs(end - t) < std::fabs(t - start)) {
    w = total - w;
  }
  KcGePoint3d at;
  // The computed point takes the place of the pick. Should it not be found, the pick stays in the
  // plan as the break point.
  if (curve->getPointAtDist(w, at) == Kcad::eOk) {
    plan.points.setLogicalLength(0);
    plan.points.append(at);
  }
  return true;
}

//! "M": the midpoint; false ends the command.
bool AtMidpoint(const KcDbObjectId& id, BreakPlan& plan) {
  KcDbObjectPointer<KcDbCurve> curve(id, KcDb::kForRead);
  if (curve.openStatus() != Kcad::eOk) {
    return false;
  }
  KcGePoint3d at;
  const std::optional<double> total = LengthOf(*curve.object());
  // As with a typed length, the pick is replaced only once the midpoint is known.
  if (total && curve->getPointAtDist(*total / 2.0, at) == Kcad::eOk) {
    plan.points.setLogicalLength(0);
    plan.points.append(at);
  }
  return true;
}

//! "I": every crossing with the selected curves; false ends the command.
bool AtCrossings(const KcDbObjectId& id, BreakPlan& plan) {
  const KvxDbgRbList filter(Kv::kcutBuildList(5020, u"LINE,LWPOLYLINE,ARC,CIRCLE", 0));
  KvxDbgSelSet selection;
  const CString first = Text("ID_BREAK_hhh3", u"选择相交的曲线");
  const CString second = Text("ID_BREAK_hhh4", u"取消相交打断的曲线");
  selection.userSelect(first.GetString(), second.GetString(), filter);
  KcArray<KcDbObjectId> ids;
  selection.asArray(ids);
  if (ids.isEmpty()) {
    Print(Text("ID_BREAK_hhh5", u"选择对象为空"));
    return false;
  }
  // The pick served only to choose the curve; from here on only crossings are break points.
  plan.points.setLogicalLength(0);
  {
    // The block limits the life of the read pointers: they are gone before Split opens the same
    // curve for writing.
    KcDbObjectPointer<KcDbCurve> curve(id, KcDb::kForRead);
    for (int i = 0; curve.openStatus() == Kcad::eOk && i < ids.length(); ++i) {
      // The user may select the curve being broken along with the others; it must not be
      // intersected with itself.
      if (ids[i] == id) {
        continue;
      }
      KcDbObjectPointer<KcDbCurve> other(ids[i], KcDb::kForRead);
      if (other.openStatus() != Kcad::eOk) {
        break;
      }
      KcArray<KcGePoint3d> crossings;
      curve->intersectWith(other.object(), KcDb::kOnBothOperands, crossings, 0, 0, 15);
      for (int k = 0; k < crossings.length(); ++k) {
        plan.points.append(crossings[k]);
      }
    }
  }
  if (plan.points.isEmpty()) {
    Print(Text("ID_BREAK_hhh6", u"交点为空"));
    return false;
  }
  // Several crossings can give any number of pieces. Without this flag Split would drop the middle
  // one of three and give up at four or more.
  plan.keepAll = true;
  return true;
}

//! "F": two points of the user's own; false ends the command.
bool TwoPoints(BreakPlan& plan) {
  KvxDbgUiPrPoint first(Text("ID_BREAK_FIRST", u"指定第一个打断点").GetString(), nullptr);
  if (first.go() != KvxDbgUiPrBase::kNormal) {
    return false;
  }
  plan.points.setLogicalLength(0);
  plan.points.append(KvxDbgUtils::ucsToWcs(first.value()));
  KvxDbgUiPrPoint second(Text("ID_BREAK_SECOND", u"指定第二个打断点").GetString(), nullptr);
  if (second.go() != KvxDbgUiPrBase::kNormal) {
    return false;
  }
  const KcGePoint3d other = KvxDbgUtils::ucsToWcs(second.value());
  // Choosing the same point twice leaves one break point, so an open curve is cut there and loses
  // nothing.
  if (!other.isEqualTo(plan.points[0])) {
    plan.points.append(other);
  }
  return true;
}

//! The second-point prompt and its options; false ends the command.
bool AskPlan(const KcDbObjectId& id, const KcGePoint3d& pick, BreakPlan& plan) {
  const CString message =
      Text("ID_BREAK_hhhSecond", u"指定第二个打断点 或 [第一点(F)][打断长度(D)][中点打断(M)][交点打断(I)]<打断>");
  KvxDbgUiPrPoint second(message.GetString(), u"F D M I");
  second.setAllowNone(true);
  // A picked point joins the pick already in the plan. Enter adds nothing, so the curve is cut at
  // the pick alone. Both end the questions; only a keyword goes on to an option.
  switch (second.go()) {
    case KvxDbgUiPrBase::kNormal:
      plan.points.append(KvxDbgUtils::ucsToWcs(second.value()));
      return true;
    case KvxDbgUiPrBase::kNone:
      return true;
    case KvxDbgUiPrBase::kKeyword:
      break;
    default:
      return false;
  }
  if (second.isKeyWordPicked(u"D")) {
    return AtLength(id, pick, plan);
  }
  if (second.isKeyWordPicked(u"M")) {
    return AtMidpoint(id, plan);
  }
  if (second.isKeyWordPicked(u"I")) {
    return AtCrossings(id, plan);
  }
  // Of the four keywords only F is left here.
  return TwoPoints(plan);
}

// The slots are cleared after deletion, so the array never holds a dangling pointer.
void DeletePieces(KcArray<void*>& pieces) {
  for (int i = 0; i < pieces.length(); ++i) {
    delete static_cast<KcDbEntity*>(pieces[i]);
    pieces[i] = nullptr;
  }
}

//! Which pieces stay: all, or by their count the two or the outer two; none leaves the curve.
bool Keep(const BreakPlan& plan, int count, int index) {
  if (plan.keepAll || count == 2) {
    return true;
  }
  return count == 3 && index != 1;
}

void Split(const KcDbObjectId& id, const BreakPlan& plan) {
  KcArray<void*> pieces;
  KcDbObjectPointer<KcDbCurve> curve(id, KcDb::kForWrite);
  // Pieces may be present even when the split reports an error, so they are freed before the
  // message.
  if (curve.openStatus() != Kcad::eOk ||
      Kv::getSplitCurvesSupportZValue(curve.object(), plan.points, pieces) != Kcad::eOk || pieces.isEmpty()) {
    DeletePieces(pieces);
    Print(Text("ID_BREAK_FAIL", u"打断曲线失败"));
    return;
  }
  const int count = pieces.length();
  // Neither a cut nor a gap came out, for example a single piece. The pieces are freed and the
  // curve stays as it was.
  if (!plan.keepAll && count != 2 && count != 3) {
    DeletePieces(pieces);
    return;
  }
  for (int i = 0; i < count; ++i) {
    auto* piece = static_cast<KcDbEntity*>(pieces[i]);
    // A piece that is added belongs to the database from then on. One that is not wanted, or that
    // could not be added, is still owned here and must be deleted.
    if (piece != nullptr && (!Keep(plan, count, i) || KvxDbgUtils::addToCurrentSpaceAndClose(piece) != 0)) {
      delete piece;
    }
  }
  // The pieces stand in for the curve. The early returns above come before this line, so a failed
  // split never erases anything.
  curve->erase();
}

}  // namespace

CDynamicDrawPoint::CDynamicDrawPoint(COcxDlg* control) : CTarvoDynamicDrawObject(control), point(0, 0, 0) {}

CDynamicDrawPoint::~CDynamicDrawPoint() = default;

int CDynamicDrawPoint::Draw(CDC* dc) {
  if (!visible || dc == nullptr) {
    return 0;
  }
  // Converted at each draw, so the cross follows its drawing point when the view is zoomed or
  // panned while its arms keep their pixel size.
  const CPoint at = Tarvo::DocToViewCoord(GetOcxHandle(), point);
  CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
  CPen* previous = dc->SelectObject(&pen);
  dc->MoveTo(at.x - 15, at.y - 15);
  // LineTo leaves out its end pixel, so 16 here paints up to 15 and the cross is symmetrical about
  // the point.
  dc->LineTo(at.x + 16, at.y + 16);
  dc->MoveTo(at.x - 15, at.y + 15);
  dc->LineTo(at.x + 16, at.y - 16);
  // The pen must be out of the device context before its destructor deletes the GDI object.
  dc->SelectObject(previous);
  return 1;
}

void Run() {
  Tarvo::ClearCurrentSelect(Tarvo::GetCurOcxHandle(), 1);
  const KvxDbgRbList filter(Kv::kcutBuildList(5020, u"LINE,*POLYLINE,CIRCLE,ARC", 0));
  KvxDbgUiPrEntity pick(Text("ID_BREAK_TIP1", Text("ID_SELECT_OBJECT", u"选择对象").GetString()).GetString(), nullptr);
  pick.setFilter(filter);
  if (pick.go() != KvxDbgUiPrBase::kNormal || pick.objectId().isNull()) {
    return;
  }
  // Prompts answer in user coordinates, while the curve queries and the split work in world
  // coordinates.
  const KcGePoint3d at = KvxDbgUtils::ucsToWcs(pick.pickPoint());
  BreakPlan plan;
  // Entered before the prompt, so that a plain Enter already has a point to cut at.
  plan.points.append(at);
  // Lives to the end of the function, so the cross is removed whether the prompt is cancelled or
  // the split is done.
  Marker marker(at);
  if (AskPlan(pick.objectId(), at, plan)) {
    Split(pick.objectId(), plan);
  }
}

}  // namespace KvBreakCommand
