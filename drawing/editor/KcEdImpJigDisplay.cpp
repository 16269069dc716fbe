// The redraw of a jig: the drag entity is drawn anew into the jig's graph data and shown, in XOR mode
// straight onto the window (the old picture is drawn once more first, which erases it), otherwise
// through a redraw of the view. A drag entity that draws itself in sections shows each section the
// moment it is complete and gives up once the mouse moves.
#include "drawing/document/KvDocArx.h"
#include "drawing/editor/KcDbJigLargeNumbersEntity.h"
#include "drawing/editor/KcEdImpJig.h"
#include "drawing/editor/KcEdImpJigCyc.h"
#include "drawing/editor/KcEdJigGraphData.h"
#include "drawing/editor/KvDynamicTrace.h"
#include "drawing/editor/KvEditorPlatform_p.h"
#include "drawing/editor/KvGridTrace.h"
#include "drawing/editor/KvPolarAxisTrace.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbBlockReference.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvTmpGraphUnitCount.h"

#include <memory>

namespace {

// The regeneration kind of a drag picture.
constexpr auto kDragRegen = static_cast<KcGiRegenType>(11);

void RedrawView(KvDocBase* doc, KvDisplay* display, bool tempOnly) {
  KvDisplay::UpdateDisplay(doc, display, nullptr, 0, 0, nullptr, 0, true, tempOnly, false, false);
}

}  // namespace

void KcEdImpJig::UpDisplay(bool full) {
  if (!IsPictureShown()) {
    return;
  }
  if (full) {
    m_pGraphData->Clear();
    RedrawView(m_pDocument, m_pDisplay, false);
    return;
  }
  KvTmpGraphUnitCount counts;
  KvEditorPlatform::ViewClientDc client(m_pGraphData->DisplayHandle());
  const bool xorDraw = m_pGraphData->IsXor() != 0;
  if (xorDraw) {
    m_pGraphData->Draw(client.Get());
  }
  m_pGraphData->Clear();
  KvDocArx* doc = Doc();
  KcDbDatabase* db = doc != nullptr ? doc->DataBase() : nullptr;
  if (m_pDynInput != nullptr) {
    m_pDynInput->DrawGraph(m_pGraphData->GetDynInputGraphData(), db);
  }
  if (m_pCyc != nullptr) {
    m_pCyc->GetDynamicTrace()->DrawGraph(db, m_pGraphData->GetDynTraceGraphData());
    m_pCyc->GetPolarAxisTrace()->DrawGraph(db, m_pGraphData->GetPolarAxisTraceGraphData());
    m_pCyc->GetGridTrace()->DrawGraph(db, m_pGraphData->GetGridGraphData());
  }
  if (m_pDragEntity == nullptr) {
    return;
  }
  KcDbJigLargeNumbersEntity* sectioned = KcDbJigLargeNumbersEntity::cast(m_pDragEntity);
  if (sectioned != nullptr && sectioned->isDoSetpWorldDraw() != 0) {
    DrawSections(sectioned, db, client.Get());
    return;
  }
  {
    EntityWorldDrawOption option(m_pGraphData, db, false, false, true, 1.0, kDragRegen, false);
    std::unique_ptr<KcDbBlockReferenceFastWorldDraw> fast;
    if (KcDbBlockReference* reference = KcDbBlockReference::cast(m_pDragEntity)) {
      fast = std::make_unique<KcDbBlockReferenceFastWorldDraw>(reference);
    }
    option.WorldDraw(m_pDragEntity);
  }
  if (xorDraw) {
    m_pGraphData->Draw(client.Get());
  } else {
    RedrawView(m_pDocument, m_pDisplay, true);
  }
}

void KcEdImpJig::DrawSections(KcDbJigLargeNumbersEntity* entity, KcDbDatabase* db, CDC* dc) {
  EntityWorldDrawOption option(m_pGraphData, db, false, false, true, 1.0, kDragRegen, true);
  option.WorldDraw(entity);
  if (m_pGraphData->IsXor() != 0) {
    m_pGraphData->Draw(dc);
  } else {
    RedrawView(m_pDocument, m_pDisplay, false);
  }
  entity->ResetPos();
  m_pGraphData->RestSectionDrawData();
  while (entity->DoSetpWorldDraw(&option) != 0) {
    m_pGraphData->SectionDraw(dc);
    if (KvEditorPlatform::IsMouseInputWaiting()) {
      break;
    }
    m_pGraphData->RestSectionDrawData();
  }
}
