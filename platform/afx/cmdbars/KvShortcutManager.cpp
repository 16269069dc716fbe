// Keyboard shortcuts: the table, key translation and its stored form.
#include "afx/cmdbars/KvShortcutManager.h"

#include "afx/core/afxapp.h"

#include <algorithm>

namespace {

constexpr BYTE kModifiers = FCONTROL | FSHIFT | FALT;

BYTE CurrentModifiers() {
  BYTE m = 0;
  if (::GetKeyState(VK_CONTROL) < 0) m |= FCONTROL;
  if (::GetKeyState(VK_SHIFT) < 0) m |= FSHIFT;
  if (::GetKeyState(VK_MENU) < 0) m |= FALT;
  return m;
}

void Put(std::vector<BYTE>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<BYTE>(value >> (8 * i)));
}

uint32_t Get(const BYTE* p, int bytes) {
  uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<uint32_t>(p[i]) << (8 * i);
  return value;
}

constexpr size_t kEntryBytes = 8;

}  // namespace

void KvShortcutManager::AddShortcut(UINT id, BYTE modifiers, WORD key) {
  modifiers &= kModifiers;
  std::erase_if(m_table, [&](const ACCEL& a) { return (a.fVirt & kModifiers) == modifiers && a.key == key; });
  m_table.push_back(ACCEL{static_cast<BYTE>(modifiers | FVIRTKEY), key, static_cast<WORD>(id)});
}

void KvShortcutManager::RemoveShortcuts(UINT id) {
  std::erase_if(m_table, [&](const ACCEL& a) { return a.cmd == id; });
}

UINT KvShortcutManager::FindCommand(BYTE modifiers, WORD key) const {
  modifiers &= kModifiers;
  for (const ACCEL& a : m_table) {
    if ((a.fVirt & kModifiers) == modifiers && a.key == key) return a.cmd;
  }
  return 0;
}

BOOL KvShortcutManager::TranslateAccelerator(MSG* msg) {
  if (msg == nullptr || m_site == nullptr || m_site->m_hWnd == nullptr) return FALSE;
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return FALSE;
  const UINT id = FindCommand(CurrentModifiers(), static_cast<WORD>(msg->wParam));
  if (id == 0) return FALSE;
  m_site->SendMessage(WM_COMMAND, MAKEWPARAM(id, 1), 0);
  return TRUE;
}

std::vector<BYTE> KvShortcutManager::Serialize() const {
  std::vector<BYTE> out;
  Put(out, static_cast<uint32_t>(m_table.size()), 4);
  for (const ACCEL& a : m_table) {
    Put(out, a.fVirt, 2);
    Put(out, a.key, 2);
    Put(out, a.cmd, 4);
  }
  return out;
}

BOOL KvShortcutManager::Deserialize(const BYTE* data, size_t bytes) {
  if (data == nullptr || bytes < 4) return FALSE;
  const uint32_t count = Get(data, 4);
  if (count > (bytes - 4) / kEntryBytes || 4 + count * kEntryBytes != bytes) return FALSE;
  std::vector<ACCEL> table;
  for (uint32_t i = 0; i < count; ++i) {
    const BYTE* p = data + 4 + i * kEntryBytes;
    const uint32_t id = Get(p + 4, 4);
    if (id == 0 || id > 0xFFFF) return FALSE;
    table.push_back(ACCEL{static_cast<BYTE>((Get(p, 2) & kModifiers) | FVIRTKEY), static_cast<WORD>(Get(p + 2, 2)),
                          static_cast<WORD>(id)});
  }
  m_table = std::move(table);
  return TRUE;
}

void KvShortcutManager::SaveShortcuts(PCXSTR profile) {
  CWinApp* app = AfxGetApp();
  if (app == nullptr || profile == nullptr) return;
  const std::vector<BYTE> data = Serialize();
  app->WriteProfileBinary(profile, u"Accelerators", data.data(), static_cast<UINT>(data.size()));
}

BOOL KvShortcutManager::LoadShortcuts(PCXSTR profile) {
  CWinApp* app = AfxGetApp();
  if (app == nullptr || profile == nullptr) return FALSE;
  BYTE* data = nullptr;
  UINT bytes = 0;
  if (!app->GetProfileBinary(profile, u"Accelerators", &data, &bytes)) return FALSE;
  const BOOL ok = Deserialize(data, bytes);
  delete[] data;
  return ok;
}
