// Opaque and raw-data entities, shapes, and the annotative protocol extension.
#include "kit/OdDbOpaqueEntities.h"

#include "kit/OdDbDatabase.h"
#include "kit/OdDbHostAppServices.h"
#include "kit/OdDbTextStyleTableRecord.h"
#include "kit/OdError.h"
#include "kit/OdFaultPoint.h"
#include "kit/OdGiProxyGraphicsReader.h"
#include "kit/OdRxSystemServices.h"
#include "kit/OdStreamBuf.h"
#include "kit/db/OdDbRx_p.h"
#include "kit/entities/OdDbEntityGeom_p.h"
#include "kit/entities/OdShapeFileIndex_p.h"

using namespace kitent;

// Implements entities kept mainly as stored data, along with shapes and the annotative flag held
// in extended data. A shape may carry only its name or only its number; the missing half is looked
// up in the compiled shape file named by its text style. A proxy entity draws by replaying its
// stored graphics. The annotative extension keeps no state of its own: it reads and writes the
// xdata of the object passed in.
KIT_RX_DEFINE_MEMBERS(OdDbAcisEntity, OdDbEntity)
KIT_DB_DEFINE_CREATE(OdDbRegion, OdDbAcisEntity, u"REGION")
KIT_DB_DEFINE_CREATE(OdDb3dSolid, OdDbAcisEntity, u"3DSOLID")
KIT_DB_DEFINE_CREATE(OdDbBody, OdDbAcisEntity, u"BODY")
KIT_DB_DEFINE_CREATE(OdDbArcAlignedText, OdDbEntity, u"ARCALIGNEDTEXT")
KIT_DB_DEFINE_CREATE(OdDbTable, OdDbBlockReference, u"ACAD_TABLE")
KIT_DB_DEFINE_CREATE(OdDbHelix, OdDbSpline, u"HELIX")
KIT_DB_DEFINE_CREATE(OdDbShape, OdDbEntity, u"SHAPE")
KIT_DB_DEFINE_CREATE(OdDbProxyEntity, OdDbEntity, u"ACAD_PROXY_ENTITY")
KIT_DB_DEFINE_CREATE(OdDbUnsupportedEntity, OdDbEntity, OdString())
KIT_RX_DEFINE_MEMBERS(OdDbAnnotativeObjectPE, OdRxObject)

OdDbAcisEntity::OdDbAcisEntity() = default;
OdDbAcisEntity::~OdDbAcisEntity() = default;
OdDbRegion::OdDbRegion() = default;
OdDbRegion::~OdDbRegion() = default;
OdDb3dSolid::OdDb3dSolid() = default;
OdDb3dSolid::~OdDb3dSolid() = default;
OdDbBody::OdDbBody() = default;
OdDbBody::~OdDbBody() = default;

OdDbArcAlignedText::OdDbArcAlignedText() = default;
OdDbArcAlignedText::~OdDbArcAlignedText() = default;
void OdDbArcAlignedText::setCenter(const OdGePoint3d& center) { m_center = finitePoint(center); }
void OdDbArcAlignedText::setRadius(double radius) { m_radius = nonNegative(radius); }
void OdDbArcAlignedText::setStartAngle(double angle) { m_startAngle = normalizeAngle(angle); }
void OdDbArcAlignedText::setEndAngle(double angle) { m_endAngle = normalizeAngle(angle); }

OdDbTable::OdDbTable() = default;
OdDbTable::~OdDbTable() = default;
OdDbHelix::OdDbHelix() = default;
OdDbHelix::~OdDbHelix() = default;

