// KvDockBar: one side of the owner that holds docked bars in rows (columns on the left and right). It
// answers WM_SIZEPARENT by taking the strip its rows need from the free rectangle.
#pragma once

#include "afx/win/afxwin.h"

#include <vector>

class KvCommandBar;

class KvDockBar : public CWnd {
 public:
  explicit KvDockBar(int side) : m_side(side) {}
  ~KvDockBar() override;

  //! Creates the dock bar window as a child of `owner` with the MFC id of its side.
  BOOL CreateDockBar(CWnd* owner);
  int GetSide() const { return m_side; }
  bool IsHorizontal() const;

  //! Docks `bar` in the row that `screenRect` falls into, after the bars left of it; null `screenRect`:
  //! at the end of the last row. `newRow` puts it in a row of its own at the end.
  void Dock(KvCommandBar* bar, LPCRECT screenRect, bool newRow = false);
  //! Docks `bar` in a new row inserted before row `row` (clamped).
  void InsertRow(KvCommandBar* bar, int row);
  //! Docks `bar` in row `row` at `index` (a missing row is added at the end).
  void DockAt(KvCommandBar* bar, int row, int index);
  //! Takes `bar` out of its row (empty rows go); FALSE when it is not here.
  BOOL Remove(KvCommandBar* bar);
  BOOL Contains(const KvCommandBar* bar) const;
  //! Row and index within the row of `bar`; FALSE when it is not here.
  BOOL Locate(const KvCommandBar* bar, int* row, int* index) const;
  int GetRowCount() const { return static_cast<int>(m_rows.size()); }

  //! Thickness of all rows of visible bars together when the dock bar is `length` pixels long (rows
  //! that do not fit wrap; 0: no wrapping).
  int CalcThickness(int length);
  //! Places the bars inside the dock bar for a length of `length` pixels along it.
  void LayoutBars(int length);

 protected:
  afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  DECLARE_MESSAGE_MAP()

 private:
  //! One line of bars as laid out: a row, or the part of a row that wrapped.
  struct Line {
    std::vector<KvCommandBar*> bars;
    int thickness = 0;
  };
  std::vector<Line> Lines(int length);
  //! Thickness of one row (0 when none of its bars is visible).
  int RowThickness(const std::vector<KvCommandBar*>& row);
  //! Orientation, parent window and layout after `bar` joined.
  void Adopt(KvCommandBar* bar);

  int m_side;
  std::vector<std::vector<KvCommandBar*>> m_rows;
};
