// The facade's layout and viewport members (members of Tarvo through this base): paper-space layouts
// created and deleted by name, paper-space viewports placed onto a layout's block, whether a control
// shows model space, and the layer and text style of the control's own dimension marks.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/runtime/KcDbObjectId.h"
#include "geometry/KcArray.h"
#include "geometry/KcGePoint3d.h"

#include "afx/core/afxstr.h"

class COcxDlg;
class KcDbBlockTableRecord;
class KcDbDatabase;

class TARVO52_API TarvoLayoutApi {
 public:
  //! The layout `name` of the control's drawing (null: the active document's control): the existing
  //! one, or a new one whose paper block holds one switched-off first viewport; null id on failure.
  static KcDbObjectId CreateLayout(COcxDlg* control, CString name);
  //! Deletes the layout `name` with its paper block (never model space); a deleted current layout
  //! leaves model space current. False when nothing was deleted.
  static bool DeleteLayout(COcxDlg* control, CString name);
  //! A viewport showing the model area m1-m2 (kept whole) in the paper rectangle p1-p2, appended to
  //! `block` (null: the current space, refused while the active document shows model space); with
  //! `clip` the closed polyline through those points becomes its border. Null id for zero sizes.
  static KcDbObjectId CreateViewport1(KcGePoint3d p1, KcGePoint3d p2, KcGePoint3d m1, KcGePoint3d m2,
                                      KcDbBlockTableRecord* block, KcArray<KcGePoint3d>* clip);
  //! A viewport of the given paper width centred at `centre`, showing the model rectangle A, B, C, D
  //! (C opposite A, D - A along one side, possibly turned): its twist turns D - A to the paper's x axis.
  static KcDbObjectId CreateViewport2(KcGePoint3d centre, double width, KcGePoint3d a, KcGePoint3d b, KcGePoint3d c,
                                      KcGePoint3d d, KcDbBlockTableRecord* block);
  //! Whether the control's document (null: the active document) shows model space; true without one.
  static bool IsModelSpace(COcxDlg* control);
  //! The red layer "KvDimLayer" of the database (null: the current drawing), made when missing.
  static KcDbObjectId getKvDimLayerId(KcDbDatabase* database);
  //! Switches that layer on (`show`) or off.
  static void showKvDimLayer(bool show, KcDbDatabase* database);
  //! The text style "MyDimText" (txt.shx with hztxt.shx) of the database, made when missing.
  static KcDbObjectId getKvDimTextStyle(KcDbDatabase* database);

 protected:
  TarvoLayoutApi() = default;
  ~TarvoLayoutApi() = default;
};
