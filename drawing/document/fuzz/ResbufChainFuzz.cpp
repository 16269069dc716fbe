// Fuzz entry for the result-buffer chains that scripts and plug-ins hand the library: the bytes describe
// a chain of nodes of any type code, each with a value of its code's kind. The chain is copied (the
// copy must keep every copyable node with its value), printed, its nodes copied onto one another, taken
// over by a typed list that is read, grown and cut, and set as an entity's extended data, on which the
// typed extended-data operations run with the input's codes, indexes and names.
#include "drawing/document/KvResbuf.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KvEntityxData.h"
#include "drawing/runtime/KvResbufChain.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvStringBuffers.h"
#include "drawing/runtime/ResbufPool_p.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "tests/support/FuzzBytes.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

//! Reads little pieces off the input; zeros once it runs out.
class Bytes : public kvfuzz::FuzzBytes {
 public:
  using FuzzBytes::FuzzBytes;
  int32_t index() { return static_cast<int32_t>(dword()); }
  double real() {
    switch (byte() % 5) {
      case 0:
        return 0.0;
      case 1:
        return -1.5;
      case 2:
        return 1e300;
      default:
        return static_cast<double>(static_cast<int16_t>(word()));
    }
  }
  //! A text of up to 31 units: letters, digits, regular-expression characters and raw units.
  std::u16string text() {
    std::u16string out;
    for (int n = byte() % 32; n > 0 && more(); --n) {
      const uint8_t b = byte();
      out.push_back(b < 0xF0 ? static_cast<char16_t>(b) : static_cast<char16_t>(word()));
    }
    return out;
  }
  //! A type code: mostly one of the codes whose kinds differ, else any 16-bit code.
  int16_t code() {
    static const int16_t kCodes[] = {1001, 1000,  1002,  1003, 1004, 1005, 1010, 1011, 1040, 1041, 1070,
                                     1071, 0,     1,     8,    10,   40,   62,   70,   90,   102,  310,
                                     330,  340,   350,   360,  390,  999,  -1,   -2,   -3,   -4,   -5,
                                     -6,   -8000, -8004, 5000, 5001, 5002, 5003, 5004, 5005, 5006, 5007,
                                     5009, 5010,  5016,  5017, 5019, 5020, 5021, 1020, 1060, 1069, 1080};
    const uint8_t pick = byte();
    if (pick < 0xF0) {
      return kCodes[pick % (sizeof kCodes / sizeof kCodes[0])];
    }
    return static_cast<int16_t>(word());
  }
};

bool isChunk(int type) { return type == 1004 || (type >= 310 && type <= 319); }
bool isString(int type) { return type == KvRb::kString || type == KvRb::kDxf0 || type == -4; }

//! A node of `code` with a value of its kind, as a plug-in builds it.
resbuf* newNode(int16_t code, Bytes& in) {
  resbuf* node = KvRbPool::newNode(code);
  const int type = Kv::DXFToType(code);
  if (isChunk(type)) {
    const int32_t length = in.byte();
    if (length > 0) {
      node->resval.rbinary.buf = static_cast<char*>(std::malloc(static_cast<size_t>(length)));
      for (int32_t i = 0; i < length; ++i) node->resval.rbinary.buf[i] = static_cast<char>(in.byte());
      node->resval.rbinary.clen = length;
    }
  } else if (isString(type)) {
    if (in.byte() != 0xFF) {  // else the null text
      const std::u16string text = in.text();
      Kv::kcutNewString(text.c_str(), node->resval.rstring);
    }
  } else if (type == KvRb::kReal || type == KvRb::kAngle || type == KvRb::kOrientation) {
    node->resval.rreal = in.real();
  } else if (type == KvRb::kPoint2d || type == KvRb::kPoint3d) {
    for (double& v : node->resval.rpoint) v = in.real();
  } else if (type == KvRb::kShort) {
    node->resval.rint = static_cast<int16_t>(in.word());
  } else {
    node->resval.rlname[0] = static_cast<int32_t>(in.dword());  // longs, names and ids
    node->resval.rlname[1] = static_cast<int32_t>(in.dword());
  }
  return node;
}

resbuf* buildChain(Bytes& in, int most) {
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (int n = in.byte() % most; n > 0 && in.more(); --n) {
    resbuf* node = newNode(in.code(), in);
    (tail ? tail->rbnext : head) = node;
    tail = node;
  }
  return head;
}

bool sameValue(const resbuf* a, const resbuf* b) {
  const int type = Kv::DXFToType(a->restype);
  if (isChunk(type)) {
    const bool filled = a->resval.rbinary.clen > 0 && a->resval.rbinary.buf;
    return filled ? b->resval.rbinary.clen == a->resval.rbinary.clen &&
                        std::memcmp(a->resval.rbinary.buf, b->resval.rbinary.buf,
                                    static_cast<size_t>(a->resval.rbinary.clen)) == 0
                  : b->resval.rbinary.clen == 0;
  }
  if (isString(type)) {
    const std::u16string left(a->resval.rstring ? a->resval.rstring : u"");
    return b->resval.rstring && left == b->resval.rstring;
  }
  return true;
}

