// CKvSysVar: header variables by name.
#include "drawing/database/CKvSysVar.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbSymbolTable.h"
#include "drawing/database/KcDbSymbolTableRecord.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/runtime/KvResbufChain.h"
#include "drawing/runtime/KvStringBuffers.h"

namespace {

// Reads and writes a drawing's header variables by name through result buffers. The overloads that
// take a database find its variable table and pass on to the overloads that take a table, where
// the work is done. Names are checked and upper-cased first; a fixed set is then served by the
// table's typed accessors, and the rest go to its general store. Current linetype, text style and
// layer are kept as object ids, so reading turns an id into a record name and writing turns a name
// into an id. Calls answer kRtNorm or kRtError.
constexpr int kOk = KvRb::kRtNorm;
constexpr int kFail = KvRb::kRtError;

//! The table of `database`; the working database's when null (none without an active document).
KvDabebaseSystemVariable* tableOf(KcDbDatabase* database) {
  return database && database->GetImp() ? database->GetImp()->SysVar() : nullptr;
}

//! An upper-case copy of a caller's name; false for a null, empty or overlong name.
bool normalName(const XCHAR* name, CString& upper) {
  if (!name) {
    return false;
  }
  int length = 0;
  while (name[length]) {
    // A name of exactly kMaxNameLength characters passes. The scan stops at the first one beyond,
    // so an unterminated name is not followed further.
    if (++length > CKvSysVar::kMaxNameLength) {
      return false;
    }
  }
  if (length == 0) {
    return false;
  }
  upper = name;
  upper.MakeUpper();
  return true;
}

void setNoValue(resbuf* result) {
  // Overwrites the node without releasing what it held, so a caller must not pass a node that
  // still owns a string.
  result->restype = KvRb::kShort;
  result->resval.rlong = 0;
  result->resval.rint64 = 0;
}

//! The name of the symbol table record `id` as a new text in `result`.
int recordName(const KcDbObjectId& id, resbuf* result) {
  KcDbSymbolTableRecord* record = nullptr;
  if (kcdbOpenObject(record, id, KcDb::kForRead) != Kcad::eOk) {
    return kFail;
  }
  CString name;
  const Kcad::ErrorStatus status = record->getNameEx(name);
  // Closed before the status is tested, so the record does not stay open when its name cannot be
  // read.
  record->close();
  if (status != Kcad::eOk) {
    return kFail;
  }
  result->restype = KvRb::kString;
  result->resval.rint64 = 0;
  Kv::kcutNewString(name, result->resval.rstring);
  return kOk;
}

//! The id of the record named by the string node in table `tableId`, opened for read once.
bool recordId(const KcDbObjectId& tableId, const resbuf* value, KcDbObjectId& id) {
  if (!value->resval.rstring) {
    return false;
  }
  KcDbSymbolTable* table = nullptr;
  if (kcdbOpenObject(table, tableId, KcDb::kForRead) != Kcad::eOk) {
    return false;
  }
  KcDbSymbolTableRecord* record = nullptr;
  const Kcad::ErrorStatus status = table->getAt(value->resval.rstring, record, KcDb::kForRead);
  // The table is needed only for the lookup and is closed on success and failure alike; the record
  // found stays open until its id is taken.
  table->close();
  if (status != Kcad::eOk || !record) {
    return false;
  }
  id = record->objectId();
  record->close();
  return !id.isNull();
}

}  // namespace

int CKvSysVar::kcedGetVar(const XCHAR* name, resbuf* result, KcDbDatabase* database) {
  if (!result) {
    return kFail;
  }
  // Resetting before the table is looked up means that even a call without a table leaves a
  // defined result: kShort with 0.
  setNoValue(result);
  KvDabebaseSystemVariable* table = tableOf(database);
  return table ? kcedGetVar(name, result, table) : kFail;
}

int CKvSysVar::kcedSetVar(const XCHAR* name, const resbuf* value, KcDbDatabase* database) {
  if (!value) {
    return kFail;
  }
  KvDabebaseSystemVariable* table = tableOf(database);
  return table ? kcedSetVar(name, value, table) : kFail;
}

int CKvSysVar::kcedGetVar(const XCHAR* name, resbuf* result, KvDabebaseSystemVariable* table) {
  if (!result) {
    return kFail;
  }
  // Repeated because this overload can be called directly. The failure paths below rely on it to
  // leave kShort with 0.
  setNoValue(result);
  CString upper;
  if (!table || !normalName(name, upper)) {
    return kFail;
  }
  // The literals are upper case to match the normalised name, so celtscale and CeltScale both land
  // here.
  if (upper == u"CELTSCALE") {
    result->restype = KvRb::kReal;
    result->resval.rreal = table->celtscale();
  } else if (upper == u"CELTYPE") {
    return recordName(table->GetCurLineTypeId(), result);
  } else if (upper == u"TEXTSTYLE") {
    return recordName(table->GetCurTextStyleId(), result);
  } else if (upper == u"CLAYOUTNAME") {
    // Layouts answer their names once they exist in this library.
    return kFail;
  } else if (upper == u"CLAYER") {
    return recordName(table->GetCurLayerId(), result);
  } else if (upper == u"OSMODE") {
    result->restype = KvRb::kLong;
    result->resval.rlong = table->GetOSmode();
  } else if (upper == u"CECOLOR") {
    result->restype = KvRb::kLong;
    // The whole colour value is returned as kLong, the form that kcedSetVar hands to setColor(),
    // so a value read here can be written back.
    result->resval.rlong = static_cast<std::int32_t>(table->GetCurColor().color());
  } else if (upper == u"PICKBOX") {
    result->restype = KvRb::kReal;
    result->resval.rreal = table->GetPickBox();
  } else if (upper == u"CELWEIGHT") {
    result->restype = KvRb::kLong;
    result->resval.rlong = table->GetLineWeight();
  } else if (upper == u"LTSCALE") {
    result->restype = KvRb::kReal;
    result->resval.rreal = table->GetLTSCALE();
  } else if (upper == u"INSBASE") {
    const KcGePoint3d base = table->GetINSBASE();
    result->restype = KvRb::kPoint3d;
    result->resval.rpoint[0] = base.x;
    result->resval.rpoint[1] = base.y;
    result->resval.rpoint[2] = base.z;
  } else {
    const resbuf* stored = table->GetSysVar(upper);
    // Both a name the table does not hold and a failed copy end here. The node is cleaned and
    // reset, so the caller sees the same empty result as for other failures.
    if (!stored || !Kv::SetResBufNode(stored, result)) {
      Kv::DeleteRbMem(result);
      setNoValue(result);
      return kFail;
    }
  }
  return kOk;
}

