// Popup bars: the drop-down of a popup control and the window of a tracked popup menu, and the
// per-thread list of open popup bars (KvTrackingState).
#pragma once

#include "afx/cmdbars/KvCommandBar.h"

class CMenu;

class KvPopupBar : public KvCommandBar {
  DECLARE_DYNCREATE(KvPopupBar)

 public:
  KvPopupBar();
  ~KvPopupBar() override;

  //! Adds a control per item of `menu`, nested popups with their own drop-downs; separators become
  //! the begin-group flag of the next item. The menu is not kept.
  void LoadMenuItems(CMenu* menu);

  //! Shows the bar at screen point (x, y) (flipped to stay on the monitor), owned by `owner`'s top
  //! window; update UI runs against `receiver` first. Adds the bar to the thread's list.
  BOOL Popup(int x, int y, CWnd* owner, CWnd* receiver, KvPopupBar* parentPopup = nullptr);
  //! Closes the bar and its open sub-popups and removes them from the thread's list.
  virtual void OnTrackLost();
  BOOL IsOpen() const { return m_hWnd != nullptr; }

  //! The chosen command id of the tracking (0 while none).
  UINT GetResult() const { return m_result; }
  //! Moves the hot item by `delta` among enabled items (keyboard).
  void MoveHot(int delta);
  KvControl* GetHot() const { return m_hot; }

  void ExecuteControl(KvControl* control) override;
  //! Opens the drop-down of popup control `control` beside it (closing another open one).
  void OpenSubPopup(KvControl* control);
  KvPopupBar* GetOpenChild() const { return m_openChild; }

  CWnd* GetReceiver() const { return m_receiver; }

 protected:
  CSize ControlSize(HDC dc, const KvControl& control) const override;
  void DrawControl(HDC dc, const KvControl& control) override;
  COLORREF Background() const override;
  //! The popup whose result ends the tracking (the outermost one).
  KvPopupBar* Root();

  afx_msg void OnMouseMove(UINT flags, CPoint point);

  DECLARE_MESSAGE_MAP()

 private:
  CWnd* m_receiver = nullptr;
  CWnd* m_owner = nullptr;
  KvPopupBar* m_parentPopup = nullptr;
  KvPopupBar* m_openChild = nullptr;
  UINT m_result = 0;
};

//! The popup bars open on the calling thread, oldest first.
class KvTrackingState {
 public:
  static KvTrackingState* GetThreadState();

  int GetCount() const { return static_cast<int>(m_popups.size()); }
  KvPopupBar* GetAt(int index) const;
  void Add(KvPopupBar* bar) { m_popups.push_back(bar); }
  void Remove(KvPopupBar* bar);
  //! Closes every open popup bar (first entry's OnTrackLost until none is left).
  void CloseAll();
  //! TRUE when `hWnd` is one of the open popup bars.
  BOOL IsPopupWindow(HWND hWnd) const;

 private:
  std::vector<KvPopupBar*> m_popups;
};
