// KcDbDxfFiler: the interface through which an object would file its fields as DXF group codes
// and values. The library declares it and implements none; DXF files go through the format
// libraries. The writeItem/readItem overloads forward to the operation for their value type.
#pragma once

#include "drawing/runtime/KcDbHandle.h"
#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcRxObject.h"
#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"
#include "drawing/runtime/Resbuf.h"

#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeScale3d.h"
#include "geometry/KcGeVector2d.h"
#include "geometry/KcGeVector3d.h"

#include <cstdint>

class KVARX52_API KcDbDxfFiler : public KcRxObject {
 public:
  KCRX_DECLARE_MEMBERS(KcDbDxfFiler);

  KcDbDxfFiler() = default;
  ~KcDbDxfFiler() override;

  // The state of the filer.
  virtual Kcad::ErrorStatus filerStatus() const = 0;
  virtual std::int32_t filerType() const = 0;
  virtual void setFilerStatus(Kcad::ErrorStatus status) = 0;
  virtual void resetFilerStatus() = 0;
  virtual std::int32_t dwgVersion() const = 0;

  // Writing one group.
  virtual Kcad::ErrorStatus writeObjectId(std::int16_t code, const KcDbObjectId& id) = 0;
  virtual Kcad::ErrorStatus writeChar(std::int16_t code, XCHAR value) = 0;
  virtual Kcad::ErrorStatus writeString(std::int16_t code, const XCHAR* value) = 0;
  virtual Kcad::ErrorStatus writeBChunk(std::int16_t code, const vds_binary& value) = 0;
  virtual Kcad::ErrorStatus writeKcDbHandle(std::int16_t code, const KcDbHandle& value) = 0;
  virtual Kcad::ErrorStatus writeInt32(std::int16_t code, std::int32_t value) = 0;
  virtual Kcad::ErrorStatus writeInt16(std::int16_t code, std::int16_t value) = 0;
  virtual Kcad::ErrorStatus writeUInt32(std::int16_t code, std::uint32_t value) = 0;
  virtual Kcad::ErrorStatus writeUInt16(std::int16_t code, std::uint16_t value) = 0;
  virtual Kcad::ErrorStatus writeUInt8(std::int16_t code, std::uint8_t value) = 0;
  virtual Kcad::ErrorStatus writeBool(std::int16_t code, bool value) = 0;
  virtual Kcad::ErrorStatus writeAngle(std::int16_t code, double value, int precision) = 0;
  virtual Kcad::ErrorStatus writeDouble(std::int16_t code, double value, int precision) = 0;
  virtual Kcad::ErrorStatus writePoint2d(std::int16_t code, const KcGePoint2d& value, int precision) = 0;
  virtual Kcad::ErrorStatus writePoint3d(std::int16_t code, const KcGePoint3d& value, int precision) = 0;
  virtual Kcad::ErrorStatus writeVector2d(std::int16_t code, const KcGeVector2d& value, int precision) = 0;
  virtual Kcad::ErrorStatus writeVector3d(std::int16_t code, const KcGeVector3d& value, int precision) = 0;
  virtual Kcad::ErrorStatus writeScale3d(std::int16_t code, const KcGeScale3d& value, int precision) = 0;
  virtual Kcad::ErrorStatus writeXDataStart() = 0;

  // Reading and writing whole groups.
  virtual Kcad::ErrorStatus readResBuf(resbuf* item) = 0;
  virtual Kcad::ErrorStatus writeResBuf(const resbuf& item) = 0;
  virtual Kcad::ErrorStatus writeEmbeddedObjectEnd() = 0;
  virtual bool includesDefaultValues() const = 0;
  virtual Kcad::ErrorStatus writeSubclassData(const XCHAR* subclassName) = 0;

  // Positioning, with defaults.
  //! Puts the last group read back: 20017 here.
  virtual Kcad::ErrorStatus pushBackItem();
  virtual bool atEOF();
  virtual bool atSubclassData(const XCHAR* subClassName);
  virtual bool atExtendedData();
  virtual bool atEndOfObject();
  virtual void haltAtClassBoundries(bool halt);
  //! 20017 here.
  virtual Kcad::ErrorStatus writeEmbeddedObjectStart();
  virtual bool atEmbeddedObjectStart();

  Kcad::ErrorStatus writeItem(std::int16_t code, const KcDbObjectId& id) { return writeObjectId(code, id); }
  Kcad::ErrorStatus writeItem(std::int16_t code, XCHAR value) { return writeChar(code, value); }
  Kcad::ErrorStatus writeItem(std::int16_t code, const XCHAR* value) { return writeString(code, value); }
  Kcad::ErrorStatus writeItem(std::int16_t code, const vds_binary& value) { return writeBChunk(code, value); }
  Kcad::ErrorStatus writeItem(std::int16_t code, const KcDbHandle& value) { return writeKcDbHandle(code, value); }
  Kcad::ErrorStatus writeItem(std::int16_t code, std::int32_t value) { return writeInt32(code, value); }
  Kcad::ErrorStatus writeItem(std::int16_t code, std::int16_t value) { return writeInt16(code, value); }
  Kcad::ErrorStatus writeItem(std::int16_t code, std::uint32_t value) { return writeUInt32(code, value); }
  Kcad::ErrorStatus writeItem(std::int16_t code, std::uint16_t value) { return writeUInt16(code, value); }
  Kcad::ErrorStatus writeItem(std::int16_t code, std::uint8_t value) { return writeUInt8(code, value); }
  Kcad::ErrorStatus writeItem(std::int16_t code, bool value) { return writeBool(code, value); }
  Kcad::ErrorStatus writeItem(std::int16_t code, double value, int precision) {
    return writeDouble(code, value, precision);
  }
  Kcad::ErrorStatus writeItem(std::int16_t code, const KcGePoint2d& value, int precision) {
    return writePoint2d(code, value, precision);
  }
  Kcad::ErrorStatus writeItem(std::int16_t code, const KcGePoint3d& value, int precision) {
    return writePoint3d(code, value, precision);
  }
  Kcad::ErrorStatus writeItem(std::int16_t code, const KcGeVector2d& value, int precision) {
    return writeVector2d(code, value, precision);
  }
  Kcad::ErrorStatus writeItem(std::int16_t code, const KcGeVector3d& value, int precision) {
    return writeVector3d(code, value, precision);
  }
  Kcad::ErrorStatus writeItem(std::int16_t code, const KcGeScale3d& value, int precision) {
    return writeScale3d(code, value, precision);
  }
  Kcad::ErrorStatus readItem(resbuf* item) { return readResBuf(item); }
  Kcad::ErrorStatus writeItem(const resbuf& item) { return writeResBuf(item); }
};
