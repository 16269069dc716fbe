// The wheel zoom, the drag zoom of "ZoomR" and the right-button zoom window.
#include "control/view/IntelliRealTimeZoom.h"

#include "control/api/KvGis.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoDataFields.h"
#include "control/commands/IntelliCmdDocData.h"
#include "control/view/KvZoomPanPlatform_p.h"
#include "control/view/ZoomPanKit_p.h"
#include "control/window/COcxDoc.h"

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbAbstractViewTableRecordImp.h"
#include "drawing/database/KcDbAbstractViewTableRecordPushGuard.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvViewFilingSwitches.h"
#include "drawing/document/KcApDocManager.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvResultList.h"

#include "kernel/core/KvCursorDraw.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvViewBase.h"
#include "kernel/core/KvViewData.h"

#include "base/KvMath.h"

#include <cmath>
#include <cstdlib>

namespace {

namespace kit = ZoomPanKit;

// Turns mouse input into a new view scale and sends wheel and drag steps through
// ZoomPanTools::ZoomView, which opens the current viewport record, applies the scale about a
// drawing point and redraws when something changed. A wheel step computes its scale, moves it onto
// a map level in map documents, and takes its point from a cache that a shared object reactor
// empties when a zoomed record is opened for change. A drag fixes the view centre at button down
// and measures each move from the last accepted position. The temporary command wraps the same
// drag cycle and must give it the document before starting it.
constexpr int kNoWheelPoint = -1;
constexpr int kOutsideX = 40000;
constexpr double kNotch = 240.0;
constexpr double kDragStep = 40.0;
constexpr int kSpecialCursorKind = 3;
constexpr int kPointType = 5002;
constexpr int kListEnd = 5000;

// The map's zoom-level questions: nearest level, the next level out, the next level in.
constexpr int kMapNearest = 0;
constexpr int kMapOut = 1;
constexpr int kMapIn = 2;
constexpr int kMapLevelHint = 10;
constexpr double kMapRatio = 1.0;
// Times kDblEpsilon, this is the tolerance within which two view scales count as the same level.
constexpr double kSameScale = 100.0;

bool IsMapDocument(KvDocBase* doc) {
  const COcxDoc* ocx = dynamic_cast<COcxDoc*>(doc);
  return ocx != nullptr && ocx->IsKvGisMode();
}

//! The view scale of the map's answer; `otherwise` when the answer makes none.
double ScaleOfAnswer(double unit, double answer, double otherwise) {
  // The division comes before the zero test: a zero answer yields infinity or NaN, which the next
  // line rejects together with an overflow. With unit 1000, an answer of 500 makes scale 2.
  const double scale = unit / answer;
  return answer != 0.0 && std::isfinite(scale) ? scale : otherwise;
}

//! The wheel's new scale `scale` moved onto the map's zoom levels: the nearest level, or the next
//! level in the wheel's direction when the nearest is the current one or was not answered. Without
//! an answer the scale stays.
double MapWheelScale(const KvViewData& view, double scale, short delta) {
  // The scale is a divisor below, so a zero scale goes back unchanged.
  if (KvT::IsZero(scale, KvBase::kDblEpsilon)) {
    return scale;
  }
  const double unit = view.m_dMapUnit;
  const double current = view.GetVscale();
  // The map is asked in unit / scale, so a larger view scale means a smaller value: with unit
  // 1000, scale 2 asks for 500 and scale 4 for 250.
  const double target = unit / scale;
  const int direction = delta > 0 ? kMapIn : kMapOut;
  CKvMapOpt map;
  double value = unit / current;
  int level = kMapLevelHint;
  double ratio = kMapRatio;
  if (map.QueryScale(kMapNearest, &value, &level, &ratio, target) == 0) {
    // The unanswered query had value by address and may have changed it, so the current scale is
    // put back before asking for the next level.
    value = unit / current;
    return map.QueryScale(direction, &value, &level, &ratio, target) != 0 ? ScaleOfAnswer(unit, value, scale) : scale;
  }
  const double nearest = ScaleOfAnswer(unit, value, scale);
  // A small wheel step can be nearest to the level already shown. Returning that level would leave
  // the view where it is, so only a different one is taken here.
  if (!KvT::IsEqual(nearest, current, kSameScale * KvBase::kDblEpsilon)) {
    return nearest;
  }
  // The nearest level is where the view is: one level on in the wheel's direction.
  return map.QueryScale(direction, &value, &level, &ratio, target) != 0 ? ScaleOfAnswer(unit, value, nearest) : nearest;
}

//! The tip of a refused zoom: the enlarge and shrink limits, an empty tip for anything else.
void ShowScaleError(KvDocBase* doc, int error) {
  if (error == KvViewData::kScaleEnlargeLimit) {
    kit::ShowTip(doc, u"已经无法进一步放大");
  } else if (error == KvViewData::kScaleShrinkLimit) {
    kit::ShowTip(doc, u"已经无法进一步缩小");
  } else {
    kit::ShowTip(doc, CString());
  }
}

//! A view record changed by anything else than the wheel: the next wheel step takes the point under
//! the cursor anew.
class IntelliRealTimeZoomObjectReactor : public KcDbObjectReactor {
 public:
  void openedForModify(const KcDbObject* object) override {
    // The reactor holds no document of its own; it finds the one concerned through the changed
    // object's database.
    KcDbDatabase* database = object != nullptr ? object->database() : nullptr;
    KvDocArx* doc = database != nullptr ? KvDocArx::FromDatabase(database) : nullptr;
    if (IntelliRealTimeZoom* zoom = IntelliRealTimeZoom::Of(doc)) {
      zoom->ForgetWheelPoint();
    }
  }
};

// Records keep the reactor's address, so it has to outlive them. One static instance, built on
// first use, serves every record that ZoomView changes.
IntelliRealTimeZoomObjectReactor& WheelReactor() {
  static IntelliRealTimeZoomObjectReactor reactor;
  return reactor;
}

}  // namespace

