// The animation data of a control document, its frames and the blinking of its animation entities.
#include "control/view/TarvoAnimationData.h"

#include "control/api/COcxDlg.h"
#include "control/view/KvViewPlatform_p.h"
#include "control/window/COcxDoc.h"

#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvIdListDirectReadObject.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvEntityDisplayDataControl.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbEntity.h"

#include "kernel/core/KvAnimationStatus.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvRender.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/core/KvSystemEventReactor.h"

#include <algorithm>
#include <iterator>

namespace {

// Draws private copies of entities over the view image, so animation never changes the real
// entities. A blink tick opens a frame, recolours and draws each blinking copy, and ending the
// frame adds the running copies, paints everything into the animation buffer and copies that to
// the window. A display update takes a shorter path and paints just the running copies into the
// caller's device context. The blinking list holds ids and counts only and looks each copy up when
// needed, so copies can be dropped without telling it.
constexpr std::int32_t kLeastPeriod = 100;
constexpr auto kFrameRegen = static_cast<KcGiRegenType>(4);

// The map owns the data: erasing an entry runs the destructor that stops the blink timer and frees
// the copies.
std::map<KvDocBase*, std::unique_ptr<TarvoAnimationData>>& AllData() {
  static std::map<KvDocBase*, std::unique_ptr<TarvoAnimationData>> data;
  return data;
}

//! A re-initialised database takes the animation entities with it.
class TarvoAnimationImpSysSystemEvent : public KvSystemEventReactor {
 public:
  void DatabaseReInit(KvDocBase* doc) override {
    // Blinking entries of the dropped copies leave at the next tick.
    if (TarvoAnimationData* data = TarvoAnimationData::Find(doc)) {
      data->DropAll();
    }
  }
};

TarvoAnimationImpSysSystemEvent& Events() {
  static TarvoAnimationImpSysSystemEvent events;
  return events;
}

// A COLORREF keeps red in its lowest byte: RGB(255, 0, 0) is 0x0000FF, so the mask yields red 255
// and both shifts yield 0.
KcCmColor TrueColour(COLORREF colour) {
  KcCmColor c;
  c.setRGB(static_cast<std::uint8_t>(colour & 0xFF), static_cast<std::uint8_t>((colour >> 8) & 0xFF),
           static_cast<std::uint8_t>((colour >> 16) & 0xFF));
  return c;
}

bool HasWindow(const COcxDlg* control) {
  return control != nullptr && KvViewPlatform::IsWindowHandle(control->GetSafeHwnd());
}

}  // namespace

// --- The graph data of a frame.

TarvoAnimationGraphData::TarvoAnimationGraphData(KvDisplay* display) : GraphUnitOpt(display, false, -1) {}

TarvoAnimationGraphData::~TarvoAnimationGraphData() {
  // Only the owned units are freed; the borrowed chains are still the display data of their
  // copies.
  for (SpaceData::stuGraphUnit* unit : m_owned) {
    GraphUnitOpt::FreeGraphUnitNoPrvGraph(unit);
  }
}

void TarvoAnimationGraphData::OnAddGraphUnitData(SpaceData::stuGraphUnit* unit) {
  if (unit != nullptr) {
    // Cuts the unit off from its neighbours, so that passing every owned unit to Draw as a head
    // cannot reach another owned unit a second time.
    unit->m_pNext = nullptr;
    m_owned.push_back(unit);
  }
}

void TarvoAnimationGraphData::AddChain(SpaceData::stuGraphUnit* head) {
  if (head != nullptr) {
    m_borrowed.push_back(head);
  }
}

void TarvoAnimationGraphData::Draw(CDC* dc) {
  KvViewData* view = KvDisplay::GetViewData(DisplayHandle());
  if (dc == nullptr || view == nullptr || IsEmpty()) {
    return;
  }
  // The frame's own units come last so that a recoloured copy covers the borrowed drawing of the
  // same copy.
  std::vector<SpaceData::stuGraphUnit*> heads = m_borrowed;
  heads.insert(heads.end(), m_owned.begin(), m_owned.end());
  GraphUnitDraw(heads, view).NormalCDCDraw(dc, false, 0, false, false);
}

