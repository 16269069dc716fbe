// Window and crossing selection: the selection by a rectangle and the message command that drags it.
#include "control/view/IntelliSelectWindow.h"

#include "control/view/KvViewBand.h"

#include "control/view/IntelliSelect.h"
#include "control/view/IntelliSelect_p.h"
#include "control/view/KvViewGrips.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbObject.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/database/KvIdAccess.h"
#include "drawing/document/KvEntityDisplayDataControl.h"

#include "afx/core/afxdc.h"
#include "kernel/core/KvCursorDraw.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/core/KvViewData.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

namespace {

namespace kit = IntelliSelectKit;

constexpr int kSelectionCursor = 5;
constexpr std::int32_t kPointStatusBit = 2;
// Drawn with R2_XORPEN, white inverts the pixels beneath, so the band shows on light and dark
// backgrounds.
constexpr COLORREF kBandColor = RGB(255, 255, 255);

KvDabebaseSystemVariable* SysVars(KvDocBase* doc) {
  KcDbDatabase* database = kit::Database(doc);
  return database != nullptr && database->GetImp() != nullptr ? database->GetImp()->SysVar() : nullptr;
}

//! Every unit the entity draws lies in the box (x0, y0, x1, y1): the kernel answers a window by
//! unit, and an entity drawn in several units is inside only when all of them are.
bool AllUnitsInside(const KcDbObjectId& id, const double box[4]) {
  // The box must be ordered minimum first. Touching its edge counts as inside: with the box (0, 0,
  // 10, 10) a unit spanning (2, 2, 10, 5) passes and one spanning (2, 2, 11, 5) fails the entity.
  // An entity without display data or units passes as well.
  const KcDbObject* object = KvIdAccess::residentObject(id);
  auto* control = object != nullptr
                      ? dynamic_cast<KvEntityDisplayDataControl*>(object->GetImp()->GetDisplayDataControl())
                      : nullptr;
  const SpaceData::stuGraphUnit* head = control != nullptr ? control->graphUnits() : nullptr;
  // The units of an entity are neighbours in the list, so the walk stops at the first one with
  // another id.
  for (const SpaceData::stuGraphUnit* unit = head; unit != nullptr && unit->m_nOldId == head->m_nOldId;
       unit = unit->m_pNext) {
    const double* e = unit->m_ext;
    if (e[0] < box[0] || e[2] > box[2] || e[1] < box[1] || e[3] > box[3]) {
      return false;
    }
  }
  return true;
}

//! The entities of the rectangle: the kernel's window or crossing answer, selectable ones only, the
//! first `expandLimit` of them with the members of their groups; in id order.
KcArray<KcDbObjectId> Candidates(KvDocBase* doc, double x1, double y1, double x2, double y2, int expandLimit) {
  KcArray<KcDbObjectId> result;
  KvDisplay* display = doc->DisplayHandle();
  const KvViewData* view = KvDisplay::GetViewData(display);
  // Must agree with IsCrossing of both rubber bands, or the result would differ from the band the
  // user saw.
  const bool window = view->DxToVx(x1, y1) <= view->DxToVx(x2, y2);
  // Highlighted (selected) entities are hidden from queries unless asked for; see IsSelectableEntity.
  const SpaceDataGetHideObject withHighlighted;
  std::unique_ptr<SpaceDataForGet> answer(
      KvDisplay::GetFastSelectData(x1, y1, x2, y2, display, window ? SpaceData::kWindow : SpaceData::kCrossing, true));
  if (!answer) {
    return result;
  }
  // The corners arrive in drag order; AllUnitsInside needs them sorted.
  const double box[4] = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
  KcDbDatabase* database = kit::Database(doc);
  std::set<KcDbObjectId> chosen;
  int number = 0;
  // number counts units, not entities, and advances for skipped ones too: with a limit of 3, an
  // entity drawn in three units uses it up alone. A limit of 0 expands no groups.
  for (SpaceData::stuGraphUnit* unit = answer->Data; unit != nullptr; unit = unit->m_pNext, ++number) {
    KcDbObjectId id;
    id.setFromOldId(unit->m_nOldId);
    // An entity comes up once per unit, so those already chosen are dropped early. The walk over
    // all units comes last and only for a window.
    if (id.isNull() || chosen.contains(id) || !IntelliSelect::IsSelectableEntity(id) ||
        (window && !AllUnitsInside(id, box))) {
      continue;
    }
    if (number < expandLimit) {
      KcArray<KcDbObjectId> members;
      // The return value carries nothing, as it is always false. Members enter without the window
      // test, so a group member outside the rectangle is selected along with the one inside.
      IntelliSelect::CollectGroupMembers(members, id, database);
      for (int i = 0; i < members.length(); ++i) {
        chosen.insert(members[i]);
      }
    }
    chosen.insert(id);
  }
  // The set has removed duplicates and sorted the ids; the array takes over that order.
  for (const KcDbObjectId& id : chosen) {
    result.append(id);
  }
  return result;
}

}  // namespace

