// Group chains of whole objects (oddbEntGet, oddbEntMod). Both travel through binary DXF of the one object:
// the DXF writer writes the object's groups and they become result buffers; a chain becomes groups again
// and the DXF reader reads them into the object. Text travels as UTF-8, numbers as their bits.
#include "kit/OdDbEntGet.h"

#include "kit/OdDbDatabase.h"
#include "kit/OdDbObject.h"
#include "kit/OdDxfCode.h"
#include "kit/OdError.h"
#include "kit/OdStreamBuf.h"
#include "kit/dxf/DxfGroupWriter_p.h"
#include "kit/dxf/DxfIO_p.h"
#include "kit/dxf/DxfTokens_p.h"

#include <cstring>
#include <string>
#include <string_view>

using namespace kitdxf;

namespace {

//! Appends nodes to a chain.
class ChainBuilder {
 public:
  // The piece may be a single node or a whole chain. The tail moves to the piece's own last node,
  // so the next append links after all of it.
  void append(const OdResBufPtr& rb) {
    if (m_last)
      m_last->setNext(rb.get());
    else
      m_head = rb;
    m_last = rb->last();
  }
  OdResBufPtr head() const { return m_head; }

 private:
  OdResBufPtr m_head;
  OdResBufPtr m_last;
};

// These types hold references to objects. In the groups they travel as handles, so reading looks
// the handle up in the database and writing takes the handle back out.
bool isIdType(int type) {
  return type == OdDxfCode::ObjectId || type == OdDxfCode::SoftPointerId || type == OdDxfCode::HardPointerId ||
         type == OdDxfCode::SoftOwnershipId || type == OdDxfCode::HardOwnershipId;
}

// ---- groups to nodes ----

//! A point group with its y and z groups (code + 10, code + 20) that follow it; z is 0 when missing.
OdGePoint3d pointOf(const Group& x, Tokenizer& tok) {
  OdGePoint3d p(x.number, 0.0, 0.0);
  Group g;
  if (!tok.next(g)) return p;
  // For a point at code 10 the y must come at once as code 20 and the z as 30; for code 210 they
  // are 220 and 230. Any other group belongs to the next node, so it is pushed back for the
  // caller's loop.
  if (g.code != x.code + 10) {
    tok.pushBack();
    return p;
  }
  p.y = g.number;
  if (!tok.next(g)) return p;
  if (g.code == x.code + 20)
    p.z = g.number;
  else
    tok.pushBack();
  return p;
}

// The tokenizer is passed along because a point takes up to two more groups from it; every other
// type is built from the one group.
OdResBufPtr nodeOf(const Group& g, Tokenizer& tok, OdDbDatabase* db) {
  OdResBufPtr rb = OdResBuf::newRb(g.code);
  const int type = OdDxfCode::_getType(g.code);
  if (type == OdDxfCode::Point) {
    rb->setPoint3d(pointOf(g, tok));
  } else if (type == OdDxfCode::Handle) {
    rb->setHandle(OdDbHandle(parseHandle(g)));
  } else if (isIdType(type)) {
    const std::uint64_t h = parseHandle(g);
    // A zero handle becomes a null id without asking the database.
    rb->setObjectId(h ? db->getOdDbObjectId(OdDbHandle(h)) : OdDbObjectId());
  } else if (type == OdDxfCode::Bool) {
    rb->setBool(g.integer != 0);
  } else if (type == OdDxfCode::Integer8) {
    rb->setInt8(static_cast<OdInt8>(g.integer));
  } else if (type == OdDxfCode::Integer16) {
    rb->setInt16(static_cast<OdInt16>(g.integer));
  } else if (type == OdDxfCode::Integer32) {
    rb->setInt32(static_cast<OdInt32>(g.integer));
  } else if (type == OdDxfCode::Integer64) {
    rb->setInt64(g.integer);
  } else if (type == OdDxfCode::Double || type == OdDxfCode::Angle) {
    rb->setDouble(g.number);
  } else if (type == OdDxfCode::BinaryChunk) {
    OdBinaryData data;
    data.resize(static_cast<unsigned>(g.text.size()));
    if (!g.text.empty()) std::memcpy(data.asArrayPtr(), g.text.data(), g.text.size());
    rb->setBinaryChunk(data);
  } else {
    // Codes whose type has no branch above fall back on how the group is stored. The integer kinds
    // all go in as 64 bits, so no width has to be chosen here.
    switch (groupKind(g.code)) {
      case GroupKind::Double:
        rb->setDouble(g.number);
        break;
      case GroupKind::Int16:
      case GroupKind::Int32:
      case GroupKind::Int64:
      case GroupKind::Bool:
        rb->setInt64(g.integer);
        break;
      default:
        rb->setString(OdString::fromUtf8(g.text));
        break;
    }
  }
  return rb;
}

// The object must belong to a database, since its version decides what the writer puts out;
// oddbEntGet checks this first.
std::string writtenGroups(const OdDbObject& o) {
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  odDxfWriteObject(o, stream.get(), o.database()->version());
  const std::vector<OdUInt8>& bytes = stream->data();
  return std::string(bytes.begin(), bytes.end());
}

//! The applications' data that the pattern selects, after −3.
void appendXData(ChainBuilder& chain, const OdDbObject& o, const OdString& pattern) {
  if (pattern.isEmpty()) return;
  bool any = false;
  bool taken = false;
  for (OdResBufPtr rb = o.xData(); rb; rb = rb->next()) {
    // The choice made at an application's name (1001) holds for all nodes up to the next 1001.
    if (rb->restype() == 1001) taken = oddbAppNameMatches(rb->getString(), pattern);
    if (!taken) continue;
    // The −3 marker is added only with the first selected node, so a pattern that matches nothing
    // leaves no empty section.
    if (!any) chain.append(OdResBuf::newRb(-3));
    any = true;
    // Append follows a piece to its end, so linking the node itself would bring in the
    // applications after it as well.
    chain.append(rb->copyNode());
  }
}

// ---- nodes to groups ----

void writeNode(DxfGroupWriter& out, const OdResBuf& rb) {
  const int code = rb.restype();
  const int type = OdDxfCode::_getType(code);
  if (type == OdDxfCode::Point) {
    const OdGePoint3d& p = rb.getPoint3d();
    // One node becomes two or three groups: (1, 2, 0) at code 10 gives 10 = 1 and 20 = 2, with no
    // group 30.
    out.real(code, p.x);
    out.real(code + 10, p.y);
    if (p.z != 0.0) out.real(code + 20, p.z);  // the readers take a missing z as 0
  } else if (type == OdDxfCode::Handle || isIdType(type)) {
    out.handle(code, rb.getHandle().value());
  } else if (type == OdDxfCode::String || type == OdDxfCode::Name || type == OdDxfCode::LayerName) {
    out.text(code, rb.getString());
  } else if (type == OdDxfCode::Bool || type == OdDxfCode::Integer8 || type == OdDxfCode::Integer16 ||
             type == OdDxfCode::Integer32 || type == OdDxfCode::Integer64) {
    out.integer(code, rb.getInt64());
  } else if (type == OdDxfCode::Double || type == OdDxfCode::Angle) {
    out.real(code, rb.getDouble());
  } else if (type == OdDxfCode::BinaryChunk) {
    const OdBinaryData& data = rb.getBinaryChunk();
    // Data longer than 127 bytes is split over several groups of the same code: 300 bytes give
    // 127, 127 and 46. Empty data writes no group.
    out.chunks(code, data.asArrayPtr(), data.size());
  } else {
    throw OdError(eInvalidResBuf, OdString().format(u"Group code %d has no place in an object's groups", code));
  }
}

//! The chain as binary DXF of one object; its −1 node must name `id` when it is there.
std::string groupsOf(const OdResBuf* chain, OdDbObjectId id) {
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  // With UTF-8 on and the current dialect, the writer never consults the code page given here.
  DxfGroupWriter out(stream.get(), true, true, CP_ANSI_1252);
  bool xdata = false;
  for (const OdResBuf* rb = chain; rb; rb = rb->next().get()) {
    const int code = rb->restype();
    if (code == -1) {
      // The −1 node is only checked; it is never written as a group.
      if (rb->getObjectId(id.database()) != id) throw OdError(eInvalidInput, u"The chain names another object");
      continue;
    }
    if (code == -3) {
      xdata = true;
      continue;
    }
    // After the −3 marker only codes 1000 to 1071 are accepted, so an ordinary group such as 8
    // must stand before it.
    if (code < 0 || (xdata && (code < 1000 || code > 1071))) {
      throw OdError(eInvalidResBuf, OdString().format(u"Group code %d has no place in an object's groups", code));
    }
    writeNode(out, *rb);
  }
  // The writer holds the groups in its own buffer, and the stream has none of them before this
  // call.
  out.flush();
  const std::vector<OdUInt8>& bytes = stream->data();
  return std::string(bytes.begin(), bytes.end());
}

//! "*" and "?" wildcards over upper-cased text.
bool wildcardMatch(std::u16string_view text, std::u16string_view pattern) {
  // On a mismatch the last star takes one more character and matching resumes behind it. "ABCBD"
  // against "A*BD" first tries the B at index 1, fails at C, and succeeds from the B at index 3.
  std::size_t t = 0, p = 0, star = std::u16string_view::npos, resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == text[t])) {
      ++t;
      ++p;
    } else if (p < pattern.size() && pattern[p] == u'*') {
      star = p++;
      resume = t;
    } else if (star != std::u16string_view::npos) {
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  // The text is used up, so whatever is left of the pattern may only be stars.
  return p == pattern.size();
}

}  // namespace

