// Keyboard shortcuts: the table, key translation and its stored form.
#include "afx/cmdbars/KvShortcutManager.h"

#include "afx/cmdbars/KvBarsFormat.h"

#include "afx/core/afxapp.h"

#include <algorithm>

namespace {

// Turns key presses into commands through a linearly searched vector of ACCEL entries.
// TranslateAccelerator reads the live modifier state, looks the keys up with FindCommand and sends
// the command to the site window. Modifiers are masked with kModifiers on both sides of a
// comparison, so FVIRTKEY never affects a match. The stored form passes from Serialize to the
// application profile and back through Deserialize.
constexpr BYTE kModifiers = FCONTROL | FSHIFT | FALT;

BYTE CurrentModifiers() {
  BYTE m = 0;
  // A negative result has the high bit set, which means that the key is down.
  if (::GetKeyState(VK_CONTROL) < 0) m |= FCONTROL;
  if (::GetKeyState(VK_SHIFT) < 0) m |= FSHIFT;
  if (::GetKeyState(VK_MENU) < 0) m |= FALT;
  return m;
}

}  // namespace

void KvShortcutManager::AddShortcut(UINT id, BYTE modifiers, WORD key) {
  modifiers &= kModifiers;
  // Whatever command held these keys loses them: if Ctrl+S belongs to 100 and is given to 200, 100
  // keeps only its other keys.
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
  // Windows reports keys pressed with Alt as WM_SYSKEYDOWN, so FALT shortcuts depend on the second
  // test.
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return FALSE;
  const UINT id = FindCommand(CurrentModifiers(), static_cast<WORD>(msg->wParam));
  if (id == 0) return FALSE;
  // A high word of 1 marks the command as coming from an accelerator.
  m_site->SendMessage(WM_COMMAND, MAKEWPARAM(id, 1), 0);
  return TRUE;
}

std::vector<BYTE> KvShortcutManager::Serialize() const {
  std::vector<kvbars::SavedShortcut> table;
  for (const ACCEL& a : m_table) table.push_back({static_cast<uint16_t>(a.fVirt & kModifiers), a.key, a.cmd});
  return kvbars::WriteShortcuts(table);
}

BOOL KvShortcutManager::Deserialize(const BYTE* data, size_t bytes) {
  std::vector<kvbars::SavedShortcut> table;
  // Reading into a local table keeps the current shortcuts when the data is rejected.
  if (!kvbars::ReadShortcuts(data, bytes, &table)) return FALSE;
  m_table.clear();
  for (const auto& s : table) {
    m_table.push_back(ACCEL{static_cast<BYTE>((s.modifiers & kModifiers) | FVIRTKEY), s.key, static_cast<WORD>(s.id)});
  }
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
  // GetProfileBinary allocated the array with new[], so it is released here whether or not it
  // parsed.
  delete[] data;
  return ok;
}
