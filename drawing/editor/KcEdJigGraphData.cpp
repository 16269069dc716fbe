// The jig's picture: chains of graph units kept for one drag and drawn onto the view.
#include "drawing/editor/KcEdJigGraphData.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvRender.h"
#include "kernel/core/KvViewData.h"

#include "afx/core/afxdc.h"

#include <vector>

namespace {

// Keeps the picture of a drag as singly linked chains of graph units, draws a chain through
// GraphUnitDraw and frees it unit by unit, reading each link before its unit goes. Units come in
// through OnAddGraphUnitData and are appended at the tail, so a chain keeps the order of arrival.
// The main collection also marks a section start inside its own chain, while four sub-collections
// hold separate chains that are drawn after it with the same XOR flag. Clear frees the units, so
// pointers got from GetHead or GetSectionStart are dead afterwards.
void FreeChain(SpaceData::stuGraphUnit* unit) {
  while (unit != nullptr) {
    SpaceData::stuGraphUnit* next = unit->m_pNext;
    GraphUnitOpt::FreeGraphUnitNoPrvGraph(unit);
    unit = next;
  }
}

//! Draws the chain from `head`: inverted in XOR mode, otherwise with the units' own pens.
void DrawUnits(CDC* dc, SpaceData::stuGraphUnit* head, KvViewData* view, bool xorDraw, bool dashed) {
  if (dc == nullptr || head == nullptr || view == nullptr) {
    return;
  }
  GraphUnitDraw draw(std::vector<SpaceData::stuGraphUnit*>{nullptr, head}, view);
  if (xorDraw) {
    draw.XorDraw(dc, dashed ? 1 : 0, 0);
  } else {
    draw.NormalCDCDraw(dc, dashed, 0, false, false);
  }
}

}  // namespace

KcEdJigSubGraphData::KcEdJigSubGraphData(KvDisplay* display) : GraphUnitOpt(display, false, -1) {}

KcEdJigSubGraphData::~KcEdJigSubGraphData() { Clear(); }

void KcEdJigSubGraphData::OnAddGraphUnitData(SpaceData::stuGraphUnit* unit) {
  if (unit == nullptr) {
    return;
  }
  // An arriving unit is cut from whatever followed it, because FreeChain walks until it meets
  // null.
  unit->m_pNext = nullptr;
  if (m_pTail != nullptr) {
    m_pTail->m_pNext = unit;
  } else {
    m_pHead = unit;
  }
  m_pTail = unit;
  ++m_nCount;
}

void KcEdJigSubGraphData::Clear() {
  FreeChain(m_pHead);
  // A stale tail would make the next append write into a freed unit. With a null head Clear frees
  // nothing, so it may run twice.
  m_pHead = nullptr;
  m_pTail = nullptr;
  m_nCount = 0;
  m_nReserved = 0;
}

void KcEdJigSubGraphData::Draw(CDC* dc, int xorDraw, const KvViewData& view) {
  // The sub-collections pass false for dashed, so the dash pen setting affects only the main
  // chain.
  DrawUnits(dc, m_pHead, const_cast<KvViewData*>(&view), xorDraw != 0, false);
}

KcEdJigGraphData::KcEdJigGraphData(KvDisplay* display, int xorDraw)
    : GraphUnitOpt(display, false, -1),
      m_nXor(xorDraw),
      m_pDynInput(new KcEdJigDynInputGraphData(display)),
      m_pDynTrace(new KcEdJigDynTraceGraphData(display)),
      m_pPolarTrace(new KcEdJigPolarAxisTraceGraphData(display)),
      m_pGridTrace(new KcEdJigGridTraceGraphData(display)) {}

KcEdJigGraphData::~KcEdJigGraphData() {
  // Must come before the deletes, since Clear calls into all four sub-collections.
  Clear();
  delete m_pDynInput;
  delete m_pDynTrace;
  delete m_pPolarTrace;
  delete m_pGridTrace;
}

void KcEdJigGraphData::OnAddGraphUnitData(SpaceData::stuGraphUnit* unit) {
  if (unit == nullptr) {
    return;
  }
  unit->m_pNext = nullptr;
  if (m_pTail != nullptr) {
    m_pTail->m_pNext = unit;
  } else {
    m_pHead = unit;
  }
  m_pTail = unit;
  ++m_nCount;
  // After RestSectionDrawData the next unit opens a new section: with A and B added, a reset, then
  // C, SectionDraw starts at C while Draw still starts at A.
  if (m_pSectionStart == nullptr) {
    m_pSectionStart = unit;
  }
}

void KcEdJigGraphData::Clear() {
  FreeChain(m_pHead);
  m_pHead = nullptr;
  m_pTail = nullptr;
  m_nCount = 0;
  m_nReserved = 0;
  m_pSectionStart = nullptr;
  m_pDynInput->Clear();
  m_pDynTrace->Clear();
  m_pPolarTrace->Clear();
  m_pGridTrace->Clear();
}

void KcEdJigGraphData::DrawChain(CDC* dc, SpaceData::stuGraphUnit* head) {
  DrawUnits(dc, head, KvDisplay::GetViewData(DisplayHandle()), m_nXor != 0, m_bDash);
}

int KcEdJigGraphData::Draw(CDC* dc) {
  DrawChain(dc, m_pHead);
  KvViewData* view = KvDisplay::GetViewData(DisplayHandle());
  // DrawChain copes with null by itself, but the calls below dereference the view.
  if (dc == nullptr || view == nullptr) {
    return 0;
  }
  m_pDynInput->Draw(dc, m_nXor, *view);
  m_pDynTrace->Draw(dc, m_nXor, *view);
  m_pPolarTrace->Draw(dc, m_nXor, *view);
  m_pGridTrace->Draw(dc, m_nXor, *view);
  return 1;
}

void KcEdJigGraphData::SectionDraw(CDC* dc) {
  if (m_pSectionStart != nullptr) {
    DrawChain(dc, m_pSectionStart);
  }
}

KcEdGetPointWorldDraw::~KcEdGetPointWorldDraw() = default;

void KcEdGetPointWorldDraw::setCurrentPoint(KcGePoint3d) {}

void KcEdGetPointWorldDraw::currentSamplerPoint(KcGePoint3d) {}
