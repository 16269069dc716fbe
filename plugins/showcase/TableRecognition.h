// Tables that a drawing shows only as loose geometry: horizontal row lines, vertical column lines and
// single-line or multi-line texts in the cells, read into rows of cell strings (left to right, from the
// bottom row up) with the ids of the texts each row consumed.
//
// One width group: the lowest row lines of one length with a common left end (3 or more) give a table;
// its columns are the vertical lines crossing the second row line; its rows are laid out upwards from
// the base line (the lowest line, or the second when the bottom row has another height) by the row
// height, and when the columns reach one row below the lowest line, that row is read too. Later
// tables of the group must have the first one's width; tables are keyed by their right edge (one
// decimal) and come right-most first. Every line and text is consumed by one table at most.
//
// `CSearchTable` walks a space (and repeats over the widths, keeping only the group that reaches
// furthest right); `CSearchTable2` takes its row lines from the entities crossing a window and runs
// one width group. Column lines and cell texts are found by crossing selections in the drawing.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afxstr.h"
#include "geometry/KcArray.h"
#include "geometry/KcGePoint3d.h"

#include <functional>
#include <map>
#include <set>
#include <vector>

struct resbuf;

namespace Showcase {

using TableRows = std::vector<std::vector<CString>>;
using TableIdRows = std::vector<std::vector<KcDbObjectId>>;
using UsedSet = std::set<KcDbObjectId>;
//! Row lines by rounded left y, or column lines by distance along the row line.
using LineMap = std::map<double, KcDbObjectId>;

//! The value rounded to one decimal, as "%.1lf" prints it.
double RoundTenth(double value);

//! The XY distance from line A's start to line B's end nearer A's start in x (the start when within
//! 0.1); false when a line cannot be opened.
bool RowLineSpacing(double& distance, const KcDbObjectId& a, const KcDbObjectId& b);
//! Appends to `text` the strings of the unconsumed texts whose extents centres lie in the cell (corner
//! 1 lower left, bounds included), left to right; their ids go to `ids` and the used set. True when
//! `ids` is non-empty.
bool ReadTableCell(std::vector<KcDbObjectId>& ids, CString& text, UsedSet& used, const KcGePoint3d& corner1,
                   const KcGePoint3d& corner2);

class CSearchTable {
 public:
  virtual ~CSearchTable();

  //! The tables of the current space; while a command runs and it has none, those of model space
  //! (the layout is switched to "Model" for the search and back afterwards).
  bool Search(TableRows& rows, TableIdRows& ids);
  bool SearchSpace(TableRows& rows, TableIdRows& ids, const KcDbObjectId& space);
  bool SearchTableGroup(TableRows& rows, TableIdRows& ids, double& key, UsedSet& used, const KcDbObjectId& space);
  bool CollectRowLines(LineMap& lines, UsedSet& used, const KcDbObjectId& space, double widthFilter);
  bool CollectColumnLines(LineMap& lines, UsedSet& used, const KcDbObjectId& rowLine);
  bool ReadRows(const std::vector<KcGePoint3d>& border, UsedSet& used, TableRows& rows, TableIdRows& ids,
                double tableHeight, double rowHeight);
};

class CSearchTable2 {
 public:
  virtual ~CSearchTable2();

  //! The tables whose row lines cross the window (world corners); the filter (may be null) restricts
  //! the row lines only.
  bool Search(const resbuf* filter, TableRows& rows, const KcGePoint3d& corner1, const KcGePoint3d& corner2);
  bool SearchTables(TableRows& rows, TableIdRows& ids, double& key, UsedSet& used);
  bool CollectRowLines(LineMap& lines, UsedSet& used, double widthFilter);
  bool CollectColumnLines(LineMap& lines, UsedSet& used, const KcDbObjectId& rowLine);
  bool ReadRows(const std::vector<KcGePoint3d>& border, UsedSet& used, TableRows& rows, TableIdRows& ids,
                double tableHeight, double rowHeight);

 private:
  KcArray<KcDbObjectId> m_ids;
};

}  // namespace Showcase
