// CWinMsg: the definitions of what CWinMsg.h declares (described there).
#include "plugins/inspector/CWinMsg.h"

#include "plugins/inspector/TextEditHelpers.h"

#include "control/api/Tarvo.h"

#include "drawing/editor/KvxDbgSelSet.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvxDbgRbList.h"
#include "drawing/runtime/Resbuf.h"

#include "kernel/core/KvDisplay.h"

#include <cmath>

CWinMsg::~CWinMsg() {
  // The control only keeps a pointer; one that is gone already is not reached.
  if (m_installed) {
    Tarvo::UnRegisterFilterWinMsg(m_control, this);
  }
}

void CWinMsg::Install(COcxDlg* control) {
  if (m_control == nullptr) {
    m_control = control;
  }
  if (!m_installed && m_control != nullptr) {
    Tarvo::RegisterFilterWinMsg(m_control, this);
    m_installed = true;
  }
}

long CWinMsg::OnViewLButtonDblClk(unsigned /*flags*/, KcGePoint2d point) {
  if (Tarvo::IsRuningCommand(nullptr) != 0 || Tarvo::IsBrowner(m_control) != 0 || Tarvo::IsDisableEditText(m_control)) {
    return 0;
  }
  const CPoint pixel(static_cast<int>(std::lround(point.x)), static_cast<int>(std::lround(point.y)));
  const KcGePoint3d at = Tarvo::ViewToDocCoord(m_control, pixel);
  double user[3] = {at.x, at.y, at.z};
  KvxDbgUtils::wcsToUcs(user);
  const KvxDbgRbList filter(Kv::kcutBuildList(KvRb::kDxf0, TextEditing::kTypes, 0));
  KvxDbgSelSet picked;
  // The first click of the double-click has picked and highlighted the text, and highlighted units
  // are hidden from plain queries: they are reported while this lives (off layers too, which the
  // layer test below leaves out).
  const SpaceDataGetHideObject withHighlighted;
  if (picked.pointSelect(KcGePoint3d(user[0], user[1], user[2]), filter.data()) != KvxDbgSelSet::kSelected) {
    return 0;
  }
  KcArray<KcDbObjectId> ids;
  picked.asArray(ids);
  const KcDbObjectId chosen = TextEditing::FirstOnUsableLayer(ids);
  return chosen.isNull() ? 0 : TextEditing::EditByClass(chosen, m_control);
}