namespace {

// Bounds the buffer allocated for a shape file and keeps its size within the 32-bit count passed
// to getBytes.
constexpr OdUInt64 kMaxShapeFileSize = 16u * 1024u * 1024u;

//! The index of the compiled shape file of `style`, or false when the style, the host, the file or its
//! index is missing or unreadable.
bool shapeIndexOfStyle(OdDbDatabase* db, OdDbObjectId style, std::vector<ShapeIndexEntry>& entries) {
  if (db == nullptr || style.isNull()) return false;
  OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::cast(style.openObject(OdDb::kForRead, false));
  OdDbHostAppServices* host = db->appServices();
  if (record.isNull() || host == nullptr || record->fileName().isEmpty()) return false;
  // An OdError from finding, opening or reading the file becomes a plain false, so the name and
  // number getters report an unresolved shape instead of throwing. Other exception types still
  // pass through.
  try {
    const OdString path = host->findFile(record->fileName(), db, OdDbHostAppServices::kCompiledShapeFile);
    if (path.isEmpty()) return false;
    OdStreamBufPtr stream = ExHostAppServices::systemServices()->createFile(path, OdSys::kFileRead, OdSys::kShareDenyNo,
                                                                            OdSys::kOpenExisting);
    const OdUInt64 size = stream->length();
    if (size == 0 || size > kMaxShapeFileSize) return false;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    stream->getBytes(bytes.data(), static_cast<OdUInt32>(size));
    return readShapeFileIndex(bytes.data(), bytes.size(), entries);
  } catch (const OdError&) {
    return false;
  }
}

}  // namespace

// A stored name wins, and number 0 means there is nothing to look up. Otherwise each call reads
// the shape file again, as the result is not cached; a failed lookup gives an empty string.
OdString OdDbShape::name() const {
  if (!m_name.isEmpty() || m_number == 0) return m_name;
  std::vector<ShapeIndexEntry> entries;
  OdDbDatabase* db = database();
  if (!shapeIndexOfStyle(db, m_style, entries)) return OdString();
  for (const ShapeIndexEntry& entry : entries) {
    // Numbers in the file are compared as unsigned 16-bit values, so a stored -1 matches entry
    // 65535.
    if (entry.number == static_cast<std::uint16_t>(m_number)) {
      return OdString(OdAnsiString(entry.name.data(), static_cast<int>(entry.name.size())), db->getDWGCODEPAGE());
    }
  }
  return OdString();
}

// Mirrors name(): a nonzero stored number wins, otherwise the stored name is searched for. The
// result 0 means unresolved.
OdInt16 OdDbShape::shapeNumber() const {
  if (m_number != 0 || m_name.isEmpty()) return m_number;
  std::vector<ShapeIndexEntry> entries;
  OdDbDatabase* db = database();
  // Success here also proves db is not null, because the helper returns false for a null database;
  // the loop below relies on that for the code page.
  if (!shapeIndexOfStyle(db, m_style, entries)) return 0;
  for (const ShapeIndexEntry& entry : entries) {
    const OdString name(OdAnsiString(entry.name.data(), static_cast<int>(entry.name.size())), db->getDWGCODEPAGE());
    // Matching ignores case and takes the first hit. Entry numbers above 32767 come back negative,
    // which the unsigned comparison in name() undoes.
    if (name.iCompare(m_name) == 0) return static_cast<OdInt16>(entry.number);
  }
  return 0;
}

OdDbShape::OdDbShape() = default;
OdDbShape::~OdDbShape() = default;
void OdDbShape::setPosition(const OdGePoint3d& position) { m_position = finitePoint(position); }
void OdDbShape::setSize(double size) { m_size = nonNegative(size); }
void OdDbShape::setRotation(double angle) { m_rotation = finiteOr0(angle); }
// Zero, negative and non-finite factors all become 1.0, so the stored width factor stays positive.
void OdDbShape::setWidthFactor(double factor) { m_widthFactor = std::isfinite(factor) && factor > 0 ? factor : 1.0; }
void OdDbShape::setOblique(double angle) { m_oblique = finiteOr0(angle); }
void OdDbShape::setNormal(const OdGeVector3d& normal) { m_normal = repairNormal(normal); }
void OdDbShape::setThickness(double thickness) { m_thickness = finiteOr0(thickness); }

