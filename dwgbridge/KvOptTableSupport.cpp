// Names, colours, extended data and record additions shared by the table passes.
#include "dwgbridge/KvOptTableSupport.h"

#include "dwgbridge/KvOptDatabase.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbHandleTable.h"
#include "drawing/database/KcDbObject.h"
#include "drawing/database/KcDbSymbolTable.h"
#include "drawing/database/KcDbSymbolTableRecord.h"
#include "drawing/document/KvColorServices.h"
#include "drawing/runtime/KvResbufChain.h"
#include "drawing/runtime/KvResultList.h"

#include "base/KvGuid.h"

#include "afx/core/afxhost.h"
#include "kit/OdError.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace KvTableSupport {

CString NewGuidName() { return CString(KvT::CreateGUID()); }

KcCmColor ColorOd2Kc(const OdCmColor& color) {
  KcCmColor result;
  if (color.isByBlock()) {
    result.setColorMethod(KcCmColor::kByBlock);
  } else if (color.isByColor()) {
    result.setRGB(color.red(), color.green(), color.blue());
  } else if (color.isByACI()) {
    result.setColorIndex(color.colorIndex());
  } else if (color.isForeground()) {
    result.setColorMethod(KcCmColor::kForeground);
  } else {
    result.setColorMethod(KcCmColor::kByLayer);
  }
  return result;
}

OdCmColor ColorKc2Od(const KcCmColor& color) {
  if (color.isByLayer()) {
    return OdCmColor(OdCmEntityColor::kByLayer);
  }
  if (color.isByBlock()) {
    return OdCmColor(OdCmEntityColor::kByBlock);
  }
  if (color.isByACI()) {
    return OdCmColor::fromIndex(color.colorIndex());
  }
  if (color.isByColor()) {
    const unsigned long rgb = color.red() | (color.green() << 8) | (static_cast<unsigned long>(color.blue()) << 16);
    const int index = Kv::kcedRGB2Index(rgb, false);
    if (index >= 0) {
      return OdCmColor::fromIndex(static_cast<OdUInt16>(index));
    }
    OdCmColor result;
    result.setRGB(color.red(), color.green(), color.blue());
    return result;
  }
  if (color.isForeground()) {
    return OdCmColor(OdCmEntityColor::kForeground);
  }
  return OdCmColor(OdCmEntityColor::kNone);
}

namespace {

//! One program node for a kit node; null for a kind that does not travel.
resbuf* programNode(const OdResBuf& node) {
  const int code = node.restype();
  if (code == 1004) {
    const OdBinaryData& bytes = node.getBinaryChunk();
    resbuf* result = Kv::kcutBuildList(1000, u"", 0);
    if (!result) {
      return nullptr;
    }
    Kv::DeleteRbMem(result);
    result->restype = static_cast<std::int16_t>(code);
    result->resval.rbinary.clen = static_cast<std::int32_t>(bytes.size());
    result->resval.rbinary.buf = static_cast<char*>(std::malloc(bytes.size() ? bytes.size() : 1));
    if (!bytes.isEmpty()) {
      std::memcpy(result->resval.rbinary.buf, bytes.asArrayPtr(), bytes.size());
    }
    return result;
  }
  switch (Kv::DXFToType(code)) {
    case KvRb::kString: {
      const OdString text = code == 1005 ? node.getHandle().ascii() : node.getString();
      return Kv::kcutBuildList(code, text.c_str(), 0);
    }
    case KvRb::kPoint3d: {
      const OdGePoint3d& point = node.getPoint3d();
      const double values[3] = {point.x, point.y, point.z};
      return Kv::kcutBuildList(code, values, 0);
    }
    case KvRb::kReal:
      return Kv::kcutBuildList(code, node.getDouble(), 0);
    case KvRb::kShort:
      return Kv::kcutBuildList(code, static_cast<int>(node.getInt16()), 0);
    case KvRb::kLong:
      return Kv::kcutBuildList(code, static_cast<int>(node.getInt32()), 0);
    default:
      return nullptr;
  }
}

//! One kit node for a program node; null for a kind that does not travel.
OdResBufPtr kitNode(const resbuf& node) {
  const int code = node.restype;
  if (code == 1004) {
    OdResBufPtr result = OdResBuf::newRb(code);
    OdBinaryData bytes;
    const auto* first = reinterpret_cast<const OdUInt8*>(node.resval.rbinary.buf);
    for (std::int32_t i = 0; first && i < node.resval.rbinary.clen; ++i) {
      bytes.append(first[i]);
    }
    result->setBinaryChunk(bytes);
    return result;
  }
  switch (Kv::DXFToType(code)) {
    case KvRb::kString: {
      const OdString text(node.resval.rstring ? node.resval.rstring : u"");
      if (code == 1005) {
        OdResBufPtr result = OdResBuf::newRb(code);
        result->setHandle(OdDbHandle(text));
        return result;
      }
      return OdResBuf::newRb(code, text);
    }
    case KvRb::kPoint3d:
      return OdResBuf::newRb(code, OdGePoint3d(node.resval.rpoint[0], node.resval.rpoint[1], node.resval.rpoint[2]));
    case KvRb::kReal:
      return OdResBuf::newRb(code, node.resval.rreal);
    case KvRb::kShort:
      return OdResBuf::newRb(code, static_cast<OdInt32>(node.resval.rint));
    case KvRb::kLong:
      return OdResBuf::newRb(code, static_cast<OdInt32>(node.resval.rlong));
    default:
      AfxOutputDebugString(u" KcResBuf2OdResBuf Invalid resbuf data type");
      return OdResBufPtr();
  }
}

}  // namespace

