// The print graph: a list of graph units built for printing, freed with it.
#include "control/api/CKvPrintGraphData.h"

CKvPrintGraphData::CKvPrintGraphData(KvDisplay* display) : GraphUnitOpt(display, false, -1) {}

CKvPrintGraphData::~CKvPrintGraphData() {
  while (m_pHead != nullptr) {
    SpaceData::stuGraphUnit* next = m_pHead->m_pNext;
    GraphUnitOpt::FreeGraphUnitNoPrvGraph(m_pHead);
    m_pHead = next;
  }
  m_nCount = 0;
}

void CKvPrintGraphData::OnAddGraphUnitData(SpaceData::stuGraphUnit* unit) {
  if (unit == nullptr) {
    return;
  }
  unit->m_pNext = m_pHead;
  m_pHead = unit;
  ++m_nCount;
}
