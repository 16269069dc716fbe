// The definitions of what KvResbufChain.h declares (described there).
#include "drawing/runtime/KvResbufChain.h"

#include "drawing/runtime/KvCommandLinePrint.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvStringBuffers.h"
#include "drawing/runtime/ResbufPool_p.h"

#include <cstdlib>
#include <cstring>

namespace {

// Treats a resbuf node as a tagged union: DXFToType turns the node's restype into a value type,
// and the copy, release and text functions pick the member of resval to use from that type alone.
// Values are written by copyValue, which expects a target that owns nothing, so its callers hand
// it a new node or release the old value with DeleteRbMem first. Strings and chunks are heap
// blocks owned by their node. Because ownership is read from restype, a node's value must be
// released before its restype changes.
bool inRange(int code, int low, int high) { return code >= low && code <= high; }

// These codes classify as themselves in DXFToType, so the test gives the same answer for a raw
// group code and for a classified type.
bool isChunkType(int type) { return type == 1004 || inRange(type, 310, 319); }

// Expects a classified type: raw string codes such as 1 are recognised only after DXFToType has
// made them kString, while -4 passes through it unchanged and is therefore listed here.
bool isStringType(int type) { return type == KvRb::kString || type == KvRb::kDxf0 || type == -4; }

// Values copied as two plain words with nothing to free. The ids -8000 to -8004 belong here too,
// although the list builder fills them as one 64-bit value.
bool isNameType(int type) {
  return type == KvRb::kEntityName || type == KvRb::kSelectionSet || inRange(type, -8004, -8000) || type == -2 ||
         type == -1;
}

//! True for the types whose value the copy functions know.
bool isCopyable(int type) {
  // The list markers and -3 are accepted although copyValue has no branch for them: they carry no
  // value, and refusing them would make DuplicateResBuf drop them and lose the list structure.
  return isChunkType(type) || isStringType(type) || isNameType(type) || type == KvRb::kShort || type == KvRb::kReal ||
         type == KvRb::kPoint2d || type == KvRb::kPoint3d || type == KvRb::kLong || type == KvRb::kListBegin ||
         type == KvRb::kListEnd || type == -3;
}

//! Copies the value of a copyable type into `to`, whose own value has been released or is empty.
void copyValue(int type, const resval_t& from, resval_t& to) {
  if (isChunkType(type)) {
    const std::int32_t length = from.rbinary.clen;
    // The target is made an empty chunk first, so a failed allocation or an empty source never
    // leaves a length without a buffer.
    to.rbinary.clen = 0;
    to.rbinary.buf = nullptr;
    if (length > 0 && from.rbinary.buf) {
      to.rbinary.buf = static_cast<char*>(std::malloc(static_cast<std::size_t>(length)));
      if (to.rbinary.buf) {
        std::memcpy(to.rbinary.buf, from.rbinary.buf, static_cast<std::size_t>(length));
        to.rbinary.clen = length;
      }
    }
  } else if (isStringType(type)) {
    // A null source string arrives as an allocated empty string, so the copy is not null where the
    // original was.
    Kv::kcutNewString(from.rstring, to.rstring);
  } else if (isNameType(type)) {
    to.rlname[0] = from.rlname[0];
    to.rlname[1] = from.rlname[1];
  } else if (type == KvRb::kShort) {
    to.rint = from.rint;
  } else if (type == KvRb::kReal) {
    to.rreal = from.rreal;
  } else if (type == KvRb::kPoint2d || type == KvRb::kPoint3d) {
    to.rpoint[0] = from.rpoint[0];
    to.rpoint[1] = from.rpoint[1];
    to.rpoint[2] = from.rpoint[2];
  } else if (type == KvRb::kLong) {
    to.rlong = from.rlong;
  }
}

}  // namespace

