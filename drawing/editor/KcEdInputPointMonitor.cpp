// KcEdInputPointMonitor: the defaults leave every event to the next monitor.
#include "drawing/editor/KcEdInputPointMonitor.h"

// Supplies the neutral answers a derived monitor inherits, so it overrides just the events it
// wants. The zeros matter to the manager: FireInOrder moves on to the next monitor on 0 and stops
// on anything else, so a default of 1 would cut off the monitors registered later.
KCRX_DEFINE_MEMBERS(KcEdInputPointMonitor, KcRxObject, KcRxFamily::create<KcEdInputPointMonitor>)

KcEdInputPointMonitor::~KcEdInputPointMonitor() = default;

// eOk with the text left empty makes FireShowDynToolTip go on to the monitor registered before
// this one.
Kcad::ErrorStatus KcEdInputPointMonitor::MonitorInputPointToolTip(const KcArray<KcDbObjectId>&, const KcGePoint3d&,
                                                                  CString&) {
  return Kcad::eOk;
}

bool KcEdInputPointMonitor::excludeFromOsnapCalculation(const KcArray<KcDbObjectId>&, int) { return false; }

int KcEdInputPointMonitor::MouseMoveEvent(const KcGePoint3d&) { return 0; }

int KcEdInputPointMonitor::RButtonDownEvent(const KcGePoint3d&) { return 0; }

int KcEdInputPointMonitor::LButtonDownEvent(const KcGePoint3d&) { return 0; }

int KcEdInputPointMonitor::LButtonDblclkEvent(const KcGePoint3d&) { return 0; }

int KcEdInputPointMonitor::LButtonUpEvent(const KcGePoint3d&) { return 0; }

int KcEdInputPointMonitor::RButtonUpEvent(const KcGePoint3d&) { return 0; }

int KcEdInputPointMonitor::MButtonDownEvent(const KcGePoint3d&) { return 0; }

int KcEdInputPointMonitor::MButtonUpEvent(const KcGePoint3d&) { return 0; }

int KcEdInputPointMonitor::MButtonDblClkEvent(const KcGePoint3d&) { return 0; }

int KcEdInputPointMonitor::MouseWheel(const KcGePoint3d&, short) { return 0; }

int KcEdInputPointMonitor::KeyDown(int) { return 0; }

int KcEdInputPointMonitor::KeyUp(int) { return 0; }

// With 0 from all monitors FireLButtonDown offers the press again as LButtonDownEvent.
int KcEdInputPointMonitor::HyperlinkClickEvent(KcDbObjectId, KcGePoint3d) { return 0; }
