// KvSearchSpace: a two-dimensional index of axis-aligned rectangles keyed by the host's 64-bit ids,
// with a window query. It keeps nothing of its own: a hidden dialog (CSearchSpaceDialog) holds a
// private control instance, and each rectangle is a line of that control's drawing with the host's id
// in its extended data (KvSearchSpaceIndex). The dialog can be shown, which displays the rectangles as
// their diagonals, and its view zoomed to them.
//
// Copies share one index (the last copy to go deletes the dialog and its control).
#pragma once

#include "control/api/Tarvo52Export.h"

#include "geometry/KcGePoint2d.h"

#include "afx/core/afxcoll.h"

#include <cstdint>
#include <memory>

class KvSearchSpaceImp;

class TARVO52_API KvSearchSpace {
 public:
  //! An index without window: every call answers 0 until Create.
  KvSearchSpace();
  virtual ~KvSearchSpace();
  KvSearchSpace(const KvSearchSpace& other);
  KvSearchSpace& operator=(const KvSearchSpace& other);

  //! 1 when the dialog's window (hidden) and its control were made now, 0 when they existed already
  //! or could not be made.
  int Create();
  //! Shows (non-zero) or hides the window; 1 when the window exists, else 0.
  int Show(int show);
  //! A rectangle from two opposite corners (any order) for the host's id: its key, 0 on failure.
  //! `redraw` is 1 when the kernel holds no display data for it yet (the host redraws), else 0.
  std::int64_t Add(const KcGePoint2d& first, const KcGePoint2d& second, std::int64_t hostId, int& redraw);
  //! Moves the rectangle of `key` (not erased) to new corners; 1 when it moved. A key this index did
  //! not hand out answers 0.
  int Modify(std::int64_t key, const KcGePoint2d& first, const KcGePoint2d& second, int& redraw);
  //! Erases (non-zero) or restores (zero) the rectangle of `key`; 1 when it is in that state after.
  int Erase(std::int64_t key, int& redraw, int erase);
  //! Zooms the control's view to the rectangles; 1 when it did.
  int ZoomE();
  //! Appends the host ids of the rectangles the kernel finds in the window between two corners; 1
  //! when `ids` holds any entry afterwards (it is not cleared first).
  int SSGet(const KcGePoint2d& first, const KcGePoint2d& second, CArray<std::int64_t, std::int64_t>& ids);

 private:
  std::shared_ptr<KvSearchSpaceImp> m_pImp;
};
