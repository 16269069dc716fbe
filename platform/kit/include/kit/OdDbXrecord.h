// OdDbXrecord: an object that holds a chain of group codes and values for applications (dictionaries
// of the drawing and extension dictionaries keep them).
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdDbObject.h"

class KVKITDB_API OdDbXrecord : public OdDbObject {
  KIT_RX_DECLARE_MEMBERS(OdDbXrecord)
  KIT_RX_DECLARE_CREATE(OdDbXrecord)

 public:
  ~OdDbXrecord() override;

  //! A copy of the stored chain; null when it is empty.
  OdResBufPtr rbChain(OdDbDatabase* db = nullptr) const;
  //! Stores a copy of the chain (null empties it). Group codes 5 and 105 (the object's own handle) give
  //! eInvalidInput and store nothing. Nodes of reference codes (330–369, 390–399, 480–481) given as
  //! handle text are resolved to ids when the xrecord is resident (in `db` when given, else its own).
  OdResult setFromRbChain(const OdResBuf* chain, OdDbDatabase* db = nullptr);
  //! As setFromRbChain, but stores the chain itself rather than a copy: for readers that made the chain
  //! for this xrecord alone (the caller must not change it afterwards).
  OdResult adoptRbChain(const OdResBufPtr& chain, OdDbDatabase* db = nullptr);
  OdDb::DuplicateRecordCloning mergeStyle() const noexcept { return m_mergeStyle; }
  //! 0–5; other values throw OdError(eOutOfRange).
  void setMergeStyle(OdDb::DuplicateRecordCloning style);

 protected:
  OdDbXrecord();

 private:
  OdResBufPtr m_chain;
  OdDb::DuplicateRecordCloning m_mergeStyle = OdDb::kDrcIgnore;
};

using OdDbXrecordPtr = OdSmartPtr<OdDbXrecord>;
