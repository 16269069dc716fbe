// The toolbar manager's kit half on Windows: toolbars, buttons, combo boxes and icons of the
// command-bars kit.
#include "control/window/CTarvoBars.h"
#include "control/window/KvToolBarKit_p.h"
#include "control/window/win/KvBarIcons.h"

#include "kernel/core/KvKernelKv.h"

#include "afx/cmdbars/KvCommandBars.h"
#include "afx/cmdbars/KvDockBar.h"
#include "afx/cmdbars/KvImageManager.h"

struct KvToolBarKit::Data {
  KvBarsSite site;
  CImageList images;
  int size = 16;
  bool largeIcons = false;
};

KvToolBarKit::KvToolBarKit() : m_data(std::make_unique<Data>()) {}
KvToolBarKit::~KvToolBarKit() = default;

void KvToolBarKit::Attach(const KvBarsSite& site) { m_data->site = site; }

void KvToolBarKit::ApplyOptions(bool largeIcons, bool contextMenu) {
  m_data->largeIcons = largeIcons;
  KvCommandBars* bars = m_data->site.commandBars;
  if (bars == nullptr) {
    return;
  }
  KvCommandBarsOptions* options = bars->GetCommandBarsOptions();
  options->bShowExpandButtonAlways = FALSE;
  if (largeIcons) {
    options->bLargeIcons = TRUE;
  }
  options->EnableToolbarsContextMenu(contextMenu ? TRUE : FALSE);
}

void KvToolBarKit::CreateImageList(int size) {
  m_data->size = size;
  m_data->images.DeleteImageList();
  m_data->images.Create(size, size, ILC_COLOR32 | ILC_MASK, 6, 1);
}

void KvToolBarKit::LoadIcons(const KvBarFileHeader& header, const CString& filePath, const CString& webFolder,
                             ToolBarInfo& info) {
  const int slash = filePath.ReverseFind(u'\\');
  const CString folder = slash < 0 ? Kv::GetSearchPath() : filePath.Left(slash);
  KvBarIconLoader loader(header, folder, webFolder, true, m_data->largeIcons);
  for (const auto& button : info.buttons) {
    if (button->separator == 0) {
      button->imageIndex = loader.Load(button->icon, button->source, m_data->images);
    }
  }
}

bool KvToolBarKit::CreateBar(const CString& name, ToolBarInfo& info, int show, bool exTips) {
  KvCommandBars* bars = m_data->site.commandBars;
  if (bars == nullptr) {
    return false;
  }
  CKvToolBar* bar =
      bars->Add(name.GetString(), info.dockSide, exTips ? RUNTIME_CLASS(CTarvoToolBar) : RUNTIME_CLASS(CKvToolBar));
  if (bar == nullptr) {
    return false;
  }
  info.toolbar = bar;
  bar->SetBarID(static_cast<UINT>(info.barId));
  if (show == 0) {
    bar->SetVisible(FALSE);
  }
  return true;
}

bool KvToolBarKit::AddCombo(ToolBarInfo& info, int kind, bool beginGroup) {
  if (info.toolbar == nullptr || !m_data->site.createCombo) {
    return false;
  }
  CWnd* combo = m_data->site.createCombo(kind, info.toolbar);
  if (combo == nullptr) {
    return false;
  }
  KvControl* control = info.toolbar->GetControls()->AddCustom(combo, 0);
  control->SetFlags(KV_FLAG_MANUAL_UPDATE);
  control->SetBeginGroup(beginGroup ? TRUE : FALSE);
  return true;
}

