// The drawing-file background of a control: another drawing, tinted, shown under the control's own
// by a hidden second control window (in a hidden dialog beside the control) that follows the first; and the one
// background hook of the process, which the display kernel asks to paint a view's buffer before the view's entities.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "geometry/KcGePoint2d.h"
#include "kernel/core/KvSystemEventReactor.h"
#include "kernel/core/TarvoBackGroundBase.h"

#include "afx/core/afx.h"

#include <cstdint>

class CDrawBackgroundDialog;
class COcxDlg;
class KcDbDatabase;
class KvBmpDC;

class TARVO52_API CKvDwgBackGround {
 public:
  explicit CKvDwgBackGround(COcxDlg* owner);
  //! The second window goes with it.
  ~CKvDwgBackGround();
  CKvDwgBackGround(const CKvDwgBackGround&) = delete;
  CKvDwgBackGround& operator=(const CKvDwgBackGround&) = delete;

  //! Opens `path` (local or web) in the second window (made hidden on first use, over the owner, in
  //! its dialog),
  //! tints its layers and current-space entities with `tint` (`plain`: replaced by it), zooms the
  //! owner to its extents when `zoom` and redraws the owner when `redraw`. 1 on success; on failure
  //! the second window is gone and the owner is redrawn without it: 0.
  int Open(const CString& path, COLORREF tint, bool plain, bool zoom, bool redraw);
  //! Paints the second window's drawing, seen through the given view, over `background` into
  //! `buffer`; 1, or 0 without a second window.
  int Draw(KvBmpDC* buffer, COLORREF background, const KcGePoint2d& centre, double height, double width, double twist);
  //! Keeps the second window over the owner and its view the owner's view size.
  void FollowOwner();
  bool HasLiveWindow() const;
  COcxDlg* GetInnerControl() const;

  //! A colour value (colour method in the top byte, red, green and blue below) tinted: RGB and index
  //! colours become RGB colours whose channels are the tint's (`plain`) or (old + tint + 1) mod 256
  //! with 0 turned to 10; other colours stay.
  static std::uint32_t TintColour(std::uint32_t value, COLORREF tint, bool plain);
  //! Tints every layer and every entity of the current space of `database`.
  static void TintDatabase(KcDbDatabase* database, COLORREF tint, bool plain);

 private:
  bool MakeInnerControl();
  void DropInnerControl();
  void RedrawOwner();

  COcxDlg* m_pOwner;
  //! The hidden dialog that holds the second window (owned), or null.
  CDrawBackgroundDialog* m_pDialog = nullptr;
};

//! The kernel's background hook: a control's drawing-file background (model space only), else its
//! visible image background, else its host-drawn background.
class TARVO52_API CKvDwgBackGroundRector : public TarvoBackGroundBase, public KvSystemEventReactor {
 public:
  static CKvDwgBackGroundRector& Instance();
  ~CKvDwgBackGroundRector() override;

  void Draw(KvDocBase* doc, KvBmpDC* buffer, int& drawn) override;
  //! The drawing-file background of the document's control follows the control.
  void KvViewOnSize(KvDocBase* doc, unsigned type, int cx, int cy) override;

 private:
  CKvDwgBackGroundRector() = default;
};
