// KcEdInputPointManagerImp: handing events to the monitors, and the dynamic tooltip with its
// hyperlink cursor.
#include "drawing/editor/KcEdInputPointManagerImp.h"

#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/editor/KcEdHyperlinksCursor.h"
#include "drawing/editor/KcEdInputPointMonitor.h"
#include "drawing/editor/KvEditorPlatform_p.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/ArxSwitches.h"

#include "base/KvMath.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvViewData.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Passes mouse and key events to the registered monitors, and drives the dynamic tooltip from
// mouse move to text. A mouse move stores its drawing point in m_toolTipPoint and starts the
// view's timer; when it fires, DynToolTipTimeEvent checks that the cursor is still there, collects
// the entities at the point into m_toolTipIds and calls FireShowDynToolTip, which asks the
// monitors and empties the list. The hyperlink cursor object links both halves: the tooltip half
// sets its entity, the next left press uses it up.
bool DynToolTipOn() { return ArxData::current()->switches().m_bDynToolTip; }

}  // namespace

KcEdInputPointManager::~KcEdInputPointManager() = default;

// A null document is accepted: the hyperlink cursor then gets a null kernel document, and
// KernelDoc returns null.
KcEdInputPointManagerImp::KcEdInputPointManagerImp(KcApDocument* document)
    : m_toolTipIds(0, 8),
      m_pDocument(document),
      m_pHyperlinks(std::make_unique<KcEdHyperlinksCursor>(document != nullptr ? document->Doc() : nullptr)) {}

KcEdInputPointManagerImp::~KcEdInputPointManagerImp() = default;

KvDocArx* KcEdInputPointManagerImp::KernelDoc() const { return m_pDocument != nullptr ? m_pDocument->Doc() : nullptr; }

