// The thin bars by which three panels of a control window are resized: the command-line window
// under the view (a horizontal bar, CCmdWindowSplitterWnd), the dock-bar panel and the property
// window at the side of the view (vertical bars, CKvDockbarSplitterWnd and CPropWindowSplitterWnd).
// A bar paints itself flat, shows its cursor and, on a left-button press, runs its own drag loop
// with an inverted tracker over the desktop, then reports the final position to its owner. The drag
// bounds and the bar's placement are portable; the windows exist on Windows only.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afx.h"
#include "afx/core/afxtypes.h"

#include <memory>

class CWnd;

//! The size limits of one pane next to a bar, in pixels.
struct KvPaneLimits {
  int minWidth = 0;
  int minHeight = 0;
  int maxWidth = 0;
  int maxHeight = 0;
};

//! The owner of a bar: the panes on either side (first = upper or left) and the reaction to a move.
class TARVO52_API IKvSplitterOwner {
 public:
  virtual ~IKvSplitterOwner();
  //! The two panes in screen coordinates and their limits; false refuses the drag.
  virtual bool GetSplitPanes(RECT& first, RECT& second, KvPaneLimits& firstLimits, KvPaneLimits& secondLimits) = 0;
  //! The final tracker's centre x and top y, in screen coordinates.
  virtual void OnSplitterMoved(int x, int y) = 0;
};

namespace KvSplitter {

//! The range the bar's leading edge may take across its direction (y for a horizontal bar, x for a
//! vertical one) between the panes' minimums and maximums; false when it collapses.
TARVO52_API bool DragBounds(bool horizontal, int thickness, const RECT& first, const RECT& second,
                            const KvPaneLimits& firstLimits, const KvPaneLimits& secondLimits, int& low, int& high);
//! `value` held at the bounds: at or below `low` it is `low`, at or above `high` it is `high`.
TARVO52_API int Clamp(int value, int low, int high);
//! The bar centred on (cx, cy), `length` long across the panes.
TARVO52_API RECT BarRect(bool horizontal, int thickness, int length, int cx, int cy);

}  // namespace KvSplitter

class TARVO52_API KvSplitterWnd {
 public:
  enum : int { kThickness = 4 };
  static constexpr COLORREF kFace = 0xE0E0E0;

  KvSplitterWnd(IKvSplitterOwner& owner, bool horizontal, bool commandLineCursor);
  virtual ~KvSplitterWnd();
  KvSplitterWnd(const KvSplitterWnd&) = delete;
  KvSplitterWnd& operator=(const KvSplitterWnd&) = delete;

  //! Creates the bar window "KvSplitter" (class "KvSplitterWnd") in `parent`, with an empty rectangle.
  bool CreateSplitter(CWnd* parent);
  //! Places the bar centred on (cx, cy), `length` long (client coordinates of the parent).
  void MoveAround(int length, int cx, int cy);
  void Show(bool show);
  HWND GetSafeHwnd() const;
  bool IsHorizontal() const { return m_bHorizontal; }
  int GetThickness() const { return m_nThickness; }
  IKvSplitterOwner& Owner() const { return m_owner; }

 private:
  struct Window;
  int m_nThickness = kThickness;
  bool m_bHorizontal;
  bool m_bCommandLineCursor;
  IKvSplitterOwner& m_owner;
  std::unique_ptr<Window> m_pWindow;
};

//! The bar above the command-line window; its owner is the control window.
class TARVO52_API CCmdWindowSplitterWnd : public KvSplitterWnd {
 public:
  explicit CCmdWindowSplitterWnd(IKvSplitterOwner& owner) : KvSplitterWnd(owner, true, true) {}
};

//! The bar on the inner edge of the dock-bar panel.
class TARVO52_API CKvDockbarSplitterWnd : public KvSplitterWnd {
 public:
  explicit CKvDockbarSplitterWnd(IKvSplitterOwner& owner) : KvSplitterWnd(owner, false, false) {}
};

//! The bar on the inner edge of the property window.
class TARVO52_API CPropWindowSplitterWnd : public KvSplitterWnd {
 public:
  explicit CPropWindowSplitterWnd(IKvSplitterOwner& owner) : KvSplitterWnd(owner, false, false) {}
};
