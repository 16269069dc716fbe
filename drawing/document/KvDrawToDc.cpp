// Painting entities into a caller's device context through a temporary display.
#include "drawing/document/KvDrawToDc.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/document/KvBulidSpaceDataOpt.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/graphics/KcGiSubEntityTraitsImp.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvRender.h"
#include "kernel/core/KvViewData.h"

#include "afx/core/afxdc.h"

#include <vector>

namespace {

//! The kernel's space type of displays that only paint.
constexpr int kPaintOnlySpace = 2;
//! Regeneration types: the fine one for previews, the ordinary one for lists.
constexpr KcGiRegenType kPreviewRegen = static_cast<KcGiRegenType>(12);
//! The share of the window's size that the document bound reaches beyond it on each side.
constexpr double kBoundMargin = 1.0;

KcDbDatabase* databaseOrActive(KcDbDatabase* database) {
  if (database) {
    return database;
  }
  if (!Kv::ActiveDoc()) {
    return nullptr;
  }
  KcDbHostApplicationServices* services = Kv::kcdbHostApplicationServices();
  return services ? services->workingDatabase() : nullptr;
}

//! A display of width x height pixels zoomed to the window, released with the object.
class TemporaryDisplay {
 public:
  TemporaryDisplay(int width, int height, const std::uint32_t* background, double x1, double y1, double x2, double y2)
      : m_pDisplay(KvDisplay::InitDisplay(nullptr, kPaintOnlySpace)), m_nWidth(width), m_nHeight(height) {
    KvViewData* view = KvDisplay::GetViewData(m_pDisplay);
    if (!view) {
      return;
    }
    view->SetViewSize(width, height, true);
    view->ZoomW(x1, y1, x2, y2);
    // The document bound, which construction lines and rays are drawn across: the window and as
    // much again on each side.
    view->ReCalcData(-1.0, -1.0, kBoundMargin, true);
    if (background) {
      view->SetBkColor(static_cast<COLORREF>(*background & 0xFFFFFFu));
    }
  }
  ~TemporaryDisplay() {
    if (m_pDisplay) {
      KvDisplay::Release(m_pDisplay);
    }
  }
  TemporaryDisplay(const TemporaryDisplay&) = delete;
  TemporaryDisplay& operator=(const TemporaryDisplay&) = delete;

  KvDisplay* display() const { return m_pDisplay; }
  KvViewData* view() const { return KvDisplay::GetViewData(m_pDisplay); }

  //! The background over the whole area, then the chains. The picture is made in a buffer of the
  //! area's size and copied in one block, so nothing lands outside the area (units beyond the window
  //! included); an area without pixels paints nothing.
  void Paint(CDC* dc, const std::vector<SpaceData::stuGraphUnit*>& heads) const {
    KvViewData* data = view();
    if (!dc || !data || m_nWidth <= 0 || m_nHeight <= 0) {
      return;
    }
    KvBmpDC buffer;
    if (!buffer.Create(m_nWidth, m_nHeight, dc) || !buffer.GetDC()) {
      return;
    }
    buffer.GetDC()->FillSolidRect(0, 0, m_nWidth, m_nHeight, data->GetBkColor());
    GraphUnitDraw draw(heads, data);
    draw.SetBackground(data->GetBkColor());
    draw.NormalCDCDraw(buffer.GetDC(), false, 0, false, false);
    buffer.CopyToDc(dc, 0, 0);
  }

 private:
  KvDisplay* m_pDisplay;
  int m_nWidth;
  int m_nHeight;
};

}  // namespace

CTarvoEntityToDCGraphData::CTarvoEntityToDCGraphData(KvDisplay* display, bool useSearchSpacePool, int spaceMode)
    : GraphUnitOpt(display, useSearchSpacePool, spaceMode) {}

CTarvoEntityToDCGraphData::~CTarvoEntityToDCGraphData() {
  SpaceData::stuGraphUnit* unit = m_pFirst;
  m_pFirst = nullptr;
  while (unit) {
    SpaceData::stuGraphUnit* next = unit->m_pNext;
    GraphUnitOpt::FreeGraphUnitNoPrvGraph(unit);
    unit = next;
  }
}

