// Result buffers: typed values with group codes. Reads check the value kind of the code (integer kinds
// convert among themselves); a read across kinds throws OdError(eInvalidResBuf).
#include "kit/OdResBuf.h"

#include "kit/OdDbDatabase.h"
#include "kit/OdDxfCode.h"
#include "kit/OdError.h"
#include "kit/OdRxClass.h"

// Implements a chain node that holds one value under a group code. The code, mapped by valueKind,
// decides which getter may read the node; a getter of another kind ends in throwKind, except that
// an explicitly set id or colour stays readable under any code. Nodes are linked through m_next by
// smart pointers, and the chain functions walk those links in loops. Copying and comparing through
// copyFrom and isEqualTo concern a single node and leave the links out.
KIT_RX_DEFINE_MEMBERS(OdResBuf, OdRxObject)

OdResBufPtr OdResBuf::createObject() { return OdResBufPtr(new OdResBuf); }

namespace {

// Being noreturn, it lets the getters end in this call without a return value after it.
[[noreturn]] void throwKind(int restype, const char16_t* wanted) {
  throw OdError(eInvalidResBuf, OdString().format(u"Result buffer of group code %d holds no %ls", restype, wanted));
}

bool isIntegerKind(int kind) {
  return kind == OdDxfCode::Bool || kind == OdDxfCode::Integer8 || kind == OdDxfCode::Integer16 ||
         kind == OdDxfCode::Integer32 || kind == OdDxfCode::Integer64;
}

bool isIdKind(int kind) {
  return kind == OdDxfCode::ObjectId || kind == OdDxfCode::SoftPointerId || kind == OdDxfCode::HardPointerId ||
         kind == OdDxfCode::SoftOwnershipId || kind == OdDxfCode::HardOwnershipId;
}

}  // namespace

OdResBuf::~OdResBuf() {
  // Release a long chain iteratively: a recursive release of 100,000 nodes would overflow the stack.
  OdResBufPtr next = std::move(m_next);
  // A count of 1 means only this local pointer holds the node. The loop stops at a node someone
  // else still holds, leaving that node and the rest of its chain intact.
  while (next && next->numRefs() == 1) {
    // The link is taken out before the node is dropped, so the node dies with an empty m_next and
    // its own destructor has nothing to walk.
    OdResBufPtr after = std::move(next->m_next);
    next = std::move(after);
  }
}

OdResBufPtr OdResBuf::newRb(int restype) {
  OdResBufPtr node = createObject();
  node->m_restype = restype;
  return node;
}

OdResBufPtr OdResBuf::newRb(int restype, const OdString& value) {
  // The code must be set before the value, because setString looks at the kind to decide whether
  // the text is also parsed as a handle.
  OdResBufPtr node = newRb(restype);
  node->setString(value);
  return node;
}

OdResBufPtr OdResBuf::newRb(int restype, OdInt32 value) {
  OdResBufPtr node = newRb(restype);
  node->setInt32(value);
  return node;
}

OdResBufPtr OdResBuf::newRb(int restype, double value) {
  OdResBufPtr node = newRb(restype);
  node->setDouble(value);
  return node;
}

OdResBufPtr OdResBuf::newRb(int restype, const OdGePoint3d& value) {
  OdResBufPtr node = newRb(restype);
  node->setPoint3d(value);
  return node;
}

int OdResBuf::valueKind() const noexcept {
  switch (m_restype) {
    case kRtDouble:
      return OdDxfCode::Double;
    case kRtAngle:
      return OdDxfCode::Angle;
    case kRtPoint:
    case kRt3dPoint:
      return OdDxfCode::Point;
    case kRtShort:
      return OdDxfCode::Integer16;
    case kRtLong:
      return OdDxfCode::Integer32;
    case kRtString:
      return OdDxfCode::String;
    case kRtEntName:
    case -1:
    case -2:
      return OdDxfCode::ObjectId;
    case kRtColor:
      return OdDxfCode::Integer32;
    // The y or z of an extended-data point standing alone (material mappers store them without their x).
    case 1020:
    // The range table has no row for 1020-1033, so without these cases the kind would be Unknown
    // and getDouble would throw.
    case 1021:
    case 1022:
    case 1023:
    case 1030:
    case 1031:
    case 1032:
    case 1033:
      return OdDxfCode::Double;
    default:
      return OdDxfCode::_getType(m_restype);
  }
}

