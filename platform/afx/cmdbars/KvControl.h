// The controls of a command bar (buttons, popups with their drop-down bars, custom child windows) and
// the ordered collection a bar keeps them in.
#pragma once

#include "afx/cmdbars/KvBarsDefs.h"

#include "afx/win/afxwin.h"

#include <memory>
#include <vector>

class KvCommandBar;
class KvPopupBar;

class KvControl {
 public:
  KvControl(KvCommandBar* parent, int type, UINT id);
  ~KvControl();
  KvControl(const KvControl&) = delete;
  KvControl& operator=(const KvControl&) = delete;

  UINT GetID() const { return m_id; }
  int GetType() const { return m_type; }
  //! The caption as given (mnemonic '&' kept).
  void SetCaption(PCXSTR caption);
  CString GetCaption() const { return m_caption; }
  void SetTooltip(PCXSTR tip) { m_tooltip = tip; }
  CString GetTooltip() const { return m_tooltip; }
  void SetDescription(PCXSTR text) { m_description = text; }
  CString GetDescription() const { return m_description; }
  void SetStyle(int style);
  int GetStyle() const { return m_style; }
  void SetBeginGroup(BOOL begin);
  BOOL GetBeginGroup() const { return m_beginGroup; }
  void SetHideFlags(DWORD flags);
  DWORD GetHideFlags() const { return m_hideFlags; }
  //! No hide flag is set (the bar may still be hidden).
  BOOL IsVisible() const { return m_hideFlags == 0; }
  void SetEnabled(BOOL enabled);
  BOOL GetEnabled() const { return m_enabled; }
  void SetChecked(BOOL checked);
  BOOL GetChecked() const { return m_checked; }
  void SetFlags(DWORD flags) { m_flags = flags; }
  DWORD GetFlags() const { return m_flags; }

  //! A popup control's drop-down bar (created with the control); null for other types.
  KvCommandBar* GetCommandBar() const;
  KvPopupBar* GetDropDown() const { return m_dropDown.get(); }
  KvCommandBar* GetParent() const { return m_parent; }
  //! The hosted child window of a custom control (not owned).
  CWnd* GetCustomWindow() const { return m_custom; }
  void SetCustomWindow(CWnd* wnd) { m_custom = wnd; }

  //! Where the last layout put the control, in its bar's client coordinates (empty when hidden).
  CRect GetRect() const { return m_rect; }
  void SetRect(const CRect& r) { m_rect = r; }

  //! Copies caption, texts, style, flags and state (not the id, type or custom window); a popup's
  //! drop-down controls are copied with `recursive`.
  void CopyFrom(const KvControl& source, BOOL recursive);

 private:
  void Changed(bool layout);

  KvCommandBar* m_parent;
  int m_type;
  UINT m_id;
  CString m_caption, m_tooltip, m_description;
  int m_style = KV_BUTTON_ICON;
  BOOL m_beginGroup = FALSE;
  DWORD m_hideFlags = 0;
  BOOL m_enabled = TRUE;
  BOOL m_checked = FALSE;
  DWORD m_flags = 0;
  CWnd* m_custom = nullptr;
  std::unique_ptr<KvPopupBar> m_dropDown;
  CRect m_rect;
};

//! A bar's controls in display order.
class KvControls {
 public:
  explicit KvControls(KvCommandBar* parent) : m_parent(parent) {}
  ~KvControls();
  KvControls(const KvControls&) = delete;
  KvControls& operator=(const KvControls&) = delete;

  //! A new control inserted before index `before` (-1: appended). `parameter` becomes the caption.
  KvControl* Add(int type, UINT id, PCXSTR parameter = nullptr, int before = -1);
  //! A custom control hosting `child` (a child window of the bar; the kit does not delete it).
  KvControl* AddCustom(CWnd* child, UINT id);
  int GetCount() const { return static_cast<int>(m_items.size()); }
  KvControl* GetAt(int index) const;
  //! The first control with `id`, or null.
  KvControl* FindControl(UINT id) const;
  int IndexOf(const KvControl* control) const;
  void Remove(KvControl* control);
  void RemoveAll();
  //! Moves `control` to position `index` (clamped).
  void Move(KvControl* control, int index);

  //! Records the current controls as the state customisation resets to.
  void CreateOriginalControls();
  //! Back to the recorded state (controls removed since are not recreated); FALSE when none was recorded.
  BOOL ResetToOriginal();

 private:
  struct Original {
    UINT id;
    CString caption;
    BOOL beginGroup;
    DWORD hideFlags;
  };
  KvCommandBar* m_parent;
  std::vector<std::unique_ptr<KvControl>> m_items;
  std::vector<Original> m_original;
  bool m_hasOriginal = false;
};
