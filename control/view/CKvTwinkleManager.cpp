// Blinking entities over a document's view.
#include "control/view/CKvTwinkleManager.h"

#include "control/api/TarvoData.h"
#include "control/view/KvViewPlatform_p.h"

#include "drawing/complex/KcDbKvImageMark.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/graphics/KcGiWorldDraw.h"
#include "drawing/runtime/KvArxSwitches.h"

#include "kernel/core/GraphUnitOpt.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvMessageManager.h"
#include "kernel/core/KvRender.h"

#include <memory>
#include <vector>

namespace {

constexpr unsigned kTimerMessage = 0x0113;  // WM_TIMER
constexpr auto kTickRegen = static_cast<KcGiRegenType>(7);
constexpr auto kAlwaysRegen = static_cast<KcGiRegenType>(9);

std::map<KvDocBase*, std::unique_ptr<CKvTwinkleManager>>& Managers() {
  static std::map<KvDocBase*, std::unique_ptr<CKvTwinkleManager>> managers;
  return managers;
}

//! The units of the entities drawn for one blink, freed with it.
class CKvTwinkleGraphData : public GraphUnitOpt {
 public:
  explicit CKvTwinkleGraphData(KvDisplay* display) : GraphUnitOpt(display, false, -1) {}
  ~CKvTwinkleGraphData() override {
    for (SpaceData::stuGraphUnit* unit : m_units) {
      GraphUnitOpt::FreeGraphUnitNoPrvGraph(unit);
    }
  }
  CKvTwinkleGraphData(const CKvTwinkleGraphData&) = delete;
  CKvTwinkleGraphData& operator=(const CKvTwinkleGraphData&) = delete;

  void OnAddGraphUnitData(SpaceData::stuGraphUnit* unit) override {
    if (unit != nullptr) {
      unit->m_pNext = nullptr;
      m_units.push_back(unit);
    }
  }
  void Draw(CDC* dc) {
    KvViewData* view = KvDisplay::GetViewData(DisplayHandle());
    if (dc != nullptr && view != nullptr && !m_units.empty()) {
      GraphUnitDraw(m_units, view).TwinkeDraw(dc);
    }
  }

 private:
  std::vector<SpaceData::stuGraphUnit*> m_units;
};

//! Draws the entity into `data` when it opens and lies in the current layout; whether it did, and
//! whether it is an image mark.
bool DrawInto(EntityWorldDrawOption& option, const KcDbObjectId& id, const KcDbObjectId& layout, bool marksOnly,
              bool& isMark) {
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
  if (entity.openStatus() != Kcad::eOk || entity->ownerId() != layout) {
    return false;
  }
  isMark = dynamic_cast<KcDbKvImageMark*>(entity.object()) != nullptr;
  if (marksOnly && !isMark) {
    return false;
  }
  option.WorldDraw(entity.object());
  return true;
}

//! Blink-draws the collection on the view window; over a fresh drawing of the whole view when an
//! image mark blinks (its pictures change from blink to blink).
void ShowBlink(KvDocBase* doc, CKvTwinkleGraphData& data, bool markDrawn) {
  KvViewPlatform::ViewClientDc client(doc);
  CDC* dc = client.Get();
  if (dc == nullptr) {
    return;
  }
  if (!markDrawn) {
    data.Draw(dc);
    return;
  }
  KvBmpDC buffer;
  KvDisplay::UpdateDisplay(doc, doc->DisplayHandle(), dc, 0, 0, &buffer, 0, true, false, false, false);
  if (buffer.GetDC() != nullptr) {
    data.Draw(buffer.GetDC());
    buffer.CopyToDc(dc, 0, 0);
  }
}

}  // namespace

CKvTwinkleManager::CKvTwinkleManager(KvDocBase* doc) : IIntelliCmd(doc) {
  if (doc != nullptr && doc->GetMessageManager() != nullptr) {
    doc->GetMessageManager()->RegistIntelliCmd(this);
  }
}

CKvTwinkleManager::~CKvTwinkleManager() {
  for (const KcDbObjectId& id : m_ids) {
    KcDbObjectPointer<KcDbObject> object(id, KcDb::kForWrite);
    if (object.openStatus() == Kcad::eOk) {
      object->removeReactor(this);
    }
  }
  if (GetDoc() != nullptr && GetDoc()->GetMessageManager() != nullptr) {
    GetDoc()->GetMessageManager()->RemoveIntelliCmd(this);
  }
}

CKvTwinkleManager* CKvTwinkleManager::Of(KvDocBase* doc) {
  if (doc == nullptr) {
    return nullptr;
  }
  auto& slot = Managers()[doc];
  if (!slot) {
    slot = std::make_unique<CKvTwinkleManager>(doc);
  }
  return slot.get();
}

CKvTwinkleManager* CKvTwinkleManager::Find(KvDocBase* doc) {
  const auto it = Managers().find(doc);
  return it == Managers().end() ? nullptr : it->second.get();
}

void CKvTwinkleManager::Release(KvDocBase* doc) { Managers().erase(doc); }

KcDbDatabase* CKvTwinkleManager::Database() const {
  auto* arx = dynamic_cast<KvDocArx*>(GetDoc());
  return arx != nullptr ? arx->DataBase() : nullptr;
}

