// CTmpHighlightEntity: highlights a list of entities for exactly its own lifetime (the offset
// command's picked curve stays highlighted until the command returns, whichever way it ends).
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/runtime/KcDbObjectId.h"

#include "geometry/KcArray.h"

class TARVO52_API CTmpHighlightEntity {
 public:
  //! Highlights every entity of `ids` that opens for write.
  explicit CTmpHighlightEntity(const KcArray<KcDbObjectId>& ids);
  //! Takes the highlight off again.
  virtual ~CTmpHighlightEntity();
  CTmpHighlightEntity(const CTmpHighlightEntity&) = delete;
  CTmpHighlightEntity& operator=(const CTmpHighlightEntity&) = delete;

 private:
  KcArray<KcDbObjectId> m_ids;
};
