// The encoder of one object of a DWG file (AC1015 on): the data stream (after the type and size) and the
// handle stream, the common object and entity data, and the object's size and CRC when it is finished.
// The encoders of the classes (DwgWriteObjects.cpp, DwgWriteEntities.cpp, DwgWriteNamedObjects.cpp) write
// each class's own fields in the order the reader decodes them.
#pragma once

#include "kit/OdDbEntity.h"
#include "kit/OdGePoint3d.h"
#include "kit/OdGeVector3d.h"
#include "kit/dwg/DwgWriter_p.h"

#include <cstdlib>
#include <functional>

class OdDbBlockReference;

namespace kitdwg {

inline Point3 p3(const OdGePoint3d& p) { return Point3{p.x, p.y, p.z}; }
inline Point3 p3(const OdGeVector3d& v) { return Point3{v.x, v.y, v.z}; }
//! One object being encoded: the data stream (after the type and size) and the handle stream.
class Encoder {
 public:
  Encoder(const WritePlan& plan, unsigned type, std::uint64_t handle)
      : d(plan.scratch.data), h(plan.scratch.handles), m_plan(plan), m_type(type), m_handle(handle) {
    d.clear();
    h.clear();
    plan.scratch.strings.clear();
    d.setVersion(plan.version);
    h.setVersion(plan.version);
    // From AC1021 texts go into a string stream at the end of the data.
    d.setStringStream(plan.version >= 1021 ? &plan.scratch.strings : nullptr);
    d.writeH(0, handle);
  }

  const WritePlan& plan() const { return m_plan; }
  std::uint64_t handle() const { return m_handle; }

  void tv(const OdString& text) { d.writeTV(m_plan.bytes(text)); }
  //! A colour by index: from AC1018 with its colour value by index and no names.
  void cmc(std::int16_t index) {
    d.writeCMC(index);
    if (m_plan.version < 1018) return;
    d.writeBL(static_cast<std::int32_t>(0xC3000000u | (static_cast<unsigned>(std::abs(index)) & 0xFF)));
    d.writeRC(0);
  }
  //! A reference: code 5 (hard pointer) unless given, null when the file does not hold the target.
  void ref(const OdDbObjectId& id, unsigned code = 5) { h.writeH(code, m_plan.handleOf(id)); }

  void extendedData(const OdDbObject& o);
  void objectCommon(const OdDbObject& o, const OdDbObjectId& owner);
  void entityCommon(const OdDbEntity& e);
  //! The common data of the markers (BLOCK, ENDBLK, SEQEND): owned by `owner`, on `layer`.
  void markerCommon(std::uint64_t owner, std::uint64_t layer);
  //! AC1018 on: whether the extension dictionary's handle is left out (no dictionary); AC1027 on: no
  //! binary data.
  void newerObjectFlags(std::uint64_t xdict);
  void entityStyle(const OdCmColor& color, double linetypeScale, unsigned linetypeFlags);

  //! Size, data, handles and CRC. Before AC1024 the data's size in bits follows the type; from AC1024
  //! the handle stream's size in bits follows the object's size, and the data closes with its strings.
  void finish(std::vector<std::uint8_t>& out) {
    BitWriter& head = m_plan.scratch.object;
    head.clear();
    head.setVersion(m_plan.version);
    head.writeOT(static_cast<std::uint16_t>(m_type));
    std::size_t handleBits = 0;
    if (m_plan.version >= 1024) {
      head.append(d);
      head.writeStringStream(m_plan.scratch.strings);
      const std::size_t dataBits = head.bitPosition();
      head.append(h);
      handleBits = (head.bitPosition() + 7) / 8 * 8 - dataBits;
    } else {
      const std::size_t dataBits = head.bitPosition() + 32 + d.bitPosition();
      head.writeRL(static_cast<std::uint32_t>(dataBits));
      head.append(d);
      head.append(h);
    }
    const std::vector<std::uint8_t>& body = head.bytes();
    const std::size_t start = out.size();
    std::size_t size = body.size();
    // The size is a modular short: 15 bits a word, the high bit saying another word follows.
    while (size >= 0x8000) {
      out.push_back(static_cast<std::uint8_t>(size & 0xFF));
      out.push_back(static_cast<std::uint8_t>(((size >> 8) & 0x7F) | 0x80));
      size >>= 15;
    }
    out.push_back(static_cast<std::uint8_t>(size & 0xFF));
    out.push_back(static_cast<std::uint8_t>(size >> 8));
    if (m_plan.version >= 1024) {
      BitWriter mc;
      mc.writeMC(static_cast<std::uint32_t>(handleBits));
      out.insert(out.end(), mc.bytes().begin(), mc.bytes().end());
    }
    out.insert(out.end(), body.begin(), body.end());
    const std::uint16_t crc = crc16(out.data() + start, out.size() - start, 0xC0C1);
    out.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    out.push_back(static_cast<std::uint8_t>(crc >> 8));
  }

