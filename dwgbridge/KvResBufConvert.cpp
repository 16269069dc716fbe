// Extended data between program and kit chains.
#include "dwgbridge/KvResBufConvert.h"

#include "drawing/runtime/KvResbufChain.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvStringBuffers.h"
#include "drawing/runtime/Resbuf.h"

#include "afx/core/afxhost.h"
#include "kit/OdDxfCode.h"
#include "kit/OdError.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kSegmentNodes = 30;
constexpr int kMaxChunkBytes = 300;
constexpr int kColorCode = 5011;

//! Sets the value of the kit node `target` from the program node; false for a group code whose value
//! the kit cannot hold (the node keeps its code only).
bool setKitValue(OdResBuf* target, const resbuf* node) {
  switch (OdDxfCode::_getType(node->restype)) {
    case OdDxfCode::Name:
    case OdDxfCode::String:
    case OdDxfCode::LayerName:
    case OdDxfCode::Handle:
      target->setString(OdString(node->resval.rstring ? node->resval.rstring : u""));
      return true;
    case OdDxfCode::Bool:
      target->setBool(node->resval.rint == 1);
      return true;
    case OdDxfCode::Integer8:
      target->setInt8(static_cast<OdInt8>(node->resval.rint & 0xFF));
      return true;
    case OdDxfCode::Integer16:
      target->setInt16(node->resval.rint);
      return true;
    case OdDxfCode::Integer32:
      target->setInt32(node->resval.rlong);
      return true;
    case OdDxfCode::Double:
    case OdDxfCode::Angle:
      target->setDouble(node->resval.rreal);
      return true;
    case OdDxfCode::Point:
      target->setPoint3d(OdGePoint3d(node->resval.rpoint[0], node->resval.rpoint[1], node->resval.rpoint[2]));
      return true;
    case OdDxfCode::BinaryChunk: {
      OdBinaryData bytes;
      const std::int32_t length = node->resval.rbinary.buf ? node->resval.rbinary.clen : 0;
      for (std::int32_t i = 0; i < length; ++i) {
        bytes.append(static_cast<OdUInt8>(node->resval.rbinary.buf[i]));
      }
      target->setBinaryChunk(bytes);
      return true;
    }
    case OdDxfCode::Unknown:
      if (node->restype == kColorCode) {
        target->setColor(OdCmColor::fromIndex(static_cast<OdUInt16>(node->resval.rint)));
        return true;
      }
      return false;
    default:
      return false;  // 64-bit integers and references
  }
}

//! Converts from `position` until the end or `limit` nodes; `position` moves past what was converted.
OdResBufPtr convertKc2Od(const resbuf*& position, int limit, bool report) {
  if (!position) {
    return OdResBufPtr();
  }
  OdResBufPtr first = OdResBuf::newRb(position->restype);
  OdResBufPtr current = first;
  int converted = 0;
  while (position) {
    if (!setKitValue(current.get(), position) && report) {
      AfxOutputDebugString(u" KcResBuf2OdResBuf Invalid resbuf data type");
    }
    ++converted;
    position = position->rbnext;
    if (!position || (limit > 0 && converted >= limit)) {
      break;
    }
    OdResBufPtr next = OdResBuf::newRb(position->restype);
    current->setNext(next.get());
    current = next;
  }
  return first;
}

bool isReference(OdDxfCode::Type type) {
  return type == OdDxfCode::ObjectId || type == OdDxfCode::SoftPointerId || type == OdDxfCode::HardPointerId ||
         type == OdDxfCode::SoftOwnershipId || type == OdDxfCode::HardOwnershipId;
}

const XCHAR* referenceFormat(int code) {
  if (code >= 330 && code <= 339) {
    return u"<Soft Pointer:%d,%s>";
  }
  if ((code >= 340 && code <= 349) || (code >= 390 && code <= 398)) {
    return u"<Hard Pointer:%d,%s>";
  }
  if (code >= 350 && code <= 359) {
    return u"<Soft Ownership:%d,%s>";
  }
  if (code >= 360 && code <= 369) {
    return u"<Hard Ownership:%d,%s>";
  }
  return u"<Entity Name:%d,%s>";
}

resbuf* newTextNode(int code, const XCHAR* text) {
  resbuf* node = Kv::kcutNewRb(code);
  Kv::kcutNewString(text, node->resval.rstring);
  return node;
}

resbuf* referenceNode(const OdResBuf* node) {
  CString text;
  text.Format(referenceFormat(node->restype()), node->restype(), node->getHandle().ascii().c_str());
  return newTextNode(1000, text.GetString());
}

