// KcDbSysVarUndoObject: recording, filing and applying the old value of a header variable.
#include "drawing/database/KcDbSysVarUndoObject.h"

#include "drawing/database/CKvSysVar.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KvIdStub.h"
#include "drawing/runtime/KvResbufChain.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvStringBuffers.h"
#include "drawing/runtime/ResbufPool_p.h"

// Holds the name and old value of one header variable as a database object, so that closing it can
// put the value back. setValue keeps a private copy, and the filing methods carry the name, a type
// code and a payload chosen by that type. objectClose applies the held value only if the object is
// already armed, and then drops it.
KCRX_DEFINE_MEMBERS(KcDbSysVarUndoObject, KcDbObject, KcRxFamily::create<KcDbSysVarUndoObject>)

namespace {

// Both bounds belong to the range: -8004 and -8000 are filed as object ids, -8005 is not.
bool isIdKind(int kind) { return kind >= -8004 && kind <= -8000; }

}  // namespace

KcDbSysVarUndoObject::KcDbSysVarUndoObject() = default;

KcDbSysVarUndoObject::~KcDbSysVarUndoObject() { freeValue(); }

void KcDbSysVarUndoObject::freeValue() {
  Kv::kcutRelRb(m_pValue);
  // Without this a later freeValue, such as the destructor's, would release the same buffer again.
  m_pValue = nullptr;
}

void KcDbSysVarUndoObject::setValue(const XCHAR* name, const resbuf* value) {
  m_name = name ? CString(name) : CString();
  freeValue();
  m_pValue = Kv::DuplicateResBufNode(value);
}

Kcad::ErrorStatus KcDbSysVarUndoObject::clear() {
  assertWriteEnabled(true, true, true);
  // Disarming means that the next close only arms the object again and leaves a newly set value in
  // place.
  m_bArmed = false;
  freeValue();
  m_name.Empty();
  return Kcad::eOk;
}

void KcDbSysVarUndoObject::objectClose(const KcDbObject* dbObj) {
  const KvIdStub* stub = KvIdStub::of(objectId());
  const bool openForWrite = stub && stub->m_nOpenState == KvIdStub::kOpenForWrite;
  // After clear() and setValue(), the first close skips this block and sets the flag; the next
  // close while new or open for write applies the value and empties the object.
  if ((isNewObject() || openForWrite) && m_bArmed) {
    if (!m_name.IsEmpty() && m_pValue) {
      // The variable belongs to this object's database, which need not be the working one.
      CKvSysVar::kcedSetVar(m_name, m_pValue, database());
    }
    freeValue();
    m_name.Empty();
  }
  m_bArmed = true;
  KcDbObject::objectClose(dbObj);
}

Kcad::ErrorStatus KcDbSysVarUndoObject::dwgOutFields(KcDbDwgFiler* filer) const {
  if (!filer) {
    return Kcad::eInvalidInput;
  }
  const Kcad::ErrorStatus status = KcDbObject::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  filer->writeString(m_name);
  if (!m_pValue) {
    // The list-end code stands for "no value"; dwgInFields stops at it without reading a payload.
    filer->writeInt16(KvRb::kListEnd);
    return Kcad::eOk;
  }
  filer->writeInt16(m_pValue->restype);
  const resval_t& value = m_pValue->resval;
  // The raw restype is filed but the mapped kind picks the payload. The reader maps the same code,
  // so its branches must change together with these.
  const int kind = Kv::DXFToType(m_pValue->restype);
  if (kind == KvRb::kReal) {
    filer->writeDouble(value.rreal);
  } else if (kind == KvRb::kPoint2d || kind == KvRb::kPoint3d) {
    // A 2D point files three doubles as well, matching the three that the reader takes for either
    // kind.
    filer->writeDouble(value.rpoint[0]);
    filer->writeDouble(value.rpoint[1]);
    filer->writeDouble(value.rpoint[2]);
  } else if (kind == KvRb::kShort) {
    filer->writeInt16(value.rint);
  } else if (kind == KvRb::kString || kind == KvRb::kDxf0 || kind == -4) {
    filer->writeString(value.rstring);
  } else if (kind == KvRb::kEntityName || kind == KvRb::kSelectionSet || kind == -2 || kind == -1) {
    filer->writeInt32(value.rlname[0]);
    filer->writeInt32(value.rlname[1]);
  } else if (kind == KvRb::kLong) {
    filer->writeInt32(value.rlong);
  } else if (isIdKind(kind)) {
    KcDbObjectId id;
    // Converting to KcDbObjectId lets the filer handle the value as an object reference, not as a
    // plain number.
    id.setFromOldId(value.rint64);
    filer->writeObjectId(id);
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbSysVarUndoObject::dwgInFields(KcDbDwgFiler* filer) {
  if (!filer) {
    return Kcad::eInvalidInput;
  }
  const Kcad::ErrorStatus status = KcDbObject::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  const XCHAR* name = nullptr;
  filer->readString(name);
  if (name) {
    m_name = name;
  }
  // Dropping the held value before the type is read leaves the object without one when the
  // list-end code follows.
  freeValue();
  // The preset makes a read that leaves `type` unset count as "no value".
  std::int16_t type = KvRb::kListEnd;
  filer->readInt16(&type);
  if (type == KvRb::kListEnd) {
    return Kcad::eOk;
  }
  resbuf* node = KvRbPool::newNode(type);
  resval_t& value = node->resval;
  const int kind = Kv::DXFToType(type);
  if (kind == KvRb::kReal) {
    filer->readDouble(&value.rreal);
  } else if (kind == KvRb::kPoint2d || kind == KvRb::kPoint3d) {
    filer->readDouble(&value.rpoint[0]);
    filer->readDouble(&value.rpoint[1]);
    filer->readDouble(&value.rpoint[2]);
  } else if (kind == KvRb::kShort) {
    filer->readInt16(&value.rint);
  } else if (kind == KvRb::kString || kind == KvRb::kDxf0 || kind == -4) {
    const XCHAR* text = nullptr;
    filer->readString(text);
    // The node gets its own copy, so it does not depend on the buffer the filer handed out.
    Kv::kcutNewString(text, value.rstring);
  } else if (kind == KvRb::kEntityName || kind == KvRb::kSelectionSet || kind == -2 || kind == -1) {
    filer->readInt32(&value.rlname[0]);
    filer->readInt32(&value.rlname[1]);
  } else if (kind == KvRb::kLong) {
    filer->readInt32(&value.rlong);
  } else if (isIdKind(kind)) {
    KcDbObjectId id;
    filer->readObjectId(&id);
    value.rint64 = id.asOldId();
  }
  m_pValue = node;
  return Kcad::eOk;
}
