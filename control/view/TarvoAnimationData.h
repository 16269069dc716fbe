// The animation data of a control document (its animation entities with their copies, and their
// blinking) and the frame that draws copies straight onto the view image. One animation data per
// document, made with the document and deleted with it; a database re-initialisation drops every
// animation entity without showing the real entities again (they went with the old drawing).
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/runtime/KcCmColor.h"
#include "drawing/runtime/KcDbObjectId.h"

#include "kernel/core/GraphUnitOpt.h"

#include "afx/core/afxwintypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class CDC;
class COcxDlg;
class EntityWorldDrawOption;
class KcDbEntity;
class KvDisplay;
class KvDocArx;
class KvDocBase;
class TarvoAnimationData;

//! The units drawn into a frame (owned) and the display units of running copies (borrowed), painted
//! together over a view image.
class TarvoAnimationGraphData : public GraphUnitOpt {
 public:
  explicit TarvoAnimationGraphData(KvDisplay* display);
  ~TarvoAnimationGraphData() override;
  TarvoAnimationGraphData(const TarvoAnimationGraphData&) = delete;
  TarvoAnimationGraphData& operator=(const TarvoAnimationGraphData&) = delete;

  void OnAddGraphUnitData(SpaceData::stuGraphUnit* unit) override;
  //! Adds the chain `head` (not owned: it stays the copy's display data).
  void AddChain(SpaceData::stuGraphUnit* head);
  bool IsEmpty() const { return m_owned.empty() && m_borrowed.empty(); }
  int Count() const { return static_cast<int>(m_owned.size() + m_borrowed.size()); }
  //! Paints the collected chains, then the frame's own units, into `dc`.
  void Draw(CDC* dc);

 private:
  std::vector<SpaceData::stuGraphUnit*> m_owned;
  std::vector<SpaceData::stuGraphUnit*> m_borrowed;
};

//! One frame on a document's animation data: the kernel's animation-drawing flag is set from Begin
//! until End, copies drawn in between are collected and End shows them with the running copies.
class TarvoAnimationFrame {
 public:
  explicit TarvoAnimationFrame(TarvoAnimationData* data);
  ~TarvoAnimationFrame();
  TarvoAnimationFrame(const TarvoAnimationFrame&) = delete;
  TarvoAnimationFrame& operator=(const TarvoAnimationFrame&) = delete;

  //! Nothing unless the document shows model space; true when the frame began.
  bool Begin();
  void Draw(KcDbEntity* copy);
  void End();
  bool IsOpen() const { return m_bOpen; }

 private:
  TarvoAnimationData* m_pData;
  std::unique_ptr<TarvoAnimationGraphData> m_graph;
  std::unique_ptr<EntityWorldDrawOption> m_option;
  bool m_bOpen = false;
};

//! The blinking of a document's animation entities on the control window's timer 74567.
class TARVO52_API TarvoAnimationTwinke {
 public:
  TarvoAnimationTwinke(COcxDlg* control, TarvoAnimationData* data);
  virtual ~TarvoAnimationTwinke();
  TarvoAnimationTwinke(const TarvoAnimationTwinke&) = delete;
  TarvoAnimationTwinke& operator=(const TarvoAnimationTwinke&) = delete;

  bool Twinke(const KcDbObjectId& id, std::int32_t count);
  bool DelTewink(const KcDbObjectId& id);
  bool DelAllTewink();
  void SetTwinkeColor(const std::vector<COLORREF>& colours);
  void SetTwinkeTime(std::int32_t milliseconds);
  //! One tick: the blinking copies recoloured with the tick's colour and shown in a frame.
  void Tick();

  const std::map<KcDbObjectId, std::int32_t>& Entities() const { return m_entities; }
  const std::vector<KcCmColor>& Colours() const { return m_colours; }
  std::int32_t Period() const { return m_period; }
  bool IsTimerRunning() const { return m_bTimerRunning; }

 private:
  void RestoreColour(const KcDbObjectId& id);
  void StopTimer();
  KcCmColor TickColour();

  std::map<KcDbObjectId, std::int32_t> m_entities;
  std::vector<KcCmColor> m_colours;
  COcxDlg* m_pControl;
  TarvoAnimationData* m_pData;
  bool m_bTimerRunning = false;
  std::int32_t m_period = 500;
  unsigned m_nextColour = 0;
};

class TARVO52_API TarvoAnimationData {
 public:
  struct Entry {
    std::unique_ptr<KcDbEntity> copy;
    bool stopped = false;
  };

  TarvoAnimationData(KvDocArx* doc, COcxDlg* control);
  virtual ~TarvoAnimationData();
  TarvoAnimationData(const TarvoAnimationData&) = delete;
  TarvoAnimationData& operator=(const TarvoAnimationData&) = delete;

  std::map<KcDbObjectId, Entry>& Entities() { return m_entities; }
  //! The copy of `id` (stopped or not); null for an id that is not an animation entity.
  KcDbEntity* CopyOf(const KcDbObjectId& id) const;
  //! The copy of `id` unless it is stopped.
  KcDbEntity* RunningCopyOf(const KcDbObjectId& id) const;
  TarvoAnimationTwinke& Blink() { return *m_blink; }
  KvDocArx* Document() const { return m_pDoc; }
  COcxDlg* Control() const { return m_pControl; }
  //! Frees every copy and forgets the animation entities (the real entities stay as they are).
  void DropAll();
  //! Adds the running copies to `graph`: their display units, or the copy drawn afresh where it has
  //! none.
  void CollectRunning(TarvoAnimationGraphData& graph, EntityWorldDrawOption& option) const;
  //! After a display update: the running copies over `dc` (the view's image).
  void DrawForUpdate(KvDisplay* display, CDC* dc);
  //! The units the last frame showed (0 when it showed nothing).
  int LastFrameUnits() const { return m_nLastFrameUnits; }
  void SetLastFrameUnits(int count) { m_nLastFrameUnits = count; }

  //! The animation data of `doc`, made on first use for a control document; null for others.
  static TarvoAnimationData* Of(KvDocBase* doc);
  static TarvoAnimationData* Find(KvDocBase* doc);
  static void Release(KvDocBase* doc);
  //! Registers the database re-initialisation reactor with the kernel (once).
  static void Install();

 private:
  KvDocArx* m_pDoc;
  COcxDlg* m_pControl;
  std::map<KcDbObjectId, Entry> m_entities;
  std::unique_ptr<TarvoAnimationTwinke> m_blink;
  int m_nLastFrameUnits = 0;
};