resbuf* XDataOd2Kc(const OdResBuf* chain) {
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (OdResBufPtr node(const_cast<OdResBuf*>(chain)); !node.isNull(); node = node->next()) {
    resbuf* copy = programNode(*node);
    if (!copy) {
      continue;
    }
    (tail ? tail->rbnext : head) = copy;
    tail = copy;
  }
  return head;
}

OdResBufPtr XDataKc2Od(const resbuf* chain) {
  OdResBufPtr head;
  OdResBufPtr tail;
  for (const resbuf* node = chain; node; node = node->rbnext) {
    OdResBufPtr copy = kitNode(*node);
    if (copy.isNull()) {
      continue;
    }
    if (tail.isNull()) {
      head = copy;
    } else {
      tail->setNext(copy.get());
    }
    tail = copy;
  }
  return head;
}

void TakeKitHandle(KvOptDatabase& owner, KcDbObject* record, const OdDbHandle& kitHandle) {
  if (!owner.keepHandles() || !record || kitHandle.isNull()) {
    return;
  }
  if (KcDbHandleTable* handles = owner.database()->GetImp()->GetKcDbHandleTable()) {
    handles->moveTo(record->objectId(), KcDbHandle(kitHandle.ascii().c_str()));
  }
}

Kcad::ErrorStatus AddProgramRecord(KvOptDatabase& owner, KcDbSymbolTable* table, KcDbSymbolTableRecord* record,
                                   const OdDbHandle& kitHandle) {
  std::unique_ptr<CSetObjectHandle> hook;
  if (owner.keepHandles()) {
    hook = std::make_unique<CSetObjectHandle>(record, kitHandle, owner.database(), &owner);
  }
  const Kcad::ErrorStatus status = table->add(record);
  if (status != Kcad::eOk && hook) {
    hook->Disarm();
  }
  return status;
}

void NameKitRecord(OdDbSymbolTableRecord* record, const CString& name, const XCHAR* diagnostic) {
  try {
    record->setName(OdString(name.GetString()));
  } catch (...) {
    AfxOutputDebugString(diagnostic);
    record->setName(OdString(NewGuidName().GetString()));
  }
}

OdDbObjectId AddKitRecord(KvOptDatabase& owner, OdDbSymbolTable* table, KcDbObject* programRecord,
                          OdDbSymbolTableRecord* record) {
  owner.AddOdObjectWithHandle(table->objectId(), programRecord, record);
  return table->add(record);
}

OdDbObjectId FindKitRecord(KvOptDatabase& owner, OdDbSymbolTable* table, KcDbObject* programRecord,
                           const CString& name) {
  const OdDbObjectId found = table->getAt(OdString(name.GetString()), true);
  if (!found.isNull()) {
    owner.KeepProgramHandle(found, programRecord);
  }
  return found;
}

OdDbObjectId FindOrAddKitRecord(KvOptDatabase& owner, OdDbSymbolTable* table, KcDbObject* programRecord,
                                OdDbSymbolTableRecord* fresh, const CString& name, const XCHAR* diagnostic) {
  const OdDbObjectId found = FindKitRecord(owner, table, programRecord, name);
  if (!found.isNull()) {
    return found;
  }
  NameKitRecord(fresh, name, diagnostic);
  return AddKitRecord(owner, table, programRecord, fresh);
}

}  // namespace KvTableSupport
