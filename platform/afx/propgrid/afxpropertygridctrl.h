// The feature-pack property grid: a list of named values in two columns (name, value), grouped under
// expandable group rows, with in-place editing (an edit control, a drop-down of options, a button),
// modified values in bold and a description area. Value changes reach the grid's owner as the registered
// message AFX_WM_PROPERTY_CHANGED (wParam: the grid's id, lParam: the item). Windows only.
#pragma once

#include "afx/propgrid/afxvariant.h"

#include "afx/win/afxctl.h"
#include "afx/win/afxgdi.h"

#include <vector>

class CMFCPropertyGridCtrl;

//! The registered message "AFX_WM_PROPERTY_CHANGED".
extern AFX_EXT_DATA UINT AFX_WM_PROPERTY_CHANGED;

// Item flags (m_dwFlags).
#define AFX_PROP_HAS_LIST 0x0001
#define AFX_PROP_HAS_BUTTON 0x0002
#define AFX_PROP_HAS_SPIN 0x0004

//! The id of the in-place edit and drop-down windows.
#define AFX_PROPLIST_ID_INPLACE 3

class AFX_EXT_CLASS CMFCPropertyGridProperty : public CObject {
  DECLARE_DYNAMIC(CMFCPropertyGridProperty)
  friend class CMFCPropertyGridCtrl;

 public:
  //! A group row.
  CMFCPropertyGridProperty(const CString& groupName, DWORD_PTR data = 0, BOOL isValueList = FALSE);
  //! A value row; `value` is also the original value. Boolean values get the options "True" and "False".
  CMFCPropertyGridProperty(const CString& name, const COleVariant& value, PCXSTR description = nullptr,
                           DWORD_PTR data = 0, PCXSTR editMask = nullptr, PCXSTR editTemplate = nullptr,
                           PCXSTR validChars = nullptr);
  //! Deletes the sub-items.
  ~CMFCPropertyGridProperty() override;

  // --- Tree.
  BOOL IsGroup() const { return m_bGroup; }
  //! Takes ownership; FALSE for null, for itself or an item that already has a parent.
  BOOL AddSubItem(CMFCPropertyGridProperty* item);
  int GetSubItemsCount() const { return static_cast<int>(m_lstSubItems.size()); }
  CMFCPropertyGridProperty* GetSubItem(int index) const;
  CMFCPropertyGridProperty* GetParent() const { return m_pParent; }
  void Expand(BOOL expand = TRUE);
  BOOL IsExpanded() const { return m_bExpanded; }
  //! This item or a sub-item (searched with `searchSubItems`) whose data is `data`.
  CMFCPropertyGridProperty* FindSubItemByData(DWORD_PTR data, BOOL searchSubItems = TRUE) const;

  // --- Value.
  const COleVariant& GetValue() const { return m_varValue; }
  virtual void SetValue(const COleVariant& value);
  const COleVariant& GetOriginalValue() const { return m_varValueOrig; }
  void SetOriginalValue(const COleVariant& value) { m_varValueOrig = value; }
  //! The value goes back to the original value (sub-items too).
  virtual void ResetOriginalValue();
  virtual BOOL IsValueChanged() const;

  // --- Options.
  //! With `insertUnique`, an option already listed is not added again (FALSE).
  BOOL AddOption(PCXSTR option, BOOL insertUnique = TRUE);
  void RemoveAllOptions();
  int GetOptionCount() const { return static_cast<int>(m_lstOptions.size()); }
  PCXSTR GetOption(int index) const;

  // --- State.
  void AllowEdit(BOOL allow = TRUE) { m_bAllowEdit = allow; }
  BOOL IsAllowEdit() const { return m_bAllowEdit; }
  //! Returns the previous state.
  BOOL Enable(BOOL enable = TRUE);
  BOOL IsEnabled() const { return m_bEnabled; }
  void Show(BOOL show = TRUE, BOOL adjustLayout = TRUE);
  BOOL IsVisible() const { return m_bVisible; }
  BOOL IsSelected() const;
  BOOL IsInPlaceEditing() const { return m_bInPlaceEdit; }
  void SetData(DWORD_PTR data) { m_dwData = data; }
  DWORD_PTR GetData() const { return m_dwData; }
  PCXSTR GetName() const { return m_strName; }
  void SetName(PCXSTR name, BOOL redraw = TRUE);
  PCXSTR GetDescription() const { return m_strDescription; }
  void SetDescription(const CString& description) { m_strDescription = description; }
  PCXSTR GetValidChars() const { return m_strValidChars; }
  CRect GetRect() const { return m_Rect; }
  void Redraw();

