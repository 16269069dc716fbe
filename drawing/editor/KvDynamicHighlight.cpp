// The dynamic highlight: picking the entity under the resting cursor and drawing it once more over
// the view.
#include "drawing/editor/KvDynamicHighlight.h"

#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/editor/KvEditorPlatform_p.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/IKvArx.h"
#include "drawing/runtime/KvArxSwitches.h"

#include "base/KV_CHILDCLASSINIT.h"
#include "base/KV_CLASSINIT.h"
#include "base/KvMath.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvRender.h"
#include "kernel/core/KvViewData.h"

#include <cmath>
#include <memory>
#include <vector>

// FromView passes the address of this record as the key when it searches a view's list, and
// GetRuntimeClass returns the same address.
KvDynCreate KvDynamicHighlightGraphData::classKvDynamicHighlightGraphData = {
    "KvDynamicHighlightGraphData",
    sizeof(KvDynamicHighlightGraphData),
    nullptr,
    &KvTempDisplayObjectNoBuffer::classKvTempDisplayObjectNoBuffer,
    nullptr,
    nullptr,
    nullptr,
    nullptr};
static KV_CLASSINIT gInitHighlightData(&KvDynamicHighlightGraphData::classKvDynamicHighlightGraphData);
static KV_CHILDCLASSINIT gChildHighlightData(&KvDynamicHighlightGraphData::classKvDynamicHighlightGraphData,
                                             &KvTempDisplayObjectNoBuffer::classKvTempDisplayObjectNoBuffer);

namespace {

//! The regeneration kind of the highlight's drawing.
constexpr auto kHighlightRegen = static_cast<KcGiRegenType>(10);

// A missing control interface counts as not navigating, so the highlight is still painted then.
bool Navigating() {
  IKvArx* control = ArxData::current()->controlInterface();
  return control != nullptr && control->IsPanRunning();
}

void Redraw(KvDocArx* doc) {
  KvDisplay::UpdateDisplay(doc, doc->DisplayHandle(), nullptr, 0, 0, nullptr, 0, true, true, false, false);
}

}  // namespace

KvDynamicHighlightGraphData::KvDynamicHighlightGraphData(KvDisplay* display) : GraphUnitOpt(display, false, -1) {}

KvDynamicHighlightGraphData::~KvDynamicHighlightGraphData() { Clear(); }

KvDynCreate* KvDynamicHighlightGraphData::GetRuntimeClass() const { return &classKvDynamicHighlightGraphData; }

// Looks before it creates, so repeated calls for one view share one object. The result can be null
// even with `create` set, when the display is null or has no unbuffered list, so callers test it.
KvDynamicHighlightGraphData* KvDynamicHighlightGraphData::FromView(bool create, KvDisplay* display) {
  KvTempDisplayObjectControlNoBuffer* list =
      display != nullptr ? KvDisplay::GetTempDisplayObjectControlNoBuffer(display) : nullptr;
  if (list == nullptr) {
    return nullptr;
  }
  if (auto* data = static_cast<KvDynamicHighlightGraphData*>(list->Get(&classKvDynamicHighlightGraphData))) {
    return data;
  }
  if (!create) {
    return nullptr;
  }
  auto* data = new KvDynamicHighlightGraphData(display);
  list->Append(data);
  return data;
}

// Highlight hands this object to the draw option, and the units its WorldDraw produces are chained
// here in the order they arrive. The chain owns them from then on: Clear frees them.
void KvDynamicHighlightGraphData::OnAddGraphUnitData(SpaceData::stuGraphUnit* unit) {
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
}

// Frees the units but does not repaint; the callers decide on the redraw. Both ends are reset,
// since a tail left behind would make the next added unit hang on freed memory.
void KvDynamicHighlightGraphData::Clear() {
  for (SpaceData::stuGraphUnit* unit = m_pHead; unit != nullptr;) {
    // Read before the unit is freed, because the link lies inside the unit.
    SpaceData::stuGraphUnit* next = unit->m_pNext;
    GraphUnitOpt::FreeGraphUnitNoPrvGraph(unit);
    unit = next;
  }
  m_pHead = nullptr;
  m_pTail = nullptr;
}

