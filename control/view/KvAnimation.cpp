// The host's animation of entities: the exported handle and its implementation over the document's
// animation data.
#include "control/view/KvAnimation.h"

#include "control/api/COcxDlg.h"
#include "control/view/TarvoAnimationData.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvEntityDisplayDataControl.h"
#include "drawing/entities/KcDbEntity.h"

#include <memory>

class TarvoAnimationImp {
 public:
  explicit TarvoAnimationImp(COcxDlg* control)
      : m_pData(control != nullptr ? TarvoAnimationData::Of(control->GetDocument()) : nullptr) {
    if (m_pData != nullptr) {
      m_frame = std::make_unique<TarvoAnimationFrame>(m_pData);
    }
  }
  virtual ~TarvoAnimationImp() = default;
  TarvoAnimationImp(const TarvoAnimationImp&) = delete;
  TarvoAnimationImp& operator=(const TarvoAnimationImp&) = delete;

  TarvoAnimationData* Data() const { return m_pData; }
  TarvoAnimationFrame* Frame() const { return m_frame.get(); }

 private:
  TarvoAnimationData* m_pData;
  std::unique_ptr<TarvoAnimationFrame> m_frame;
};

namespace {

//! Shows or hides the real entity; false when it does not open.
bool ShowReal(const KcDbObjectId& id, bool show) {
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
  if (entity.openStatus() != Kcad::eOk) {
    return false;
  }
  entity->setVisibility(show ? KcDb::kVisible : KcDb::kInvisible, true);
  return true;
}

}  // namespace

KvAnimation::KvAnimation(COcxDlg* control) : m_pImp(new TarvoAnimationImp(control)) {}

KvAnimation::~KvAnimation() { delete m_pImp; }

void KvAnimation::StartDraw() {
  if (m_pImp->Frame() != nullptr) {
    m_pImp->Frame()->Begin();
  }
}

void KvAnimation::Draw(KcDbObjectId id) {
  TarvoAnimationFrame* frame = m_pImp->Frame();
  if (frame != nullptr && frame->IsOpen()) {
    frame->Draw(m_pImp->Data()->RunningCopyOf(id));
  }
}

void KvAnimation::EndDraw() {
  if (m_pImp->Frame() != nullptr) {
    m_pImp->Frame()->End();
  }
}

KcDbEntity* KvAnimation::GetAnimationEntity(KcDbObjectId id) {
  return m_pImp->Data() != nullptr ? m_pImp->Data()->RunningCopyOf(id) : nullptr;
}

void KvAnimation::InitAnimationEntity(KcDbObjectId id) {
  TarvoAnimationData* data = nullptr;
  {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    if (entity.openStatus() != Kcad::eOk) {
      return;
    }
    KvDocArx* doc = KvDocArx::FromDatabase(entity->database());
    data = doc != nullptr ? TarvoAnimationData::Of(doc) : nullptr;
  }
  if (data == nullptr || data->Entities().count(id) != 0) {
    return;
  }
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
  if (entity.openStatus() != Kcad::eOk) {
    return;
  }
  KcRxObject* made = entity->clone();
  std::unique_ptr<KcDbEntity> copy(KcDbEntity::cast(made));
  if (!copy) {
    delete made;
  }
  entity->setVisibility(KcDb::kInvisible, true);
  if (copy) {
    data->Entities()[id] = TarvoAnimationData::Entry{std::move(copy), false};
  }
}

bool KvAnimation::Stop(KcDbObjectId id, bool stop) {
  TarvoAnimationData* data = m_pImp->Data();
  if (data == nullptr) {
    return false;
  }
  if (id.isNull()) {
    for (auto& [entityId, entry] : data->Entities()) {
      if (entry.stopped != stop) {
        entry.stopped = stop;
        ShowReal(entityId, stop);
      }
    }
    return true;
  }
  const auto it = data->Entities().find(id);
  if (it == data->Entities().end()) {
    return false;
  }
  if (it->second.stopped == stop) {
    return true;
  }
  it->second.stopped = stop;
  return ShowReal(id, stop);
}

void KvAnimation::Remove(KcDbObjectId id) {
  TarvoAnimationData* data = m_pImp->Data();
  if (data == nullptr) {
    return;
  }
  const auto it = data->Entities().find(id);
  if (it == data->Entities().end()) {
    return;
  }
  Kv::FreeEntityDisplayData(it->second.copy.get());
  it->second.copy.reset();
  ShowReal(id, true);
  data->Entities().erase(it);
}

bool KvAnimation::Twinke(KcDbObjectId id, std::int32_t count) {
  return m_pImp->Data() != nullptr && m_pImp->Data()->Blink().Twinke(id, count);
}

bool KvAnimation::DelTewink(KcDbObjectId id) {
  return m_pImp->Data() != nullptr && m_pImp->Data()->Blink().DelTewink(id);
}

bool KvAnimation::DelAllTewink() { return m_pImp->Data() != nullptr && m_pImp->Data()->Blink().DelAllTewink(); }

void KvAnimation::SetTwinkeColor(const std::vector<COLORREF>& colours) {
  if (m_pImp->Data() != nullptr) {
    m_pImp->Data()->Blink().SetTwinkeColor(colours);
  }
}

void KvAnimation::SetTwinkeTime(std::int32_t milliseconds) {
  if (m_pImp->Data() != nullptr) {
    m_pImp->Data()->Blink().SetTwinkeTime(milliseconds);
  }
}
