// Writing DXF with a report of what the target version cannot carry.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdDb.h"

class OdDbAuditInfo;
class OdDbDatabase;
class OdStreamBuf;

//! Writes `db` as DXF of `version` (ASCII, or binary when `binary`), as OdDbDatabase::writeFile does.
//! Content the version cannot carry (multileaders before AC1021, binary ACIS data before AC1027, and
//! what depends on them; see odDxfWriteR12 for AC1009) is left out, and every class left out is
//! reported once through `audit`'s printInfo (when `audit` is given).
KVKITDB_API void odDxfWrite(OdDbDatabase* db, OdStreamBuf* stream, OdDb::DwgVersion version, bool binary,
                            bool saveThumbnail, OdDbAuditInfo* audit);
