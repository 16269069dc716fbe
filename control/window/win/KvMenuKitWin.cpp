// The menu managers' kit half on Windows: Windows menus built from menu-file nodes, the kit's menu
// bar and tracked context menus.
#include "control/window/CTarvoBars.h"
#include "control/window/KvMenuKit_p.h"
#include "control/window/win/KvBarIcons.h"

#include "drawing/editor/KcEdJigPopMenus.h"

#include "kernel/core/KvKernelKv.h"

#include "afx/cmdbars/KvCommandBars.h"
#include "afx/cmdbars/KvImageManager.h"
#include "afx/cmdbars/KvPopupBar.h"
#include "afx/win/afxmenu.h"

namespace {

constexpr UINT kPlaceholderMenu = 4131;
constexpr int kIconSize = 16;

void AppendNodes(CMenu& menu, const std::vector<KvMenuNode>& nodes) {
  for (const KvMenuNode& node : nodes) {
    if (node.type == KvMenuNode::kSeparator) {
      menu.AppendMenu(MF_SEPARATOR, static_cast<UINT_PTR>(-1));
    } else if (node.type == KvMenuNode::kPopup) {
      CMenu sub;
      sub.CreatePopupMenu();
      AppendNodes(sub, node.children);
      menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), node.caption.GetString());
    } else if (node.id > 0) {
      menu.AppendMenu(MF_STRING, static_cast<UINT_PTR>(node.id), node.caption.GetString());
    }
  }
}

//! The menu bar's drop-down menus as a Windows menu (destroyed with the object).
void BuildMenuBarMenu(CMenu& menu, const KvMenuFile& file) {
  menu.CreateMenu();
  AppendNodes(menu, file.menus);
}

bool HideIn(KvControls* controls, const std::set<CString>& captions, int hide) {
  bool changed = false;
  for (int i = 0; i < controls->GetCount(); ++i) {
    KvControl* control = controls->GetAt(i);
    if (captions.count(control->GetCaption()) != 0) {
      const DWORD flags = control->GetHideFlags();
      control->SetHideFlags(hide != 0 ? flags | KV_HIDE_GENERIC : flags & ~KV_HIDE_GENERIC);
      changed = true;
    } else if (control->GetType() == KV_CONTROL_POPUP && control->GetCommandBar() != nullptr) {
      changed = HideIn(control->GetCommandBar()->GetControls(), captions, hide) || changed;
    }
  }
  return changed;
}

}  // namespace

struct KvMenuKit::Data {
  KvBarsSite site;
  CImageList images;
  KvMenuBar* menuBar = nullptr;
  std::unique_ptr<CMenu> popup;
  bool tracking = false;
};

KvMenuKit::KvMenuKit() : m_data(std::make_unique<Data>()) {}

KvMenuKit::~KvMenuKit() {
  if (m_data->popup) {
    m_data->popup->DestroyMenu();
  }
}

void KvMenuKit::Attach(const KvBarsSite& site) { m_data->site = site; }

void KvMenuKit::CreateImageList() {
  m_data->images.DeleteImageList();
  m_data->images.Create(kIconSize, kIconSize, ILC_COLOR32 | ILC_MASK, 6, 1);
}

void KvMenuKit::DeleteImageList() { m_data->images.DeleteImageList(); }

namespace {

void LoadNodeIcons(KvBarIconLoader& loader, CImageList& images, std::vector<KvMenuNode>& nodes) {
  for (KvMenuNode& node : nodes) {
    if (node.type == KvMenuNode::kPopup) {
      LoadNodeIcons(loader, images, node.children);
    } else if (node.type == KvMenuNode::kItem && node.item && node.item->kind > -7) {
      node.item->imageIndex = loader.Load(node.item->icon, node.item->source, images);
    }
  }
}

}  // namespace

void KvMenuKit::LoadIcons(const KvBarFileHeader& header, const CString& webFolder, KvMenuFile& menu) {
  KvBarIconLoader loader(header, Kv::GetSearchPath(), webFolder, false, false);
  LoadNodeIcons(loader, m_data->images, menu.menus);
}

void KvMenuKit::RegisterIcon(int id, int imageIndex) {
  HICON icon = m_data->images.GetSafeHandle() ? m_data->images.ExtractIcon(imageIndex) : nullptr;
  if (icon != nullptr) {
    KvImageManager::GetInstance()->SetIcon(icon, static_cast<UINT>(id), kIconSize);
    ::DestroyIcon(icon);
  }
}