void IntelliSelect::SelectWindow(KvDocBase* doc, IntelliSelect* tool, double x1, double y1, double x2, double y2,
                                 unsigned flags) {
  if (doc == nullptr || tool == nullptr || doc->DisplayHandle() == nullptr) {
    return;
  }
  const kit::Switches switches = kit::Of(doc);
  const KcArray<KcDbObjectId> enclosed = Candidates(doc, x1, y1, x2, y2, switches.maxGrips);
  // An empty rectangle returns before ApplyClick, so it leaves the existing selection alone, even
  // under rules that would replace it.
  if (enclosed.isEmpty()) {
    return;
  }
  KcArray<KcDbObjectId> addIds;
  // Passing false says this is not the first click, so ClickRules does not take the selection down
  // in the alternate style.
  tool->ApplyClick(tool->ClickRules(flags, false), enclosed, addIds, false);
  if (addIds.isEmpty()) {
    return;
  }
  // Counted after ApplyClick, which may have emptied or reduced the set. Only new ids add to it: 3
  // selected and 4 to add, one of them already selected, make 6.
  std::size_t count = tool->Selected().size();
  for (int i = 0; i < addIds.length(); ++i) {
    count += tool->Selected().contains(addIds[i]) ? 0 : 1;
  }
  bool grips = switches.grips && switches.creation == 0;
  // Reaching the limit is enough: with 100, a selection of 99 shows grips and one of 100 does not.
  // A limit of 0 or less always ends here, and the max keeps a negative value from turning into a
  // huge unsigned one.
  if (count >= static_cast<std::size_t>(std::max(switches.maxGrips, 0))) {
    // Too many for grips: none are shown.
    KvViewGrips::Installed().ClearGrips(doc);
    grips = false;
  }
  // Asks for no redraw; OnViewLButtonDown redraws once afterwards.
  tool->AddToSelection(addIds, switches.maxGrips, grips, KcGePoint3d(x1, y1, 0), KcGePoint3d(x2, y2, 0), false);
}

// --- IntelliSelectMessageCommandEntity

IntelliSelectMessageCommandEntity::IntelliSelectMessageCommandEntity(const KcGePoint2d& first,
                                                                     const KcGePoint2d& second)
    : m_first(first), m_second(second) {}

// The band may be destroyed from the display's side first; clearing the owner's pointer keeps the
// command from using a dead band.
IntelliSelectMessageCommandEntity::~IntelliSelectMessageCommandEntity() {
  if (m_ppOwner != nullptr) {
    *m_ppOwner = nullptr;
  }
}

bool IntelliSelectMessageCommandEntity::IsCrossing() const {
  const KvViewData* view = m_pDisplay != nullptr ? KvDisplay::GetViewData(m_pDisplay) : nullptr;
  return view != nullptr && view->DxToVx(m_first.x, m_first.y) > view->DxToVx(m_second.x, m_second.y);
}

int IntelliSelectMessageCommandEntity::Draw(CDC* dc) {
  const KvViewData* view = m_pDisplay != nullptr ? KvDisplay::GetViewData(m_pDisplay) : nullptr;
  if (dc == nullptr || view == nullptr) {
    return 0;
  }
  // GDI draws PS_DASH only with a pen one unit wide, so a wider pen would lose the dashes.
  CPen pen(IsCrossing() ? PS_DASH : PS_SOLID, 1, kBandColor);
  CPen* oldPen = dc->SelectObject(&pen);
  const int oldMode = dc->SetROP2(R2_XORPEN);
  KvViewBand::DrawOutline(dc, *view, m_first, m_second);
  dc->SetROP2(oldMode);
  // The local pen must be out of the device context before it is destroyed at the end of the
  // function.
  dc->SelectObject(oldPen);
  return 1;
}

// --- IntelliSelectMessageCommand

IntelliSelectMessageCommand::IntelliSelectMessageCommand(IntelliSelect* tool)
    : CTempMessageCommand(tool != nullptr ? tool->GetDoc() : nullptr), m_pTool(tool) {}

// Repeats the clean-up of OnEndCommand for a command destroyed without having ended.
// RemoveRubberBand does nothing the second time.
IntelliSelectMessageCommand::~IntelliSelectMessageCommand() {
  Kv::SystemEventManager()->RemoveReactor(this);
  RemoveRubberBand();
}

// Without a display the point comes back unconverted.
KcGePoint2d IntelliSelectMessageCommand::WorldPoint(const KcGePoint2d& view) const {
  KvDisplay* display = m_pDoc != nullptr ? m_pDoc->DisplayHandle() : nullptr;
  return display != nullptr ? KvDisplay::GetViewData(display)->VpointToDpoint(view) : view;
}

