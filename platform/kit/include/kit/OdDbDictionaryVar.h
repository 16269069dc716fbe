// OdDbDictionaryVar: a named text variable of the drawing (DICTIONARYVAR entries of "AcDbVariableDictionary").
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdDbObject.h"

class KVKITDB_API OdDbDictionaryVar : public OdDbObject {
  KIT_RX_DECLARE_MEMBERS(OdDbDictionaryVar)
  KIT_RX_DECLARE_CREATE(OdDbDictionaryVar)

 public:
  ~OdDbDictionaryVar() override;
  //! The object schema number (DXF 280).
  OdInt16 schema() const noexcept { return m_schema; }
  void setSchema(OdInt16 schema) noexcept { m_schema = schema; }
  const OdString& value() const noexcept { return m_value; }
  void setValue(const OdString& value) { m_value = value; }

 protected:
  OdDbDictionaryVar();

 private:
  OdInt16 m_schema = 0;
  OdString m_value;
};

using OdDbDictionaryVarPtr = OdSmartPtr<OdDbDictionaryVar>;
