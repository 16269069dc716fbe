// Scoped guards of view records: close events suspended, and the current-viewport test of the
// display update suspended.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

class KcDbAbstractViewTableRecordImp;

//! Suspends the view-record close event for its scope; nests.
class KVARX52_API CTempDisableKcDbAbstractViewTableRecordCloseEvent {
 public:
  CTempDisableKcDbAbstractViewTableRecordCloseEvent();
  ~CTempDisableKcDbAbstractViewTableRecordCloseEvent();
  CTempDisableKcDbAbstractViewTableRecordCloseEvent(const CTempDisableKcDbAbstractViewTableRecordCloseEvent&) = delete;
  CTempDisableKcDbAbstractViewTableRecordCloseEvent& operator=(
      const CTempDisableKcDbAbstractViewTableRecordCloseEvent&) = delete;

  static bool IsDisable();

 private:
  static bool s_isDisable;
  bool m_bSaved;
};

//! Clears the view data's current-viewport test for its scope.
class KVARX52_API CNoCheckViewportWhenUpDisplayForKcDbAbstractViewTableRecord {
 public:
  explicit CNoCheckViewportWhenUpDisplayForKcDbAbstractViewTableRecord(KcDbAbstractViewTableRecordImp* imp);
  ~CNoCheckViewportWhenUpDisplayForKcDbAbstractViewTableRecord();
  CNoCheckViewportWhenUpDisplayForKcDbAbstractViewTableRecord(
      const CNoCheckViewportWhenUpDisplayForKcDbAbstractViewTableRecord&) = delete;
  CNoCheckViewportWhenUpDisplayForKcDbAbstractViewTableRecord& operator=(
      const CNoCheckViewportWhenUpDisplayForKcDbAbstractViewTableRecord&) = delete;

 private:
  KcDbAbstractViewTableRecordImp* m_pImp;
  bool m_bSaved;
};
