// The common controls (progress bar, up-down, tab control, list view, tooltip) and the rich edit
// control, each a CWnd with thin wrappers of its messages; the start-up calls that register their
// window classes.
#pragma once

#include "afx/win/afxwin.h"

#include "afx/core/afxcoll.h"  // POSITION

#include <richedit.h>

class CImageList;

//! Loads the rich-edit library that registers "RichEdit20W"; TRUE when it is loaded (also on later calls).
AFX_EXT_API BOOL AfxInitRichEdit2();
//! Registers the common-control classes the layer uses (list view, tab, progress, up-down, tooltip, date).
AFX_EXT_API BOOL AfxInitCommonControls();
//! No control of this system hosts an ActiveX control in a dialog: nothing to do.
AFX_EXT_API void AfxEnableControlContainer();

class AFX_EXT_CLASS CProgressCtrl : public CWnd {
  DECLARE_DYNAMIC(CProgressCtrl)

 public:
  CProgressCtrl();
  ~CProgressCtrl() override;
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void SetRange32(int lower, int upper) { SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(lower), upper); }
  void GetRange(int& lower, int& upper) const;
  int SetPos(int pos) { return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(pos))); }
  int GetPos() const { return static_cast<int>(SendMessage(PBM_GETPOS)); }
  int OffsetPos(int delta) { return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(delta))); }
  int SetStep(int step) { return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(step))); }
  int StepIt() { return static_cast<int>(SendMessage(PBM_STEPIT)); }
};

class AFX_EXT_CLASS CSpinButtonCtrl : public CWnd {
  DECLARE_DYNAMIC(CSpinButtonCtrl)

 public:
  CSpinButtonCtrl();
  ~CSpinButtonCtrl() override;
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void SetRange(short lower, short upper) { SendMessage(UDM_SETRANGE, 0, MAKELPARAM(upper, lower)); }
  void SetRange32(int lower, int upper) { SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(lower), upper); }
  void GetRange32(int& lower, int& upper) const {
    SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
  }
  int SetPos(int pos) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, pos)); }
  //! The position (UDM_GETPOS32; the error flag is not reported).
  int GetPos() const { return static_cast<int>(SendMessage(UDM_GETPOS32)); }
  CWnd* SetBuddy(CWnd* buddy) {
    return FromHandle(
        reinterpret_cast<HWND>(SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy ? buddy->m_hWnd : nullptr))));
  }
  CWnd* GetBuddy() const { return FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY))); }
};

class AFX_EXT_CLASS CTabCtrl : public CWnd {
  DECLARE_DYNAMIC(CTabCtrl)

 public:
  CTabCtrl();
  ~CTabCtrl() override;
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  LONG InsertItem(int index, PCXSTR text);
  LONG InsertItem(int index, TCITEMW* item) {
    return static_cast<LONG>(SendMessage(TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
  }
  BOOL SetItem(int index, TCITEMW* item) {
    return static_cast<BOOL>(SendMessage(TCM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
  }
  BOOL GetItem(int index, TCITEMW* item) const {
    return static_cast<BOOL>(SendMessage(TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
  }
  //! The text of tab `index` (empty for a bad index).
  CString GetItemText(int index) const;
  BOOL DeleteItem(int index) { return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(index))); }
  BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS)); }
  int GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
  //! Selects without notifying the parent (as the control does); returns the previous selection.
  int SetCurSel(int index) { return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(index))); }
  int GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
  BOOL GetItemRect(int index, LPRECT r) const {
    return static_cast<BOOL>(SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(r)));
  }
  void AdjustRect(BOOL larger, LPRECT r) { SendMessage(TCM_ADJUSTRECT, larger, reinterpret_cast<LPARAM>(r)); }
  CImageList* SetImageList(CImageList* list);
};

class AFX_EXT_CLASS CListCtrl : public CWnd {
  DECLARE_DYNAMIC(CListCtrl)

 public:
  CListCtrl();
  ~CListCtrl() override;
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  DWORD SetExtendedStyle(DWORD exStyle) {
    return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(exStyle)));
  }
  DWORD GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
  //! `which` LVSIL_NORMAL, LVSIL_SMALL or LVSIL_STATE; returns the previous list (a temporary wrapper).
  CImageList* SetImageList(CImageList* list, int which);
  int InsertColumn(int index, PCXSTR heading, int format = LVCFMT_LEFT, int width = -1);
  int InsertItem(int index, PCXSTR text, int image = -1);
  int InsertItem(const LVITEMW* item) {
    return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(item)));
  }
  BOOL SetItemText(int index, int subItem, PCXSTR text);
  CString GetItemText(int index, int subItem) const;
  BOOL SetItemData(int index, DWORD_PTR data);
  DWORD_PTR GetItemData(int index) const;
  BOOL DeleteItem(int index) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(index))); }
  BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
  int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
  BOOL SetItemState(int index, UINT state, UINT mask);
  UINT GetItemState(int index, UINT mask) const {
    return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(index), static_cast<LPARAM>(mask)));
  }
  UINT GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }
  //! Walks the selected items: the position is the index + 1 (null: none left).
  POSITION GetFirstSelectedItemPosition() const;
  int GetNextSelectedItem(POSITION& pos) const;
  //! The item under `pt` (client coordinates), -1 for none; `flags` receives LVHT_* when given.
  int HitTest(CPoint pt, UINT* flags = nullptr) const;
  BOOL EnsureVisible(int index, BOOL partialOk) {
    return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), partialOk));
  }
  BOOL GetItemRect(int index, LPRECT r, UINT code) const;
};

