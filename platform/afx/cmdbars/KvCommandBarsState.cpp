// Saved state of the command bars: options, and bar positions with their customised controls (the
// stored form is KvBarsFormat's).
#include "afx/cmdbars/KvCommandBars.h"

#include "afx/cmdbars/KvBarsFormat.h"

#include "afx/cmdbars/KvDockBar.h"

#include "afx/core/afxapp.h"

#include <algorithm>
#include <memory>

namespace {

using kvbars::kFloatOffset;
using kvbars::SavedBar;
using kvbars::SavedControl;

CString Section(PCXSTR profile, PCXSTR suffix) {
  CString section(profile);
  section += suffix;
  return section;
}

}  // namespace

void KvCommandBars::SaveOptions(PCXSTR profile) {
  CWinApp* app = AfxGetApp();
  if (app == nullptr || profile == nullptr) return;
  const CString section = Section(profile, u"-Options");
  app->WriteProfileInt(section, u"ShowExpandButtonAlways", m_options.bShowExpandButtonAlways);
  app->WriteProfileInt(section, u"LargeIcons", m_options.bLargeIcons);
  app->WriteProfileInt(section, u"ShowToolTips", m_options.bShowToolTips);
}

void KvCommandBars::LoadOptions(PCXSTR profile) {
  CWinApp* app = AfxGetApp();
  if (app == nullptr || profile == nullptr) return;
  const CString section = Section(profile, u"-Options");
  auto read = [&](PCXSTR entry, BOOL current) {
    return static_cast<int>(app->GetProfileInt(section, entry, current)) != 0 ? TRUE : FALSE;
  };
  m_options.bShowExpandButtonAlways = read(u"ShowExpandButtonAlways", m_options.bShowExpandButtonAlways);
  m_options.bLargeIcons = read(u"LargeIcons", m_options.bLargeIcons);
  m_options.bShowToolTips = read(u"ShowToolTips", m_options.bShowToolTips);
  RedrawCommandBars();
}

std::vector<BYTE> KvCommandBars::SaveBar(CKvToolBar* bar) const {
  SavedBar saved;
  int row = 0, index = 0;
  if (KvDockBar* dock = DockBarOf(bar)) {
    dock->Locate(bar, &row, &index);
  } else if (CWnd* frame = FloatFrameOf(bar)) {
    CRect r;
    frame->GetWindowRect(&r);
    row = std::clamp(static_cast<int>(r.left) + kFloatOffset, 0, 0xFFFF);
    index = std::clamp(static_cast<int>(r.top) + kFloatOffset, 0, 0xFFFF);
  }
  saved.visible = bar->IsVisible() ? 1 : 0;
  saved.side = static_cast<uint32_t>(bar->GetPosition());
  saved.row = static_cast<uint32_t>(row);
  saved.index = static_cast<uint32_t>(index);
  KvControls* controls = bar->GetControls();
  for (int i = 0; i < controls->GetCount(); ++i) {
    const KvControl* c = controls->GetAt(i);
    saved.controls.push_back({c->GetID(), static_cast<uint32_t>(c->GetType()), c->GetHideFlags(),
                              c->GetBeginGroup() ? 1u : 0u, c->GetCaption()});
  }
  return kvbars::WriteBar(saved);
}

namespace {

// Saved controls first, in their saved order, with their saved state; controls the value does not
// name keep theirs and follow.
void ApplyControls(CKvToolBar* bar, const SavedBar& saved) {
  KvControls* controls = bar->GetControls();
  int next = 0;
  for (const SavedControl& s : saved.controls) {
    KvControl* c = controls->FindControl(s.id);
    if (c == nullptr || c->GetType() != static_cast<int>(s.type)) continue;
    c->SetHideFlags(s.hideFlags);
    c->SetBeginGroup(s.beginGroup != 0);
    if (c->GetType() != KV_CONTROL_CUSTOM) c->SetCaption(s.caption);
    controls->Move(c, next++);
  }
  bar->SetVisible(saved.visible != 0);
  bar->OnControlChanged(true);
}

}  // namespace

