// IKcDbAbstractViewTableRecordCloseEvent: told of each view record closed while automatic
// graphics update is on; the control core installs one with Kv::SetViewRecordCloseEvent.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

class KcDbObject;

class KVARX52_API IKcDbAbstractViewTableRecordCloseEvent {
 public:
  virtual ~IKcDbAbstractViewTableRecordCloseEvent() = default;
  virtual void OnClose(KcDbObject* record) = 0;
};