bool isIntegerType(int programType) { return programType == KvRb::kShort || programType == KvRb::kLong; }

void setInteger(resbuf* node, int programType, std::int32_t value) {
  if (programType == KvRb::kShort) {
    node->resval.rint = static_cast<std::int16_t>(value);
  } else {
    node->resval.rlong = value;
  }
}

bool isChunkCode(int code) { return code == 1004 || (code >= 310 && code <= 319); }

//! A program node for a kit node that is not a reference, or null when its value does not fit.
resbuf* valueNode(const OdResBuf* node, OdDxfCode::Type type) {
  const int code = node->restype();
  const int programType = Kv::DXFToType(code);
  switch (type) {
    case OdDxfCode::Name:
    case OdDxfCode::String:
    case OdDxfCode::LayerName:
      return programType == KvRb::kString ? newTextNode(code, node->getString().c_str()) : nullptr;
    case OdDxfCode::Handle: {
      if (programType != KvRb::kString) {
        return nullptr;
      }
      OdString text;
      try {
        text = node->getHandle().ascii();
      } catch (const OdError&) {
        AfxOutputDebugString(u"resbuf->getHandle().ascii() error");
      }
      return newTextNode(code, text.c_str());
    }
    case OdDxfCode::Bool:
    case OdDxfCode::Integer8:
    case OdDxfCode::Integer16:
    case OdDxfCode::Integer32: {
      if (!isIntegerType(programType)) {
        return nullptr;
      }
      resbuf* out = Kv::kcutNewRb(code);
      if (type == OdDxfCode::Bool) {
        setInteger(out, programType, node->getBool() ? 1 : 0);
      } else if (type == OdDxfCode::Integer32) {
        out->resval.rlong = node->getInt32();
      } else {
        out->resval.rint = node->getInt16();  // 8- and 16-bit values are written as 16-bit
      }
      return out;
    }
    case OdDxfCode::Double:
    case OdDxfCode::Angle: {
      if (programType != KvRb::kReal) {
        return nullptr;
      }
      resbuf* out = Kv::kcutNewRb(code);
      out->resval.rreal = node->getDouble();
      return out;
    }
    case OdDxfCode::Point: {
      if (programType != KvRb::kPoint2d && programType != KvRb::kPoint3d) {
        return nullptr;
      }
      resbuf* out = Kv::kcutNewRb(code);
      const OdGePoint3d& p = node->getPoint3d();
      out->resval.rpoint[0] = p.x;
      out->resval.rpoint[1] = p.y;
      out->resval.rpoint[2] = p.z;
      return out;
    }
    case OdDxfCode::BinaryChunk: {
      if (!isChunkCode(code)) {
        return nullptr;
      }
      resbuf* out = Kv::kcutNewRb(code);
      const OdBinaryData& bytes = node->getBinaryChunk();
      const int length = static_cast<int>(bytes.length());
      if (length >= 1 && length <= kMaxChunkBytes) {
        out->resval.rbinary.buf = static_cast<char*>(std::malloc(static_cast<std::size_t>(length)));
        std::memcpy(out->resval.rbinary.buf, bytes.asArrayPtr(), static_cast<std::size_t>(length));
        out->resval.rbinary.clen = length;
      }
      return out;
    }
    default:
      // 64-bit integers and codes without a type stay as markers only where the program has such codes.
      return code == -3 || code == KvRb::kListBegin || code == KvRb::kListEnd ? Kv::kcutNewRb(code) : nullptr;
  }
}

}  // namespace

OdResBufPtr KcResBuf2OdResBuf(const resbuf* chain) { return convertKc2Od(chain, 0, true); }

OdResBufPtr KcResBuf2OdResBufSegment(const resbuf*& position) { return convertKc2Od(position, kSegmentNodes, true); }

OdResBufPtr KcResBuf2OdResBufEx(const resbuf* chain) { return convertKc2Od(chain, 0, false); }

resbuf* OdResBuf2KcResBuf(const OdResBuf* chain) {
  resbuf* first = nullptr;
  resbuf* last = nullptr;
  for (OdResBufPtr node(const_cast<OdResBuf*>(chain)); !node.isNull(); node = node->next()) {
    const OdDxfCode::Type type = OdDxfCode::_getType(node->restype());
    resbuf* out = isReference(type) ? referenceNode(node.get()) : valueNode(node.get(), type);
    if (!out) {
      continue;
    }
    (last ? last->rbnext : first) = out;
    last = out;
  }
  return first;
}
