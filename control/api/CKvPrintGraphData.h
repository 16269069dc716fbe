// CKvPrintGraphData: the graph of one printed drawing pass: a builder over a temporary display that
// keeps every unit it is given in a list of its own (newest first), which the kernel's print drawing
// then paints into a device context. The units go with the graph.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "kernel/core/GraphUnitOpt.h"

#include <cstdint>

class TARVO52_API CKvPrintGraphData : public GraphUnitOpt {
 public:
  explicit CKvPrintGraphData(KvDisplay* display);
  //! Frees every unit of the list.
  ~CKvPrintGraphData() override;

  //! Puts the unit at the head of the list.
  void OnAddGraphUnitData(SpaceData::stuGraphUnit* unit) override;

  SpaceData::stuGraphUnit* Head() const { return m_pHead; }
  std::int32_t Count() const { return m_nCount; }

 private:
  SpaceData::stuGraphUnit* m_pHead = nullptr;
  std::int32_t m_nCount = 0;
};