class AFX_EXT_CLASS CToolTipCtrl : public CWnd {
  DECLARE_DYNAMIC(CToolTipCtrl)

 public:
  CToolTipCtrl();
  ~CToolTipCtrl() override;
  //! A top-most popup owned by `parent`.
  virtual BOOL Create(CWnd* parent, DWORD style = 0);
  //! A tool for the whole of `wnd` (id 0: the window's handle is the tool) or for `rect` of it under `id`.
  BOOL AddTool(CWnd* wnd, PCXSTR text, LPCRECT rect = nullptr, UINT_PTR id = 0);
  void DelTool(CWnd* wnd, UINT_PTR id = 0);
  void UpdateTipText(PCXSTR text, CWnd* wnd, UINT_PTR id = 0);
  //! The text of a tool (empty when it has none).
  CString GetToolText(CWnd* wnd, UINT_PTR id = 0) const;
  int GetToolCount() const { return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)); }
  void Activate(BOOL activate) { SendMessage(TTM_ACTIVATE, activate); }
  void RelayEvent(LPMSG msg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg)); }
  int SetMaxTipWidth(int width) { return static_cast<int>(SendMessage(TTM_SETMAXTIPWIDTH, 0, width)); }
  void SetDelayTime(UINT delay) { SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, static_cast<LPARAM>(delay)); }
  void SetDelayTime(DWORD which, int delay) { SendMessage(TTM_SETDELAYTIME, which, MAKELPARAM(delay, 0)); }
  int GetDelayTime(DWORD which) const { return static_cast<int>(SendMessage(TTM_GETDELAYTIME, which)); }

 private:
  void FillTool(TOOLINFOW& ti, CWnd* wnd, UINT_PTR id) const;
};

//! The rich edit control of class "RichEdit20W" (AfxInitRichEdit2 first).
class AFX_EXT_CLASS CRichEditCtrl : public CWnd {
  DECLARE_DYNAMIC(CRichEditCtrl)

 public:
  CRichEditCtrl();
  ~CRichEditCtrl() override;
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  void GetSel(CHARRANGE& cr) const { SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&cr)); }
  void GetSel(long& start, long& end) const;
  long SetSel(CHARRANGE& cr) { return static_cast<long>(SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&cr))); }
  long SetSel(long start, long end);
  void ReplaceSel(PCXSTR text, BOOL canUndo = FALSE) {
    SendMessage(EM_REPLACESEL, static_cast<WPARAM>(canUndo), reinterpret_cast<LPARAM>(text));
  }
  //! The selection's format; the mask says which fields are the same over the whole selection.
  DWORD GetSelectionCharFormat(CHARFORMAT2W& cf) const;
  BOOL SetSelectionCharFormat(CHARFORMAT2W& cf);
  DWORD GetDefaultCharFormat(CHARFORMAT2W& cf) const;
  BOOL SetDefaultCharFormat(CHARFORMAT2W& cf);
  BOOL SetCharFormatAll(CHARFORMAT2W& cf);
  DWORD GetParaFormat(PARAFORMAT2& pf) const;
  BOOL SetParaFormat(PARAFORMAT2& pf);
  void LimitText(long max = 0) { SendMessage(EM_EXLIMITTEXT, 0, max); }
  long GetLimitText() const { return static_cast<long>(SendMessage(EM_GETLIMITTEXT)); }
  DWORD GetEventMask() const { return static_cast<DWORD>(SendMessage(EM_GETEVENTMASK)); }
  DWORD SetEventMask(DWORD mask) {
    return static_cast<DWORD>(SendMessage(EM_SETEVENTMASK, 0, static_cast<LPARAM>(mask)));
  }
  //! `format` SF_TEXT / SF_RTF with SF_UNICODE and SFF_SELECTION as wanted; returns the characters read.
  long StreamIn(int format, EDITSTREAM& es) {
    return static_cast<long>(SendMessage(EM_STREAMIN, static_cast<WPARAM>(format), reinterpret_cast<LPARAM>(&es)));
  }
  long StreamOut(int format, EDITSTREAM& es) {
    return static_cast<long>(SendMessage(EM_STREAMOUT, static_cast<WPARAM>(format), reinterpret_cast<LPARAM>(&es)));
  }
  COLORREF SetBackgroundColor(BOOL sysColor, COLORREF color) {
    return static_cast<COLORREF>(SendMessage(EM_SETBKGNDCOLOR, sysColor, static_cast<LPARAM>(color)));
  }
  void EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
  BOOL CanUndo() const { return static_cast<BOOL>(SendMessage(EM_CANUNDO)); }
  BOOL Undo() { return static_cast<BOOL>(SendMessage(EM_UNDO)); }
  int LineScroll(int lines, int chars = 0) {
    return static_cast<int>(SendMessage(EM_LINESCROLL, static_cast<WPARAM>(chars), lines));
  }
  //! Characters of the text (GTL_NUMCHARS; a paragraph end counts as one).
  long GetTextLength() const;
  //! The text from `first` to `last` (last -1: the end).
  CString GetTextRange(long first, long last) const;
  BOOL SetReadOnly(BOOL readOnly = TRUE) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, readOnly)); }
  void Copy() { SendMessage(WM_COPY); }
  void Cut() { SendMessage(WM_CUT); }
  void Paste() { SendMessage(WM_PASTE); }
  void Clear() { SendMessage(WM_CLEAR); }
};
