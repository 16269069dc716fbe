// Writing AC1009 DXF with a report of what that version cannot carry.
#pragma once

#include "kit/KitDbExport.h"

class OdDbAuditInfo;
class OdDbDatabase;
class OdStreamBuf;

//! Writes `db` as AC1009 DXF (ASCII, or binary when `binary`), as OdDbDatabase::writeFile does for that
//! version: lightweight polylines, ellipses and splines become POLYLINE entities, MTEXT one TEXT per
//! paragraph, true colours the nearest colour index; what the version cannot carry is left out, and every
//! class left out is reported once through `audit`'s printInfo (when `audit` is given).
KVKITDB_API void odDxfWriteR12(OdDbDatabase* db, OdStreamBuf* stream, bool binary, OdDbAuditInfo* audit);
