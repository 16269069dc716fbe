// Controls of a bar and their collection.
#include "afx/cmdbars/KvControl.h"

#include "afx/cmdbars/KvCommandBar.h"
#include "afx/cmdbars/KvPopupBar.h"

#include <algorithm>

KvControl::KvControl(KvCommandBar* parent, int type, UINT id) : m_parent(parent), m_type(type), m_id(id) {
  if (type == KV_CONTROL_POPUP) {
    m_dropDown = std::make_unique<KvPopupBar>();
    m_dropDown->SetCommandBars(parent ? parent->GetCommandBars() : nullptr);
  }
  if (type == KV_CONTROL_CUSTOM) m_flags = KV_FLAG_MANUAL_UPDATE;
}

KvControl::~KvControl() {
  if (m_dropDown && m_dropDown->IsOpen()) m_dropDown->OnTrackLost();
}

KvCommandBar* KvControl::GetCommandBar() const { return m_dropDown.get(); }

void KvControl::Changed(bool layout) {
  if (m_parent) m_parent->OnControlChanged(layout);
}

void KvControl::SetCaption(PCXSTR caption) {
  if (m_caption == CString(caption ? caption : u"")) return;
  m_caption = caption;
  Changed(m_style != KV_BUTTON_ICON);
}

void KvControl::SetStyle(int style) {
  if (m_style == style) return;
  m_style = style;
  Changed(true);
}

void KvControl::SetBeginGroup(BOOL begin) {
  if (m_beginGroup == begin) return;
  m_beginGroup = begin;
  Changed(true);
}

void KvControl::SetHideFlags(DWORD flags) {
  if (m_hideFlags == flags) return;
  m_hideFlags = flags;
  if (m_custom && m_custom->m_hWnd) m_custom->ShowWindow(flags == 0 ? SW_SHOWNA : SW_HIDE);
  Changed(true);
}

void KvControl::SetEnabled(BOOL enabled) {
  enabled = enabled ? TRUE : FALSE;
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  Changed(false);
}

void KvControl::SetChecked(BOOL checked) {
  checked = checked ? TRUE : FALSE;
  if (m_checked == checked) return;
  m_checked = checked;
  Changed(false);
}

void KvControl::CopyFrom(const KvControl& source, BOOL recursive) {
  m_caption = source.m_caption;
  m_tooltip = source.m_tooltip;
  m_description = source.m_description;
  m_style = source.m_style;
  m_beginGroup = source.m_beginGroup;
  m_hideFlags = source.m_hideFlags;
  m_enabled = source.m_enabled;
  m_checked = source.m_checked;
  m_flags = source.m_flags;
  if (!recursive || !m_dropDown || !source.m_dropDown) return;
  KvControls* from = source.m_dropDown->GetControls();
  KvControls* to = m_dropDown->GetControls();
  to->RemoveAll();
  for (int i = 0; i < from->GetCount(); ++i) {
    const KvControl* item = from->GetAt(i);
    to->Add(item->GetType(), item->GetID())->CopyFrom(*item, recursive);
  }
}

// --- KvControls.

KvControls::~KvControls() = default;

KvControl* KvControls::Add(int type, UINT id, PCXSTR parameter, int before) {
  auto control = std::make_unique<KvControl>(m_parent, type, id);
  if (parameter) control->SetCaption(parameter);
  KvControl* added = control.get();
  if (before < 0 || before >= GetCount()) {
    m_items.push_back(std::move(control));
  } else {
    m_items.insert(m_items.begin() + before, std::move(control));
  }
  if (m_parent) m_parent->OnControlChanged(true);
  return added;
}

KvControl* KvControls::AddCustom(CWnd* child, UINT id) {
  KvControl* control = Add(KV_CONTROL_CUSTOM, id);
  control->SetCustomWindow(child);
  if (m_parent) m_parent->OnControlChanged(true);
  return control;
}

KvControl* KvControls::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_items[static_cast<size_t>(index)].get();
}

KvControl* KvControls::FindControl(UINT id) const {
  for (const auto& c : m_items) {
    if (c->GetID() == id) return c.get();
  }
  return nullptr;
}

int KvControls::IndexOf(const KvControl* control) const {
  for (size_t i = 0; i < m_items.size(); ++i) {
    if (m_items[i].get() == control) return static_cast<int>(i);
  }
  return -1;
}

void KvControls::Remove(KvControl* control) {
  const int index = IndexOf(control);
  if (index < 0) return;
  m_items.erase(m_items.begin() + index);
  if (m_parent) m_parent->OnControlChanged(true);
}

void KvControls::Move(KvControl* control, int index) {
  const int from = IndexOf(control);
  if (from < 0) return;
  std::unique_ptr<KvControl> moving = std::move(m_items[static_cast<size_t>(from)]);
  m_items.erase(m_items.begin() + from);
  index = std::clamp(index, 0, GetCount());
  m_items.insert(m_items.begin() + index, std::move(moving));
  if (m_parent) m_parent->OnControlChanged(true);
}

void KvControls::RemoveAll() {
  if (m_items.empty()) return;
  m_items.clear();
  if (m_parent) m_parent->OnControlChanged(true);
}

void KvControls::CreateOriginalControls() {
  m_original.clear();
  for (const auto& c : m_items)
    m_original.push_back({c->GetID(), c->GetCaption(), c->GetBeginGroup(), c->GetHideFlags()});
  m_hasOriginal = true;
}

BOOL KvControls::ResetToOriginal() {
  if (!m_hasOriginal) return FALSE;
  // State first (each change lays the bar out, so the list must stay whole), then the order; controls
  // added since go to the end.
  for (const Original& o : m_original) {
    if (KvControl* c = FindControl(o.id)) {
      c->SetCaption(o.caption);
      c->SetBeginGroup(o.beginGroup);
      c->SetHideFlags(o.hideFlags);
    }
  }
  std::vector<std::unique_ptr<KvControl>> ordered;
  for (const Original& o : m_original) {
    for (auto& c : m_items) {
      if (c && c->GetID() == o.id) {
        ordered.push_back(std::move(c));
        break;
      }
    }
  }
  for (auto& c : m_items) {
    if (c) ordered.push_back(std::move(c));
  }
  m_items = std::move(ordered);
  if (m_parent) m_parent->OnControlChanged(true);
  return TRUE;
}
