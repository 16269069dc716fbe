// KvTmpSetCurrentLayer: makes a layer the database's current layer (CLAYER) for the guard's
// lifetime and puts the earlier one back at its end.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"

class KcDbDatabase;

class KVARX52_API KvTmpSetCurrentLayer {
 public:
  //! A null `layerId` leaves the current layer as it is. Without a database (and no working
  //! database to fall back on) the guard does nothing.
  KvTmpSetCurrentLayer(const KcDbObjectId& layerId, KcDbDatabase* database);
  virtual ~KvTmpSetCurrentLayer();
  KvTmpSetCurrentLayer(const KvTmpSetCurrentLayer&) = delete;
  KvTmpSetCurrentLayer& operator=(const KvTmpSetCurrentLayer&) = delete;

 private:
  KcDbObjectId m_savedLayer;
  KcDbDatabase* m_pDatabase = nullptr;
};
