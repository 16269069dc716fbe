// Temporary message commands that drag a rubber band over the view (TempDynDisplayMessageCommand)
// and the zoom window built on it ("WindowZoom"; the right-button tool passes its click as the first
// corner): the band follows the mouse from the first corner, and the next left click zooms to it.
#pragma once

#include "control/api/Tarvo52Export.h"
#include "control/view/ZoomPanKit_p.h"

#include "geometry/KcGePoint2d.h"
#include "kernel/core/KvDocInteriorEvent.h"
#include "kernel/core/KvMessageManager.h"
#include "kernel/core/KvSystemEventReactor.h"
#include "kernel/core/KvTempDisplayObject.h"

#include <memory>

class KvDisplay;

//! What a rubber-band command shows: something drawn in view pixels over the view.
class TARVO52_API TempDynDisplayMessageCommandGraphData : public KvTempDisplayObject {
 public:
  ~TempDynDisplayMessageCommandGraphData() override;
  //! The command's pointer to the band, cleared when the display deletes the band first.
  TempDynDisplayMessageCommandGraphData** m_ppOwner = nullptr;
};

class TARVO52_API TempDynDisplayMessageCommand : public CTempMessageCommand,
                                                 public KvDocInteriorEvent,
                                                 public KvSystemEventReactor {
 public:
  explicit TempDynDisplayMessageCommand(KvDocBase* doc);
  ~TempDynDisplayMessageCommand() override;

  void OnBeginCommand() override;
  void OnEndCommand(bool forced) override;
  //! The view changed under the band: it is recomputed for the cursor.
  void IntelliRealZoomedEvent() override;
  //! The band's display goes: the band goes with it.
  void BeginDestoryDispalyHandle(KvDisplay* display) override;

  //! Shows `band` (owned by the display's temporary objects from now on) in place of the one shown.
  void ShowEntity(TempDynDisplayMessageCommandGraphData* band);
  //! The band changed: its display repaints the temporary objects.
  void UpdateEntity();
  void HideEntity();
  const TempDynDisplayMessageCommandGraphData* ShownEntity() const { return m_pGraphData; }

 private:
  TempDynDisplayMessageCommandGraphData* m_pGraphData = nullptr;
};

//! The band of the zoom window: the view-aligned rectangle of two drawing corners.
class TARVO52_API TempZoomWindowMessageCommandEntity : public TempDynDisplayMessageCommandGraphData {
 public:
  int Draw(CDC* dc) override;
  KcGePoint2d m_first;
  KcGePoint2d m_second;
};

class TARVO52_API TempZoomWindowMessageCommand : public TempDynDisplayMessageCommand {
 public:
  //! With a first corner the command waits for the second; without one for the first.
  TempZoomWindowMessageCommand(KvDocBase* doc, const KcGePoint2d* firstCorner);
  ~TempZoomWindowMessageCommand() override;

  void OnBeginCommand() override;
  void OnEndCommand(bool forced) override;
  //! The first click takes the first corner, the second zooms to the window and ends the command; 1.
  long OnViewLButtonDown(unsigned flags, KcGePoint2d point) override;
  //! The band follows the mouse; 0, so that the move goes on to the other commands.
  long OnViewMouseMove(unsigned flags, KcGePoint2d point) override;

  bool IsWaitingFirstCorner() const { return m_bWaitFirst; }
  const KcGePoint2d& FirstCorner() const { return m_first; }

 private:
  void ShowBand();
  void SetSpecialCursor(int kind);

  KcGePoint2d m_first;
  KcGePoint2d m_second;
  bool m_bWaitFirst;
  TempZoomWindowMessageCommandEntity* m_pBand = nullptr;
  ZoomPanKit::ToolCursor m_specialCursor;
};
