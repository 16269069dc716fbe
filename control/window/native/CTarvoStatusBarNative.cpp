// The status bar natively: a headless record of the panes (ids, texts, pressed states, shown) and
// of the progress control, built as the window half builds the kit bar.
#include "control/window/CTarvoStatusBar.h"

#include "control/api/TarvoData.h"

#include "drawing/document/KvDocArx.h"

#include <algorithm>

namespace {

struct Pane {
  unsigned id;
  CString text;
  bool checked = false;
  bool shown = true;
};

}  // namespace

struct CTarvoStatusBar::Window {
  bool created = false;
  bool visible = false;
  std::vector<Pane> panes;
  bool progressShown = false;
  int range = 0;
  int pos = 0;

  Pane* Find(unsigned id) {
    const auto it = std::find_if(panes.begin(), panes.end(), [id](const Pane& p) { return p.id == id; });
    return it == panes.end() ? nullptr : &*it;
  }
};

CTarvoStatusBar::CTarvoStatusBar(KvDocArx* doc) : m_pDoc(doc), m_pWindow(std::make_unique<Window>()) {}

CTarvoStatusBar::~CTarvoStatusBar() {
  Unregister();
  DestroyWindow();
}

bool CTarvoStatusBar::Create(CWnd* /*parent*/, bool visible) {
  if (m_pWindow->created) {
    return false;
  }
  Window& w = *m_pWindow;
  w.created = true;
  w.visible = visible;
  w.panes.push_back({kTextPane, CString()});
  if (Tarvo52::Data().m_statusBarButton) {
    for (const unsigned id :
         {kGridButton, kOrthoButton, kPolarButton, kOsnapButton, kDynTraceButton, kDynInputButton, kLineweightButton}) {
      w.panes.push_back({id, CString()});
    }
  } else {
    w.panes.push_back({kLineweightButton, CString()});
  }
  SetPaneTexts();
  RefreshButtons();
  return true;
}

bool CTarvoStatusBar::HasWindow() const { return m_pWindow->created; }
HWND CTarvoStatusBar::GetSafeHwnd() const { return nullptr; }
void CTarvoStatusBar::Show(bool show) { m_pWindow->visible = m_pWindow->created && show; }
void CTarvoStatusBar::DestroyWindow() { *m_pWindow = Window(); }

void CTarvoStatusBar::SetText(const CString& text) { SetPaneTextOf(kTextPane, text, false); }

void CTarvoStatusBar::SetPaneTextOf(unsigned id, const CString& text, bool) {
  if (Pane* pane = m_pWindow->Find(id)) {
    pane->text = text;
  }
}

void CTarvoStatusBar::ShowPane(unsigned id, bool show) {
  if (Pane* pane = m_pWindow->Find(id)) {
    pane->shown = show;
  }
}

bool CTarvoStatusBar::HasPane(unsigned id) const { return m_pWindow->Find(id) != nullptr; }

void CTarvoStatusBar::SetProgressVisible(bool show) { m_pWindow->progressShown = show; }

void CTarvoStatusBar::SetProgressRangePos(int range, int pos) {
  m_pWindow->range = range;
  m_pWindow->pos = pos;
}

void CTarvoStatusBar::SetPaneCheckOf(unsigned id, bool checked) {
  if (Pane* pane = m_pWindow->Find(id)) {
    pane->checked = checked;
  }
}

std::vector<unsigned> CTarvoStatusBar::GetPaneIds() const {
  std::vector<unsigned> ids;
  for (const Pane& pane : m_pWindow->panes) {
    ids.push_back(pane.id);
  }
  return ids;
}

CString CTarvoStatusBar::GetPaneText(unsigned id) const {
  const Pane* pane = m_pWindow->Find(id);
  return pane != nullptr ? pane->text : CString();
}

bool CTarvoStatusBar::IsPaneChecked(unsigned id) const {
  const Pane* pane = m_pWindow->Find(id);
  return pane != nullptr && pane->checked;
}

bool CTarvoStatusBar::IsProgressShown() const { return m_pWindow->progressShown; }
int CTarvoStatusBar::GetProgressRange() const { return m_pWindow->range; }
int CTarvoStatusBar::GetProgressPos() const { return m_pWindow->pos; }

bool CTarvoStatusBar::GetPaneRect(unsigned, RECT&) const { return false; }
