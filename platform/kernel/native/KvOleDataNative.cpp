// Native OLE units: no OLE object is ever loaded here, so there is nothing to delete or draw.
#include "kernel/core/KvOleData_p.h"

void KvDeleteOleData(COleDocument* /*document*/, COleClientItem* /*item*/) {}

bool KvDrawOleItem(CDC* /*dc*/, COleClientItem* /*item*/, const POINT* /*corners*/) { return false; }