namespace Kv {

// Order matters: -1 and -9001 must be caught before the later test that returns negative codes
// unchanged. Value types lie above 4999 and come back as they are, so classifying twice is
// harmless (1 gives 5005, and 5005 gives 5005); SetResBufNode depends on this.
int DXFToType(int code) {
  if (code == -1) {
    return KvRb::kEntityName;
  }
  // The gap at 1004 is deliberate in effect: that code holds a chunk, and treating it as a string
  // would free and copy the wrong union member.
  if (code == -9001 || inRange(code, 0, 9) || inRange(code, 100, 102) || code == 105 || inRange(code, 110, 112) ||
      inRange(code, 300, 309) || inRange(code, 410, 419) || inRange(code, 999, 1003) || inRange(code, 1005, 1009)) {
    return KvRb::kString;
  }
  if (inRange(code, 10, 17) || inRange(code, 210, 219) || inRange(code, 1010, 1013)) {
    return KvRb::kPoint3d;
  }
  if (inRange(code, 38, 59) || inRange(code, 140, 149) || inRange(code, 1038, 1059)) {
    return KvRb::kReal;
  }
  if (inRange(code, 60, 79) || inRange(code, 170, 179) || inRange(code, 270, 299) || inRange(code, 370, 389) ||
      inRange(code, 400, 409) || inRange(code, 1060, 1070)) {
    return KvRb::kShort;
  }
  if (inRange(code, 90, 99) || code == 1071) {
    return KvRb::kLong;
  }
  if (inRange(code, 320, 369) || inRange(code, 390, 399)) {
    return KvRb::kEntityName;
  }
  if (isChunkType(code) || code > 4999 || code < 0) {
    return code;
  }
  // Code 20 ends here, for example: a point is held whole under code 10, so its Y coordinate has
  // no node type of its own.
  return KvRb::kNone;
}

resbuf* DuplicateResBufNode(const resbuf* node) {
  if (!node) {
    return nullptr;
  }
  const int type = DXFToType(node->restype);
  if (!isCopyable(type)) {
    return nullptr;
  }
  // The copy keeps the original group code, not the classified type, so code 40 stays 40 and does
  // not become 5001.
  resbuf* copy = KvRbPool::newNode(node->restype);
  copyValue(type, node->resval, copy->resval);
  return copy;
}

resbuf* DuplicateResBuf(const resbuf* chain) {
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (const resbuf* node = chain; node; node = node->rbnext) {
    resbuf* copy = DuplicateResBufNode(node);
    if (!copy) {
      // A node that cannot be copied is bridged over: codes 10, 20, 40 give a copy with 10 and 40,
      // in that order. The caller gets no sign that something was left out.
      continue;
    }
    (tail ? tail->rbnext : head) = copy;
    tail = copy;
  }
  return head;
}

// Types are compared after classification, so a value moves from code 40 to code 140 (both 5001),
// but not from 310 to 311, since chunk codes stand for themselves.
bool CopyResBufNode(const resbuf* source, resbuf* destination) {
  if (!source || !destination) {
    return false;
  }
  const int type = DXFToType(source->restype);
  if (type != DXFToType(destination->restype) || !isCopyable(type)) {
    return false;
  }
  if (source == destination) {
    return true;  // copying a value onto itself would free it first
  }
  // Released only after the checks have passed, so a refused copy leaves the destination's value
  // intact.
  DeleteRbMem(destination);
  copyValue(type, source->resval, destination->resval);
  return true;
}

bool SetResBufNode(const resbuf* source, resbuf* destination) {
  if (!source || !destination) {
    return false;
  }
  if (source == destination) {
    return isCopyable(DXFToType(source->restype));
  }
  // Must come before restype changes, because DeleteRbMem uses the old type to decide what to
  // free.
  DeleteRbMem(destination);
  // CopyResBufNode releases the destination again, this time under the new type. Without the zero
  // fill, the bits of an old real could be passed to free as a string pointer.
  std::memset(static_cast<void*>(&destination->resval), 0, sizeof(destination->resval));
  // The destination receives the value type, not the group code: a source with code 1 gives 5005.
  // If the source type is not copyable, the call returns false with the destination already
  // emptied and retyped.
  destination->restype = static_cast<std::int16_t>(DXFToType(source->restype));
  return CopyResBufNode(source, destination);
}

// The node itself stays allocated; kcutRelRb frees it. Clearing the pointers makes a second call
// on the same node harmless.
int DeleteRbMem(resbuf* node) {
  if (!node) {
    return KvRb::kRtNorm;
  }
  const int type = DXFToType(node->restype);
  if (isStringType(type)) {
    kcutDelString(node->resval.rstring);
  } else if (isChunkType(type)) {
    std::free(node->resval.rbinary.buf);
    node->resval.rbinary.buf = nullptr;
    node->resval.rbinary.clen = 0;
  }
  return KvRb::kRtNorm;
}

resbuf* GetLastResBuf(resbuf* chain) {
  if (!chain) {
    return nullptr;
  }
  while (chain->rbnext) {
    chain = chain->rbnext;
  }
  return chain;
}

PCXSTR BytesToHexStr(const char* bytes, std::int32_t length, CString& output) {
  static const char16_t kDigits[] = u"0123456789ABCDEF";
  output.Empty();
  if (bytes && length > 0) {
    XCHAR* out = output.GetBuffer(length * 2);
    for (std::int32_t i = 0; i < length; ++i) {
      // The unsigned cast keeps bytes from 0x80 up from becoming negative indexes where char is
      // signed. Byte 0xA7 gives index 10, then 7, written as "A7".
      const auto byte = static_cast<unsigned char>(bytes[i]);
      out[2 * i] = kDigits[byte >> 4];
      out[2 * i + 1] = kDigits[byte & 0x0F];
    }
    output.ReleaseBuffer(length * 2);
  }
  return output.GetString();
}

void DxfToStr(const resbuf* node, CString& codeText, CString& valueText) {
  codeText.Empty();
  valueText.Empty();
  if (!node) {
    return;
  }
  const int code = node->restype;
  const resval_t& value = node->resval;
  const auto firstWord = static_cast<std::uint32_t>(value.rlname[0]);
  codeText.Format(u"%d", code);
  // The branch follows the classified type, while the pointer and ownership labels need the raw
  // code, because those references all classify as kEntityName.
  const int type = DXFToType(code);
  if (isChunkType(type)) {
    CString hex;
    BytesToHexStr(value.rbinary.buf, value.rbinary.clen, hex);
    valueText.Format(u"Binary Chunk: \"%s\"", hex.GetString());
    return;
  }
  switch (type) {
    case KvRb::kReal:
      valueText.Format(u"%g", value.rreal);
      return;
    case KvRb::kPoint2d:
      valueText.Format(u"(%g, %g)", value.rpoint[0], value.rpoint[1]);
      return;
    case KvRb::kShort:
      valueText.Format(u"%d", static_cast<int>(value.rint));
      return;
    case KvRb::kString:
      if (value.rstring) {
        valueText.Format(u"\"%s\"", value.rstring);
      } else {
        valueText = u"(NULL)";
      }
      return;
    case KvRb::kEntityName:  // -1 and the reference codes classify as names
      // Code 330 reads as a soft pointer and 360 as hard ownership; -1 and 320 match no range and
      // get the plain entity name text. Only the first of the two words is shown.
      if (inRange(code, 330, 339)) {
        valueText.Format(u"<Soft Pointer: %8x>", firstWord);
      } else if (inRange(code, 340, 349) || inRange(code, 390, 398)) {
        valueText.Format(u"<Hard Pointer: %8x>", firstWord);
      } else if (inRange(code, 350, 359)) {
        valueText.Format(u"<Soft Ownership: %8x>", firstWord);
      } else if (inRange(code, 360, 369)) {
        valueText.Format(u"<Hard Ownership: %8x>", firstWord);
      } else {
        valueText.Format(u"<Entity Name: %8x>", firstWord);
      }
      return;
    case KvRb::kSelectionSet:
      valueText.Format(u"<Selection Set: %8x>", firstWord);
      return;
    case KvRb::kPoint3d:
      valueText.Format(u"(%g, %g, %g)", value.rpoint[0], value.rpoint[1], value.rpoint[2]);
      return;
    case KvRb::kLong:
      valueText.Format(u"%d", value.rlong);
      return;
    case KvRb::kListBegin:
      valueText = u"List Begin";
      return;
    case KvRb::kListEnd:
      valueText = u"List End";
      return;
    case KvRb::kNil:
      valueText = u"NIL";
      return;
    case KvRb::kTrue:
      valueText = u"T";
      return;
    case -6:
      valueText = u"Extension Dictionary";
      return;
    case -5:
      valueText = u"Persistent Reactors";
      return;
    case -3:
      valueText = u"Start of Xdata";
      return;
    case -4:
      valueText.Format(u"Conditional Operator: \"%s\"", value.rstring ? value.rstring : u"");
      return;
    case -2:
      valueText.Format(u"<Entity Name Reference: %8x>", firstWord);
      return;
    // Reached by kNone and by types without a text here, such as the ids -8000 to -8004.
    default:
      valueText = u"*Unknown*";
      return;
  }
}

void PrintResbufChain(const resbuf* chain) {
  CString code;
  CString value;
  for (const resbuf* node = chain; node != nullptr; node = node->rbnext) {
    DxfToStr(node, code, value);
    // The texts go in as arguments, not as the format, so a percent sign inside a string value is
    // printed literally.
    kcutPrintf(u"\n(%s . %s)", code.GetString(), value.GetString());
  }
}

}  // namespace Kv