namespace ZoomPanTools {

// `scale` is the new view scale itself, not a factor, so callers apply WheelScale or DragScale
// first.
int ZoomView(KvDocBase* doc, double scale, const KcGePoint2d& point, bool* redrawn) {
  bool changed = false;
  int error = 0;
  {
    KcDbObjectPointer<KcDbAbstractViewTableRecord> record(kit::CurrentViewport(doc), KcDb::kForWrite);
    if (record.openStatus() != Kcad::eOk) {
      return 0;
    }
    // Zoom takes a pointer it may write through. The copy keeps the caller's point, such as the
    // drag's m_center, unchanged from step to step.
    KcGePoint2d base = point;
    error = record->GetViewImp()->Zoom(scale, &base, changed);
    record->addReactor(&WheelReactor());
  }
  if (changed) {
    kit::Redraw(doc);
  }
  if (redrawn != nullptr) {
    *redrawn = changed;
  }
  return error;
}

}  // namespace ZoomPanTools

// --- IntelliRealTimeZoom

IntelliRealTimeZoom::IntelliRealTimeZoom(KvDocBase* doc) : IIntelliCmd(doc) {}

IntelliRealTimeZoom* IntelliRealTimeZoom::Of(KvDocBase* doc) {
  IntelliCmdDocData* tools = IntelliCmdDocData::Find(doc);
  return tools != nullptr ? dynamic_cast<IntelliRealTimeZoom*>(tools->Get(IntelliCmdDocData::kRealTimeZoom)) : nullptr;
}

double IntelliRealTimeZoom::WheelScale(double scale, short delta, double wheelScale) {
  // At wheel scale 1 a delta of 120 gives 120 / 240 + 1 = 1.5: scale 10 becomes 15 forward and
  // about 6.67 backward. Dividing by the same factor lets equal steps in and out cancel, and delta
  // 0 leaves the scale alone.
  const double factor = std::abs(static_cast<int>(delta)) * wheelScale / kNotch + 1.0;
  return delta > 0 ? scale * factor : scale / factor;
}

bool IntelliRealTimeZoom::ClientPoint(const KcGePoint2d& screen, CPoint& client) const {
  client = KvZoomPanPlatform::ScreenToView(GetDoc(), screen);
  const CRect rect = KvZoomPanPlatform::ViewClientRect(GetDoc());
  if (client.x <= kOutsideX) {
    // PtInRect leaves out the right and bottom edges, so a point exactly on them does not zoom.
    return rect.PtInRect(client) != FALSE;
  }
  // A point this far right is not the wheel's: only its height says whether the wheel is over the
  // view, and the cursor gives the point.
  if (client.y < rect.top || client.y > rect.bottom) {
    return false;
  }
  client = KvZoomPanPlatform::CursorInView(GetDoc());
  return true;
}

KcGePoint2d IntelliRealTimeZoom::ZoomPoint(const CPoint& client) {
  // Repeated steps without a mouse move reuse the point, so that rounding never lets it drift.
  if (m_lastX != kNoWheelPoint && m_lastX == client.x && m_lastY == client.y) {
    return m_wheelPoint;
  }
  const KvViewData* view = kit::View(GetDoc());
  if (view != nullptr) {
    const int x = static_cast<int>(client.x);
    const int y = static_cast<int>(client.y);
    m_wheelPoint = KcGePoint2d(view->VxToDx(x, y), view->VyToDy(x, y));
  }
  return m_wheelPoint;
}

