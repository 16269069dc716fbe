// OdDbMlineStyle: a multiline style; the core keeps its name and description ("Standard" of a new
// database); elements, caps and fill build on this class.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdDbObject.h"

class KVKITDB_API OdDbMlineStyle : public OdDbObject {
  KIT_RX_DECLARE_MEMBERS(OdDbMlineStyle)
  KIT_RX_DECLARE_CREATE(OdDbMlineStyle)

 public:
  ~OdDbMlineStyle() override;
  const OdString& name() const noexcept { return m_name; }
  void setName(const OdString& name) { m_name = name; }
  const OdString& description() const noexcept { return m_description; }
  void setDescription(const OdString& description) { m_description = description; }

 protected:
  OdDbMlineStyle();

 private:
  OdString m_name;
  OdString m_description;
};

//! A place-holder object (entries of the plot-style-name dictionary).
class KVKITDB_API OdDbPlaceHolder : public OdDbObject {
  KIT_RX_DECLARE_MEMBERS(OdDbPlaceHolder)
  KIT_RX_DECLARE_CREATE(OdDbPlaceHolder)

 public:
  ~OdDbPlaceHolder() override;

 protected:
  OdDbPlaceHolder();
};

using OdDbMlineStylePtr = OdSmartPtr<OdDbMlineStyle>;
using OdDbPlaceHolderPtr = OdSmartPtr<OdDbPlaceHolder>;
