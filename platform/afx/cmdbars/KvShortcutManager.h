// KvShortcutManager: the keyboard shortcuts the user assigned to command ids; translates key presses
// into WM_COMMAND for the owner and saves the table in the application profile.
#pragma once

#include "afx/win/afxwin.h"

#include <vector>

class KvShortcutManager {
 public:
  explicit KvShortcutManager(CWnd* site = nullptr) : m_site(site) {}

  void SetSite(CWnd* site) { m_site = site; }
  //! Assigns `key` (a virtual key) with modifiers (FCONTROL, FSHIFT, FALT; FVIRTKEY implied) to `id`;
  //! an earlier assignment of the same keys is replaced.
  void AddShortcut(UINT id, BYTE modifiers, WORD key);
  //! Removes every shortcut of `id`.
  void RemoveShortcuts(UINT id);
  void RemoveAll() { m_table.clear(); }
  int GetCount() const { return static_cast<int>(m_table.size()); }
  const ACCEL& GetAt(int index) const { return m_table.at(static_cast<size_t>(index)); }
  //! The command of `key` with the modifiers, or 0.
  UINT FindCommand(BYTE modifiers, WORD key) const;

  //! A key-down message that matches a shortcut becomes WM_COMMAND to the site; TRUE then.
  BOOL TranslateAccelerator(MSG* msg);
  //! Binary value "Accelerators" in section `profile`.
  void SaveShortcuts(PCXSTR profile);
  //! FALSE when the value is missing or damaged (the table is left as it was then).
  BOOL LoadShortcuts(PCXSTR profile);

  //! The stored form (KvBarsFormat: a count, then modifiers, key and id per shortcut).
  std::vector<BYTE> Serialize() const;
  BOOL Deserialize(const BYTE* data, size_t bytes);

 private:
  CWnd* m_site;
  std::vector<ACCEL> m_table;
};