void KvToolBarKit::AddButton(ToolBarInfo& info, int id, const ToolBarButtonInfo& button, bool beginGroup) {
  if (info.toolbar == nullptr) {
    return;
  }
  KvControl* control =
      info.toolbar->GetControls()->Add(KV_CONTROL_BUTTON, static_cast<UINT>(id), button.caption.GetString());
  control->SetTooltip(button.tooltip.GetString());
  control->SetStyle(KV_BUTTON_ICON);
  if (button.imageIndex >= 0) {
    HICON icon = m_data->images.ExtractIcon(button.imageIndex);
    if (icon != nullptr) {
      KvImageManager::GetInstance()->SetIcon(icon, static_cast<UINT>(id), m_data->size);
      ::DestroyIcon(icon);
    }
  }
  if (beginGroup) {
    control->SetBeginGroup(TRUE);
  }
}

void KvToolBarKit::FinishBar(ToolBarInfo& info, const ToolBarInfo* neighbour, bool insideBrowser) {
  CKvToolBar* bar = info.toolbar;
  KvCommandBars* bars = m_data->site.commandBars;
  if (bar == nullptr || bars == nullptr) {
    return;
  }
  bar->GetControls()->CreateOriginalControls();
  bar->EnableDocking(insideBrowser ? 0u : info.floatable ? (KV_FLAG_ALIGN_ANY | KV_FLAG_FLOATING) : KV_FLAG_ALIGN_ANY);
  if (neighbour != nullptr && neighbour->toolbar != nullptr && info.dockSide >= 0 && info.dockSide <= 3) {
    CRect rect;
    neighbour->toolbar->GetWindowRect(&rect);
    rect.left += 2;
    rect.top += 2;
    rect.right += 2;
    rect.bottom += 2;
    bars->DockCommandBar(bar, &rect, bars->GetDockBar(info.dockSide));
  }
}

void KvToolBarKit::RemoveBar(ToolBarInfo& info) {
  if (info.toolbar != nullptr && m_data->site.commandBars != nullptr) {
    m_data->site.commandBars->Remove(info.toolbar);
  }
  info.toolbar = nullptr;
}

void KvToolBarKit::ShowBar(ToolBarInfo& info, int show) {
  if (info.toolbar != nullptr) {
    info.toolbar->SetVisible(show != 0 ? TRUE : FALSE);
  }
}

void KvToolBarKit::RemoveAllBars() {
  KvCommandBars* bars = m_data->site.commandBars;
  if (bars == nullptr) {
    return;
  }
  for (int i = bars->GetCount() - 1; i >= 0; --i) {
    CKvToolBar* bar = bars->GetAt(i);
    if (bar != nullptr && bar != bars->GetMenuBar()) {
      bars->Remove(bar);
    }
  }
  bars->RecalcFrameLayout();
}

void KvToolBarKit::RemoveIcon(int id) { KvImageManager::GetInstance()->RemoveIcon(static_cast<UINT>(id)); }

void KvToolBarKit::RefreshBars() {
  CWnd* window = m_data->site.window;
  if (window != nullptr && ::IsWindow(window->GetSafeHwnd())) {
    window->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
  }
}

void KvToolBarKit::MarkControls(ToolBarInfo& info, const std::set<CString>& captions, bool group, int value) {
  if (info.toolbar == nullptr) {
    return;
  }
  KvControls* controls = info.toolbar->GetControls();
  for (int i = 0; i < controls->GetCount(); ++i) {
    KvControl* control = controls->GetAt(i);
    if (!captions.empty() && captions.count(control->GetCaption()) == 0) {
      continue;
    }
    if (group) {
      control->SetBeginGroup(value != 0 ? TRUE : FALSE);
    } else {
      const DWORD flags = control->GetHideFlags();
      control->SetHideFlags(value != 0 ? flags | KV_HIDE_GENERIC : flags & ~KV_HIDE_GENERIC);
    }
  }
}

void KvToolBarKit::DestroyCombos() {
  if (m_data->site.destroyCombos) {
    m_data->site.destroyCombos();
  }
}

void KvToolBarKit::RecalcLayout() {
  if (m_data->site.commandBars != nullptr) {
    m_data->site.commandBars->RecalcFrameLayout();
  }
}