  BitWriter& d;  //!< the data stream
  BitWriter& h;  //!< the handle stream

 private:
  const WritePlan& m_plan;
  unsigned m_type;
  std::uint64_t m_handle;
};

//! The encoders of the classes: each writes the object's own fields after the common data.
using Encode = void (*)(Encoder&, const OdDbObject&);

//! An insert's fields, a multiple insert's with its grid (DwgInsert_p.h), and its handles.
void insertFields(Encoder& x, const OdDbBlockReference& r);

// Entities (DwgWriteEntities.cpp).
void polyline2d(Encoder& x, const OdDbObject& o);
void polyline3d(Encoder& x, const OdDbObject& o);
void polyfaceMesh(Encoder& x, const OdDbObject& o);
void polygonMesh(Encoder& x, const OdDbObject& o);
void vertex2d(Encoder& x, const OdDbObject& o);
void vertex3d(Encoder& x, const OdDbObject& o);
void faceRecord(Encoder& x, const OdDbObject& o);
void dimOrdinate(Encoder& x, const OdDbObject& o);
void dimLinear(Encoder& x, const OdDbObject& o);
void dimAligned(Encoder& x, const OdDbObject& o);
void dimAngular3Point(Encoder& x, const OdDbObject& o);
void dimAngular2Line(Encoder& x, const OdDbObject& o);
void dimRadial(Encoder& x, const OdDbObject& o);
void dimDiametric(Encoder& x, const OdDbObject& o);
void dimArc(Encoder& x, const OdDbObject& o);
void minsert(Encoder& x, const OdDbObject& o);
void shape(Encoder& x, const OdDbObject& o);
void spline(Encoder& x, const OdDbObject& o);
void hatch(Encoder& x, const OdDbObject& o);
void leader(Encoder& x, const OdDbObject& o);
void tolerance(Encoder& x, const OdDbObject& o);
void mline(Encoder& x, const OdDbObject& o);
void image(Encoder& x, const OdDbObject& o);
void viewport(Encoder& x, const OdDbObject& o);
void acisEntity(Encoder& x, const OdDbObject& o);

// Table records and named objects (DwgWriteNamedObjects.cpp).
void viewportRecord(Encoder& x, const OdDbObject& o);
void viewRecord(Encoder& x, const OdDbObject& o);
void ucsRecord(Encoder& x, const OdDbObject& o);
void group(Encoder& x, const OdDbObject& o);
void mlineStyle(Encoder& x, const OdDbObject& o);
void plotSettings(Encoder& x, const OdDbObject& o);
void layout(Encoder& x, const OdDbObject& o);
void dictionaryVar(Encoder& x, const OdDbObject& o);
void placeHolder(Encoder& x, const OdDbObject& o);
void wipeoutVariables(Encoder& x, const OdDbObject& o);
void rasterVariables(Encoder& x, const OdDbObject& o);
void imageDef(Encoder& x, const OdDbObject& o);
void sortentsTable(Encoder& x, const OdDbObject& o);
void spatialFilter(Encoder& x, const OdDbObject& o);
//! The name and flags every table record starts with, and the (null) external-reference block.
void recordCommon(Encoder& x, const OdString& name);

}  // namespace kitdwg
