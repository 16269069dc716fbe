// CObjectPropertyDialog: the property palette of one document. This part keeps what the palette
// shows, independent of its window: the control, the ids of the last selection handed to it, the
// property manager that builds the rows from them and the type list (the class counts of the last
// full refresh), with the entries of the type combo made from it and what a choice in it refreshes.
// Its window (on Windows the dialog of win/CObjectPropertyDialogWnd, with the grid and the type combo)
// is made by CreatePaletteWindow; natively there is none, HasWindow answers false and the editor reactor
// hands no selection to it. The grid's changed values reach the write-back command as tokens of the
// palette's table of live items and rows, never as addresses.
#pragma once

#include "plugins/inspector/CObjectPropertyManager.h"

#include "drawing/runtime/KcDbObjectId.h"

#include "geometry/KcArray.h"
#include "geometry/KcGePoint3d.h"

#include "afx/core/afxwintypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class CDynamicDrawPoint;
class COcxDlg;
class CWnd;
class KcRxClass;
class CObjectPropertyData;
struct KvGridItemValue;

//! The palette's window as the record drives it.
class CObjectPropertyWindow {
 public:
  virtual ~CObjectPropertyWindow() = default;
  //! Takes every item out of the grid.
  virtual void RemoveAll() = 0;
  //! Fills the grid from the manager's rows and, when `withTypes`, the type combo.
  virtual void Fill(bool withTypes) = 0;
  //! Moves the window to `rect` (parent coordinates); false when it does not exist.
  virtual bool Move(const RECT& rect) = 0;
  //! What the writers read of the grid item `item` (one the palette's token table holds).
  virtual bool ItemValue(void* item, KvGridItemValue& value) = 0;
  //! Hands the coordinate item `item` the point the user picked for it (drawing coordinates).
  virtual void TakePickedPoint(void* item, const KcGePoint3d& point) = 0;
};

//! Where the palette's controls go in a client area of `cx` by `cy`, from the current rectangles of
//! the separator, the close button and the type combo: the close button a square of the button's
//! height at the top right, the separator and the combo between half that height from either end,
//! the grid 2 units inside the rest below the combo.
struct CObjectPropertyLayout {
  RECT close, separator, combo, grid;
};
CObjectPropertyLayout LayoutPaletteControls(int cx, int cy, const RECT& separator, const RECT& close,
                                            const RECT& combo);

//! One entry of the type combo: its text and its item data (0 for "all" and "no selection", else the
//! number of its class in the type list, counting from 1 in map order).
struct CObjectPropertyTypeEntry {
  CString text;
  std::intptr_t data = 0;
};

class CObjectPropertyDialog {
 public:
  explicit CObjectPropertyDialog(COcxDlg* control);
  virtual ~CObjectPropertyDialog();
  CObjectPropertyDialog(const CObjectPropertyDialog&) = delete;
  CObjectPropertyDialog& operator=(const CObjectPropertyDialog&) = delete;

  COcxDlg* GetControl() const { return m_control; }
  //! A palette made before its control was listed (while the control window is made) takes the
  //! control that asks for its window; one that knows its control keeps it.
  void AdoptControl(COcxDlg* control) {
    if (m_control == nullptr) {
      m_control = control;
    }
  }
  bool HasWindow() const { return m_window != nullptr; }
  //! Makes the window as a child of `parent` (once); false when it could not be made (natively always).
  bool CreatePaletteWindow(CWnd* parent);
  CObjectPropertyWindow* Window() const { return m_window.get(); }

  //! Keeps a copy of `ids`, then refreshes for all types.
  void SetSelection(const KcArray<KcDbObjectId>& ids);
  //! Empties the type list, rebuilds the rows for all types and takes the manager's class counts.
  void UpdateProperties();
  //! Rebuilds the rows for the entities of exactly `filter` (all types for null) and refills the
  //! window; while the control's panel is hidden the rows are dropped instead. The vertex marker goes.
  void RefreshProperties(KcRxClass* filter);
  //! Set while the rows are rebuilt: value changes the grid reports then are not written back.
  bool Refreshing() const { return m_refreshing; }

  //! A token naming the grid item `item` and its row until the next refresh.
  std::int64_t IssueToken(void* item, CObjectPropertyData* row);
  //! The item and row of a token of this palette's current table; false for any other number.
  bool Redeem(std::int64_t token, void*& item, CObjectPropertyData*& row) const;

  //! The vertex marker at `point` (drawing coordinates), made and registered on first use.
  void ShowVertexMarker(const KcGePoint3d& point);
  CDynamicDrawPoint* VertexMarker() const { return m_marker.get(); }

  //! The type combo's entries for the manager's class counts, the one to select first: "无选择" alone
  //! when nothing is counted, else "全部(<sum>)" followed by "<class>(<count>)" per class in map order
  //! (the combo sorts all but the first by text).
  std::vector<CObjectPropertyTypeEntry> TypeComboEntries() const;
  //! A choice in the type combo at `position` with item data `data`: nothing (false) for no choice or
  //! an empty type list; the rows of the chosen class when `data` names one, else of all types.
  bool ChooseType(int position, std::intptr_t data);

  const KcArray<KcDbObjectId>& Selection() const { return m_selection; }
  const std::map<KcRxClass*, std::int32_t>& TypeList() const { return m_typeList; }
  CObjectPropertyManager& Manager() { return m_manager; }

 private:
  struct Token {
    void* item;
    CObjectPropertyData* row;
  };
  void RemoveVertexMarker();
  bool PanelShown() const;

  COcxDlg* m_control;
  std::unique_ptr<CObjectPropertyWindow> m_window;
  CObjectPropertyManager m_manager;
  bool m_refreshing = false;
  KcArray<KcDbObjectId> m_selection;
  std::map<KcRxClass*, std::int32_t> m_typeList;
  std::map<std::int64_t, Token> m_tokens;
  std::int64_t m_lastToken = 0;
  std::unique_ptr<CDynamicDrawPoint> m_marker;
};

//! The window of `palette` under `parent`; null natively or when it could not be made.
std::unique_ptr<CObjectPropertyWindow> MakeObjectPropertyWindow(CObjectPropertyDialog& palette, CWnd* parent);
