// The own DXF module's read and write through the DWG bridge.
#include "kvdxf/KvDxfImp.h"

#include "base/KvError.h"

#include "afx/core/afxfile.h"

#include <cstring>

namespace {

//! The bridge's read-content bits: everything, read in the kit's recovery mode.
constexpr Kcad::ReadContent kRecoveryRead = 0x11FFFF;
constexpr int kShareDenyNone = 64;
constexpr KcDb::SaveType kDxfSave = static_cast<KcDb::SaveType>(1);

//! True when the file exists and does not begin as a DWG file does ("AC10..."): the kit's reader
//! decides the rest (ASCII or binary DXF).
bool looksLikeDxf(const XCHAR* path) {
  CFile file;
  if (!path || !file.Open(path, CFile::modeRead | CFile::shareDenyNone)) {
    return false;
  }
  char start[6] = {};
  UINT read = 0;
  try {
    read = file.Read(start, sizeof start);
  } catch (...) {
    return false;
  }
  return read != 0 && !(read == sizeof start && std::memcmp(start, "AC10", 4) == 0);
}

}  // namespace

KvDxfImp& KvDxfImp::instance() {
  static KvDxfImp object;
  return object;
}

Kcad::ErrorStatus KvDxfImp::readDxf(KcDbDatabase* database, const XCHAR* path) {
  IOdbd2* bridge = IOdbd2::registered();
  if (!bridge || !database) {
    return Kcad::eInvalidInput;
  }
  if (!looksLikeDxf(path)) {
    Kv::ErrObj().Set1(u"文件%s不是DXF文件", path ? path : u"");
    return Kcad::eInvalidInput;
  }
  return bridge->read(database, path, kShareDenyNone, true, nullptr, kRecoveryRead, nullptr, 0, true, nullptr, nullptr);
}

Kcad::ErrorStatus KvDxfImp::writeDxf(KcDbDatabase* database, const XCHAR* path) {
  IOdbd2* bridge = IOdbd2::registered();
  IOdbdCommon* common = bridge ? bridge->common() : nullptr;
  if (!common || !database) {
    return Kcad::eInvalidInput;
  }
  return common->saveToFile(database, path, nullptr, nullptr, kDxfVersion, kDxfSave);
}

Kcad::ErrorStatus KvDxfImp::reserved() { return Kcad::eOk; }

namespace KvDxfModule {

bool Init() {
  IKvDxf::Init(&KvDxfImp::instance());
  return true;
}

void Uninit() {
  if (IKvDxf::registered() == &KvDxfImp::instance()) {
    IKvDxf::Uinit();
  }
}

}  // namespace KvDxfModule
