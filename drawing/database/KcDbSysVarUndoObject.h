// KcDbSysVarUndoObject: the database object through which changes of header variables are undone.
// Before a variable changes, the table stores the variable's name and old value here and takes the
// object's undo image at once; when undo files an image back and closes the object, the object
// sets the variable to that value.
#pragma once

#include "drawing/database/KcDbObject.h"
#include "drawing/runtime/Resbuf.h"

#include "afx/core/afxstr.h"

class KVARX52_API KcDbSysVarUndoObject : public KcDbObject {
  KCRX_DECLARE_MEMBERS(KcDbSysVarUndoObject);

 public:
  KcDbSysVarUndoObject();
  //! Frees the value.
  ~KcDbSysVarUndoObject() override;

  //! Stores `name` and a copy of the one node `value` (null: no value), freeing the old value.
  void setValue(const XCHAR* name, const resbuf* value);
  //! Takes the undo image of the name and value just stored (write check), then disarms the
  //! object and empties it. 0.
  Kcad::ErrorStatus clear() override;

  //! An armed object that is not in a database or is open for write applies its value to its
  //! database's variable and empties itself; it is armed again in every case.
  void objectClose(const KcDbObject* dbObj) override;
  //! Object part, name, then the value's type code (5017 without value) and its data.
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;

 private:
  void freeValue();

  CString m_name;
  resbuf* m_pValue = nullptr;
  bool m_bArmed = true;
};
