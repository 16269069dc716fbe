// The drawn cursor of a display: cross-hair, pick box or rectangle, painted by inverting the pixels
// under it (drawing twice restores them), and the scoped special cursors that change it for a while.
#pragma once

#include "kernel/core/KvKernelExport.h"

#include "afx/core/afxtypes.h"
#include "afx/core/afxwintypes.h"
#include "geometry/KcGePoint3d.h"

class KvDisplay;
class CDC;

class KVKERNEL52_API KvCursorDrawManager {
 public:
  enum CursorType {
    kCrossHair = 1,         //!< cross-hair only
    kPickBox = 2,           //!< pick box only
    kNoDrawnCursor = 3,     //!< nothing drawn (system or icon cursor)
    kCrossHairPickBox = 4,  //!< cross-hair with pick box (default)
    kRectangle = 5          //!< a rectangle of SetCursorWidth around the cursor
  };

  explicit KvCursorDrawManager(KvDisplay* display);

  //! Sets the type (1..5; other values are refused and change nothing); answers the previous type.
  int ChangeCursor(int type);
  int GetCursorType() const { return m_type; }
  //! Erases the mark at the old pixel (when one is shown) and draws it at `pt`. A null DC paints on the
  //! view's window (nothing without one; the position is still recorded).
  void DrawCursor(CPoint pt, CDC* dc = nullptr);
  //! After the view was repainted (the old mark went with it): the mark again at the last position.
  void DrawAfterRepaint(CDC* dc);
  //! Records the position without drawing.
  void SetCursorPos(int x, int y);
  //! The last position; false before any.
  bool GetBakCursorPos(CPoint& pt) const;
  //! The last position as a drawing point (z 0); false before any.
  bool GetCursorPosDocCoord(KcGePoint3d& pt) const;
  //! Pick-box side in pixels; 0 follows the document's pick-box width.
  void SetPickBoxWidth(int pixels) { m_pickBox = pixels; }
  int GetPickBoxWidth() const;
  //! Half length of the cross-hair arms in pixels; 0 = across the whole view; a negative value
  //! follows the document's cross-hair length (the start value).
  void SetCrossLong(int pixels) { m_crossLong = pixels; }
  int GetCrossLong() const;
  //! Size of the rectangle cursor in pixels.
  void SetCursorWidth(int w, int h) {
    m_rectW = w;
    m_rectH = h;
  }

 private:
  //! What a mark was drawn with, so that it is erased the same way after the settings change.
  struct Look {
    int type, box, crossLong, rectW, rectH;
  };
  Look Current() const;
  void Paint(CDC* dc, CPoint pt, const Look& look) const;

  KvDisplay* m_display;
  int m_type = kCrossHairPickBox;
  int m_pickBox = 0;
  int m_crossLong = -1;
  int m_rectW = 0, m_rectH = 0;
  bool m_hasPos = false;
  bool m_shown = false;
  Look m_shownLook{};
  CPoint m_pos{0, 0};
};

//! Sets a display's cursor type for its lifetime and restores it (and the document's view cursor)
//! afterwards unless SetNoRestore was called. Types outside 1..5 are read as jig types: 7 -> 3,
//! 8 -> 2, 13 -> 5, others -> 1.
class KVKERNEL52_API KvSpecialCursor {
 public:
  KvSpecialCursor(KvDisplay* display, int type);
  virtual ~KvSpecialCursor();
  KvSpecialCursor(const KvSpecialCursor&) = delete;
  KvSpecialCursor& operator=(const KvSpecialCursor&) = delete;

  void SetNoRestore() { m_restore = false; }
  static int MapType(int type);

 protected:
  KvDisplay* m_display;
  int m_savedType = KvCursorDrawManager::kCrossHairPickBox;
  HCURSOR m_savedCursor = nullptr;
  bool m_restore = true;
};

//! The rectangle cursor (type 5) of a given size.
class KVKERNEL52_API KvSpecialCursorForCoustomRect : public KvSpecialCursor {
 public:
  explicit KvSpecialCursorForCoustomRect(KvDisplay* display);
  void SetCursorWidth(int w, int h);
};
