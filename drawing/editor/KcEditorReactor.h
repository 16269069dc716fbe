// KcEditorReactor: the listener of editing events: commands starting, ending, failing or being
// cancelled, command strings that name no command, grip edits ending or being cancelled, the current
// selection changing, and temporary object-snap settings. Every event does nothing by default; a
// listener overrides what it wants and registers itself on the editor (Kv::kcedEditor()).
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcRxEventReactor.h"
#include "drawing/runtime/KvArx52Export.h"

#include "geometry/KcArray.h"

#include <cstdint>

class KcDbDatabase;
class KcGePoint3d;

class KVARX52_API KcEditorReactor : public KcRxEventReactor {
  KCRX_DECLARE_MEMBERS(KcEditorReactor);

 public:
  KcEditorReactor() = default;
  ~KcEditorReactor() override;

  virtual void gripEditEnded(KcDbDatabase* database, KcDbObjectId entity, std::int32_t value);
  virtual void gripEditCancelled(KcDbDatabase* database, KcDbObjectId entity, std::int32_t value);
  virtual void selectModified(KcDbDatabase* database, const KcArray<KcDbObjectId>& first,
                              const KcArray<KcDbObjectId>& second, bool flag, const KcGePoint3d* point1,
                              const KcGePoint3d* point2);
  virtual void unknownCommand(const XCHAR* command, KcArray<void*>* items);
  virtual void commandWillStart(const XCHAR* command);
  virtual void commandEnded(const XCHAR* command);
  virtual void commandCancelled(const XCHAR* command);
  virtual void commandFailed(const XCHAR* command);
  virtual void tempOSmodeSettings(std::int32_t& mode);
};