// Returns 1 when the chain was painted and 0 when there was nothing to paint or the view is being
// moved.
int KvDynamicHighlightGraphData::Draw(CDC* dc) {
  KvViewData* view = KvDisplay::GetViewData(DisplayHandle());
  if (dc == nullptr || view == nullptr || m_pHead == nullptr || Navigating()) {
    return 0;
  }
  GraphUnitDraw draw(std::vector<SpaceData::stuGraphUnit*>{m_pHead}, view);
  draw.NormalCDCDraw(dc, true, 0, true, true);
  return 1;
}

KvDynamicHighlight::~KvDynamicHighlight() = default;

// `doc` must not be null; HighlightEntityAtCursor checks it and its display first. The function
// only fills the chain, and the redraw is left to the caller.
bool KvDynamicHighlight::Highlight(const KcDbObjectId& id, KvDocArx* doc) {
  KvDynamicHighlightGraphData* data = KvDynamicHighlightGraphData::FromView(true, doc->DisplayHandle());
  if (data == nullptr) {
    return false;
  }
  data->Clear();
  // The id stays null until the drawing is done. If the entity does not open, the next timer step
  // may therefore try the same entity again instead of taking it for highlighted.
  m_id = KcDbObjectId();
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
  if (entity.openStatus() != Kcad::eOk) {
    return false;
  }
  {
    // A block reference draws from its cached block display.
    std::unique_ptr<KcDbBlockReferenceFastWorldDraw> fast;
    // `fast` must live through WorldDraw below. It ends with this block, after the option and
    // while the entity is still open.
    if (KcDbBlockReference* reference = KcDbBlockReference::cast(entity.object())) {
      fast = std::make_unique<KcDbBlockReferenceFastWorldDraw>(reference);
    }
    EntityWorldDrawOption option(data, doc->DataBase(), false, false, false, 1.0, kHighlightRegen, false);
    option.WorldDraw(entity.object());
  }
  m_id = id;
  return true;
}

void KvDynamicHighlight::HighlightEntityAtCursor(const KcGePoint3d& point, KvDocArx* doc) {
  if (!Kv::isDynamicHighlight()) {
    return;
  }
  // Stored before the other tests because Clear takes no document and finds the view through this
  // pointer.
  m_pDoc = doc;
  if (doc == nullptr || doc->IsRuningCommand() || doc->DisplayHandle() == nullptr) {
    return;
  }
  KvDisplay* display = doc->DisplayHandle();
  KvViewData* view = KvDisplay::GetViewData(display);
  CPoint cursor;
  if (view == nullptr || !KvEditorPlatform::CursorInView(doc, cursor)) {
    return;
  }
  const double cx = cursor.x, cy = cursor.y;
  const double x = view->VxToDx(cx, cy);
  const double y = view->VyToDy(cx, cy);
  if (std::fabs(x - point.x) > KvBase::kDblEpsilon || std::fabs(y - point.y) > KvBase::kDblEpsilon) {
    return;  // the cursor moved after the timer started
  }
  // The search result is owned here and freed on every return path. Only its first unit is used
  // below.
  std::unique_ptr<SpaceDataForGet> units(KvDisplay::GetDataFromPointForFastExitWhenMessage(x, y, display, -1.0, true));
  if (units == nullptr || units->Data == nullptr) {
    return;
  }
  KcDbObjectId first;
  first.setFromOldId(units->Data->m_nOldId);
  // Avoids regenerating and repainting while the cursor rests on the entity already shown. A null
  // id also stops here when nothing is highlighted.
  if (first == m_id) {
    return;
  }
  if (Highlight(first, doc)) {
    Redraw(doc);
  }
}

void KvDynamicHighlight::Clear() {
  if (!Kv::isDynamicHighlight()) {
    return;
  }
  // Reset before the document is tested, so the id is forgotten even when the document has been
  // closed meanwhile.
  m_id = KcDbObjectId();
  // The stored pointer can outlast its document, so IsLiveDoc has to be asked before DisplayHandle
  // dereferences it.
  if (m_pDoc == nullptr || !KvDocBase::IsLiveDoc(m_pDoc) || m_pDoc->DisplayHandle() == nullptr) {
    return;
  }
  // Removing a highlight never needs a new object, hence no creation; an empty chain also saves
  // the redraw.
  KvDynamicHighlightGraphData* data = KvDynamicHighlightGraphData::FromView(false, m_pDoc->DisplayHandle());
  if (data != nullptr && !data->isEmpty()) {
    data->Clear();
    Redraw(m_pDoc);
  }
}
