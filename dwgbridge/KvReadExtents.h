// KvReadExtents: the model space's extents gathered while a read carries its entities, so that nothing
// walks them again after the read: what the drawing library's bound counts (visible entities on layers
// neither frozen nor off, the first few measured precisely) and the union of every entity's own extents.
// An entity whose extents look into another block record (block references, dimensions) is measured at
// the end, once the transfer no longer holds the records open.
#pragma once

#include "drawing/document/KvBlockRecordBound.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KcDbObjectId.h"

#include <cstddef>
#include <vector>

class KcDbDatabase;
class KcDbEntity;

class KvReadExtents {
 public:
  explicit KvReadExtents(const KcDbDatabase* database) : m_rules(database) {}

  //! The model space's next entity, as converted (still open).
  void Add(const KcDbEntity* entity);
  //! Measures the entities left for the end. False when the model space `space` holds other entities
  //! than those added (a conversion that appended more): the extents are then not known.
  bool Finish(const KcDbObjectId& space);
  KcDbExtents Shown() const { return m_shown.extents(); }
  KcDbExtents All() const { return m_all.extents(); }

 private:
  //! A box grown corner by corner as the walks after a read grow theirs.
  struct Box {
    KcGePoint3d lo;
    KcGePoint3d hi;
    bool found = false;
    void add(const KcDbExtents& extents);
    KcDbExtents extents() const;
  };

  Kv::KvBoundRules m_rules;
  Box m_shown;
  Box m_all;
  std::vector<KcDbObjectId> m_waiting;
  //! The model space's texts that show: the bound takes each precisely or by its quick box by its place.
  std::vector<KcDbObjectId> m_texts;
  std::size_t m_added = 0;
};