void KvMenuKit::RemoveIcon(int id) { KvImageManager::GetInstance()->RemoveIcon(static_cast<UINT>(id)); }

void KvMenuKit::RefreshBars() {
  CWnd* window = m_data->site.window;
  if (window != nullptr && ::IsWindow(window->GetSafeHwnd())) {
    window->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
  }
}

bool KvMenuKit::CreateMenuBar(const KvMenuFile& menu, const CString& caption, int show, bool insideBrowser) {
  KvCommandBars* bars = m_data->site.commandBars;
  if (bars == nullptr) {
    return false;
  }
  m_data->menuBar = nullptr;
  bars->SetMenuBarClass(RUNTIME_CLASS(CMyKvMenuBar));
  KvMenuBar* bar = bars->SetMenu(caption.GetString(), kPlaceholderMenu);
  if (bar == nullptr || !bar->IsKindOf(RUNTIME_CLASS(CMyKvMenuBar))) {
    return false;
  }
  m_data->menuBar = bar;
  if (show == 0) {
    bar->SetVisible(FALSE);
  }
  CMenu windowsMenu;
  BuildMenuBarMenu(windowsMenu, menu);
  const BOOL loaded = bar->LoadMenu(&windowsMenu);
  if (insideBrowser) {
    bar->EnableDocking(0);
  }
  windowsMenu.DestroyMenu();
  return loaded != FALSE;
}

bool KvMenuKit::HasMenuBar() const { return m_data->menuBar != nullptr; }

void KvMenuKit::ClearMenuBar() {
  if (m_data->menuBar != nullptr) {
    m_data->menuBar->GetControls()->RemoveAll();
  }
}

bool KvMenuKit::ReloadMenuBar(const KvMenuFile& menu, const CString& caption) {
  KvMenuBar* bar = m_data->menuBar;
  if (bar == nullptr) {
    return false;
  }
  bar->SetTitle(caption.GetString());
  CMenu windowsMenu;
  BuildMenuBarMenu(windowsMenu, menu);
  bar->LoadMenu(&windowsMenu);
  windowsMenu.DestroyMenu();
  bar->RefreshMenu();
  if (m_data->site.commandBars != nullptr) {
    m_data->site.commandBars->RecalcFrameLayout();
  }
  return true;
}

bool KvMenuKit::HideControls(const std::set<CString>& captions, int hide) {
  return m_data->menuBar != nullptr && HideIn(m_data->menuBar->GetControls(), captions, hide);
}

void KvMenuKit::SetMenuBarVisible(bool visible) {
  if (m_data->menuBar != nullptr) {
    m_data->menuBar->SetVisible(visible ? TRUE : FALSE);
  }
}

bool KvMenuKit::BuildPopup(const KvMenuFile* menu, const KvJigMenu* jigItems) {
  ForgetPopup();
  auto popup = std::make_unique<CMenu>();
  if (!popup->CreatePopupMenu()) {
    return false;
  }
  if (menu != nullptr && !menu->menus.empty()) {
    AppendNodes(*popup, menu->menus.front().children);
  }
  if (jigItems != nullptr) {
    jigItems->InsertInto(popup.get(), 0);
  }
  m_data->popup = std::move(popup);
  return true;
}

bool KvMenuKit::HasPopup() const { return m_data->popup != nullptr; }

void KvMenuKit::ForgetPopup() {
  if (m_data->popup) {
    m_data->popup->DestroyMenu();
    m_data->popup.reset();
  }
}

void KvMenuKit::AdoptPopup(CMenu* menu) {
  ForgetPopup();
  m_data->popup.reset(menu);
}

int KvMenuKit::TrackPopup(int x, int y) {
  KvCommandBars* bars = m_data->site.commandBars;
  CWnd* window = m_data->site.window;
  if (bars == nullptr || window == nullptr || !m_data->popup) {
    return 0;
  }
  m_data->tracking = true;
  const int answer =
      bars->TrackPopupMenu(m_data->popup.get(), TPM_RIGHTBUTTON | TPM_NONOTIFY, x, y, window, nullptr, window);
  m_data->tracking = false;
  return answer;
}

bool KvMenuKit::IsTracking() const { return m_data->tracking; }

void KvMenuKit::CloseAllPopups() {
  KvTrackingState* state = KvTrackingState::GetThreadState();
  if (state != nullptr) {
    state->CloseAll();
  }
}
