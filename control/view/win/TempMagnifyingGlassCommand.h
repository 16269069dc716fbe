// TempMagnifyingGlassCommand: the temporary message command of "MagnifyingGlass": it keeps the
// magnifier open over the control window while it runs, marks the magnified part of the main view
// with the kernel's rectangle cursor, holds back the main view's clicks and repaints the magnifier
// as the cursor moves or the view changes.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/database/KcDbObjectReactor.h"

#include "kernel/core/KvMessageManager.h"

class CMagnifyingGlassDialog;
class KvSpecialCursorForCoustomRect;

class TARVO52_API TempMagnifyingGlassCommand : public CTempMessageCommand, public KcDbObjectReactor {
 public:
  //! The index of the magnifier's cursor (resource 4043) in the control's shared cursors.
  static constexpr int kCursorIndex = 14;

  explicit TempMagnifyingGlassCommand(KvDocBase* doc);
  ~TempMagnifyingGlassCommand() override;

  void OnBeginCommand() override;
  void OnEndCommand(bool forced) override;
  long OnViewLButtonDown(unsigned flags, KcGePoint2d point) override;
  long OnViewLButtonUp(unsigned flags, KcGePoint2d point) override;
  long OnViewRButtonDown(unsigned flags, KcGePoint2d point) override;
  long OnViewRButtonUp(unsigned flags, KcGePoint2d point) override;
  long OnViewMouseMove(unsigned flags, KcGePoint2d point) override;
  void objectClose(const KcDbObject* dbObj) override;

  //! The rectangle cursor takes the size of a magnifier client of cx x cy pixels at magnification m.
  void FitCursorTo(int cx, int cy, double m);
  CMagnifyingGlassDialog* GetDialog() const { return m_pDialog; }

 private:
  void InvalidateMagnifier();
  void ShowMagnifierCursor();

  CMagnifyingGlassDialog* m_pDialog = nullptr;
  KvSpecialCursorForCoustomRect* m_pCursor = nullptr;
};
