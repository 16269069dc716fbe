// KvAnimation: how a host animates entities of a control's drawing without changing the drawing's
// display data. An animation entity's real entity is hidden and a private copy of it (its animation
// copy) is drawn over the view on every display update; the host moves or edits the copy. A frame
// (StartDraw, Draw, EndDraw) draws copies straight onto the current view image. Animation entities
// can blink through a list of colours on the control window's timer 74567. Model space only.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afxwintypes.h"

#include <cstdint>
#include <vector>

class COcxDlg;
class KcDbEntity;
class TarvoAnimationImp;

class TARVO52_API KvAnimation {
 public:
  //! Works on the animation data of `control`'s document.
  explicit KvAnimation(COcxDlg* control);
  virtual ~KvAnimation();
  KvAnimation(const KvAnimation&) = delete;
  KvAnimation& operator=(const KvAnimation&) = delete;

  //! Begins a frame; nothing unless the document shows model space.
  void StartDraw();
  //! Draws the running copy of `id` into the frame; ignored outside a frame.
  void Draw(KcDbObjectId id);
  //! Shows the frame over the view image with every running copy, and ends it.
  void EndDraw();
  //! The animation copy of `id` (owned by the document's animation data); null when `id` is not an
  //! animation entity or is stopped.
  KcDbEntity* GetAnimationEntity(KcDbObjectId id);

  //! Makes `id` an animation entity: its copy is made and the real entity hidden; an entity that is
  //! one already keeps its first copy.
  static void InitAnimationEntity(KcDbObjectId id);
  //! Stops (the real entity shows again, its copy no longer) or restarts one animation entity, or
  //! every one for a null id. False for an id that is not an animation entity or does not open.
  bool Stop(KcDbObjectId id, bool stop);
  //! Ends the animation of `id`: its copy goes and the real entity shows again.
  void Remove(KcDbObjectId id);

  //! Blinks the animation entity `id` for `count` ticks (negative: until taken off); false when it
  //! is not an animation entity.
  bool Twinke(KcDbObjectId id, std::int32_t count);
  //! Takes `id` off the blinking, its copy back in the real entity's colour; true.
  bool DelTewink(KcDbObjectId id);
  bool DelAllTewink();
  //! The blink colours (COLORREF values) from now on, starting with the first; empty changes nothing.
  void SetTwinkeColor(const std::vector<COLORREF>& colours);
  //! The blink period in milliseconds, 100 at the least.
  void SetTwinkeTime(std::int32_t milliseconds);

 private:
  TarvoAnimationImp* m_pImp;
};