//! The copy holds the nodes that could be copied, in order, with their values.
void checkCopy(const resbuf* chain, const resbuf* copy) {
  for (; chain; chain = chain->rbnext) {
    resbuf* single = Kv::DuplicateResBufNode(chain);
    if (!single) continue;
    Kv::kcutRelRb(single);
    if (!copy || copy->restype != chain->restype || !sameValue(chain, copy)) std::abort();
    copy = copy->rbnext;
  }
  if (copy) std::abort();
}

std::vector<resbuf*> nodesOf(resbuf* chain) {
  std::vector<resbuf*> nodes;
  for (; chain; chain = chain->rbnext) nodes.push_back(chain);
  return nodes;
}

void exerciseChain(resbuf* chain, Bytes& in) {
  resbuf* copy = Kv::DuplicateResBuf(chain);
  checkCopy(chain, copy);
  CString code, value;
  for (const resbuf* node = chain; node; node = node->rbnext) Kv::DxfToStr(node, code, value);
  Kv::PrintResbufChain(chain);
  const std::vector<resbuf*> nodes = nodesOf(copy);
  for (int n = in.byte() % 8; n > 0 && !nodes.empty(); --n) {
    resbuf* from = nodes[in.byte() % nodes.size()];
    resbuf* to = nodes[in.byte() % nodes.size()];
    (in.byte() & 1) ? Kv::SetResBufNode(from, to) : Kv::CopyResBufNode(from, to);
  }
  Kv::kcutRelRb(copy);
}

void exerciseList(resbuf* chain, Bytes& in) {
  KvResbuf list;
  list.Init(Kv::DuplicateResBuf(chain));
  for (int32_t i = -1; i <= list.GetCount(); ++i) {
    list.ItemDataType(i);
    double real = 0;
    int32_t whole = 0;
    int64_t id = 0;
    CString text;
    KcGePoint3d point;
    list.AtDouble(i, real);
    list.AtLong(i, whole);
    list.AtObjectId(i, id);
    list.AtString(i, text);
    list.AtPoint(i, point);
  }
  for (int n = in.byte() % 8; n > 0; --n) {
    const int code = static_cast<int16_t>(in.word());
    switch (in.byte() % 6) {
      case 0:
        list.AddDouble(in.real(), code);
        break;
      case 1:
        list.AddLong(static_cast<int32_t>(in.dword()), code);
        break;
      case 2:
        list.AddString(in.text().c_str(), code);
        break;
      case 3:
        list.AddPoint(KcGePoint3d(in.real(), in.real(), in.real()), code);
        break;
      case 4:
        list.AddObjectId(static_cast<int64_t>(in.dword()), code);
        break;
      default:
        list.Remove(in.index());
        break;
    }
  }
  Kv::kcutRelRb(list.GetResbuf());
}

void exerciseXData(resbuf* chain, Bytes& in) {
  KcDbLine line;
  line.setXData(chain);
  KvEntityxData helper(&line);
  for (int n = in.byte() % 8; n > 0; --n) {
    const std::u16string app = in.text();
    const int16_t typeCode = in.code();
    const int index = in.index();
    resbuf* items = nullptr;
    int found = 0;
    switch (in.byte() % 6) {
      case 0:
        helper.getOrAppendItem(app.c_str(), index, typeCode, items);
        break;
      case 1:
        helper.findItem(app.c_str(), typeCode, index, found, items);
        break;
      case 2:
        line.SetxData(app.c_str(), in.text().c_str(), typeCode, index);
        break;
      case 3:
        line.SetxData(app.c_str(), KcGePoint3d(in.real(), 0, 0), typeCode, index);
        break;
      case 4: {
        CString text;
        double real = 0;
        long whole = 0;
        line.GetxData(app.c_str(), text, typeCode, index);
        line.GetxData(app.c_str(), real, typeCode, index);
        line.GetxData(app.c_str(), whole, typeCode, index);
        break;
      }
      default: {
        CStringArray names;
        helper.getAllAppNames(names);
        helper.deleteXDataMatching(app.c_str(), names);
        break;
      }
    }
    Kv::kcutRelRb(items);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    ArxBuiltInClasses::registerAll();
    return true;
  }();
  (void)registered;
  if (size > (1u << 16)) {
    return 0;
  }
  Bytes in(data, size);
  resbuf* chain = buildChain(in, 64);
  exerciseChain(chain, in);
  exerciseList(chain, in);
  exerciseXData(chain, in);
  Kv::kcutRelRb(chain);
  return 0;
}