bool CKvTwinkleManager::TwinkeEnt(const KcDbObjectId& id, long count) {
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
  if (entity.openStatus() != Kcad::eOk) {
    return false;
  }
  KcDbDatabase* database = entity->database();
  KcApDocument* owner = database != nullptr ? database->GetDocument() : nullptr;
  if (owner == nullptr || owner->document() != GetDoc()) {
    return false;
  }
  if (m_ids.insert(id).second) {
    entity->addReactor(this);
  }
  if (count > 0) {
    m_counts.emplace(id, count);
  }
  if (!m_bTimerRunning && KvViewPlatform::HasViewWindow(GetDoc())) {
    GraphUnitDraw::RetSetColorIndex();
    const auto period = static_cast<unsigned>(Tarvo52::Data().m_twinkleTime);
    m_bTimerRunning = KvViewPlatform::SetViewTimer(GetDoc(), kTimerId, period);
  }
  return true;
}

void CKvTwinkleManager::Forget(const KcDbObjectId& id, bool stopTimer) {
  m_ids.erase(id);
  m_counts.erase(id);
  if (stopTimer && m_ids.empty()) {
    StopTimer();
  }
}

void CKvTwinkleManager::StopTimer() {
  if (!m_bTimerRunning) {
    return;
  }
  m_bTimerRunning = false;
  if (KvViewPlatform::IsViewVisible(GetDoc())) {
    KvViewPlatform::KillViewTimer(GetDoc(), kTimerId);
  }
}

void CKvTwinkleManager::StopTwinkeEnt(KcDbEntity* entity, bool removeReactor, bool stopTimer) {
  if (entity == nullptr) {
    return;
  }
  if (removeReactor) {
    entity->removeReactor(this);
  }
  Forget(entity->objectId(), stopTimer);
}

bool CKvTwinkleManager::StopAll() {
  for (const KcDbObjectId& id : m_ids) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
    if (entity.openStatus() == Kcad::eOk) {
      entity->removeReactor(this);
    }
  }
  m_ids.clear();
  m_counts.clear();
  StopTimer();
  return true;
}

void CKvTwinkleManager::goodbye(const KcDbObject* object) {
  if (object != nullptr) {
    Forget(object->objectId(), true);
  }
}

void CKvTwinkleManager::erased(const KcDbObject* object, bool erasing) {
  if (object != nullptr && erasing) {
    // The object is open for write while it hears of its erasure.
    const_cast<KcDbObject*>(object)->removeReactor(this);
    Forget(object->objectId(), true);
  }
}

long CKvTwinkleManager::OnViewMsg(MSG* msg) {
  KvDocBase* doc = GetDoc();
  if (doc == nullptr || msg == nullptr || msg->message != kTimerMessage || msg->wParam != kTimerId ||
      msg->hwnd != KvViewPlatform::ViewWindow(doc) || !KvViewPlatform::IsViewVisible(doc)) {
    return 0;
  }
  if (!Kv::isAlwaysTwinke() && doc->IsRuningCommand()) {
    return 0;
  }
  bool ending = false;
  for (const auto& [id, left] : m_counts) {
    ending = ending || left <= 0;
  }
  KvDisplay* display = doc->DisplayHandle();
  if (ending && display != nullptr) {
    // Wipes the last blink of the entities that end now.
    KvDisplay::UpdateDisplay(doc, display, nullptr, 0, 0, nullptr, 0, true, false, false, false);
  }
  auto* arx = dynamic_cast<KvDocArx*>(doc);
  const KcDbObjectId layout = arx != nullptr ? arx->GetCurLayoutBlockTableRecordId() : KcDbObjectId();
  CKvTwinkleGraphData data(display);
  bool markDrawn = false;
  m_nLastDrawn = 0;
  {
    EntityWorldDrawOption option(&data, Database(), false, false, false, 1.0, kTickRegen, false);
    for (const KcDbObjectId& id : m_ids) {
      if (auto it = m_counts.find(id); it != m_counts.end() && --it->second < 0) {
        continue;
      }
      bool isMark = false;
      if (DrawInto(option, id, layout, false, isMark)) {
        ++m_nLastDrawn;
        markDrawn = markDrawn || isMark;
      }
    }
  }
  ShowBlink(doc, data, markDrawn);
  std::vector<KcDbObjectId> ended;
  for (const auto& [id, left] : m_counts) {
    if (left < 0) {
      ended.push_back(id);
    }
  }
  for (const KcDbObjectId& id : ended) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
    if (entity.openStatus() == Kcad::eOk) {
      StopTwinkeEnt(entity.object(), true, false);
    } else {
      Forget(id, false);
    }
  }
  if (m_nLastDrawn == 0) {
    StopAll();
  }
  return 1;
}

void CKvTwinkleManager::DrawAlwaysTwinke(CDC* dc) {
  KvDocBase* doc = GetDoc();
  auto* arx = dynamic_cast<KvDocArx*>(doc);
  if (arx == nullptr || !Kv::isAlwaysTwinke() || m_ids.empty() || doc->DisplayHandle() == nullptr) {
    return;
  }
  CKvTwinkleGraphData data(doc->DisplayHandle());
  int drawn = 0;
  {
    EntityWorldDrawOption option(&data, Database(), false, false, false, 1.0, kAlwaysRegen, false);
    for (const KcDbObjectId& id : m_ids) {
      bool isMark = false;
      drawn += DrawInto(option, id, arx->GetCurLayoutBlockTableRecordId(), true, isMark) ? 1 : 0;
    }
  }
  if (drawn == 0) {
    return;
  }
  if (dc != nullptr) {
    data.Draw(dc);
  } else {
    KvViewPlatform::ViewClientDc client(doc);
    data.Draw(client.Get());
  }
}
