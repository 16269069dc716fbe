// KcDbIdPair: one source object and the clone that stands for it in an id mapping.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"

class KVARX52_API KcDbIdPair {
 public:
  //! Null key and value, every flag true.
  KcDbIdPair() = default;
  KcDbIdPair(const KcDbObjectId& key, const KcDbObjectId& value, bool isCloned, bool isPrimary = false,
             bool isOwnerXlated = true)
      : m_key(key), m_value(value), m_bCloned(isCloned), m_bPrimary(isPrimary), m_bOwnerXlated(isOwnerXlated) {}
  KcDbIdPair(const KcDbIdPair&) = default;
  KcDbIdPair& operator=(const KcDbIdPair&) = default;
  virtual ~KcDbIdPair();

  KcDbObjectId key() const { return m_key; }
  KcDbObjectId value() const { return m_value; }
  bool isCloned() const { return m_bCloned; }
  bool isPrimary() const { return m_bPrimary; }
  bool isOwnerXlated() const { return m_bOwnerXlated; }
  void setKey(const KcDbObjectId& key) { m_key = key; }
  void setValue(const KcDbObjectId& value) { m_value = value; }
  void setIsCloned(bool on) { m_bCloned = on; }
  void setIsPrimary(bool on) { m_bPrimary = on; }
  void setIsOwnerXlated(bool on) { m_bOwnerXlated = on; }

 private:
  KcDbObjectId m_key;
  KcDbObjectId m_value;
  bool m_bCloned = true;
  bool m_bPrimary = true;
  bool m_bOwnerXlated = true;
};
