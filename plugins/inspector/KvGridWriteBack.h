// What the palette's write-back commands read of a grid item and do with it, apart from the grid's
// classes: "Kv_MProperties" writes a colour, a point or a polyline vertex (and, through
// InspectorCommands::WriteRowValue, the kinds shown as text) into the entities of the item's row;
// "Kv_CoordProperties" lets the user pick the point of a coordinate item and hands it back to the
// item. Both find the item and its row through a token of the current palette's table.
#pragma once

#include "drawing/runtime/KcCmColor.h"

#include "afx/core/afxstr.h"
#include "geometry/KcGePoint3d.h"

#include <cstdint>

class CObjectPropertyData;
class CObjectPropertyDialog;

//! A grid item as the writers see it.
struct KvGridItemValue {
  enum Kind : int {
    kPlain,           //!< a value or a list of texts
    kColor,           //!< a colour item: `color` is the colour chosen
    kCoord,           //!< one axis of a point
    kVertexSelector,  //!< the vertex number of a polyline row
    kVertexCoord,     //!< one axis of the selected vertex
    kVertexWidth,     //!< the start or end width at the selected vertex
  };
  Kind kind = kPlain;
  CString name;  //!< the item's name
  CString text;  //!< the item's value as text
  KcCmColor color;
  //! kCoord, kVertexCoord: the item's group is announcing a picked point, which is `groupPoint`.
  bool applying = false;
  KcGePoint3d groupPoint;
  //! kCoord, kVertexCoord: 0, 1 or 2 as the item is its group's X, Y or Z item and shows a number;
  //! -1 otherwise.
  int axis = -1;
  //! kVertexCoord, kVertexWidth: the value text of the item's vertex selector.
  CString vertexText;
};

namespace KvGridWriteBack {

//! The most vertices a polyline row offers to choose from.
inline constexpr int kMaxVertices = 2999;
//! The widest vertex width written.
inline constexpr double kMaxWidth = 9999999.0;

//! What the vertex selector of a polyline of `count` vertices shows: "1" and the numbers 1 to `count`;
//! "无端点" without a vertex; "端点数太多" past kMaxVertices, with no numbers (`shown` is then 0).
struct VertexSelector {
  CString value;
  int shown = 0;
};
VertexSelector VertexSelectorOf(int count);

//! The vertex index (number - 1) the selector's text names for a polyline of `count` vertices; -1 for
//! a text that is no number or a number outside 1 to `count`.
int VertexIndexOf(const CString& selectorText, int count);
//! The width a typed text gives: its absolute value, at most kMaxWidth; false for a text that is no
//! number.
bool VertexWidthOf(const CString& text, double& width);

//! Writes the item's value into the entities of `row` by the row's kind; `palette` moves its vertex
//! marker after a vertex edit (may be null). False when nothing was written.
bool WriteItem(CObjectPropertyData& row, const KvGridItemValue& item, CObjectPropertyDialog* palette);

//! Where a point pick for the item starts (drawing coordinates): the row's point for a point row,
//! the selected vertex for a vertex row; false for any other item or vertex number.
bool PickBase(CObjectPropertyData& row, const KvGridItemValue& item, KcGePoint3d& base);

//! "Kv_ObjectLayerModify" or "Kv_ObjectColorModify" to the host once, with one object id per entity of
//! `row` (nothing without entities).
void TellHost(CObjectPropertyData& row, const wchar_t* event);

//! The bodies of "Kv_MProperties" and "Kv_CoordProperties": the token of the command's argument names
//! an item of the current document's palette and its row; any other argument does nothing.
void MProperties();
void CoordProperties();

}  // namespace KvGridWriteBack
