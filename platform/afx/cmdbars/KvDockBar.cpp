// Dock bars: rows of docked bars along one side of the owner.
#include "afx/cmdbars/KvDockBar.h"

#include "afx/cmdbars/KvBarsDefs.h"
#include "afx/cmdbars/KvCommandBar.h"
#include "afx/cmdbars/KvImageManager.h"

#include "afx/win/afxgdi.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(KvDockBar, CWnd)
ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

const UINT kSideIds[4] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT};

}  // namespace

KvDockBar::~KvDockBar() {
  if (m_hWnd) DestroyWindow();
}

bool KvDockBar::IsHorizontal() const { return m_side == KV_BAR_TOP || m_side == KV_BAR_BOTTOM; }

BOOL KvDockBar::CreateDockBar(CWnd* owner) {
  PCXSTR cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, afx::W(reinterpret_cast<PCXSTR>(IDC_ARROW))));
  return CreateEx(0, cls, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), owner,
                  kSideIds[m_side]);
}

BOOL KvDockBar::Locate(const KvCommandBar* bar, int* row, int* index) const {
  for (size_t r = 0; r < m_rows.size(); ++r) {
    const auto it = std::find(m_rows[r].begin(), m_rows[r].end(), bar);
    if (it == m_rows[r].end()) continue;
    if (row) *row = static_cast<int>(r);
    if (index) *index = static_cast<int>(it - m_rows[r].begin());
    return TRUE;
  }
  return FALSE;
}

BOOL KvDockBar::Contains(const KvCommandBar* bar) const { return Locate(bar, nullptr, nullptr); }

BOOL KvDockBar::Remove(KvCommandBar* bar) {
  int row = 0, index = 0;
  if (!Locate(bar, &row, &index)) return FALSE;
  auto& r = m_rows[static_cast<size_t>(row)];
  r.erase(r.begin() + index);
  if (r.empty()) m_rows.erase(m_rows.begin() + row);
  return TRUE;
}

int KvDockBar::RowThickness(const std::vector<KvCommandBar*>& row) {
  int thickness = 0;
  for (KvCommandBar* bar : row) {
    if (!bar->IsVisible()) continue;
    const CSize s = bar->CalcSize(IsHorizontal());
    thickness = std::max<int>(thickness, IsHorizontal() ? s.cy : s.cx);
  }
  return thickness;
}

