// Saved state of the command bars: options, bar positions with their customised controls, shortcuts.
//
// A bar's binary value ("Bar%d"), little-endian:
//   u32 version (1), u8 visible, u8 side, u16 row, u16 index in the row, u32 control count, then per
//   control: u32 id, u32 type, u32 hide flags, u8 begins a group, u16 caption length, caption (UTF-16).
// A floating bar has side 4 and its tool window's screen position in place of row and index, each
// offset by 0x8000.
#include "afx/cmdbars/KvCommandBars.h"

#include "afx/cmdbars/KvDockBar.h"

#include "afx/core/afxapp.h"

#include <algorithm>
#include <memory>

namespace {

constexpr uint32_t kStateVersion = 1;
constexpr int kFloatOffset = 0x8000;

class Writer {
 public:
  void Put(uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) m_out.push_back(static_cast<BYTE>(value >> (8 * i)));
  }
  std::vector<BYTE> Take() { return std::move(m_out); }

 private:
  std::vector<BYTE> m_out;
};

// Reads fixed-width values; every read checks the bytes left and fails for good after one miss.
class Reader {
 public:
  Reader(const BYTE* data, size_t bytes) : m_p(data), m_left(data ? bytes : 0) {}
  bool Get(uint32_t* value, int bytes) {
    if (!m_ok || m_left < static_cast<size_t>(bytes)) return m_ok = false;
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(m_p[i]) << (8 * i);
    m_p += bytes;
    m_left -= static_cast<size_t>(bytes);
    *value = v;
    return true;
  }
  size_t Left() const { return m_left; }
  bool Ok() const { return m_ok; }

 private:
  const BYTE* m_p;
  size_t m_left;
  bool m_ok = true;
};

struct SavedControl {
  uint32_t id = 0, type = 0, hideFlags = 0, beginGroup = 0;
  CString caption;
};

struct SavedBar {
  uint32_t visible = 1, side = 0, row = 0, index = 0;
  std::vector<SavedControl> controls;
};

constexpr size_t kControlMinBytes = 4 + 4 + 4 + 1 + 2;

bool ParseBar(const BYTE* data, size_t bytes, SavedBar* bar) {
  Reader in(data, bytes);
  uint32_t version = 0, count = 0;
  if (!in.Get(&version, 4) || version != kStateVersion) return false;
  in.Get(&bar->visible, 1);
  in.Get(&bar->side, 1);
  in.Get(&bar->row, 2);
  in.Get(&bar->index, 2);
  if (!in.Get(&count, 4) || bar->side > KV_BAR_FLOATING || count > in.Left() / kControlMinBytes) return false;
  for (uint32_t i = 0; i < count; ++i) {
    SavedControl c;
    uint32_t length = 0;
    in.Get(&c.id, 4);
    in.Get(&c.type, 4);
    in.Get(&c.hideFlags, 4);
    in.Get(&c.beginGroup, 1);
    if (!in.Get(&length, 2) || length > in.Left() / 2) return false;
    std::u16string text(length, u'\0');
    for (uint32_t k = 0; k < length; ++k) {
      uint32_t unit = 0;
      in.Get(&unit, 2);
      text[k] = static_cast<char16_t>(unit);
    }
    c.caption = CString(text.c_str(), static_cast<int>(text.size()));
    bar->controls.push_back(std::move(c));
  }
  return in.Ok() && in.Left() == 0;
}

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
  Writer out;
  int row = 0, index = 0;
  if (KvDockBar* dock = DockBarOf(bar)) {
    dock->Locate(bar, &row, &index);
  } else if (CWnd* frame = FloatFrameOf(bar)) {
    CRect r;
    frame->GetWindowRect(&r);
    row = std::clamp(static_cast<int>(r.left) + kFloatOffset, 0, 0xFFFF);
    index = std::clamp(static_cast<int>(r.top) + kFloatOffset, 0, 0xFFFF);
  }
  out.Put(kStateVersion, 4);
  out.Put(bar->IsVisible() ? 1 : 0, 1);
  out.Put(static_cast<uint32_t>(bar->GetPosition()), 1);
  out.Put(static_cast<uint32_t>(row), 2);
  out.Put(static_cast<uint32_t>(index), 2);
  KvControls* controls = bar->GetControls();
  out.Put(static_cast<uint32_t>(controls->GetCount()), 4);
  for (int i = 0; i < controls->GetCount(); ++i) {
    const KvControl* c = controls->GetAt(i);
    const CString caption = c->GetCaption();
    out.Put(c->GetID(), 4);
    out.Put(static_cast<uint32_t>(c->GetType()), 4);
    out.Put(c->GetHideFlags(), 4);
    out.Put(c->GetBeginGroup() ? 1 : 0, 1);
    out.Put(static_cast<uint32_t>(std::min(caption.GetLength(), 0xFFFF)), 2);
    for (int k = 0; k < std::min(caption.GetLength(), 0xFFFF); ++k) out.Put(caption[k], 2);
  }
  return out.Take();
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
  if (bar == nullptr || !ParseBar(data, bytes, &saved)) return FALSE;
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
    if (ParseBar(data, bytes, &e.saved)) entries.push_back(std::move(e));
  }
  // The restored bars leave their rows and come back row by row in their saved order, each new row
  // inserted at its saved row number among the rows of bars without a saved state.
  auto key = [](const SavedBar& s) { return (s.side << 24) | (s.row << 12) | s.index; };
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