OdResBuf* OdResBuf::setNext(OdResBuf* next) {
  m_next = next;
  return next;
}

// Returns this node itself when nothing follows it.
OdResBufPtr OdResBuf::last() const {
  const OdResBuf* node = this;
  while (node->m_next) {
    node = node->m_next.get();
  }
  return OdResBufPtr(const_cast<OdResBuf*>(node));
}

// Splices a whole chain in after this node: inserting B1-B2 into A-C gives A-B1-B2-C. Returns the
// first inserted node; a null argument changes nothing and returns null.
OdResBufPtr OdResBuf::insert(OdResBuf* node) {
  OdResBufPtr held(node);
  if (node) {
    OdResBufPtr oldNext = std::move(m_next);
    node->last()->m_next = oldNext;
    m_next = held;
  }
  return held;
}

OdString OdResBuf::getString() const {
  const int kind = valueKind();
  if (kind == OdDxfCode::String || kind == OdDxfCode::Name || kind == OdDxfCode::LayerName) {
    return m_string;
  }
  if (kind == OdDxfCode::Handle) {
    // Text given through setString comes back as it was written; the handle is formatted only when
    // there is no text.
    return m_string.isEmpty() ? m_handle.ascii() : m_string;
  }
  throwKind(m_restype, u"text");
}

void OdResBuf::setString(const OdString& value) {
  if (valueKind() == OdDxfCode::Handle) {
    m_handle = OdDbHandle(value);
  }
  m_string = value;
}

OdInt64 OdResBuf::getInt64() const {
  if (!isIntegerKind(valueKind())) {
    throwKind(m_restype, u"integer");
  }
  return m_int;
}

bool OdResBuf::getBool() const { return getInt64() != 0; }
// The narrow reads keep the low bits and do not clamp: a stored 300 reads as 44 here, and 255 as
// -1.
OdInt8 OdResBuf::getInt8() const { return static_cast<OdInt8>(static_cast<OdUInt64>(getInt64()) & 0xFF); }
OdInt16 OdResBuf::getInt16() const { return static_cast<OdInt16>(static_cast<OdUInt64>(getInt64()) & 0xFFFF); }
OdInt32 OdResBuf::getInt32() const { return static_cast<OdInt32>(static_cast<OdUInt64>(getInt64()) & 0xFFFFFFFF); }

double OdResBuf::getDouble() const {
  const int kind = valueKind();
  if (kind != OdDxfCode::Double && kind != OdDxfCode::Angle) {
    throwKind(m_restype, u"real");
  }
  // A real shares storage with points and sits in the x coordinate, which isEqualTo also compares
  // for real kinds.
  return m_point.x;
}

OdGePoint2d OdResBuf::getPoint2d() const {
  // The kind check happens in getPoint3d; z is dropped.
  const OdGePoint3d& point = getPoint3d();
  return OdGePoint2d(point.x, point.y);
}

const OdGePoint3d& OdResBuf::getPoint3d() const {
  if (valueKind() != OdDxfCode::Point) {
    throwKind(m_restype, u"point");
  }
  return m_point;
}

const OdBinaryData& OdResBuf::getBinaryChunk() const {
  if (valueKind() != OdDxfCode::BinaryChunk) {
    throwKind(m_restype, u"binary chunk");
  }
  return m_binary;
}

OdDbHandle OdResBuf::getHandle() const {
  const int kind = valueKind();
  if (kind == OdDxfCode::Handle) {
    return m_handle;
  }
  if (isIdKind(kind) || m_hasId) {
    // A reference node that was given a handle (or handle text) but no id yet gives that handle.
    if (!m_hasId && m_id.isNull()) {
      return m_string.isEmpty() ? m_handle : OdDbHandle(m_string);
    }
    return m_id.getHandle();
  }
  throwKind(m_restype, u"handle");
}

