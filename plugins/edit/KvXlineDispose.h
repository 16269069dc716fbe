// CKvXlineDispose: lets a construction line take part in fillet and chamfer. While it lives, a line
// segment four view sizes long, centred where the construction line passes nearest the view's
// centre, stands in for it; when the segment was replaced by a piece the construction line goes,
// otherwise the segment goes.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "drawing/runtime/KcDbObjectId.h"

class KVEDIT52_API CKvXlineDispose {
 public:
  explicit CKvXlineDispose(const KcDbObjectId& id);
  ~CKvXlineDispose();
  CKvXlineDispose(const CKvXlineDispose&) = delete;
  CKvXlineDispose& operator=(const CKvXlineDispose&) = delete;

  const KcDbObjectId& sourceId() const { return m_sourceId; }
  //! The entity to work on: the stand-in segment of a construction line, else the source.
  const KcDbObjectId& effectiveId() const { return m_effectiveId; }

 private:
  KcDbObjectId m_sourceId;
  KcDbObjectId m_effectiveId;
};
