// KcEdJigGraphData: what a jig shows while it drags. It collects the graph units that the drag
// entity produces when it is drawn, plus four sub-collections for the dynamic input and the three
// trackers, and draws them into the view: in XOR mode straight onto the window (drawn twice, the
// picture is gone), or as part of a normal redraw. It lives in the display's unbuffered temporary
// display list for the time of one drag.
//
// KcEdGetPointWorldDraw is the drawing callback a caller of the point, distance and angle prompts
// may hand in.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

#include "geometry/KcGePoint3d.h"
#include "kernel/core/GraphUnitOpt.h"
#include "kernel/core/KvTempDisplayObject.h"
#include "kernel/core/SpaceData.h"

#include <cstdint>

class CDC;
class KcGiWorldDraw;
class KvDisplay;
class KvViewData;

//! A chain of graph units drawn as one: the dynamic input's and each tracker's picture.
class KVARX52_API KcEdJigSubGraphData : public GraphUnitOpt {
 public:
  explicit KcEdJigSubGraphData(KvDisplay* display);
  //! Frees every unit.
  ~KcEdJigSubGraphData() override;

  void OnAddGraphUnitData(SpaceData::stuGraphUnit* unit) override;
  //! Frees every unit and resets the list and its counters.
  void Clear();
  void Draw(CDC* dc, int xorDraw, const KvViewData& view);
  SpaceData::stuGraphUnit* GetHead() const { return m_pHead; }
  std::int32_t GetCount() const { return m_nCount; }

 private:
  std::int32_t m_nCount = 0;
  std::int32_t m_nReserved = 0;
  SpaceData::stuGraphUnit* m_pHead = nullptr;
  SpaceData::stuGraphUnit* m_pTail = nullptr;
};

class KVARX52_API KcEdJigDynInputGraphData : public KcEdJigSubGraphData {
 public:
  using KcEdJigSubGraphData::KcEdJigSubGraphData;
};
class KVARX52_API KcEdJigDynTraceGraphData : public KcEdJigSubGraphData {
 public:
  using KcEdJigSubGraphData::KcEdJigSubGraphData;
};
class KVARX52_API KcEdJigPolarAxisTraceGraphData : public KcEdJigSubGraphData {
 public:
  using KcEdJigSubGraphData::KcEdJigSubGraphData;
};
class KVARX52_API KcEdJigGridTraceGraphData : public KcEdJigSubGraphData {
 public:
  using KcEdJigSubGraphData::KcEdJigSubGraphData;
};

class KVARX52_API KcEdJigGraphData : public GraphUnitOpt, public KvTempDisplayObjectNoBuffer {
 public:
  //! Empty lists and the four sub-collections.
  KcEdJigGraphData(KvDisplay* display, int xorDraw);
  //! Clear, then the sub-collections go.
  ~KcEdJigGraphData() override;
  KcEdJigGraphData(const KcEdJigGraphData&) = delete;
  KcEdJigGraphData& operator=(const KcEdJigGraphData&) = delete;

  //! Appends the unit; it starts the section when none is open.
  void OnAddGraphUnitData(SpaceData::stuGraphUnit* unit) override;
  //! Frees every unit here and in the sub-collections; the section start is reset.
  void Clear();
  //! The drag entity's units, then dynamic input, object-snap, polar and grid tracking.
  int Draw(CDC* dc) override;
  //! Only the units from the section start on (nothing when no section is open).
  void SectionDraw(CDC* dc);
  void RestSectionDrawData() { m_pSectionStart = nullptr; }
  void SetUseDashPen(bool on) { m_bDash = on; }
  bool IsUseDashPen() const { return m_bDash; }
  int IsXor() const { return m_nXor; }

  KcEdJigDynInputGraphData* GetDynInputGraphData() const { return m_pDynInput; }
  KcEdJigDynTraceGraphData* GetDynTraceGraphData() const { return m_pDynTrace; }
  KcEdJigPolarAxisTraceGraphData* GetPolarAxisTraceGraphData() const { return m_pPolarTrace; }
  KcEdJigGridTraceGraphData* GetGridGraphData() const { return m_pGridTrace; }
  SpaceData::stuGraphUnit* GetHead() const { return m_pHead; }
  SpaceData::stuGraphUnit* GetSectionStart() const { return m_pSectionStart; }
  //! The units of the drag entity now held.
  std::int32_t GetCount() const { return m_nCount; }

 private:
  void DrawChain(CDC* dc, SpaceData::stuGraphUnit* head);

  SpaceData::stuGraphUnit* m_pHead = nullptr;
  SpaceData::stuGraphUnit* m_pTail = nullptr;
  std::int32_t m_nCount = 0;
  std::int32_t m_nReserved = 0;
  SpaceData::stuGraphUnit* m_pSectionStart = nullptr;
  bool m_bDash = false;
  std::int32_t m_nXor;
  KcEdJigDynInputGraphData* m_pDynInput;
  KcEdJigDynTraceGraphData* m_pDynTrace;
  KcEdJigPolarAxisTraceGraphData* m_pPolarTrace;
  KcEdJigGridTraceGraphData* m_pGridTrace;
};

//! The drawing callback of the point, distance and angle prompts.
class KVARX52_API KcEdGetPointWorldDraw {
 public:
  virtual ~KcEdGetPointWorldDraw();
  //! Called on every redraw of the prompt's drag with the world draw and the current point.
  virtual void draw(KcGiWorldDraw* worldDraw, const KcGePoint3d& point) = 0;
  virtual void setCurrentPoint(KcGePoint3d point);
  virtual void currentSamplerPoint(KcGePoint3d point);
};