  // --- Drawing and editing (overridable).
  //! The value text in `rect` (bold when the grid marks this item as modified).
  virtual void OnDrawValue(CDC* dc, CRect rect);
  //! The item's button: "..." for a button, an arrow for a list.
  virtual void OnDrawButton(CDC* dc, CRect rect);
  //! The value as shown: text as is, integers "%d", doubles "%g", booleans "True"/"False".
  virtual CString FormatProperty();
  //! The in-place editor's text becomes the value; a changed value is announced. FALSE when the text
  //! does not read as the value's type (the value stays).
  virtual BOOL OnUpdateValue();
  //! Opens the in-place editor (read-only unless editing is allowed) and, with options, the drop-down.
  virtual BOOL OnEdit(LPPOINT point);
  //! The drop-down's choice becomes the editor's text and the value; a changed value is announced.
  virtual void OnSelectCombo();
  virtual void AdjustInPlaceEditRect(CRect& edit, CRect& spin);
  //! The drop-down of the options (not shown until the button is pressed); null when it cannot be made.
  virtual CComboBox* CreateCombo(CWnd* parent, CRect rect);
  virtual void OnClickButton(CPoint point);
  //! Closes the in-place windows.
  virtual BOOL OnEndEdit();

  // Members the item classes read.
  CMFCPropertyGridCtrl* m_pWndList = nullptr;
  CWnd* m_pWndInPlace = nullptr;
  CComboBox* m_pWndCombo = nullptr;
  DWORD m_dwFlags = 0;
  BOOL m_bInPlaceEdit = FALSE;
  CRect m_Rect;
  CRect m_rectButton;
  BOOL m_bButtonIsDown = FALSE;
  BOOL m_bButtonIsFocused = FALSE;

 protected:
  //! Reads `text` as a value of `type` into `value`; FALSE when it does not read.
  static BOOL TextToValue(const CString& text, VARTYPE type, COleVariant& value);
  void SetOwnerList(CMFCPropertyGridCtrl* list);

  CString m_strName;
  CString m_strDescription;
  CString m_strEditMask;
  CString m_strEditTempl;
  CString m_strValidChars;
  COleVariant m_varValue;
  COleVariant m_varValueOrig;
  std::vector<CString> m_lstOptions;
  std::vector<CMFCPropertyGridProperty*> m_lstSubItems;
  CMFCPropertyGridProperty* m_pParent = nullptr;
  DWORD_PTR m_dwData = 0;
  BOOL m_bGroup = FALSE;
  BOOL m_bIsValueList = FALSE;
  BOOL m_bExpanded = TRUE;
  BOOL m_bEnabled = TRUE;
  BOOL m_bVisible = TRUE;
  BOOL m_bAllowEdit = TRUE;
};

class AFX_EXT_CLASS CMFCPropertyGridCtrl : public CWnd {
  DECLARE_DYNAMIC(CMFCPropertyGridCtrl)

 public:
  CMFCPropertyGridCtrl();
  ~CMFCPropertyGridCtrl() override;
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // --- Items.
  //! Takes ownership of `item` and its sub-items; returns its index, -1 when it cannot be added.
  int AddProperty(CMFCPropertyGridProperty* item, BOOL redraw = TRUE, BOOL adjustLayout = TRUE);
  //! Ends editing without taking the editor's text, then deletes every item.
  void RemoveAll();
  int GetPropertyCount() const { return static_cast<int>(m_lstProps.size()); }
  CMFCPropertyGridProperty* GetProperty(int index) const;
  CMFCPropertyGridProperty* FindItemByData(DWORD_PTR data, BOOL searchSubItems = TRUE) const;
  //! The shown item whose row holds `point` (client coordinates), null for none.
  CMFCPropertyGridProperty* HitTest(CPoint point) const;
  CMFCPropertyGridProperty* GetCurSel() const { return m_pSel; }
  //! Selects `item` (null: none), ending the previous item's editing with its text taken.
  void SetCurSel(CMFCPropertyGridProperty* item, BOOL redraw = TRUE);
  void EnsureVisible(CMFCPropertyGridProperty* item, BOOL expandParents = FALSE);
  void ExpandAll(BOOL expand = TRUE);

