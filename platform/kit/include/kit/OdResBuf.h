// OdResBuf: one typed value with a group code, chained through smart pointers: the form of extended
// data, group chains of whole objects and generic header-variable access.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdArray.h"
#include "kit/OdCmColor.h"
#include "kit/OdDbHandle.h"
#include "kit/OdDbObjectId.h"
#include "kit/OdGePoint2d.h"
#include "kit/OdGePoint3d.h"
#include "kit/OdRxObject.h"
#include "kit/OdString.h"

class OdDbDatabase;
class OdResBuf;
using OdResBufPtr = OdSmartPtr<OdResBuf>;

class KVKITDB_API OdResBuf : public OdRxObject {
  KIT_RX_DECLARE_MEMBERS(OdResBuf)
  KIT_RX_DECLARE_CREATE(OdResBuf)

 public:
  //! Result types of the classic list interface (beside the DXF group codes).
  enum : int {
    kRtNone = 5000,
    kRtDouble = 5001,
    kRtPoint = 5002,
    kRtShort = 5003,
    kRtAngle = 5004,
    kRtString = 5005,
    kRtEntName = 5006,
    kRt3dPoint = 5009,
    kRtLong = 5010,
    kRtColor = 5011,
    kRtListBeg = 5016,
    kRtListEnd = 5017,
    kRtNil = 5019,
    kRtT = 5021,
    kDxfXdataStart = 1001
  };

  ~OdResBuf() override;
  static OdResBufPtr newRb(int restype = kRtNone);
  static OdResBufPtr newRb(int restype, const OdString& value);
  static OdResBufPtr newRb(int restype, const OdChar* value) { return newRb(restype, OdString(value)); }
  static OdResBufPtr newRb(int restype, OdInt32 value);
  static OdResBufPtr newRb(int restype, double value);
  static OdResBufPtr newRb(int restype, const OdGePoint3d& value);

  int restype() const noexcept { return m_restype; }
  void setRestype(int restype) noexcept { m_restype = restype; }
  OdResBufPtr next() const { return m_next; }
  //! Replaces the rest of the chain by `next` (which may be null) and returns `next`.
  OdResBuf* setNext(OdResBuf* next);
  //! The last node of the chain that starts here.
  OdResBufPtr last() const;
  //! Puts `node` (and its own chain) right after this node, before the old next.
  OdResBufPtr insert(OdResBuf* node);

  //! Texts: String, Name and LayerName codes; a Handle code gives the text it was given (kept as
  //! text, also when it is not hexadecimal), else its handle as hexadecimal text.
  OdString getString() const;
  //! On a Handle code (5, 105, 320–329, 1005) the text is kept as the handle it names.
  void setString(const OdString& value);
  //! Integer reads accept every integer kind and bool (narrowing keeps the low bits).
  bool getBool() const;
  OdInt8 getInt8() const;
  OdInt16 getInt16() const;
  OdInt32 getInt32() const;
  OdInt64 getInt64() const;
  void setBool(bool value) noexcept { m_int = value ? 1 : 0; }
  void setInt8(OdInt8 value) noexcept { m_int = value; }
  void setInt16(OdInt16 value) noexcept { m_int = value; }
  void setInt32(OdInt32 value) noexcept { m_int = value; }
  void setInt64(OdInt64 value) noexcept { m_int = value; }
  //! Double and Angle codes.
  double getDouble() const;
  void setDouble(double value) noexcept { m_point.x = value; }
  OdGePoint2d getPoint2d() const;
  const OdGePoint3d& getPoint3d() const;
  void setPoint2d(const OdGePoint2d& value) noexcept { m_point = OdGePoint3d(value.x, value.y, 0.0); }
  void setPoint3d(const OdGePoint3d& value) noexcept { m_point = value; }
  const OdBinaryData& getBinaryChunk() const;
  void setBinaryChunk(const OdBinaryData& value) { m_binary = value; }
  //! Handle codes give their handle; id codes the handle of their id.
  OdDbHandle getHandle() const;
  void setHandle(const OdDbHandle& value) noexcept {
    m_handle = value;
    m_string = OdString();
  }
  //! Id codes give their id; Handle codes are resolved in `db` (null when absent); a node that was given
  //! an id with setObjectId gives that id whatever its code.
  OdDbObjectId getObjectId(OdDbDatabase* db) const;
  void setObjectId(const OdDbObjectId& id) noexcept;
  //! The colour given with setColor; without one, an integer code gives the index colour it holds.
  OdCmColor getColor() const;
  void setColor(const OdCmColor& color);

  //! True when a node was given an id (setObjectId) or a colour (setColor).
  bool hasObjectId() const noexcept { return m_hasId; }
  bool hasColor() const noexcept { return m_hasColor; }

  //! The value kind of this node: OdDxfCode::_getType for group codes, the obvious kind for kRt codes,
  //! ObjectId for the entity names −1 and −2.
  int valueKind() const noexcept;
  //! A copy of this node alone (no chain).
  OdResBufPtr copyNode() const;
  //! A deep copy of the chain starting here.
  OdResBufPtr copyChain() const;

  void copyFrom(const OdRxObject* source) override;
  bool isEqualTo(const OdRxObject* other) const override;

 protected:
  OdResBuf() = default;

 private:
  int m_restype = kRtNone;
  bool m_hasId = false;
  bool m_hasColor = false;
  OdInt64 m_int = 0;
  OdGePoint3d m_point;  //!< also the double (x)
  OdString m_string;
  OdBinaryData m_binary;
  OdDbHandle m_handle;
  OdDbObjectId m_id;
  OdCmColor m_color;
  OdResBufPtr m_next;
};