void IntelliSelectMessageCommand::ShowRubberBand() {
  KvDisplay* display = m_pDoc != nullptr ? m_pDoc->DisplayHandle() : nullptr;
  if (display == nullptr || m_pTool == nullptr) {
    return;
  }
  const KcGePoint2d first(m_pTool->FirstCorner().x, m_pTool->FirstCorner().y);
  // Both corners start on the first click, so the band has no size until OnViewMouseMove moves the
  // second.
  m_pEntity = new IntelliSelectMessageCommandEntity(first, first);
  // Set before the band goes to the display, so that its destructor can reset m_pEntity from then
  // on.
  m_pEntity->m_ppOwner = &m_pEntity;
  KvDisplay::GetTempDisplayObjectControl(display)->Append(m_pEntity);
  kit::Redraw(m_pDoc);
}

void IntelliSelectMessageCommand::RemoveRubberBand() {
  if (m_pEntity == nullptr) {
    return;
  }
  // Unhooked first, so the destructor does not write to m_pEntity, which is reset below.
  m_pEntity->m_ppOwner = nullptr;
  KvDisplay* display = m_pEntity->m_pDisplay;
  if (display != nullptr) {
    KvDisplay::GetTempDisplayObjectControl(display)->Del(m_pEntity);
  } else {
    // A band that is on no display has no list to leave, so it is deleted directly.
    delete m_pEntity;
  }
  m_pEntity = nullptr;
}

void IntelliSelectMessageCommand::OnBeginCommand() {
  CTempMessageCommand::OnBeginCommand();
  // Point input reads the bit while the band is dragged.
  if (KvDabebaseSystemVariable* vars = SysVars(m_pDoc)) {
    // The old value is kept so that OnEndCommand can tell whether the bit was already set. From 1
    // the variable goes to 3; from 2 it stays 2.
    vars->GetSysVar(u"GETPOINTESTATUS", m_savedPointStatus);
    vars->SetSysVar(u"GETPOINTESTATUS", m_savedPointStatus | kPointStatusBit, true);
  }
  if (m_pDoc != nullptr && m_pDoc->DisplayHandle() != nullptr) {
    // Remembered because the cursor is tied to this display and must go before it does.
    m_pCursorDisplay = m_pDoc->DisplayHandle();
    m_pCursor = std::make_unique<KvSpecialCursor>(m_pCursorDisplay, kSelectionCursor);
  }
  // Needed for BeginDestoryDispalyHandle to be called while the band is dragged.
  Kv::SystemEventManager()->RegisterReactor(this);
  ShowRubberBand();
}

// Frees the cursor while its display still exists; other displays are ignored.
void IntelliSelectMessageCommand::BeginDestoryDispalyHandle(KvDisplay* display) {
  if (display != nullptr && display == m_pCursorDisplay) {
    m_pCursor.reset();
    m_pCursorDisplay = nullptr;
  }
}

void IntelliSelectMessageCommand::OnEndCommand(bool forced) {
  CTempMessageCommand::OnEndCommand(forced);
  Kv::SystemEventManager()->RemoveReactor(this);
  RemoveRubberBand();
  // While the document closes, the variable, the command status and the view are left alone; only
  // the command's own objects are freed.
  const bool closing = m_pDoc == nullptr || m_pDoc->IsFastExit();
  if (!closing && !forced) {
    // Only the bit this command set goes back: the value kept at the start may hold bits that
    // the starting command's guard has set back since.
    KvDabebaseSystemVariable* vars = SysVars(m_pDoc);
    std::int32_t status = 0;
    // Saved 1 and now 3 gives 1 again. Saved 2 leaves the variable untouched, as the bit was set
    // before this command began.
    if (vars != nullptr && (m_savedPointStatus & kPointStatusBit) == 0 && vars->GetSysVar(u"GETPOINTESTATUS", status)) {
      vars->SetSysVar(u"GETPOINTESTATUS", status & ~kPointStatusBit, true);
    }
  }
  m_pCursor.reset();
  if (!closing) {
    Kv::RestoreCmdStatus(m_pDoc);
    kit::Redraw(m_pDoc);
  }
}

long IntelliSelectMessageCommand::OnViewMouseMove(unsigned, KcGePoint2d point) {
  if (m_pEntity != nullptr) {
    m_pEntity->m_second = WorldPoint(point);
    // The temporary objects are marked as changed before the redraw, so that it shows the moved
    // corner.
    kvkernel::TempObjectsChanged(m_pEntity->m_pDisplay);
    kit::Redraw(m_pDoc);
  }
  return 0;
}

long IntelliSelectMessageCommand::OnViewLButtonDown(unsigned flags, KcGePoint2d point) {
  const KcGePoint2d second = WorldPoint(point);
  if (m_pTool != nullptr) {
    const KcGePoint3d& first = m_pTool->FirstCorner();
    // The first corner is read from the tool, not the band, so the selection works even when the
    // band is gone. The click's key flags go along for Shift and Ctrl.
    IntelliSelect::SelectWindow(m_pDoc, m_pTool, first.x, first.y, second.x, second.y, flags);
  }
  kit::Redraw(m_pDoc);
  // The second click ends the command whether or not it selected anything.
  SetExitFlag(true);
  return 1;
}