// --- Frames.

TarvoAnimationFrame::TarvoAnimationFrame(TarvoAnimationData* data) : m_pData(data) {}

TarvoAnimationFrame::~TarvoAnimationFrame() {
  // A frame abandoned without End must still clear the kernel's flag, or it would stay set;
  // nothing is painted in that case.
  if (m_bOpen) {
    KvAnimationStatus::Instance()->SetAnimationDraw(false);
  }
}

bool TarvoAnimationFrame::Begin() {
  KvDocArx* doc = m_pData->Document();
  if (doc == nullptr || !doc->IsModelSpace()) {
    return false;
  }
  KvAnimationStatus::Instance()->SetAnimationDraw(true);
  m_bOpen = true;
  // A second Begin before End keeps the units already collected.
  if (!m_graph) {
    // The option holds a raw pointer to the graph, so the graph is made first and End releases it
    // last.
    m_graph = std::make_unique<TarvoAnimationGraphData>(doc->DisplayHandle());
    // The frame's units are freed with it: they never become a copy's display data.
    m_option = std::make_unique<EntityWorldDrawOption>(m_graph.get(), doc->DataBase(), false, false, true, 1.0,
                                                       kFrameRegen, false);
  }
  return true;
}

void TarvoAnimationFrame::Draw(KcDbEntity* copy) {
  // Ignored unless Begin succeeded, so callers need not test its result before drawing.
  if (m_bOpen && copy != nullptr && m_option) {
    m_option->WorldDraw(copy);
  }
}

void TarvoAnimationFrame::End() {
  if (!m_bOpen) {
    return;
  }
  // The flag goes down before the running copies are collected, so those that have to be drawn
  // afresh are drawn without it.
  KvAnimationStatus::Instance()->SetAnimationDraw(false);
  m_pData->CollectRunning(*m_graph, *m_option);
  // A borrowed chain counts as one, however many units it links: three owned units and two chains
  // give 5.
  m_pData->SetLastFrameUnits(m_graph->Count());
  KvDocArx* doc = m_pData->Document();
  if (!m_graph->IsEmpty()) {
    // Painting goes to the off-screen image first and reaches the window in one copy. Without an
    // image or a window nothing is shown, but the frame still closes and frees its units.
    std::unique_ptr<KvBmpDC> image(KvDisplay::GetAnimationBuffer(doc->DisplayHandle()));
    KvViewPlatform::ViewClientDc client(doc);
    if (image && image->GetDC() != nullptr && client.Get() != nullptr) {
      m_graph->Draw(image->GetDC());
      image->CopyToDc(client.Get(), 0, 0);
    }
  }
  m_option.reset();
  m_graph.reset();
  m_bOpen = false;
}

// --- Blinking.

TarvoAnimationTwinke::TarvoAnimationTwinke(COcxDlg* control, TarvoAnimationData* data)
    : m_colours{TrueColour(RGB(255, 0, 0)), TrueColour(RGB(0, 255, 0)), TrueColour(RGB(0, 0, 255))},
      m_pControl(control),
      m_pData(data) {}

TarvoAnimationTwinke::~TarvoAnimationTwinke() { StopTimer(); }

// A positive `count` is the number of ticks to blink, a negative one blinks until removed, and 0
// is dropped at the next tick. An id that already blinks gets the new count. Without a control
// window the entry is stored and the answer is still true, but no timer starts.
bool TarvoAnimationTwinke::Twinke(const KcDbObjectId& id, std::int32_t count) {
  if (m_pData->CopyOf(id) == nullptr) {
    return false;
  }
  m_entities[id] = count;
  if (!m_bTimerRunning && HasWindow(m_pControl)) {
    m_pControl->StartWindowTimer(COcxDlg::kBlinkTimer, static_cast<unsigned>(m_period));
    m_bTimerRunning = true;
  }
  return true;
}

