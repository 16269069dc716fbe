// CTarvoToDC's host dialog on Windows.
#include "control/export/win/CDrawToDCDialog.h"

#include "control/api/CLocalResource.h"
#include "control/api/COcxDlg.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoApiDocs_p.h"
#include "control/export/KvDrawToDCHost.h"
#include "control/window/COcxDoc.h"

#include "drawing/document/KvViewHelpers.h"

#include "kernel/core/KvDocBase.h"

#include <windows.h>

#include <string>

namespace {

constexpr wchar_t kNoToolbar[] = L"1010ADA9-D8A2-43d1-A52D-D84D5C05F4EA_NOTOOLBAR.kvt";

}  // namespace

CDrawToDCDialog::~CDrawToDCDialog() {
  if (m_pControl != nullptr) {
    Tarvo::FreeTarvoMem(m_pControl);
    m_pControl = nullptr;
  }
  if (::IsWindow(GetSafeHwnd())) {
    DestroyWindow();
  }
}

BOOL CDrawToDCDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // The drawing is not the user's: the document that was active stays active.
  KvDocBase* active = Kv::ActiveDoc();
  m_pControl = Tarvo::CreateTarvo(this, CRect(0, 0, 1500, 1500), 0, kNoToolbar, nullptr, 0, 0);
  if (m_pControl != nullptr) {
    ReadDrawing();
  }
  Kv::SetActiveDoc(active);
  return TRUE;
}

void CDrawToDCDialog::ReadDrawing() {
  if (COcxDoc* doc = m_pControl->GetOcxDoc()) {
    doc->SetDefaultShowModel(m_nShowModel != 0);
  }
  if (m_pReactor != nullptr) {
    Tarvo::RegisterStatusBarInformationReactor(m_pControl, m_pReactor);
  }
  const std::wstring path(m_strPath.GetString(), m_strPath.GetString() + m_strPath.GetLength());
  m_bOpened = Tarvo::OpenWebDwg(m_pControl, path.c_str(), m_nReadMode, nullptr, false) != 0;
  // A control that is never shown never paints: its display's data, which printing and drawing
  // find entities in, is built here.
  if (m_bOpened) {
    if (COcxDoc* doc = m_pControl->GetOcxDoc()) {
      Kv::Regen(doc->KcApDoc(), KcDbObjectId(), false);
    }
  }
  if (m_pReactor != nullptr) {
    Tarvo::RemoveStatusBarInformationReactor(m_pControl, m_pReactor);
  }
}

namespace KvDrawToDCHost {

CDrawToDCDialog* Open(const CString& path, CStatusBarInformationReactor* reactor, int readMode, int showModel) {
  const CLocalResource resources;
  auto* dialog = new CDrawToDCDialog(path, reactor, readMode, showModel);
  if (!dialog->Create(CDrawToDCDialog::IDD, nullptr) || dialog->Control() == nullptr) {
    delete dialog;
    return nullptr;
  }
  return dialog;
}

void Delete(CDrawToDCDialog* host) { delete host; }

bool Opened(const CDrawToDCDialog* host) { return host != nullptr && host->Opened(); }

COcxDlg* ControlOf(CDrawToDCDialog* host) { return host != nullptr ? host->Control() : nullptr; }

KvDocArx* DocumentOf(CDrawToDCDialog* host) { return TarvoApiDocs::DocumentOf(ControlOf(host)); }

}  // namespace KvDrawToDCHost
