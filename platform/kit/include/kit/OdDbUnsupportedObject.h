// Objects of classes the kit keeps only as raw data (named objects it does not model, and objects of
// classes declared by other applications): the DXF name and the groups as read, written back verbatim
// into the same format and version.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdArray.h"
#include "kit/OdDbObject.h"

class KVKITDB_API OdDbUnsupportedObject : public OdDbObject {
  KIT_RX_DECLARE_MEMBERS(OdDbUnsupportedObject)
  KIT_RX_DECLARE_CREATE(OdDbUnsupportedObject)

 public:
  ~OdDbUnsupportedObject() override;
  const OdString& dxfName() const noexcept { return m_dxfName; }
  void setDxfName(const OdString& name) { m_dxfName = name; }
  const OdBinaryData& rawData() const noexcept { return m_raw; }
  void setRawData(const OdBinaryData& data) { m_raw = data; }

 protected:
  OdDbUnsupportedObject();

 private:
  OdString m_dxfName;
  OdBinaryData m_raw;
};
using OdDbUnsupportedObjectPtr = OdSmartPtr<OdDbUnsupportedObject>;