Kcad::ErrorStatus KcEdInputPointManagerImp::addPointMonitor(KcEdInputPointMonitor* monitor) {
  // Keeps each pointer in the list at most once, so an event reaches a monitor once and a single
  // removal is enough.
  if (std::find(m_monitors.begin(), m_monitors.end(), monitor) != m_monitors.end()) {
    return Kcad::eDuplicateKey;
  }
  m_monitors.push_back(monitor);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcEdInputPointManagerImp::removePointMonitor(KcEdInputPointMonitor* monitor) {
  // For a monitor not in the list std::remove returns end(), so an empty range is erased and
  // nothing changes.
  m_monitors.erase(std::remove(m_monitors.begin(), m_monitors.end(), monitor), m_monitors.end());
  return Kcad::eOk;
}

// The answer that ends the walk is returned unchanged: with answers 0, 3, 1 the result is 3 and
// the third monitor is not asked.
template <class Ask>
int KcEdInputPointManagerImp::FireInOrder(Ask ask) const {
  // A monitor may remove itself while it is asked: the list is copied first.
  const std::vector<KcEdInputPointMonitor*> monitors = m_monitors;
  // Because the copy is walked, a monitor added during the event is first asked at the next one,
  // and one removed meanwhile is still asked in this round.
  for (KcEdInputPointMonitor* monitor : monitors) {
    if (const int answer = ask(monitor)) {
      return answer;
    }
  }
  return 0;
}

int KcEdInputPointManagerImp::FireMouseMove(KcGePoint3d point) {
  return FireInOrder([&](KcEdInputPointMonitor* m) { return m->MouseMoveEvent(point); });
}

int KcEdInputPointManagerImp::FireRButtonDown(KcGePoint3d point) {
  KvDocArx* doc = KernelDoc();
  if (doc == nullptr) {
    return 1;
  }
  return FireInOrder([&](KcEdInputPointMonitor* m) {
    const int answer = m->RButtonDownEvent(point);
    // The flag is read after the monitor has run, so a close begun inside its handler counts. The
    // 1 stops FireInOrder even if the monitor answered 0.
    return doc->IsFastExit() ? 1 : answer;
  });
}

int KcEdInputPointManagerImp::FireLButtonDown(KcGePoint3d point) {
  // The id is taken before ReSet, so the hyperlink click does not depend on what the cursor object
  // holds afterwards.
  const KcDbObjectId hyperlink = m_pHyperlinks->GetId();
  if (!hyperlink.isNull()) {
    m_pHyperlinks->ReSet();
    // If every monitor answers 0 here, the same press goes on as a plain left press, so a monitor
    // can get both calls for one press.
    if (const int answer = FireHyperlinkClick(hyperlink, point)) {
      return answer;
    }
  }
  return FireInOrder([&](KcEdInputPointMonitor* m) { return m->LButtonDownEvent(point); });
}

int KcEdInputPointManagerImp::FireLButtonDblclk(KcGePoint3d point) {
  return FireInOrder([&](KcEdInputPointMonitor* m) { return m->LButtonDblclkEvent(point); });
}

int KcEdInputPointManagerImp::FireLButtonUp(KcGePoint3d point) {
  return FireInOrder([&](KcEdInputPointMonitor* m) { return m->LButtonUpEvent(point); });
}

int KcEdInputPointManagerImp::FireRButtonUp(KcGePoint3d point) {
  return FireInOrder([&](KcEdInputPointMonitor* m) { return m->RButtonUpEvent(point); });
}

int KcEdInputPointManagerImp::FireMButtonDown(KcGePoint3d point) {
  return FireInOrder([&](KcEdInputPointMonitor* m) { return m->MButtonDownEvent(point); });
}

int KcEdInputPointManagerImp::FireMButtonUp(KcGePoint3d point) {
  return FireInOrder([&](KcEdInputPointMonitor* m) { return m->MButtonUpEvent(point); });
}

int KcEdInputPointManagerImp::FireMButtonDblClk(KcGePoint3d point) {
  return FireInOrder([&](KcEdInputPointMonitor* m) { return m->MButtonDblClkEvent(point); });
}

int KcEdInputPointManagerImp::FireMouseWheel(KcGePoint3d point, short delta) {
  return FireInOrder([&](KcEdInputPointMonitor* m) { return m->MouseWheel(point, delta); });
}

int KcEdInputPointManagerImp::FireKeyDown(int key) {
  return FireInOrder([&](KcEdInputPointMonitor* m) { return m->KeyDown(key); });
}

int KcEdInputPointManagerImp::FireKeyUp(int key) {
  return FireInOrder([&](KcEdInputPointMonitor* m) { return m->KeyUp(key); });
}

// The id is passed on untested; FireLButtonDown makes the null test before it calls this.
int KcEdInputPointManagerImp::FireHyperlinkClick(KcDbObjectId id, KcGePoint3d point) {
  return FireInOrder([&](KcEdInputPointMonitor* m) { return m->HyperlinkClickEvent(id, point); });
}

void KcEdInputPointManagerImp::ReSetDynToolTip() {
  // With the tooltip switched off OnViewMouseMoveEvent starts no timer, so only the hyperlink
  // cursor needs resetting.
  if (!DynToolTipOn()) {
    m_pHyperlinks->ReSet();
    return;
  }
  m_toolTipIds.removeAll();
  if (KvDocArx* doc = KernelDoc()) {
    if (KvViewArx* view = doc->ViewArx()) {
      // Stops the timer of the previous position. OnViewMouseMoveEvent starts a new one, so the
      // tooltip comes only after the moves have ceased.
      view->DynToolTipKillTime();
    }
    m_pHyperlinks->ReSet();
  }
}

void KcEdInputPointManagerImp::OnViewMouseMoveEvent(unsigned, KcGePoint2d point) {
  KvDocArx* doc = KernelDoc();
  if (!DynToolTipOn() || doc == nullptr || doc->IsRuningCommand() || doc->ViewArx() == nullptr) {
    return;
  }
  KvViewData* view = KvDisplay::GetViewData(doc->DisplayHandle());
  if (view == nullptr) {
    return;
  }
  // The event point is in view coordinates, but the entity search and the monitors work in drawing
  // coordinates. The stored point is also what DynToolTipTimeEvent later compares the cursor with.
  const KcGePoint2d at = view->VpointToDpoint(point);
  m_toolTipPoint.set(at.x, at.y, 0.0);
  doc->ViewArx()->DynToolTipStartTime(m_toolTipPoint);
}

void KcEdInputPointManagerImp::DynToolTipTimeEvent() {
  KvDocArx* doc = KernelDoc();
  CPoint cursor;
  // A command may have started since the timer did, so this is tested again.
  if (doc == nullptr || doc->IsRuningCommand() || !KvEditorPlatform::CursorInView(doc, cursor)) {
    return;
  }
  KvDisplay* display = doc->DisplayHandle();
  KvViewData* view = display != nullptr ? KvDisplay::GetViewData(display) : nullptr;
  if (view == nullptr) {
    return;
  }
  const double cx = cursor.x, cy = cursor.y;
  const double x = view->VxToDx(cx, cy);
  const double y = view->VyToDy(cx, cy);
  // The comparison is in drawing units, so a view panned in between also gives a different point
  // and ends the attempt.
  if (std::fabs(x - m_toolTipPoint.x) > KvBase::kDblEpsilon || std::fabs(y - m_toolTipPoint.y) > KvBase::kDblEpsilon) {
    return;  // the cursor moved after the timer started
  }
  m_toolTipIds.removeAll();
  // The unique_ptr owns the search result and frees it on each way out; a null result makes the
  // loop below run zero times.
  std::unique_ptr<SpaceDataForGet> units(
      KvDisplay::GetDataFromPointForFastExitWhenMessage(m_toolTipPoint.x, m_toolTipPoint.y, display, -1, true));
  for (const SpaceData::stuGraphUnit* u = units ? units->Data : nullptr; u != nullptr; u = u->m_pNext) {
    KcDbObjectId id;
    id.setFromOldId(u->m_nOldId);
    m_toolTipIds.append(id);
  }
  if (m_toolTipIds.length() > 0) {
    FireShowDynToolTip();
  }
}

int KcEdInputPointManagerImp::FireShowDynToolTip() {
  if (m_toolTipIds.length() == 0) {
    return 0;
  }
  // When the hyperlink cursor settles on an entity, the list shrinks to it: with three ids under
  // the cursor the monitors are asked about that one alone.
  if (m_pHyperlinks->InitTip(m_toolTipIds, m_toolTipPoint) == Kcad::eOk && !m_pHyperlinks->GetId().isNull()) {
    m_toolTipIds.removeAll();
    m_toolTipIds.append(m_pHyperlinks->GetId());
  }
  // Saved before the monitors are asked, so one that calls ShowDynToolTip from its handler gets
  // the present cursor position.
  SaveDynToolTipPos();
  KvDocArx* doc = KernelDoc();
  KvViewArx* view = doc != nullptr ? doc->ViewArx() : nullptr;
  const std::vector<KcEdInputPointMonitor*> monitors = m_monitors;
  int status = 0;
  for (auto it = monitors.rbegin(); it != monitors.rend(); ++it) {
    CString text;
    status = (*it)->MonitorInputPointToolTip(m_toolTipIds, m_toolTipPoint, text);
    // The text is tested before the status: a non-empty text ends the asking even with status 0,
    // and even when there is no view to show it.
    if (!text.IsEmpty()) {
      if (view != nullptr) {
        view->showDynToolTipAtCursor(text);
      }
      break;
    }
    if (status != 0) {
      break;
    }
  }
  m_toolTipIds.removeAll();
  return status;
}

void KcEdInputPointManagerImp::ShowDynToolTip(const CString& text) {
  KvDocArx* doc = KernelDoc();
  if (KvViewArx* view = doc != nullptr ? doc->ViewArx() : nullptr) {
    // Uses the position of the last successful SaveDynToolTipPos, or (0, 0) if there was none.
    view->ShowDynToolTip(text, &m_toolTipPos);
  }
}

void KcEdInputPointManagerImp::SaveDynToolTipPos() {
  KvDocArx* doc = KernelDoc();
  CPoint cursor;
  // Without a view, or when CursorInView returns false, the earlier position is kept.
  if (doc != nullptr && doc->ViewArx() != nullptr && KvEditorPlatform::CursorInView(doc, cursor)) {
    m_toolTipPos = cursor;
  }
}
