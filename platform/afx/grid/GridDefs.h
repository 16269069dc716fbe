// The grid-control kit's shared types: cell ids, the item and notification records, notification codes,
// cell states and the kit's export macro. Windows only.
#pragma once

#include "afx/win/afxwin.h"

// The kit is a static library linked into one DLL, which exports its classes.
#if defined(KVGRID_BUILD)
#  define KVGRID_API __declspec(dllexport)
#else
#  define KVGRID_API __declspec(dllimport)
#endif

//! A cell's position; (-1, -1) is no cell.
struct CCellID {
  int row = -1;
  int col = -1;
  CCellID() = default;
  CCellID(int r, int c) : row(r), col(c) {}
  BOOL IsValid() const { return row >= 0 && col >= 0; }
  bool operator==(const CCellID& o) const { return row == o.row && col == o.col; }
  bool operator!=(const CCellID& o) const { return !(*this == o); }
};

//! A rectangle of cells, bounds inclusive; invalid when any bound is negative.
struct CCellRange {
  int minRow = -1, minCol = -1, maxRow = -1, maxCol = -1;
  CCellRange() = default;
  CCellRange(int r0, int c0, int r1, int c1) : minRow(r0), minCol(c0), maxRow(r1), maxCol(c1) {}
  BOOL IsValid() const { return minRow >= 0 && minCol >= 0 && maxRow >= minRow && maxCol >= minCol; }
  BOOL InRange(int r, int c) const { return IsValid() && r >= minRow && r <= maxRow && c >= minCol && c <= maxCol; }
};

#define GVIF_TEXT 0x0001
#define GVIF_IMAGE 0x0002
#define GVIF_PARAM 0x0004
#define GVIF_STATE 0x0008
#define GVIF_BKCLR 0x0010
#define GVIF_FGCLR 0x0020
#define GVIF_FORMAT 0x0040

#define GVIS_FOCUSED 0x0001
#define GVIS_SELECTED 0x0002
#define GVIS_DROPHILITED 0x0004
#define GVIS_READONLY 0x0008
#define GVIS_FIXED 0x0010

#define GVN_BEGINLABELEDIT (-175)
#define GVN_ENDLABELEDIT (-176)
#define GVN_SELCHANGING (-100)
#define GVN_SELCHANGED (-101)
#define GVN_LBUTTONDOWNCELL 1114
#define GVN_LBUTTONDBLCLKCELL 1115
#define GVN_BROWSECLICK 10957

//! Control id of the kit's in-place editors.
#define IDC_INPLACE_CONTROL 8

//! Automatic sizing styles (SetAutoSizeStyle); 0 turns sizing off.
#define GVS_DEFAULT 0
#define GVS_HEADER 1
#define GVS_DATA 2
#define GVS_BOTH 3

struct GV_ITEM {
  int row = 0, col = 0;
  UINT mask = 0;
  UINT nState = 0;
  UINT nFormat = 0;
  int iImage = -1;
  COLORREF crBkClr = CLR_DEFAULT, crFgClr = CLR_DEFAULT;
  LPARAM lParam = 0;
  CString strText;
};

//! What the in-place editors send (begin and end of editing, browse clicks).
struct GV_DISPINFO {
  NMHDR hdr;
  GV_ITEM item;
};

//! The grid's own notifications; row and column sit where GV_DISPINFO keeps them.
struct NM_GRIDVIEW {
  NMHDR hdr;
  int iRow;
  int iColumn;
};