long IntelliRealTimeZoom::OnViewMouseWheel(unsigned /*flags*/, short delta, KcGePoint2d screenPoint) {
  KvDocBase* doc = GetDoc();
  if (!kit::IsEnabled(doc, IntelliCmdDocData::kRealTimeZoom)) {
    return 0;
  }
  CPoint client;
  const KvViewData* view = kit::View(doc);
  if (view == nullptr || !ClientPoint(screenPoint, client)) {
    return 1;
  }
  double scale = WheelScale(view->GetVscale(), delta, Tarvo52::Data().m_mouseWheelScale);
  // The map step comes after the wheel step, because the wanted scale is what the nearest level is
  // looked up for.
  if (IsMapDocument(doc)) {
    scale = MapWheelScale(*view, scale, delta);
  }
  // The point has to be taken before ZoomView: the conversion depends on the view as it is now,
  // and opening the record for write empties the cache.
  const KcGePoint2d point = ZoomPoint(client);
  // Steps made while a command runs, or with view undo disabled, set no undo mark of their own.
  if (!doc->IsRuningCommand() && !Kv::IsDisableViewUndo()) {
    kit::MarkUndo(doc, u"IntelliRealTimeZoom", 1);
  }
  int error = 0;
  {
    // The block ends the guard right after the zoom, before a tip is shown or the zoomed event is
    // fired.
    CPushDisplayDataForKcDbAbstractViewTableRecord previous(doc, kit::CurrentViewport(doc), kit::kPrvZoom, false);
    error = ZoomPanTools::ZoomView(doc, scale, point);
  }
  // After the step's own record change, which made the reactor forget the point.
  m_lastX = client.x;
  m_lastY = client.y;
  m_wheelPoint = point;
  if (error != 0) {
    ShowScaleError(doc, error);
  } else {
    doc->FireIntelliRealZoomedEvent();
  }
  return 1;
}

long IntelliRealTimeZoom::OnViewMButtonDblClk(unsigned /*flags*/, KcGePoint2d /*point*/) {
  KvDocBase* doc = GetDoc();
  if (!kit::IsEnabled(doc, IntelliCmdDocData::kRealTimeZoom)) {
    return 0;
  }
  KvDocArx* arx = kit::Arx(doc);
  Kv::ZoomE(arx != nullptr ? arx->KcApDoc() : nullptr);
  kit::Redraw(doc);
  return 1;
}

// --- IntelliZoomWindow

long IntelliZoomWindow::OnViewRButtonDown(unsigned /*flags*/, KcGePoint2d point) {
  KvDocArx* arx = kit::Arx(GetDoc());
  // The setting is read on each click, so a change takes effect without rebuilding the tool.
  if (TarvoDataFields::Get().m_rButtonZoomWindow == 0 || arx == nullptr) {
    return 0;
  }
  // The click is converted to drawing coordinates now, so a view change before the queued command
  // runs does not move the corner.
  const KcGePoint2d world = kit::World(GetDoc(), point);
  const double corner[3] = {world.x, world.y, 0.0};
  resbuf* args = Kv::kcutBuildList(kPointType, corner, kListEnd);
  // The command runner takes the list over.
  Kv::kcDocManager()->sendStringToExecute(arx->KcApDoc(), u"WindowZoom", true, false, false, args, false, false);
  return 1;
}

// --- KvRealTimeZoomMsgCyc

KvRealTimeZoomMsgCyc::KvRealTimeZoomMsgCyc(KvDocBase* doc) : KvCmdMessageCycle(doc) {}

KvRealTimeZoomMsgCyc::~KvRealTimeZoomMsgCyc() = default;

double KvRealTimeZoomMsgCyc::DragScale(double scale, const KcGePoint2d& from, const KcGePoint2d& to) {
  // A move of 20 pixels gives 20 / 40 + 1 = 1.5. Sideways travel adds to the distance, but y alone
  // picks the direction: upward (smaller y) enlarges, anything else shrinks.
  const double factor = from.distanceTo(to) / kDragStep + 1.0;
  return to.y < from.y ? scale * factor : scale / factor;
}

int KvRealTimeZoomMsgCyc::BeginMsgCyc() {
  kit::SetCursorIndex(m_pDoc, kit::kZoomCursor);
  m_specialCursor.Set(m_pDoc, kSpecialCursorKind);
  return 1;
}

int KvRealTimeZoomMsgCyc::EndMsgCyc() {
  // A closing document gets no cursor restored; the special cursor is told to keep the current one
  // instead.
  if (kit::IsClosing(m_pDoc)) {
    KeepCursor();
  } else {
    kit::RestoreCursor(m_pDoc, nullptr);
  }
  m_specialCursor.Reset();
  return 1;
}

