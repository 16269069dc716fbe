// Window and crossing selection after a click of the selection tool into empty space: a temporary
// message command drags a rectangle from the tool's first corner, drawn solid for a window (dragged
// to the right) and dashed for a crossing (dragged to the left); the next click selects through
// IntelliSelect::SelectWindow.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "geometry/KcGePoint2d.h"
#include "kernel/core/KvMessageManager.h"
#include "kernel/core/KvSystemEventReactor.h"
#include "kernel/core/KvTempDisplayObject.h"

#include <cstdint>
#include <memory>

class IntelliSelect;
class KvDisplay;
class KvSpecialCursor;

//! The rubber band of the window: the view-aligned rectangle of two world corners.
class TARVO52_API IntelliSelectMessageCommandEntity : public KvTempDisplayObject {
 public:
  IntelliSelectMessageCommandEntity(const KcGePoint2d& first, const KcGePoint2d& second);
  int Draw(CDC* dc) override;

  //! The first corner lies right of the second on the screen.
  bool IsCrossing() const;

  ~IntelliSelectMessageCommandEntity() override;

  KcGePoint2d m_first;
  KcGePoint2d m_second;
  //! The command's pointer to the band, cleared when the display deletes the band first.
  IntelliSelectMessageCommandEntity** m_ppOwner = nullptr;
};

class TARVO52_API IntelliSelectMessageCommand : public CTempMessageCommand, public KvSystemEventReactor {
 public:
  explicit IntelliSelectMessageCommand(IntelliSelect* tool);
  ~IntelliSelectMessageCommand() override;

  void OnBeginCommand() override;
  void OnEndCommand(bool forced) override;
  //! Follows the mouse; 0, so that the move goes on to the other commands.
  long OnViewMouseMove(unsigned flags, KcGePoint2d point) override;
  //! Selects by the rectangle and ends the command; 1.
  long OnViewLButtonDown(unsigned flags, KcGePoint2d point) override;
  //! A display that goes while the command runs (its document closing) takes the cursor with it.
  void BeginDestoryDispalyHandle(KvDisplay* display) override;

  //! The rubber band while the command runs (owned by the display's temporary objects), else null.
  const IntelliSelectMessageCommandEntity* RubberBand() const { return m_pEntity; }

 private:
  KcGePoint2d WorldPoint(const KcGePoint2d& view) const;
  void ShowRubberBand();
  void RemoveRubberBand();

  IntelliSelectMessageCommandEntity* m_pEntity = nullptr;
  std::unique_ptr<KvSpecialCursor> m_pCursor;
  KvDisplay* m_pCursorDisplay = nullptr;
  IntelliSelect* m_pTool;
  std::int32_t m_savedPointStatus = 0;
};