OdDbObjectId OdResBuf::getObjectId(OdDbDatabase* db) const {
  if (m_hasId || isIdKind(valueKind())) {
    return m_id;
  }
  if (valueKind() == OdDxfCode::Handle) {
    // A handle code without a set id needs the database for the lookup; with a null database the
    // result is a null id, not an error.
    return db ? db->getOdDbObjectId(m_handle) : OdDbObjectId();
  }
  throwKind(m_restype, u"object id");
}

void OdResBuf::setObjectId(const OdDbObjectId& id) noexcept {
  m_id = id;
  m_hasId = true;
  if (valueKind() == OdDxfCode::Handle) {
    m_handle = id.getHandle();
    // getString prefers stored text over the handle, so old text left here would hide the new
    // handle.
    m_string = OdString();
  }
}

OdCmColor OdResBuf::getColor() const {
  if (m_hasColor) {
    return m_color;
  }
  if (m_restype == kRtColor || isIntegerKind(valueKind())) {
    // Without a set colour the integer serves as a colour index, cut to its low 16 bits.
    return OdCmColor::fromIndex(static_cast<OdUInt16>(m_int));
  }
  throwKind(m_restype, u"colour");
}

void OdResBuf::setColor(const OdCmColor& color) {
  m_color = color;
  m_hasColor = true;
  // Keeps integer reads of the node in step with the colour, though they see only its index.
  m_int = color.colorIndex();
}

OdResBufPtr OdResBuf::copyNode() const {
  OdResBufPtr copy = createObject();
  copy->copyFrom(this);
  return copy;
}

// Copies from this node to the end, not from the head of the chain it may sit in. The raw tail
// pointer is enough because head owns every copied node.
OdResBufPtr OdResBuf::copyChain() const {
  OdResBufPtr head = copyNode();
  OdResBuf* tail = head.get();
  for (const OdResBuf* node = m_next.get(); node; node = node->m_next.get()) {
    tail->m_next = node->copyNode();
    tail = tail->m_next.get();
  }
  return head;
}

void OdResBuf::copyFrom(const OdRxObject* source) {
  OdResBufPtr other(source);  // type-tested
  // m_next is not copied: a target already in a chain keeps its place, and copyChain links the
  // copies itself.
  m_restype = other->m_restype;
  m_hasId = other->m_hasId;
  m_hasColor = other->m_hasColor;
  m_int = other->m_int;
  m_point = other->m_point;
  m_string = other->m_string;
  m_binary = other->m_binary;
  m_handle = other->m_handle;
  m_id = other->m_id;
  m_color = other->m_color;
}

bool OdResBuf::isEqualTo(const OdRxObject* other) const {
  OdResBufPtr node = OdResBuf::cast(other);
  // A different group code makes nodes unequal even when kind and value agree, as with 70 and 71
  // both holding 1.
  if (!node || node->m_restype != m_restype) {
    return false;
  }
  switch (valueKind()) {
    case OdDxfCode::Bool:
    case OdDxfCode::Integer8:
    case OdDxfCode::Integer16:
    case OdDxfCode::Integer32:
    case OdDxfCode::Integer64:
      // The colour is compared too, since m_int holds only its index.
      return m_int == node->m_int && m_color == node->m_color;
    case OdDxfCode::Double:
    case OdDxfCode::Angle:
      // Reals and points are compared exactly, without a tolerance.
      return m_point.x == node->m_point.x;
    case OdDxfCode::Point:
      return m_point.x == node->m_point.x && m_point.y == node->m_point.y && m_point.z == node->m_point.z;
    case OdDxfCode::BinaryChunk:
      return m_binary == node->m_binary;
    case OdDxfCode::Handle:
      return m_handle == node->m_handle;
    case OdDxfCode::ObjectId:
    case OdDxfCode::SoftPointerId:
    case OdDxfCode::HardPointerId:
    case OdDxfCode::SoftOwnershipId:
    case OdDxfCode::HardOwnershipId:
      return m_id == node->m_id;
    case OdDxfCode::Unknown:
      return m_int == node->m_int && m_string == node->m_string;
    default:
      // Remaining kinds are the text ones: String, Name and LayerName.
      return m_string == node->m_string;
  }
}
