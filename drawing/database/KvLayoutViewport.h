// KvLayoutViewport: the display component of one layout. It knows the layout's viewport record (whose
// view data drives the display), its paper sheet and custom background, and owns the display
// kernel's display of the layout once the document has made it.
#pragma once

#include "drawing/database/KvLayoutViewportComponent.h"
#include "drawing/runtime/KvArx52Export.h"

#include "base/UseMemPoolBaseObject.h"

class KcDbDatabase;
class KcDbLayoutImp;
class KvDocArx;

class KVARX52_API KvLayoutViewport : public KvLayoutViewportComponent, public UseMemPoolBaseObject {
 public:
  //! `document` may be null (it is looked for when the display is made); the custom background id is
  //! null when the database has none.
  KvLayoutViewport(KcDbLayoutImp* layout, const KcDbObjectId& viewRecordId, KvDocArx* document,
                   const KcDbObjectId& layoutBackgroundId, const KcDbObjectId& customBackgroundId);
  //! Releases the display (through the document's display table when it has one) and unbinds the viewport record from
  //! this component when the record still shows it.
  ~KvLayoutViewport() override;
  KvLayoutViewport(const KvLayoutViewport&) = delete;
  KvLayoutViewport& operator=(const KvLayoutViewport&) = delete;

  //! Makes the layout's display in the display table of the document showing the layout's database
  //! (found on first use when not given); nothing when a display exists or no document shows it.
  //! Then sets the display's paper or model colours, places a paper layout's sheet from its plot
  //! settings around the drawing (or fits it to the drawing when the paper has no usable size) and
  //! zooms the layout's view record to the drawing and sheet. An empty model layout keeps its view.
  void CreateDisplayHandle() override;
  KvDisplay* DisplayHandle() override { return m_pDisplay; }
  KcDbObjectId ActiveViewRecordId() override { return m_viewRecordId; }
  KcDbObjectId LayoutBackgroundId() override { return m_layoutBackgroundId; }
  //! The block record of the layout.
  KcDbObjectId getBlockTableRecordId() override;
  KcDbObjectId CustomBackgroundId() override { return m_customBackgroundId; }
  KcDbObjectId GeLayoutId() override;

  KvDocArx* document() const { return m_pDocument; }
  //! Paper widths or heights below this (millimetres) count as no paper size.
  static constexpr double kSmallestPaper = 10.0;
  KcDbLayoutImp* layout() const { return m_pLayout; }

 private:
  //! Steps after the display exists: colours, sheet and view record. `database` is the layout's.
  void FitLayoutView(KcDbDatabase* database);
  //! Places the sheet around `bound` (x, y minimum, then maximum) from the plot settings, or fits it to
  //! the bound when the paper is smaller than kSmallestPaper either way.
  void placeSheet(double paperWidth, double paperHeight, const double bound[4]);

  KvDisplay* m_pDisplay = nullptr;
  KcDbObjectId m_viewRecordId;
  KvDocArx* m_pDocument;
  KcDbLayoutImp* m_pLayout;
  KcDbObjectId m_layoutBackgroundId;
  KcDbObjectId m_customBackgroundId;
};

namespace Kv {
//! The extents of the entities of the block record `blockId` of `database` (erased entities and
//! entities without extents left out): false when there are none.
KVARX52_API bool GetKcDbDatabaseBound(KcDbDatabase* database, const KcDbObjectId& blockId, double& minX, double& minY,
                                      double& maxX, double& maxY);
}  // namespace Kv