// The whole name must match, regardless of case: "ACAD*" takes "ACAD_X", "ACAD" does not. An empty
// pattern matches nothing.
bool oddbAppNameMatches(const OdString& name, const OdString& pattern) {
  if (pattern.isEmpty()) return false;
  OdString n = name;
  OdString p = pattern;
  n.makeUpper();
  p.makeUpper();
  return wildcardMatch(n.view(), p.view());
}

OdResBufPtr oddbEntGet(OdDbObjectId id, const OdString& appPattern) {
  OdDbObjectPtr o = id.openObject(OdDb::kForRead);
  if (!o || !o->database()) return OdResBufPtr();
  const std::string bytes = writtenGroups(*o);
  ChainBuilder chain;
  OdResBufPtr name = OdResBuf::newRb(-1);
  name->setObjectId(id);
  chain.append(name);
  Tokenizer tok(bytes);
  Group g;
  bool first = true;
  // From the object's group 0 to its extended data (or the next object: attributes, vertices).
  while (tok.next(g)) {
    // The first group 0 is the object's own; a second one starts another object. Extended data is
    // left to appendXData, which applies the pattern.
    if ((g.code == 0 && !first) || g.code >= 1000) break;
    first = false;
    chain.append(nodeOf(g, tok, o->database()));
  }
  appendXData(chain, *o, appPattern);
  return chain.head();
}

OdResult oddbEntMod(OdDbObjectId id, const OdResBuf* chain) {
  try {
    OdDbObjectPtr o = id.openObject(OdDb::kForWrite);
    if (!o || !o->database()) return eNullObjectId;
    if (!chain) return eInvalidInput;
    // The chain is converted in full before the reader starts, so a chain that groupsOf refuses
    // leaves the object's data untouched.
    odDxfReadInto(o.get(), groupsOf(chain, id));
    return eOk;
  } catch (const OdError& e) {
    return e.code();
  }
}