// The colour comes from the real entity because blinking has overwritten the copy's own. If the
// real entity cannot be read, the copy keeps its last colour.
void TarvoAnimationTwinke::RestoreColour(const KcDbObjectId& id) {
  KcDbEntity* copy = m_pData->CopyOf(id);
  if (copy == nullptr) {
    return;
  }
  KvIdListDirectReadObject read(id);
  if (const auto* real = dynamic_cast<const KcDbEntity*>(read.GetObjectW())) {
    copy->setColor(real->color(), true);
  }
}

// Also answers true for an id that was not blinking; the timer stops once the last entry is gone.
bool TarvoAnimationTwinke::DelTewink(const KcDbObjectId& id) {
  RestoreColour(id);
  m_entities.erase(id);
  if (m_entities.empty()) {
    StopTimer();
  }
  return true;
}

bool TarvoAnimationTwinke::DelAllTewink() {
  for (const auto& [id, count] : m_entities) {
    RestoreColour(id);
  }
  m_entities.clear();
  StopTimer();
  return true;
}

void TarvoAnimationTwinke::SetTwinkeColor(const std::vector<COLORREF>& colours) {
  // An empty list leaves the current colours in place, so the rotation always has at least one.
  if (colours.empty()) {
    return;
  }
  m_colours.clear();
  std::transform(colours.begin(), colours.end(), std::back_inserter(m_colours), TrueColour);
  // The old index could lie past the end of a shorter list.
  m_nextColour = 0;
}

void TarvoAnimationTwinke::SetTwinkeTime(std::int32_t milliseconds) {
  // Shorter periods are raised to the minimum: 40 becomes 100.
  const std::int32_t period = std::max(milliseconds, kLeastPeriod);
  if (period == m_period) {
    return;
  }
  m_period = period;
  // A running timer keeps the period it was started with, so it is restarted to take up the new
  // one.
  if (m_bTimerRunning && m_pControl != nullptr) {
    m_pControl->StopWindowTimer(COcxDlg::kBlinkTimer);
    m_pControl->StartWindowTimer(COcxDlg::kBlinkTimer, static_cast<unsigned>(m_period));
  }
}

KcCmColor TarvoAnimationTwinke::TickColour() {
  KcCmColor colour;
  if (m_nextColour < m_colours.size()) {
    colour = m_colours[m_nextColour];
  } else {
    colour.setColorIndex(7);
  }
  // Wraps at the end of the list: with three colours the index runs 0, 1, 2, 0. It advances once
  // per tick, so all copies in a tick share one colour.
  m_nextColour = m_nextColour + 1 >= m_colours.size() ? 0 : m_nextColour + 1;
  return colour;
}

void TarvoAnimationTwinke::Tick() {
  TarvoAnimationFrame frame(m_pData);
  // May refuse outside model space; Draw and End then do nothing, yet colours and counts still
  // advance.
  frame.Begin();
  const KcCmColor colour = TickColour();
  std::map<KcDbObjectId, std::int32_t> blinking;
  // Emptying the member first lets survivors be put back while the loop walks the old list.
  blinking.swap(m_entities);
  for (auto [id, count] : blinking) {
    KcDbEntity* copy = m_pData->CopyOf(id);
    if (count == 0 || copy == nullptr) {
      continue;  // dropped unchanged
    }
    if (count > 0) {
      // With a count of 2 the first tick leaves 1 and keeps the entry; the second reaches 0, draws
      // once more and restores the colour. A count of -1 is never lowered.
      --count;
    }
    copy->setColor(colour, true);
    frame.Draw(copy);
    if (count != 0) {
      m_entities[id] = count;
    } else {
      // Comes after the draw, so the last tick still draws the copy in the blink colour.
      RestoreColour(id);
    }
  }
  frame.End();
  if (m_entities.empty()) {
    StopTimer();
  }
}