OdResult OdDbShape::transformBy(const OdGeMatrix3d& matrix) {
  // The position is a WCS point; size and angle follow the shape's own direction.
  const OdGePoint3d position = matrix * m_position;
  const PlanarImage image = planarImage(matrix, m_normal, ocsDirection(m_normal, m_rotation));
  // The y length must be above zero because the width factor is divided by it below.
  if (!image.valid || !isFinite(position) || !(image.y.length() > 0.0)) {
    return eNotApplicable;
  }
  m_position = position;
  m_size *= image.y.length();
  // Size already took the y scale, so the width factor takes only the ratio: scaling by 2 along
  // the shape and 4 across it multiplies size by 4 and width factor by 0.5.
  m_widthFactor *= image.x.length() / image.y.length();
  // Needs the old normal beside the new one, so it must run before m_normal is replaced; the
  // rotation after it is measured against the new normal.
  m_thickness *= normalFactor(matrix, m_normal, image.normal);
  m_normal = image.normal;
  m_rotation = ocsAngle(m_normal, image.x);
  return eOk;
}

OdDbProxyEntity::OdDbProxyEntity() = default;
OdDbProxyEntity::~OdDbProxyEntity() = default;
void OdDbProxyEntity::setOriginalClass(const OdString& className, const OdString& dxfName, const OdString& application,
                                       OdUInt32 flags) {
  m_className = className;
  m_dxfName = dxfName;
  m_application = application;
  m_flags = flags;
}

bool OdDbProxyEntity::worldDraw(OdGiWorldDraw* worldDraw) const {
  KIT_FAULT_POINT("OdDbEntity::worldDraw");
  if (worldDraw == nullptr) {
    throw OdError(eNullObjectPointer);
  }
  // Colour and layer are set before the replay, so graphics that set neither of them start from
  // the entity's own values.
  worldDraw->subEntityTraits().setColor(colorIndex());
  worldDraw->subEntityTraits().setLayer(layerId());
  OdGiProxyGraphicsReader reader(m_graphics.asArrayPtr(), m_graphics.size(), database());
  reader.replay(*worldDraw);
  return true;
}

OdDbUnsupportedEntity::OdDbUnsupportedEntity() = default;
OdDbUnsupportedEntity::~OdDbUnsupportedEntity() = default;

OdDbAnnotativeObjectPE::OdDbAnnotativeObjectPE() = default;
OdDbAnnotativeObjectPE::~OdDbAnnotativeObjectPE() = default;

namespace {
constexpr const char16_t* kAnnotativeApp = u"AcadAnnotative";
}

bool OdDbAnnotativeObjectPE::isAnnotative(const OdDbObject* object) const {
  if (object == nullptr) {
    return false;
  }
  // 1001 app, 1000 "AnnotativeData", 1002 "{", 1070 version, 1070 flag, 1002 "}".
  OdResBufPtr node = object->xData(kAnnotativeApp);
  int integers = 0;
  // The first node, which names the application, is skipped. Only 1070 nodes advance the counter,
  // since the type test comes first, and the second one decides: values 1 then 0 give false. A
  // chain with fewer than two integers is not annotative.
  for (node = node ? node->next() : node; node; node = node->next()) {
    if (node->restype() == 1070 && ++integers == 2) {
      return node->getInt16() == 1;
    }
  }
  return false;
}

OdResult OdDbAnnotativeObjectPE::setAnnotative(OdDbObject* object, bool annotative) {
  if (object == nullptr) {
    return eNullObjectPointer;
  }
  // The application name is registered before data is attached under it; an object that is in no
  // database skips this step.
  if (OdDbDatabase* db = object->database()) {
    db->newRegApp(kAnnotativeApp);
  }
  OdResBufPtr chain = OdResBuf::newRb(1001, kAnnotativeApp);
  if (annotative) {
    // Each setNext call yields the node to extend next, so the order of these calls is the order
    // of the chain. chain keeps hold of the head while tail moves along.
    OdResBuf* tail = chain.get();
    tail = tail->setNext(OdResBuf::newRb(1000, u"AnnotativeData").get());
    tail = tail->setNext(OdResBuf::newRb(1002, u"{").get());
    tail = tail->setNext(OdResBuf::newRb(1070, OdInt32(1)).get());
    // This second 1070 value is the flag isAnnotative tests; the one before it is the version.
    tail = tail->setNext(OdResBuf::newRb(1070, OdInt32(1)).get());
    tail->setNext(OdResBuf::newRb(1002, u"}").get());
  }
  object->setXData(chain.get());  // a bare 1001 node removes the application's data
  return eOk;
}
