// The host's message filters of a document's view and the relay of display updates to the filters,
// the aerial view and the host.
#include "control/api/COcxDlg.h"
#include "control/api/CTarvoFilterWinMsgObject.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoCallbacks_p.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoViewHooks.h"
#include "control/commands/IntelliCmdDocData.h"
#include "control/view/IntelliHotKey.h"
#include "control/view/KvPanTool.h"

#include "drawing/document/KvResbuf.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvViewBase.h"

#include <cmath>

namespace {

using ObjectCall = KvWinMsgFilters::ObjectCall;

//! The control a filter object serves while it handles a message of `doc`; none while `doc` closes.
COcxDlg* ServedControl(KvDocBase* doc) { return doc->IsFastExit() ? nullptr : TarvoCallbacks::ControlOf(doc); }

//! The filter objects of `doc` with the control they serve; 0 when `doc` has none.
long ToObjectsOf(KvDocBase* doc, const ObjectCall& call) {
  IntelliCmdDocData* tools = doc != nullptr ? IntelliCmdDocData::Find(doc) : nullptr;
  return tools != nullptr ? tools->WinMsgFilters().ToObjects(ServedControl(doc), call) : 0;
}

void TellHost(COcxDlg* control, bool tempOnly) {
  KvResbuf params;
  params.AddLong(tempOnly ? 1 : 0);
  CString result;
  Tarvo::FireCustomEventToTarvoX(control, L"Kv_UpdateDisplay", &params, result);
}

}  // namespace

// --- IntelliFilterWinMsg

long IntelliFilterWinMsg::ToObjects(const ObjectCall& call) const { return ToObjectsOf(GetDoc(), call); }

long IntelliFilterWinMsg::OnViewMsg(MSG* msg) {
  if (const long answer = IIntelliCmd::OnViewMsg(msg)) {
    return answer;
  }
  IntelliCmdDocData* tools = IntelliCmdDocData::Find(GetDoc());
  return tools != nullptr && msg != nullptr ? tools->WinMsgFilters().Filter(msg) : 0;
}

long IntelliFilterWinMsg::OnCmdEditMsg(MSG* msg) {
  if (const long answer = IIntelliCmd::OnCmdEditMsg(msg)) {
    return answer;
  }
  IntelliCmdDocData* tools = IntelliCmdDocData::Find(GetDoc());
  if (tools == nullptr || msg == nullptr) {
    return 0;
  }
  // The objects only; the plain functions see view messages alone.
  return tools->WinMsgFilters().ToObjects(nullptr,
                                          [msg](CTarvoFilterWinMsgObject& filter) { return filter.OnCmdEditMsg(msg); });
}

long IntelliFilterWinMsg::OnViewLButtonDown(unsigned flags, KcGePoint2d point) {
  return ToObjects([&](CTarvoFilterWinMsgObject& filter) { return filter.OnViewLButtonDown(flags, point); });
}

long IntelliFilterWinMsg::OnViewLButtonUp(unsigned flags, KcGePoint2d point) {
  return ToObjects([&](CTarvoFilterWinMsgObject& filter) { return filter.OnViewLButtonUp(flags, point); });
}

long IntelliFilterWinMsg::OnViewMouseMove(unsigned flags, KcGePoint2d point) {
  return ToObjects([&](CTarvoFilterWinMsgObject& filter) { return filter.OnViewMouseMove(flags, point); });
}

long IntelliFilterWinMsg::OnViewMButtonDown(unsigned flags, KcGePoint2d point) {
  return ToObjects([&](CTarvoFilterWinMsgObject& filter) { return filter.OnViewMButtonDown(flags, point); });
}

long IntelliFilterWinMsg::OnViewMButtonUp(unsigned flags, KcGePoint2d point) {
  return ToObjects([&](CTarvoFilterWinMsgObject& filter) { return filter.OnViewMButtonUp(flags, point); });
}

long IntelliFilterWinMsg::OnViewMouseWheel(unsigned flags, short delta, KcGePoint2d screenPoint) {
  // The kernel's point is the message's screen pixel.
  const CPoint pixel(static_cast<int>(std::lround(screenPoint.x)), static_cast<int>(std::lround(screenPoint.y)));
  return ToObjects([&](CTarvoFilterWinMsgObject& filter) { return filter.OnViewMouseWheel(flags, delta, pixel); });
}

long IntelliFilterWinMsg::OnViewMButtonDblClk(unsigned flags, KcGePoint2d point) {
  return ToObjects([&](CTarvoFilterWinMsgObject& filter) { return filter.OnViewMButtonDblClk(flags, point); });
}

long IntelliFilterWinMsg::OnViewLButtonDblClk(unsigned flags, KcGePoint2d point) {
  return ToObjects([&](CTarvoFilterWinMsgObject& filter) { return filter.OnViewLButtonDblClk(flags, point); });
}

long IntelliFilterWinMsg::OnViewRButtonDown(unsigned flags, KcGePoint2d point) {
  return ToObjects([&](CTarvoFilterWinMsgObject& filter) { return filter.OnViewRButtonDown(flags, point); });
}

long IntelliFilterWinMsg::OnViewRButtonUp(unsigned flags, KcGePoint2d point) {
  return ToObjects([&](CTarvoFilterWinMsgObject& filter) { return filter.OnViewRButtonUp(flags, point); });
}

void IntelliFilterWinMsg::FireViewModify(double x, double y, double width, double height) {
  const KcGePoint2d centre(x, y);
  ToObjects([&](CTarvoFilterWinMsgObject& filter) {
    filter.OnViewModify(centre, width, height);
    return 0L;
  });
}

void IntelliFilterWinMsg::FireViewModifyOf(KvDocBase* doc, double x, double y, double width, double height) {
  IntelliCmdDocData* tools = doc != nullptr ? IntelliCmdDocData::Find(doc) : nullptr;
  if (auto* filter = tools != nullptr ? dynamic_cast<IntelliFilterWinMsg*>(tools->Get(IntelliCmdDocData::kFilterWinMsg))
                                      : nullptr) {
    filter->FireViewModify(x, y, width, height);
  }
}

// --- IntelliFilterWinMsgForUpDispaly

IntelliFilterWinMsgForUpDispaly& IntelliFilterWinMsgForUpDispaly::Instance() {
  static IntelliFilterWinMsgForUpDispaly relay;
  return relay;
}

void IntelliFilterWinMsgForUpDispaly::update(KvDisplay* display, bool updateNow, bool tempOnly) {
  KvViewBase* view = display != nullptr ? KvDisplay::TraitsView(display) : nullptr;
  KvDocBase* doc = view != nullptr ? view->GetDocBase() : nullptr;
  if (doc == nullptr) {
    return;
  }
  ToObjectsOf(doc, [&](CTarvoFilterWinMsgObject& filter) {
    filter.OnUpdateDisplay(updateNow, tempOnly);
    return 0L;
  });
  COcxDlg* control = TarvoCallbacks::ControlOf(doc);
  if (control == nullptr || !updateNow) {
    return;
  }
  // The aerial view's hook invalidates it unless it is redrawing the view itself.
  if (auto invalidate = TarvoViewHooks::Installed().updateAerialView) {
    invalidate(control);
  }
  if (!KvPanTool::IsPanRunning() && Tarvo52::Data().m_customEvent != nullptr) {
    TellHost(control, tempOnly);
  }
}