void TarvoAnimationTwinke::StopTimer() {
  if (!m_bTimerRunning) {
    return;
  }
  // Cleared even when the window is already gone, since only stopping the timer needs the window.
  m_bTimerRunning = false;
  if (HasWindow(m_pControl)) {
    m_pControl->StopWindowTimer(COcxDlg::kBlinkTimer);
  }
}

// --- The animation data.

TarvoAnimationData::TarvoAnimationData(KvDocArx* doc, COcxDlg* control)
    : m_pDoc(doc), m_pControl(control), m_blink(std::make_unique<TarvoAnimationTwinke>(control, this)) {}

TarvoAnimationData::~TarvoAnimationData() {
  // Blinking goes first because it points back to this object and may still have a timer to stop.
  m_blink.reset();
  DropAll();
}

KcDbEntity* TarvoAnimationData::CopyOf(const KcDbObjectId& id) const {
  const auto it = m_entities.find(id);
  return it != m_entities.end() ? it->second.copy.get() : nullptr;
}

KcDbEntity* TarvoAnimationData::RunningCopyOf(const KcDbObjectId& id) const {
  const auto it = m_entities.find(id);
  return it != m_entities.end() && !it->second.stopped ? it->second.copy.get() : nullptr;
}

void TarvoAnimationData::DropAll() {
  for (auto& [id, entry] : m_entities) {
    // The display data is reached through the copy, so it has to be freed before clear() deletes
    // the copies.
    Kv::FreeEntityDisplayData(entry.copy.get());
  }
  m_entities.clear();
}

void TarvoAnimationData::CollectRunning(TarvoAnimationGraphData& graph, EntityWorldDrawOption& option) const {
  for (const auto& [id, entry] : m_entities) {
    if (entry.stopped || !entry.copy) {
      continue;
    }
    // Stored units are borrowed as they are; a copy without them is drawn through `option`, which
    // must target the same `graph` for the result to land there.
    if (SpaceData::stuGraphUnit* units = Kv::GetEntityDisplayData(entry.copy.get())) {
      graph.AddChain(units);
    } else {
      option.WorldDraw(entry.copy.get());
    }
  }
}

void TarvoAnimationData::DrawForUpdate(KvDisplay* display, CDC* dc) {
  if (!KvAnimationStatus::Instance()->IsSupportAnimation() || m_pDoc == nullptr || !m_pDoc->IsModelSpace() ||
      dc == nullptr) {
    return;
  }
  // Units drawn for this update are freed on return. The graph is declared before the option that
  // points to it, so it outlives it.
  TarvoAnimationGraphData graph(display);
  EntityWorldDrawOption option(&graph, m_pDoc->DataBase(), false, false, true, 1.0, kFrameRegen, false);
  CollectRunning(graph, option);
  graph.Draw(dc);
}

TarvoAnimationData* TarvoAnimationData::Of(KvDocBase* doc) {
  if (TarvoAnimationData* found = Find(doc)) {
    return found;
  }
  // The cast also turns a null `doc` into null, so no entry is ever made for one.
  auto* control = dynamic_cast<COcxDoc*>(doc);
  if (control == nullptr) {
    return nullptr;
  }
  return (AllData()[doc] = std::make_unique<TarvoAnimationData>(control, control->GetOwner())).get();
}

TarvoAnimationData* TarvoAnimationData::Find(KvDocBase* doc) {
  const auto it = AllData().find(doc);
  return it != AllData().end() ? it->second.get() : nullptr;
}

// Call it while the control still exists, because a running blink timer is stopped through it. A
// document without data is ignored.
void TarvoAnimationData::Release(KvDocBase* doc) { AllData().erase(doc); }

void TarvoAnimationData::Install() { Kv::SystemEventManager()->RegisterReactor(&Events()); }
