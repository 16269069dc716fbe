// IKvArx: what the drawing library asks of the control core that hosts it: text-to-curve conversion,
// the locked-layer selection switch, the linetype file loader, the jig's pop-up menus, selection
// drags, group members, entity flashing, the message box, custom events, view navigation, the
// command window and the view cursor. The control core implements it and hands one object to
// Kv::InitArx; the library keeps that pointer for the life of the process and never deletes it (the
// interface has no destructor slot: the control core owns the object).
//
// Every call site tests Kv::GetIKvArx() first and takes its own fallback when no control core has
// started the library (a plain library run, the tests).
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afx.h"
#include "geometry/KcArray.h"

#include <cstdint>

class CMenu;
class CWnd;
class KcDbDatabase;
class KcDbObject;
class KcEdJigPopMenuBarCustom;
class KcEdJigRightKeyOsmodeSetPopMenu;
class KvDocBase;
struct resbuf;

//! The transformation callback of a selection drag: the current point in, the matrix that moves the
//! selection there out; a result code (5100 to go on).
using KvDragTransformFunc = int (*)(double point[3], double matrix[4][4]);

class IKvArx {
 public:
  //! A text or multi-line text of a database as curve entities (new objects into `curves`); non-zero
  //! when done, zero for other objects, objects without a database or when its extents fail.
  virtual int ExplodeTextToCurves(KcDbObject* object, KcArray<void*>& curves) = 0;
  //! Whether entities on locked layers may be selected.
  virtual bool IsSelectLockLayer() = 0;
  //! Loads linetype `name` of `file` into `database`: the record, null when nothing was loaded. The
  //! library passes false for `replace`.
  virtual KcDbObjectId LoadLinetype(const CString& name, const CString& file, KcDbDatabase* database, bool replace) = 0;
  //! The pop-up menu providers of the jig that starts a drag in `doc`.
  virtual void SetJigPopMenus(KvDocBase* doc, KcEdJigPopMenuBarCustom* custom,
                              KcEdJigRightKeyOsmodeSetPopMenu* osmode) = 0;
  //! Shows `menu` (in/out) at screen point (x, y); the world point is where the cursor stands.
  virtual int ShowJigPopMenu(KvDocBase* doc, int x, int y, double wx, double wy, double wz, CMenu** menu) = 0;
  //! Forgets the providers of SetJigPopMenus.
  virtual void ClearJigPopMenus(KvDocBase* doc) = 0;
  //! Drags the members of selection set `ss` with `prompt`; the point where the drag ended goes to
  //! `point`. A result code.
  virtual int DragGen(const std::int32_t ss[2], const XCHAR* prompt, int cursor, KvDragTransformFunc callback,
                      double point[3]) = 0;
  //! Adds the members of the groups that hold `entity` to `ids` (when PICKSTYLE asks for groups).
  virtual bool AddGroupMembers(KcDbObjectId entity, KcDbDatabase* database, KcArray<KcDbObjectId>& ids) = 0;
  //! Whether `entity` flashes in `doc`.
  virtual bool IsTwinkleEntity(KcDbObjectId entity, KvDocBase* doc) = 0;
  //! The control's message box; the button pressed.
  virtual int ShowMessageBox(const CString& text, unsigned type, CWnd* parent) = 0;
  //! Passes a custom event with its parameters to the host; `out` is the host's answer.
  virtual void FireCustomEvent(KvDocBase* doc, const CString& name, resbuf* parameters, CString& out) = 0;
  //! True while a real-time pan or zoom runs.
  virtual bool IsPanRunning() = 0;
  virtual void ShowCommandLine(KvDocBase* doc, bool show) = 0;
  virtual bool IsCommandLineShown(KvDocBase* doc) = 0;
  //! Whether a jig in `doc` hides the cursor while it runs.
  virtual bool IsJigHideCursor(KvDocBase* doc) = 0;
  virtual HCURSOR GetCurrentCursor(KvDocBase* doc) = 0;
  //! Null restores the view's default cursor; the cursor shown before.
  virtual HCURSOR SetViewCursor(KvDocBase* doc, HCURSOR cursor) = 0;
  //! Clears and hides the view's cursor when it is the default one: true; otherwise false.
  virtual bool HideViewCursor(KvDocBase* doc) = 0;

 protected:
  //! Not virtual and not public: the object is never deleted through this interface.
  ~IKvArx() = default;
};

namespace Kv {
//! The control core's object handed to Kv::InitArx; null before.
KVARX52_API IKvArx* GetIKvArx();
}  // namespace Kv
