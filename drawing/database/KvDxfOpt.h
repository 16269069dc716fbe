// KvDxfOpt: the drawing library's entry to the own DXF module. Around the module's read it puts the
// database into the state a file read needs (no undo recording, no automatic graphics update,
// header variables created on demand without events) and afterwards fits the current layout's view
// to the drawing.
#pragma once

#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afx.h"

class IKvDxf;
class KcDbDatabase;

class KVARX52_API KvDxfOpt {
 public:
  //! Borrows the DXF module registered for the process (none when it is not loaded).
  KvDxfOpt();
  virtual ~KvDxfOpt();

  //! 3 without module; otherwise the module's status. After a successful read the undo and redo data
  //! are emptied (they describe a drawing that is gone) and the current view covers the drawing;
  //! after a failed one the undo data stay as they were.
  Kcad::ErrorStatus readDxfFile(KcDbDatabase* database, const XCHAR* path);
  //! 3 without module; otherwise the module's status.
  Kcad::ErrorStatus writeDxfFile(KcDbDatabase* database, const XCHAR* path);

 private:
  IKvDxf* m_pDxf = nullptr;
};