int CKvSysVar::kcedSetVar(const XCHAR* name, const resbuf* value, KvDabebaseSystemVariable* table) {
  CString upper;
  if (!value || !table || !normalName(name, upper)) {
    return kFail;
  }
  const std::int16_t type = value->restype;
  // Needed only by the names that are resolved through the drawing's symbol tables or layout
  // dictionary; the other variables can be set without it.
  KcDbDatabaseImp* imp = table->database() ? table->database()->GetImp() : nullptr;
  if (upper == u"CELTSCALE") {
    if (type != KvRb::kReal) {
      return kFail;
    }
    table->setCeltscale(value->resval.rreal);
  } else if (upper == u"CELTYPE" || upper == u"TEXTSTYLE" || upper == u"CLAYER") {
    // Types are matched strictly and checked before any setter runs, so a refused value leaves the
    // variable as it was.
    if (type != KvRb::kString || !imp) {
      return kFail;
    }
    KcDbObjectId id;
    if (upper == u"CELTYPE") {
      if (!recordId(imp->linetypeTableId(), value, id)) {
        return kFail;
      }
      table->SetCurLineTypeId(id);
    } else if (upper == u"TEXTSTYLE") {
      if (!recordId(imp->textStyleTableId(), value, id)) {
        return kFail;
      }
      table->SetCurTextStyleId(id);
    } else {
      // A layer name missing from the table fails here, before the setter, and the current layer
      // stays. Linetype and text style work the same way.
      if (!recordId(imp->layerTableId(), value, id)) {
        return kFail;
      }
      table->SetCurLayerId(id);
    }
  } else if (upper == u"CLAYOUTNAME") {
    if (type != KvRb::kString || !imp || !value->resval.rstring) {
      return kFail;
    }
    KcDbDictionary* layouts = nullptr;
    if (kcdbOpenObject(layouts, imp->layoutDictionaryId(), KcDb::kForRead) != Kcad::eOk) {
      return kFail;
    }
    KcDbObjectId id;
    const Kcad::ErrorStatus status = layouts->getAt(value->resval.rstring, id);
    // Closed before the status is tested, so an unknown layout name does not leave the dictionary
    // open.
    layouts->close();
    if (status != Kcad::eOk) {
      return kFail;
    }
    table->SetCurLayoutId(id);
  } else if (upper == u"OSMODE") {
    // Both integer types are accepted, and each is read from its own member: rlong for kLong, rint
    // for kShort. Reading the variable back gives kLong either way.
    if (type == KvRb::kLong) {
      table->SetOSmode(value->resval.rlong);
    } else if (type == KvRb::kShort) {
      table->SetOSmode(value->resval.rint);
    } else {
      return kFail;
    }
  } else if (upper == u"CECOLOR") {
    KcCmColor color;
    // The node type decides what the number means: 1 as kShort is colour index 1, while 1 as kLong
    // is taken as a complete colour value.
    if (type == KvRb::kLong) {
      color.setColor(static_cast<std::uint32_t>(value->resval.rlong));
    } else if (type == KvRb::kShort) {
      color.setColorIndex(static_cast<std::uint16_t>(value->resval.rint));
    } else {
      return kFail;
    }
    table->SetCurColor(color);
  } else if (upper == u"PICKBOX") {
    if (type != KvRb::kReal) {
      return kFail;
    }
  } else if (upper == u"CELWEIGHT") {
    // Unlike OSMODE, this takes kLong only: a weight of 25 sent as kShort is refused.
    if (type != KvRb::kLong) {
      return kFail;
    }
    table->SetLineWeight(value->resval.rlong);
  } else if (upper == u"LTSCALE") {
    if (type != KvRb::kReal) {
      return kFail;
    }
    table->SetLTSCALE(value->resval.rreal);
  } else if (upper == u"INSBASE") {
    if (type != KvRb::kPoint3d && type != KvRb::kPoint2d) {
      return kFail;
    }
    table->SetINSBASE(KcGePoint3d(value->resval.rpoint[0], value->resval.rpoint[1], value->resval.rpoint[2]));
  } else if (!table->SetSysVar(upper, value, true)) {
    // Names without a branch above go to the table's general store under their upper-case form,
    // and its refusal becomes the error result.
    return kFail;
  }
  return kOk;
}
