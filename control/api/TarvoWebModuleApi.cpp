// The facade's web-module and browser members.
#include "control/api/TarvoWebModuleApi.h"

#include "control/api/CKvLoadWebModule.h"
#include "control/api/COcxDlg.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoModules.h"
#include "control/api/TarvoText_p.h"
#include "control/api/TarvoViewAccess_p.h"
#include "control/api/TarvoWebPlatform_p.h"
#include "control/window/COcxDoc.h"
#include "control/window/CToolBarManager.h"
#include "control/window/KvShellPanels.h"

#include "drawing/runtime/KvModuleApi.h"

namespace {

COcxDoc* DocOf(COcxDlg* control) {
  return control != nullptr ? dynamic_cast<COcxDoc*>(TarvoViewAccess::DocumentOf(control)) : nullptr;
}

bool IsWebAddress(CString module) {
  module.MakeLower();
  return module.Find(u"http://") != -1 || module.Find(u"ftp://") != -1 || module.Find(u"https://") != -1;
}

CString FromWide(const wchar_t* text) { return text != nullptr ? TarvoText::FromWide(text) : CString(); }

}  // namespace

bool TarvoWebModuleApi::LoadWebModule(CString module, CString tag) {
  if (!IsWebAddress(module)) {
    return Kv::kcrxLoadModule(module.GetString(), false, false);
  }
  CKvLoadWebModule loader;
  return loader.Load(module, tag);
}

void TarvoWebModuleApi::LoadKvCADModule() {
  // By module name ("52.kvx" goes on), from the control's own folder only.
  for (const XCHAR* name : {u"KvPublic", u"KvCADTools", u"Glossa"}) {
    TarvoModules::LoadFromControlFolder(name);
  }
}

int TarvoWebModuleApi::IsBrowner(COcxDlg* control) {
  const COcxDoc* doc = DocOf(control);
  return doc != nullptr ? doc->GetBrowserMode() : 0;
}

int TarvoWebModuleApi::SetBrowner(COcxDlg* control, int on) {
  COcxDoc* doc = DocOf(control);
  if (control == nullptr) {
    return 0;
  }
  if (doc != nullptr) {
    doc->SetBrowserMode(on != 0 ? 1 : 0);
  }
  if (CToolBarManager* toolBars = KvShellPanels::Of(control).toolBars) {
    toolBars->SetBrowserToolBars(on != 0);
  }
  return 1;
}

bool TarvoWebModuleApi::GotoURL(const wchar_t* file, int show, const wchar_t* parameters, const wchar_t* directory) {
  return TarvoWebPlatform::ShellOpen(FromWide(file), show, FromWide(parameters), FromWide(directory));
}

void TarvoWebModuleApi::SendTrackLost(COcxDlg*) { TarvoWebPlatform::EndPopupTracking(); }

void TarvoWebModuleApi::SetTrustedModulePublishers(CString thumbprints) {
  Tarvo52::Data().m_trustedModulePublishers = thumbprints;
}

CString TarvoWebModuleApi::GetTrustedModulePublishers() { return Tarvo52::Data().m_trustedModulePublishers; }