  // --- Editing.
  virtual BOOL EditItem(CMFCPropertyGridProperty* item, LPPOINT point = nullptr);
  //! Ends the in-place editing; with `updateValue` the editor's text becomes the value first.
  virtual BOOL EndEditItem(BOOL updateValue = TRUE);
  //! Sends AFX_WM_PROPERTY_CHANGED to the owner.
  virtual void OnPropertyChanged(CMFCPropertyGridProperty* item) const;

  // --- Look.
  void EnableHeaderCtrl(BOOL enable = TRUE, PCXSTR left = u"Property", PCXSTR right = u"Value");
  BOOL IsHeaderCtrl() const { return m_bHeaderCtrl; }
  void EnableDescriptionArea(BOOL enable = TRUE);
  BOOL IsDescriptionArea() const { return m_bDescriptionArea; }
  void SetVSDotNetLook(BOOL set = TRUE);
  BOOL IsVSDotNetLook() const { return m_bVSDotNetLook; }
  void MarkModifiedProperties(BOOL mark = TRUE, BOOL redraw = TRUE);
  BOOL IsMarkModifiedProperties() const { return m_bMarkModifiedProperties; }
  //! TRUE when `item`'s value is drawn bold: marking is on and the item's value changed.
  BOOL IsDrawnBold(const CMFCPropertyGridProperty* item) const;
  void SetFont(CFont* font, BOOL redraw = TRUE);
  CFont* GetFont() const;
  CFont* GetBoldFont() { return &m_fontBold; }
  int GetLeftColumnWidth() const { return m_nLeftColumnWidth; }
  void SetLeftColumnWidth(int width);
  int GetRowHeight() const { return m_nRowHeight; }
  //! The rows' area (client area less header and description).
  CRect GetListRect() const { return m_rectList; }
  BOOL DrawControlBarColors() const { return m_bControlBarColors; }
  void SetControlBarColors(BOOL on) { m_bControlBarColors = on; }
  //! Recomputes the rows' rectangles and the scroll bar.
  void AdjustLayout();
  //! Draws the client area (the paint handler and WM_PRINTCLIENT use it).
  void DrawAll(CDC* dc);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnPaint();
  afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);
  afx_msg UINT OnGetDlgCode();
  afx_msg LRESULT OnVScroll(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetFontMsg(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGetFontMsg(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnEndEditMsg(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  friend class CMFCPropertyGridProperty;
  //! The shown items in row order (expanded groups' visible sub-items after them).
  void CollectRows(std::vector<CMFCPropertyGridProperty*>& rows) const;
  void DrawRow(CDC* dc, CMFCPropertyGridProperty* item, int depth);
  void DrawGroupRow(CDC* dc, CMFCPropertyGridProperty* item);
  void DrawHeader(CDC* dc);
  void DrawDescription(CDC* dc);
  void UpdateFonts(HFONT font);
  void SetScrollRow(int row);
  void ToggleGroup(CMFCPropertyGridProperty* group);
  //! Drops pointers to `item` (being deleted or removed).
  void Forget(const CMFCPropertyGridProperty* item);
  int DepthOf(const CMFCPropertyGridProperty* item) const;

  std::vector<CMFCPropertyGridProperty*> m_lstProps;
  std::vector<CMFCPropertyGridProperty*> m_rows;  //!< the shown rows of the last layout
  CMFCPropertyGridProperty* m_pSel = nullptr;
  CMFCPropertyGridProperty* m_pPressed = nullptr;  //!< the item whose button is held down
  HFONT m_hFont = nullptr;                         //!< the font given by SetFont (not owned)
  CFont m_fontBold;
  CString m_strHeaderLeft = u"Property";
  CString m_strHeaderRight = u"Value";
  CRect m_rectList;
  CRect m_rectHeader;
  CRect m_rectDescription;
  int m_nRowHeight = 18;
  int m_nLeftColumnWidth = 0;
  int m_nScrollRow = 0;  //!< the first shown row
  BOOL m_bLeftColumnSet = FALSE;
  BOOL m_bHeaderCtrl = TRUE;
  BOOL m_bDescriptionArea = FALSE;
  BOOL m_bVSDotNetLook = FALSE;
  BOOL m_bMarkModifiedProperties = FALSE;
  BOOL m_bControlBarColors = FALSE;
};
