// KcDbDatabaseReactor: a listener of one database's header-variable changes, object modifications,
// background drawing and undo of objects. Every notification does nothing by default.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcRxObject.h"
#include "drawing/runtime/KvArx52Export.h"

class KcDbDatabase;
class KcGiWorldDraw;

class KVARX52_API KcDbDatabaseReactor : public KcRxObject {
 public:
  KCRX_DECLARE_MEMBERS(KcDbDatabaseReactor);

  KcDbDatabaseReactor() = default;
  KcDbDatabaseReactor(const KcDbDatabaseReactor&) = default;
  ~KcDbDatabaseReactor() override;

  virtual void headerSysVarWillChange(const KcDbDatabase* database, const XCHAR* name);
  virtual void headerSysVarChanged(const KcDbDatabase* database, const XCHAR* name, bool success);
  virtual void objectModified(const KcDbDatabase* database, KcDbObjectId id);
  virtual void WordDrawBackGround(const KcDbDatabase* database, KcGiWorldDraw* worldDraw, KcDbObjectId id);
  virtual void undoObject(const KcDbDatabase* database, KcDbObjectId id, bool first, bool second);
};