std::vector<KvDockBar::Line> KvDockBar::Lines(int length) {
  // A row whose visible bars do not fit `length` wraps: the bar that would cross the end starts a new
  // line (a bar longer than the whole length keeps a line of its own and is clipped).
  std::vector<Line> lines;
  for (const auto& row : m_rows) {
    Line line;
    int pos = 0;
    for (KvCommandBar* bar : row) {
      if (!bar->IsVisible()) continue;
      const CSize s = bar->CalcSize(IsHorizontal());
      const int along = IsHorizontal() ? s.cx : s.cy;
      const int across = IsHorizontal() ? s.cy : s.cx;
      if (!line.bars.empty() && length > 0 && pos + along > length) {
        lines.push_back(std::move(line));
        line = Line();
        pos = 0;
      }
      line.bars.push_back(bar);
      line.thickness = std::max(line.thickness, across);
      pos += along;
    }
    if (!line.bars.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

int KvDockBar::CalcThickness(int length) {
  int total = 0;
  for (const Line& line : Lines(length)) total += line.thickness;
  return total;
}

void KvDockBar::LayoutBars(int length) {
  int offset = 0;
  for (const Line& line : Lines(length)) {
    int pos = 0;
    for (KvCommandBar* bar : line.bars) {
      const CSize s = bar->CalcSize(IsHorizontal());
      const int along = IsHorizontal() ? s.cx : s.cy;
      bar->SetHorizontal(IsHorizontal());
      if (bar->m_hWnd == nullptr) continue;
      if (IsHorizontal()) {
        bar->SetWindowPos(nullptr, pos, offset, along, line.thickness, SWP_NOZORDER | SWP_NOACTIVATE);
      } else {
        bar->SetWindowPos(nullptr, offset, pos, line.thickness, along, SWP_NOZORDER | SWP_NOACTIVATE);
      }
      bar->LayoutControls();
      pos += along;
    }
    offset += line.thickness;
  }
}

void KvDockBar::Adopt(KvCommandBar* bar) {
  bar->SetPosition(m_side);
  bar->SetHorizontal(IsHorizontal());
  if (bar->m_hWnd && m_hWnd && ::GetParent(bar->m_hWnd) != m_hWnd) bar->SetParent(this);
  if (m_hWnd) {
    CRect client;
    GetClientRect(&client);
    LayoutBars(IsHorizontal() ? client.Width() : client.Height());
  }
}

void KvDockBar::InsertRow(KvCommandBar* bar, int row) {
  Remove(bar);
  row = std::clamp(row, 0, GetRowCount());
  m_rows.insert(m_rows.begin() + row, std::vector<KvCommandBar*>{bar});
  Adopt(bar);
}

void KvDockBar::DockAt(KvCommandBar* bar, int row, int index) {
  Remove(bar);
  if (row < 0 || row >= GetRowCount()) {
    m_rows.push_back({bar});
  } else {
    auto& bars = m_rows[static_cast<size_t>(row)];
    index = std::clamp(index, 0, static_cast<int>(bars.size()));
    bars.insert(bars.begin() + index, bar);
  }
  Adopt(bar);
}

void KvDockBar::Dock(KvCommandBar* bar, LPCRECT screenRect, bool newRow) {
  Remove(bar);
  Adopt(bar);  // orientation first: the row search measures in the new orientation
  if (newRow || m_rows.empty()) {
    m_rows.push_back({bar});
  } else if (screenRect == nullptr) {
    m_rows.back().push_back(bar);
  } else {
    // The row whose span holds the rectangle's centre (across the dock bar), then the place after
    // the bars that start before the rectangle (along it); both in the layout's own coordinates.
    CRect r(*screenRect);
    if (m_hWnd) ScreenToClient(&r);
    const int across = IsHorizontal() ? r.CenterPoint().y : r.CenterPoint().x;
    const int along = IsHorizontal() ? r.left : r.top;
    int offset = 0;
    size_t row = m_rows.size();
    for (size_t i = 0; i < m_rows.size(); ++i) {
      const int thickness = RowThickness(m_rows[i]);
      if (across >= offset && across < offset + thickness) {
        row = i;
        break;
      }
      offset += thickness;
    }
    if (row == m_rows.size()) {
      m_rows.push_back({bar});
    } else {
      auto& bars = m_rows[row];
      int pos = 0;
      size_t at = 0;
      for (; at < bars.size(); ++at) {
        if (pos > along) break;
        if (bars[at]->IsVisible()) {
          const CSize s = bars[at]->CalcSize(IsHorizontal());
          pos += IsHorizontal() ? s.cx : s.cy;
        }
      }
      bars.insert(bars.begin() + static_cast<std::ptrdiff_t>(at), bar);
    }
  }
  Adopt(bar);
}

LRESULT KvDockBar::OnSizeParent(WPARAM, LPARAM lParam) {
  auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
  const CRect free(layout->rect);
  const int thickness = CalcThickness(IsHorizontal() ? free.Width() : free.Height());
  CRect strip(layout->rect);
  switch (m_side) {
    case KV_BAR_TOP:
      strip.bottom = strip.top + thickness;
      layout->rect.top += thickness;
      break;
    case KV_BAR_BOTTOM:
      strip.top = strip.bottom - thickness;
      layout->rect.bottom -= thickness;
      break;
    case KV_BAR_LEFT:
      strip.right = strip.left + thickness;
      layout->rect.left += thickness;
      break;
    default:
      strip.left = strip.right - thickness;
      layout->rect.right -= thickness;
      break;
  }
  if (IsHorizontal()) {
    layout->sizeTotal.cy += thickness;
  } else {
    layout->sizeTotal.cx += thickness;
  }
  if (layout->hDWP) {
    layout->hDWP = ::DeferWindowPos(layout->hDWP, m_hWnd, nullptr, strip.left, strip.top, strip.Width(), strip.Height(),
                                    SWP_NOZORDER | SWP_NOACTIVATE);
    LayoutBars(IsHorizontal() ? strip.Width() : strip.Height());
  }
  return 0;
}

BOOL KvDockBar::OnEraseBkgnd(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  ::SetBkColor(dc->m_hDC, KvPaintManager::BarBackground());
  ::ExtTextOutW(dc->m_hDC, 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
  return TRUE;
}