void CTarvoEntityToDCGraphData::OnAddGraphUnitData(SpaceData::stuGraphUnit* unit) {
  if (!unit) {
    return;
  }
  unit->m_pNext = m_pFirst;
  m_pFirst = unit;
}

namespace Kv {

bool DrawEntityToDcImp(KcDbEntity* entity, int width, int height, CDC* dc, KcDbDatabase* database,
                       const std::uint32_t* background, double x1, double y1, double x2, double y2) {
  KcDbDatabase* db = databaseOrActive(database);
  if (!db) {
    return false;
  }
  TemporaryDisplay temporary(width, height, background, x1, y1, x2, y2);
  if (!temporary.display()) {
    return true;
  }
  {
    CTarvoEntityToDCGraphData collector(temporary.display(), false, -1);
    {
      EntityWorldDrawOption option(&collector, db, false, false, false, 1.0, kPreviewRegen, false);
      if (KcGiSubEntityTraitsImp* traits = option.GetEntityTraits()) {
        traits->setFillMode(1);
      }
      if (entity) {
        option.WorldDraw(entity);
      }
    }
    temporary.Paint(dc, {collector.FirstUnit()});
  }
  return true;
}

bool DrawEnitysToDcImp(CDC* dc, KcDbDatabase* database, const KcArray<KcDbObjectId>& ids, int width, int height,
                       const std::uint32_t* background, double x1, double y1, double x2, double y2) {
  return DrawEnitysToDcShowingProgress(dc, database, ids, width, height, background, x1, y1, x2, y2, nullptr);
}

bool DrawEnitysToDcShowingProgress(CDC* dc, KcDbDatabase* database, const KcArray<KcDbObjectId>& ids, int width,
                                   int height, const std::uint32_t* background, double x1, double y1, double x2,
                                   double y2, KvDocBase* document) {
  KcDbDatabase* db = databaseOrActive(database);
  if (!db) {
    return false;
  }
  TemporaryDisplay temporary(width, height, background, x1, y1, x2, y2);
  if (!temporary.display()) {
    return true;
  }
  std::vector<KcDbObjectId> list;
  list.reserve(static_cast<std::size_t>(ids.length()));
  for (int32_t i = 0; i < ids.length(); ++i) {
    list.push_back(ids[i]);
  }
  KvBulidSpaceDataOpt::WordDrawEntitysToDisplaySpace(list, temporary.display(), document, db, 2000, -1000.0, 1.0, false,
                                                     -1.0, 0);
  std::vector<SpaceData::stuGraphUnit*> heads;
  SpaceData::stuGraphUnit* virtualChain = nullptr;
  if (KvDisplay::GetDisplayDataAndVirtual(heads, virtualChain, temporary.display(), true) && virtualChain) {
    heads.push_back(virtualChain);
  }
  // Without units (an empty list, or only frozen entities) the area still takes the background.
  temporary.Paint(dc, heads);
  return true;
}

bool DrawEntityToDc(KcDbEntity* entity, int width, int height, double x1, double y1, double x2, double y2, CDC* dc,
                    KcDbDatabase* database, const std::uint32_t* background) {
  // Refused: no device context, an empty picture, or an entity that is not in a database.
  if (!dc || width <= 0 || height <= 0 || !entity || entity->objectId().isNull()) {
    return false;
  }
  return DrawEntityToDcImp(entity, width, height, dc, database, background, x1, y1, x2, y2);
}

bool DrawEnitysToDc(const KcArray<KcDbObjectId>& ids, int width, int height, double x1, double y1, double x2, double y2,
                    CDC* dc, KcDbDatabase* database, const std::uint32_t* background) {
  if (!dc || width <= 0 || height <= 0) {
    return false;
  }
  return DrawEnitysToDcImp(dc, database, ids, width, height, background, x1, y1, x2, y2);
}

}  // namespace Kv
