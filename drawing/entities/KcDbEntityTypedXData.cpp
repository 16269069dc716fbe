// KcDbEntity: the typed extended-data operations (one value in the n-th item of a type code).
#include "drawing/entities/KcDbEntity.h"
#include "drawing/entities/KvEntityxData.h"
#include "drawing/runtime/KvResbufChain.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvStringBuffers.h"

namespace {

//! The kinds of value the typed operations carry, and whether a type code holds one.
enum class Kind { kString, kInteger, kReal, kPoint };

bool holds(std::int16_t typeCode, Kind kind) {
  if (typeCode == 1001) {
    return false;  // application names delimit the data: they are not values
  }
  const int type = Kv::DXFToType(typeCode);
  switch (kind) {
    case Kind::kString:
      return type == KvRb::kString;
    case Kind::kInteger:
      return type == KvRb::kShort || type == KvRb::kLong;
    case Kind::kReal:
      return type == KvRb::kReal;
    case Kind::kPoint:
      return type == KvRb::kPoint3d;
  }
  return false;
}

void storeInteger(resbuf* item, long value) {
  if (Kv::DXFToType(item->restype) == KvRb::kShort) {
    item->resval.rint = static_cast<std::int16_t>(value);
  } else {
    item->resval.rlong = static_cast<std::int32_t>(value);
  }
}

long readInteger(const resbuf* item) {
  return Kv::DXFToType(item->restype) == KvRb::kShort ? item->resval.rint : item->resval.rlong;
}

//! The write check, the item, the store, the chain written back: true when it was accepted.
template <class Store>
bool setItem(KcDbEntity* entity, const XCHAR* application, std::int16_t typeCode, int n, Kind kind, Store&& store) {
  if (!holds(typeCode, kind)) {
    return false;
  }
  resbuf* chain = nullptr;
  resbuf* item = KvEntityxData(entity).getOrAppendItem(application, n, typeCode, chain);
  if (item) {
    store(item);
  }
  const bool ok = item && entity->setXData(chain) == Kcad::eOk;
  Kv::kcutRelRb(chain);
  return ok;
}

template <class Read>
int getItem(const KcDbEntity* entity, const XCHAR* application, std::int16_t typeCode, int n, Kind kind, Read&& read) {
  if (!holds(typeCode, kind)) {
    return -1;
  }
  resbuf* chain = nullptr;
  int index = -1;
  const resbuf* item = KvEntityxData(const_cast<KcDbEntity*>(entity)).findItem(application, typeCode, n, index, chain);
  const bool found = item && index == n;
  if (found) {
    read(item);
  }
  Kv::kcutRelRb(chain);
  return index;
}

}  // namespace

bool KcDbEntity::SetxData(const XCHAR* application, const XCHAR* value, std::int16_t typeCode, int n) {
  writeCheck(KvWrite::kUndoRedraw);
  return setItem(this, application, typeCode, n, Kind::kString, [value](resbuf* item) {
    Kv::kcutDelString(item->resval.rstring);
    Kv::kcutNewString(value ? value : u"", item->resval.rstring);
  });
}

bool KcDbEntity::SetxData(const XCHAR* application, int value, std::int16_t typeCode, int n) {
  return SetxData(application, static_cast<long>(value), typeCode, n);
}

bool KcDbEntity::SetxData(const XCHAR* application, long value, std::int16_t typeCode, int n) {
  writeCheck(KvWrite::kUndoRedraw);
  return setItem(this, application, typeCode, n, Kind::kInteger, [value](resbuf* item) { storeInteger(item, value); });
}

bool KcDbEntity::SetxData(const XCHAR* application, double value, std::int16_t typeCode, int n) {
  writeCheck(KvWrite::kUndoRedraw);
  return setItem(this, application, typeCode, n, Kind::kReal, [value](resbuf* item) { item->resval.rreal = value; });
}

bool KcDbEntity::SetxData(const XCHAR* application, const KcGePoint3d& value, std::int16_t typeCode, int n) {
  writeCheck(KvWrite::kUndoRedraw);
  return setItem(this, application, typeCode, n, Kind::kPoint, [&value](resbuf* item) {
    item->resval.rpoint[0] = value.x;
    item->resval.rpoint[1] = value.y;
    item->resval.rpoint[2] = value.z;
  });
}

int KcDbEntity::GetxData(const XCHAR* application, CString& value, std::int16_t typeCode, int n) const {
  return getItem(this, application, typeCode, n, Kind::kString, [&value](const resbuf* item) {
    value = item->resval.rstring ? CString(item->resval.rstring) : CString();
  });
}

int KcDbEntity::GetxData(const XCHAR* application, int& value, std::int16_t typeCode, int n) const {
  return getItem(this, application, typeCode, n, Kind::kInteger,
                 [&value](const resbuf* item) { value = static_cast<int>(readInteger(item)); });
}

int KcDbEntity::GetxData(const XCHAR* application, long& value, std::int16_t typeCode, int n) const {
  return getItem(this, application, typeCode, n, Kind::kInteger,
                 [&value](const resbuf* item) { value = readInteger(item); });
}

int KcDbEntity::GetxData(const XCHAR* application, double& value, std::int16_t typeCode, int n) const {
  return getItem(this, application, typeCode, n, Kind::kReal,
                 [&value](const resbuf* item) { value = item->resval.rreal; });
}

int KcDbEntity::GetxData(const XCHAR* application, KcGePoint3d& value, std::int16_t typeCode, int n) const {
  value = KcGePoint3d(0.0, 0.0, 0.0);
  return getItem(this, application, typeCode, n, Kind::kPoint, [&value](const resbuf* item) {
    value = KcGePoint3d(item->resval.rpoint[0], item->resval.rpoint[1], item->resval.rpoint[2]);
  });
}

bool KcDbEntity::DeleteXData(const XCHAR* pattern, CStringArray& deleted) {
  writeCheck(KvWrite::kUndoRedraw);
  return KvEntityxData(this).deleteXDataMatching(pattern, deleted);
}

int KcDbEntity::GetAllAppName(CStringArray& names) const {
  return KvEntityxData(const_cast<KcDbEntity*>(this)).getAllAppNames(names);
}
