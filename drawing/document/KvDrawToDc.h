// Painting entities into a caller's device context (previews, thumbnails, owner-drawn lists) without a
// view window and without touching any document's display: a temporary kernel display of the
// requested pixel size is zoomed to a window in drawing coordinates, the entities' graph units are
// made into it, painted over the background and released again.
//
// CTarvoEntityToDCGraphData is the graph-unit output that keeps every unit handed to it in a chain
// (newest first) and frees them with itself.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"

#include "geometry/KcArray.h"
#include "kernel/core/GraphUnitOpt.h"

#include <cstdint>

class CDC;
class KcDbDatabase;
class KcDbEntity;
class KvDisplay;
class KvDocBase;

class KVARX52_API CTarvoEntityToDCGraphData : public GraphUnitOpt {
 public:
  CTarvoEntityToDCGraphData(KvDisplay* display, bool useSearchSpacePool, int spaceMode);
  //! Frees every unit of the chain.
  ~CTarvoEntityToDCGraphData() override;
  CTarvoEntityToDCGraphData(const CTarvoEntityToDCGraphData&) = delete;
  CTarvoEntityToDCGraphData& operator=(const CTarvoEntityToDCGraphData&) = delete;

  //! Links `unit` in front of the chain.
  void OnAddGraphUnitData(SpaceData::stuGraphUnit* unit) override;
  SpaceData::stuGraphUnit* FirstUnit() const { return m_pFirst; }

 private:
  SpaceData::stuGraphUnit* m_pFirst = nullptr;
};

namespace Kv {

//! Paints `entity` into `dc` (width x height pixels) showing the window (x1, y1)-(x2, y2) of drawing
//! coordinates, filled areas filled whatever FILLMODE says. `database` null: the active document's;
//! `background` null: the kernel's default background. False only when no database is found (then
//! nothing is painted).
KVARX52_API bool DrawEntityToDcImp(KcDbEntity* entity, int width, int height, CDC* dc, KcDbDatabase* database,
                                   const std::uint32_t* background, double x1, double y1, double x2, double y2);
//! Paints the entities `ids` (those on frozen layers left out) the same way.
KVARX52_API bool DrawEnitysToDcImp(CDC* dc, KcDbDatabase* database, const KcArray<KcDbObjectId>& ids, int width,
                                   int height, const std::uint32_t* background, double x1, double y1, double x2,
                                   double y2);
//! The same, showing the regeneration's progress on `document`'s status face as a layout's regeneration
//! does (from KvBulidSpaceDataOpt::kProgressThreshold entities on); null shows none, as
//! DrawEnitysToDcImp. For hosts that paint large drawings.
KVARX52_API bool DrawEnitysToDcShowingProgress(CDC* dc, KcDbDatabase* database, const KcArray<KcDbObjectId>& ids,
                                               int width, int height, const std::uint32_t* background, double x1,
                                               double y1, double x2, double y2, KvDocBase* document);

//! The exported forms: the same values in the order entity (or ids), size, window, device context,
//! database, background.
KVARX52_API bool DrawEntityToDc(KcDbEntity* entity, int width, int height, double x1, double y1, double x2, double y2,
                                CDC* dc, KcDbDatabase* database, const std::uint32_t* background);
KVARX52_API bool DrawEnitysToDc(const KcArray<KcDbObjectId>& ids, int width, int height, double x1, double y1,
                                double x2, double y2, CDC* dc, KcDbDatabase* database, const std::uint32_t* background);

}  // namespace Kv
