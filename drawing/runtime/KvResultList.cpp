// The definitions of what KvResultList.h declares (described there).
#include "drawing/runtime/KvResultList.h"

#include "drawing/runtime/KvResbufChain.h"
#include "drawing/runtime/KvStringBuffers.h"
#include "drawing/runtime/ResbufPool_p.h"

#include <cstdint>

namespace {

// Turns (type, value) pairs from a C argument list into a resbuf chain, and releases chains. The
// type alone tells which argument to fetch, so valueKindOf classifies it before buildList reads
// the matching va_arg; a value of another C type would upset the reading of what follows. Both
// public builders share buildList and differ in how they treat kNil and where the cursor comes
// from. The caller owns the finished chain and gives it back through kcutRelRb.
enum class ValueKind { Refused, None, Double, Point, Integer, String, TwoWords, IdValue };

// Group codes work as well as value types, since both pass through DXFToType: 40 becomes kReal and
// takes a double. Chunk codes such as 310 stand for themselves, reach the default and are refused.
ValueKind valueKindOf(int type, bool takeNil) {
  switch (Kv::DXFToType(type)) {
    case KvRb::kReal:
    case KvRb::kAngle:
      return ValueKind::Double;
    case KvRb::kPoint2d:
    case KvRb::kPoint3d:
      return ValueKind::Point;
    case KvRb::kShort:
    case KvRb::kLong:
      return ValueKind::Integer;
    case KvRb::kString:
    case KvRb::kDxf0:
    case -4:
      return ValueKind::String;
    case KvRb::kEntityName:
    case KvRb::kSelectionSet:
      return ValueKind::TwoWords;
    case KvRb::kListBegin:
    case KvRb::kListEnd:
    case -3:
      return ValueKind::None;
    case KvRb::kNil:
      return takeNil ? ValueKind::None : ValueKind::Refused;
    case -8000:
    case -8001:
    case -8002:
    case -8003:
    case -8004:
      return ValueKind::IdValue;
    default:
      return ValueKind::Refused;
  }
}

//! The shared builder. Reads values from `args` until 5000 or 0; null after releasing everything
//! when a type is refused.
resbuf* buildList(int type, va_list& args, bool takeNil) {
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  // Because 0 ends the list, group code 0 cannot be given as an item.
  while (type != KvRb::kNone && type != 0) {
    const ValueKind kind = valueKindOf(type, takeNil);
    // Building cannot skip a refused type, as the size of its argument is unknown; the half-built
    // chain is released instead.
    if (kind == ValueKind::Refused) {
      Kv::kcutRelRb(head);
      return nullptr;
    }
    resbuf* node = KvRbPool::newNode(static_cast<std::int16_t>(type));
    resval_t& value = node->resval;
    switch (kind) {
      case ValueKind::Double:
        value.rreal = va_arg(args, double);
        break;
      case ValueKind::Point:
        // Three doubles are read even for kPoint2d, so the caller's array needs three elements. A
        // null pointer still uses up its argument and leaves the point at zero.
        if (const double* point = va_arg(args, const double*)) {
          value.rpoint[0] = point[0];
          value.rpoint[1] = point[1];
          value.rpoint[2] = point[2];
        }
        break;
      case ValueKind::Integer:
        if (Kv::DXFToType(type) == KvRb::kShort) {
          // Variable arguments promote short to int, so int is the type to fetch before narrowing.
          value.rint = static_cast<std::int16_t>(va_arg(args, int));
        } else {
          value.rlong = static_cast<std::int32_t>(va_arg(args, int));
        }
        break;
      case ValueKind::String:
        Kv::kcutNewString(va_arg(args, const XCHAR*), value.rstring);
        break;
      case ValueKind::TwoWords:
        if (const std::int32_t* words = va_arg(args, const std::int32_t*)) {
          value.rlname[0] = words[0];
          value.rlname[1] = words[1];
        }
        break;
      case ValueKind::IdValue:
        // The caller must pass a real 64-bit value; a plain int literal does not match this read.
        value.rint64 = va_arg(args, std::int64_t);
        break;
      case ValueKind::None:
      case ValueKind::Refused:
        break;
    }
    (tail ? tail->rbnext : head) = node;
    tail = node;
    type = va_arg(args, int);
  }
  return head;
}

}  // namespace

namespace Kv {

int kcutRelRb(resbuf* list) {
  while (list) {
    // The link is read before the node goes back to the pool, after which it may not be touched.
    resbuf* next = list->rbnext;
    DeleteRbMem(list);
    KvRbPool::freeNode(list);
    list = next;
  }
  return KvRb::kRtNorm;
}

resbuf* kcutNewRb(int type) { return KvRbPool::newNode(static_cast<std::int16_t>(type)); }

resbuf* kcutBuildList(int type, ...) {
  va_list args;
  va_start(args, type);
  resbuf* list = buildList(type, args, false);
  va_end(args);
  return list;
}

resbuf* kcutBuildListImp(int type, va_list*& cursor) {
  if (!cursor) {
    return nullptr;
  }
  resbuf* list = buildList(type, *cursor, true);
  // The caller's va_list has been advanced by reference; nulling the pointer makes a second build
  // from the used-up cursor return null.
  cursor = nullptr;
  return list;
}

}  // namespace Kv