BOOL KvCommandBars::LoadBar(CKvToolBar* bar, const BYTE* data, size_t bytes) {
  SavedBar saved;
  if (bar == nullptr || !kvbars::ReadBar(data, bytes, &saved)) return FALSE;
  if (saved.side == KV_BAR_FLOATING) {
    FloatCommandBar(bar,
                    CPoint(static_cast<int>(saved.row) - kFloatOffset, static_cast<int>(saved.index) - kFloatOffset));
  } else if (KvDockBar* dock = GetDockBar(static_cast<int>(saved.side))) {
    if (KvDockBar* from = DockBarOf(bar); from && from != dock) from->Remove(bar);
    dock->DockAt(bar, static_cast<int>(saved.row), static_cast<int>(saved.index));
  }
  ApplyControls(bar, saved);
  return TRUE;
}

void KvCommandBars::SaveBarState(PCXSTR profile) {
  CWinApp* app = AfxGetApp();
  if (app == nullptr || profile == nullptr) return;
  const CString section = Section(profile, u"-Controls");
  for (CKvToolBar* bar : m_bars) {
    if (bar->GetBarID() == 0) continue;
    CString entry;
    entry.Format(u"Bar%d", static_cast<int>(bar->GetBarID()));
    const std::vector<BYTE> data = SaveBar(bar);
    app->WriteProfileBinary(section, entry, data.data(), static_cast<UINT>(data.size()));
  }
}

void KvCommandBars::LoadBarState(PCXSTR profile) {
  CWinApp* app = AfxGetApp();
  if (app == nullptr || profile == nullptr) return;
  const CString section = Section(profile, u"-Controls");
  struct Entry {
    CKvToolBar* bar;
    SavedBar saved;
  };
  std::vector<Entry> entries;
  for (CKvToolBar* bar : m_bars) {
    if (bar->GetBarID() == 0) continue;
    CString entry;
    entry.Format(u"Bar%d", static_cast<int>(bar->GetBarID()));
    BYTE* data = nullptr;
    UINT bytes = 0;
    if (!app->GetProfileBinary(section, entry, &data, &bytes)) continue;
    const std::unique_ptr<BYTE[]> owned(data);
    Entry e{bar, {}};
    if (kvbars::ReadBar(data, bytes, &e.saved)) entries.push_back(std::move(e));
  }
  // The restored bars leave their rows and come back row by row in their saved order, each new row
  // inserted at its saved row number among the rows of bars without a saved state.
  auto key = [](const SavedBar& s) {
    return (static_cast<uint64_t>(s.side) << 40) | (static_cast<uint64_t>(s.row) << 20) | s.index;
  };
  std::stable_sort(entries.begin(), entries.end(),
                   [&](const Entry& a, const Entry& b) { return key(a.saved) < key(b.saved); });
  for (Entry& e : entries) {
    if (KvDockBar* from = DockBarOf(e.bar)) from->Remove(e.bar);
  }
  const SavedBar* previous = nullptr;
  int row = 0;
  for (Entry& e : entries) {
    if (e.saved.side == KV_BAR_FLOATING) {
      FloatCommandBar(
          e.bar, CPoint(static_cast<int>(e.saved.row) - kFloatOffset, static_cast<int>(e.saved.index) - kFloatOffset));
      ApplyControls(e.bar, e.saved);
      continue;
    }
    KvDockBar* dock = GetDockBar(static_cast<int>(e.saved.side));
    if (dock == nullptr) continue;
    if (previous == nullptr || previous->side != e.saved.side || previous->row != e.saved.row) {
      row = std::min(static_cast<int>(e.saved.row), dock->GetRowCount());
      dock->InsertRow(e.bar, row);
    } else {
      dock->DockAt(e.bar, row, 0xFFFF);
    }
    ApplyControls(e.bar, e.saved);
    previous = &e.saved;
  }
}
