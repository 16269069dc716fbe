// Fuzz entry: a group chain read into an object with oddbEntMod. The first byte picks the object (a line,
// a circle, a text, a light-weight polyline, a layer record, the named-objects dictionary, a layout); the
// rest is the chain, node by node: a two-byte little-endian group code, then its value by the code's kind
// (reals and integers 8 bytes, points 24, handles and ids 8, texts and binary chunks a length byte and
// that many bytes). oddbEntMod answers with a result code, never a crash, a sanitizer report or another
// exception, and the object's chain reads afterwards.
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbCircle.h"
#include "kit/OdDbDictionary.h"
#include "kit/OdDbEntGet.h"
#include "kit/OdDbLayerTableRecord.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbPolyline.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdDbText.h"
#include "kit/OdDxfCode.h"
#include "kit/fuzz/KitReadFuzz_p.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
  bool has(std::size_t n) const { return m_size - m_at >= n; }
  std::uint8_t byte() { return m_data[m_at++]; }
  template <class T>
  T value() {
    T v;
    std::memcpy(&v, m_data + m_at, sizeof v);
    m_at += sizeof v;
    return v;
  }
  std::string bytes(std::size_t n) {
    std::string s(reinterpret_cast<const char*>(m_data + m_at), n);
    m_at += n;
    return s;
  }

 private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_at = 0;
};

//! One node of the chain; false when the input ends inside it.
bool readNode(Input& in, OdDbDatabase* db, OdResBufPtr& node) {
  if (!in.has(2)) return false;
  const int code = in.value<std::int16_t>();
  node = OdResBuf::newRb(code);
  switch (OdDxfCode::_getType(code)) {
    case OdDxfCode::Point: {
      if (!in.has(24)) return false;
      const double x = in.value<double>(), y = in.value<double>(), z = in.value<double>();
      node->setPoint3d(OdGePoint3d(x, y, z));
      return true;
    }
    case OdDxfCode::Double:
    case OdDxfCode::Angle:
      if (!in.has(8)) return false;
      node->setDouble(in.value<double>());
      return true;
    case OdDxfCode::Bool:
    case OdDxfCode::Integer8:
    case OdDxfCode::Integer16:
    case OdDxfCode::Integer32:
    case OdDxfCode::Integer64:
      if (!in.has(8)) return false;
      node->setInt64(in.value<std::int64_t>());
      return true;
    case OdDxfCode::Handle:
      if (!in.has(8)) return false;
      node->setHandle(OdDbHandle(in.value<std::uint64_t>()));
      return true;
    case OdDxfCode::ObjectId:
    case OdDxfCode::SoftPointerId:
    case OdDxfCode::HardPointerId:
    case OdDxfCode::SoftOwnershipId:
    case OdDxfCode::HardOwnershipId:
      if (!in.has(8)) return false;
      node->setObjectId(db->getOdDbObjectId(OdDbHandle(in.value<std::uint64_t>())));
      return true;
    case OdDxfCode::BinaryChunk: {
      if (!in.has(1)) return false;
      const std::size_t n = in.byte();
      if (!in.has(n)) return false;
      const std::string b = in.bytes(n);
      OdBinaryData data;
      data.resize(static_cast<unsigned>(n));
      if (n) std::memcpy(data.asArrayPtr(), b.data(), n);
      node->setBinaryChunk(data);
      return true;
    }
    default: {
      if (!in.has(1)) return false;
      const std::size_t n = in.byte();
      if (!in.has(n)) return false;
      node->setString(OdString::fromUtf8(in.bytes(n)));
      return true;
    }
  }
}

//! A small drawing and the objects a chain may go into.
std::vector<OdDbObjectId> targets(OdDbDatabase* db) {
  std::vector<OdDbObjectId> ids;
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(3, 4, 0));
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setRadius(2.0);
  OdDbTextPtr text = OdDbText::createObject();
  text->setTextString(u"fuzz");
  OdDbPolylinePtr pl = OdDbPolyline::createObject();
  pl->addVertexAt(0, OdGePoint2d(0, 0), 0.5);
  pl->addVertexAt(1, OdGePoint2d(1, 1));
  for (OdDbEntity* e : {static_cast<OdDbEntity*>(line.get()), static_cast<OdDbEntity*>(circle.get()),
                        static_cast<OdDbEntity*>(text.get()), static_cast<OdDbEntity*>(pl.get())}) {
    e->setDatabaseDefaults(db);
    ids.push_back(model->appendOdDbEntity(e));
  }
  ids.push_back(db->getLayerZeroId());
  ids.push_back(db->getNamedObjectsDictionaryId());
  OdDbDictionaryPtr layouts = db->getLayoutDictionaryId().safeOpenObject();
  for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next()) {
    ids.push_back(it->objectId());
    break;
  }
  return ids;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static kitfuzz::Kit kit;
  if (size < 1 || size > 65536) return 0;
  OdDbDatabasePtr db = kit.host.createDatabase();
  const std::vector<OdDbObjectId> ids = targets(db.get());
  Input in(data, size);
  const OdDbObjectId id = ids[in.byte() % ids.size()];
  OdResBufPtr head, last;
  OdResBufPtr node;
  while (readNode(in, db.get(), node)) {
    if (last)
      last->setNext(node.get());
    else
      head = node;
    last = node;
  }
  (void)oddbEntMod(id, head.get());
  try {
    (void)oddbEntGet(id, u"*");
  } catch (const OdError&) {
    // A chain may leave the object in a state the writer refuses; it says so with its error.
  }
  return 0;
}