void KvRealTimeZoomMsgCyc::KeepCursor() { m_specialCursor.ResetKeeping(); }

long KvRealTimeZoomMsgCyc::OnViewLButtonDown(unsigned /*flags*/, KcGePoint2d point) {
  m_last = point;
  m_bDragging = 1;
  if (m_pDoc != nullptr && m_pDoc->GetView() != nullptr) {
    // With the mouse captured, moves and the button release still arrive when the pointer leaves
    // the view.
    m_pDoc->GetView()->KvSetCapture();
  }
  // Saved before a move can set the zoom or limit cursor, so that OnViewLButtonUp can put this one
  // back.
  m_hCursorBefore = kit::CurrentCursor(m_pDoc);
  if (const KvViewData* view = kit::View(m_pDoc)) {
    // Fixed once per drag in drawing coordinates, so that all its steps zoom about the same point
    // rather than a centre recomputed from the changing view.
    m_center = view->VpointToDpoint(KcGePoint2d(view->GetVxlong() / 2.0, view->GetVylong() / 2.0));
  }
  return 0;
}

long KvRealTimeZoomMsgCyc::OnViewLButtonUp(unsigned /*flags*/, KcGePoint2d point) {
  m_last = point;
  m_bDragging = 0;
  if (m_pDoc != nullptr && m_pDoc->GetView() != nullptr) {
    m_pDoc->GetView()->KvReleaseCapture();
  }
  kit::RestoreCursor(m_pDoc, m_hCursorBefore);
  return 0;
}

long KvRealTimeZoomMsgCyc::OnViewMouseMove(unsigned /*flags*/, KcGePoint2d point) {
  const KvViewData* view = kit::View(m_pDoc);
  if (m_bDragging == 0 || view == nullptr) {
    return 0;
  }
  // The scale is read back from the view on each move, so steps build on one another and each
  // covers only the distance since m_last.
  const int error = ZoomPanTools::ZoomView(m_pDoc, DragScale(view->GetVscale(), m_last, point), m_center);
  if (error == 0) {
    kit::SetCursorIndex(m_pDoc, kit::kZoomCursor);
    // m_last advances only with an accepted step. After a refusal the pointer has to come back
    // past the last accepted height before the direction turns.
    m_last = point;
  } else {
    kit::SetCursorIndex(m_pDoc,
                        error == KvViewData::kScaleEnlargeLimit ? kit::kEnlargeLimitCursor : kit::kShrinkLimitCursor);
    ShowScaleError(m_pDoc, error == KvViewData::kScaleEnlargeLimit ? error : KvViewData::kScaleShrinkLimit);
  }
  return 1;
}

// --- TempRealTimeZoomMessageCommand

TempRealTimeZoomMessageCommand::TempRealTimeZoomMessageCommand(KvDocBase* doc)
    : CTempMessageCommand(doc), m_cycle(nullptr) {}

// Defined here because the header only forward-declares the guard's class, and the unique_ptr
// needs the complete type to delete it.
TempRealTimeZoomMessageCommand::~TempRealTimeZoomMessageCommand() = default;

void TempRealTimeZoomMessageCommand::OnBeginCommand() {
  CTempMessageCommand::OnBeginCommand();
  // The cycle was built with a null document and BeginMsgCyc sets cursors on that document, so it
  // must be handed over first.
  m_cycle.SetDoc(m_pDoc);
  m_cycle.BeginMsgCyc();
  m_pPrevious = std::make_unique<CPushDisplayDataForKcDbAbstractViewTableRecord>(m_pDoc, kit::CurrentViewport(m_pDoc),
                                                                                 kit::kPrvZoom, true);
}

void TempRealTimeZoomMessageCommand::OnEndCommand(bool forced) {
  CTempMessageCommand::OnEndCommand(forced);
  m_pPrevious.reset();
  // EndMsgCyc keeps the cursor only for a closing document. A forced end needs it kept as well,
  // and that has to happen before EndMsgCyc resets the special cursor.
  if (forced || kit::IsClosing(m_pDoc)) {
    m_cycle.KeepCursor();
  }
  m_cycle.EndMsgCyc();
}

long TempRealTimeZoomMessageCommand::OnViewLButtonDown(unsigned flags, KcGePoint2d point) {
  // The cycle answers 0 for the button; the command drops that answer and returns 1.
  m_cycle.OnViewLButtonDown(flags, point);
  return 1;
}

long TempRealTimeZoomMessageCommand::OnViewLButtonUp(unsigned flags, KcGePoint2d point) {
  m_cycle.OnViewLButtonUp(flags, point);
  return 1;
}

long TempRealTimeZoomMessageCommand::OnViewMouseMove(unsigned flags, KcGePoint2d point) {
  return m_cycle.OnViewMouseMove(flags, point);
}
