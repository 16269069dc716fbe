// What the table passes of the whole-database transfer share: replacement names for records the kit
// refuses to name, colours and extended data in both directions, and adding a record to either side
// under the handle of the record it comes from.
#pragma once

#include "dwgbridge/KvDwg52Export.h"

#include "drawing/runtime/KcCmColor.h"
#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/Resbuf.h"

#include "afx/core/afx.h"
#include "kit/OdCmColor.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdResBuf.h"

class KcDbObject;
class KcDbSymbolTable;
class KcDbSymbolTableRecord;
class KvOptDatabase;

namespace KvTableSupport {

//! A new GUID text: the name of a kit record whose own name the kit refused.
KVDWG52_API CString NewGuidName();

//! By layer and by block stay so, a true colour stays a true colour, an index colour an index colour.
KVDWG52_API KcCmColor ColorOd2Kc(const OdCmColor& color);
//! By layer, by block and index colours stay so; a true colour that is a palette colour becomes its
//! index, any other stays a true colour; foreground and no colour become the kit's methods of them.
KVDWG52_API OdCmColor ColorKc2Od(const KcCmColor& color);

//! The program's copy of a kit extended-data chain (null when nothing was carried); the caller frees
//! it with Kv::kcutRelRb.
KVDWG52_API resbuf* XDataOd2Kc(const OdResBuf* chain);
//! The kit's copy of a program extended-data chain; null when nothing was carried.
KVDWG52_API OdResBufPtr XDataKc2Od(const resbuf* chain);

//! Adds `record` to the program table; with the transfer's keep-handles flag it takes `kitHandle`.
//! A record the drawing held before the read (its default contents) takes the handle of the kit record
//! read in its place, when the read keeps the file's handles.
void TakeKitHandle(KvOptDatabase& owner, KcDbObject* record, const OdDbHandle& kitHandle);
//! The record stays open on success; on failure the caller still owns it.
Kcad::ErrorStatus AddProgramRecord(KvOptDatabase& owner, KcDbSymbolTable* table, KcDbSymbolTableRecord* record,
                                   const OdDbHandle& kitHandle);

//! The kit record of `name` in `table` (erased ones included), or null. A record the kit's default contents
//! made takes the program record's handle, so a drawing read and saved keeps the handles of its default
//! records too.
OdDbObjectId FindKitRecord(KvOptDatabase& owner, OdDbSymbolTable* table, KcDbObject* programRecord,
                           const CString& name);
//! The kit record of `name` in `table` (erased ones included), or `fresh` named `name`, added under the
//! program record's handle and appended to the table. A name the kit refuses is written to the debug
//! output as `diagnostic` and replaced by a GUID text.
OdDbObjectId FindOrAddKitRecord(KvOptDatabase& owner, OdDbSymbolTable* table, KcDbObject* programRecord,
                                OdDbSymbolTableRecord* fresh, const CString& name, const XCHAR* diagnostic);
//! Names `record`; a name the kit refuses is reported as `diagnostic` and replaced by a GUID text.
void NameKitRecord(OdDbSymbolTableRecord* record, const CString& name, const XCHAR* diagnostic);
//! Appends the new kit `record` under the program record's handle; its id.
OdDbObjectId AddKitRecord(KvOptDatabase& owner, OdDbSymbolTable* table, KcDbObject* programRecord,
                          OdDbSymbolTableRecord* record);

}  // namespace KvTableSupport
