// KvDynamicHighlight: the dynamic highlight of one view. When the cursor has rested over the drawing
// for the view's highlight delay while no command runs, the entity under it is drawn once more into
// the view's highlight graph data (KvDynamicHighlightGraphData, a temporary object painted over the
// view), so that it stands out; resting over another entity replaces it, starting a command removes
// it. Off unless Kv::initDynamicHighlight switched it on.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"

#include "geometry/KcGePoint3d.h"
#include "kernel/core/GraphUnitOpt.h"
#include "kernel/core/KvTempDisplayObject.h"

class CDC;
class KvDisplay;
class KvDocArx;

//! The chain of graph units the highlighted entity drew; at most one per view, in the view's
//! unbuffered temporary list.
class KVARX52_API KvDynamicHighlightGraphData : public GraphUnitOpt, public KvTempDisplayObjectNoBuffer {
 public:
  explicit KvDynamicHighlightGraphData(KvDisplay* display);
  //! Frees the chain.
  ~KvDynamicHighlightGraphData() override;
  KvDynamicHighlightGraphData(const KvDynamicHighlightGraphData&) = delete;
  KvDynamicHighlightGraphData& operator=(const KvDynamicHighlightGraphData&) = delete;

  //! The view's highlight data; with `create` a missing one is made and appended to the list.
  static KvDynamicHighlightGraphData* FromView(bool create, KvDisplay* display);

  void OnAddGraphUnitData(SpaceData::stuGraphUnit* unit) override;
  KvDynCreate* GetRuntimeClass() const override;
  //! Paints the chain unless the view is being panned or zoomed interactively.
  int Draw(CDC* dc) override;
  void Clear();
  bool isEmpty() const { return m_pHead == nullptr; }
  SpaceData::stuGraphUnit* GetHead() const { return m_pHead; }

  static KvDynCreate classKvDynamicHighlightGraphData;

 private:
  SpaceData::stuGraphUnit* m_pHead = nullptr;
  SpaceData::stuGraphUnit* m_pTail = nullptr;
};

class KVARX52_API KvDynamicHighlight {
 public:
  KvDynamicHighlight() = default;
  virtual ~KvDynamicHighlight();
  KvDynamicHighlight(const KvDynamicHighlight&) = delete;
  KvDynamicHighlight& operator=(const KvDynamicHighlight&) = delete;

  //! The timer step: when the cursor still rests at `point` (drawing coordinates), the first entity
  //! under it is highlighted (nothing changes over empty space or over the entity highlighted now).
  void HighlightEntityAtCursor(const KcGePoint3d& point, KvDocArx* doc);
  //! Removes the highlight (a redraw when one was shown).
  void Clear();
  const KcDbObjectId& GetId() const { return m_id; }

 private:
  //! Draws `id` into the view's highlight data; true when it opened and was drawn.
  bool Highlight(const KcDbObjectId& id, KvDocArx* doc);

  KcDbObjectId m_id;
  KvDocArx* m_pDoc = nullptr;
};
