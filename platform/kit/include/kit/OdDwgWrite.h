// Writing DWG with a report of what the writer cannot carry.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdDb.h"

class OdDbAuditInfo;
class OdDbDatabase;
class OdStreamBuf;

//! Writes `db` as a DWG file of `version` (AC1015; other versions throw eNotImplementedYet), as
//! OdDbDatabase::writeFile does. The file is built whole before the first byte goes to `stream`, so a
//! failure writes nothing. Objects of classes the writer does not carry are left out, and every class
//! left out is reported once through `audit`'s printInfo (when `audit` is given).
KVKITDB_API void odDwgWrite(OdDbDatabase* db, OdStreamBuf* stream, OdDb::DwgVersion version, bool saveThumbnail,
                            OdDbAuditInfo* audit);
