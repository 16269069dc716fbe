// KvImageManager: the process-wide icons of the bars, by command id, size and state. Toolbars, the menu
// bar and popups show the icon registered under a control's id.
#pragma once

#include "afx/cmdbars/KvBarsDefs.h"

#include "afx/win/afxwin.h"

#include <map>
#include <mutex>
#include <tuple>

class KvImageManager {
 public:
  static KvImageManager* GetInstance();

  //! Stores a copy of `icon` (the caller keeps and destroys its handle) under `id` at `size` pixels.
  void SetIcon(HICON icon, UINT id, int size, int state = KV_IMAGE_NORMAL);
  void RemoveIcon(UINT id);
  void RemoveAll();
  //! The icon of `id` at `size` in the normal state; another size is scaled when the asked one is
  //! missing; null when `id` has no icon. The handle stays the manager's.
  HICON GetIcon(UINT id, int size);
  BOOL HasIcon(UINT id) const;

 private:
  KvImageManager() = default;
  ~KvImageManager() = delete;  // process-wide, never destroyed (RemoveAll frees the icons)
  void Store(UINT id, int size, int state, HICON copy);

  mutable std::mutex m_mutex;
  std::map<std::tuple<UINT, int, int>, HICON> m_icons;  // (id, size, state) -> owned copy
};

//! Process-wide look of the bars: 0 classic (3-D system colours), 1 flat, 2 gradient; any other
//! number draws as 0.
class KvPaintManager {
 public:
  static void SetTheme(int theme);
  static int GetTheme();
  //! Back to the classic theme and its resources released (shut-down).
  static void Done();

  static COLORREF BarBackground();
  static COLORREF PopupBackground();
  static COLORREF HotFill();
  static COLORREF TextColor(bool enabled);
};
