// KvSearchSpaceIndex: a two-dimensional index of axis-aligned rectangles keyed by the host's 64-bit
// ids, kept in the drawing of one control. Each rectangle is a line of the control's model space from
// one corner to the other, carrying the host's id in its extended data; the window query asks the
// display kernel for the units whose extents overlap the window. The rectangle's key is the line's
// object id; only keys this index handed out are accepted back (any other key answers 0).
//
// KvSearchSpace (the exported class with its host dialog) forwards here once its control exists.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "geometry/KcGePoint2d.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

class COcxDlg;

class TARVO52_API KvSearchSpaceIndex {
 public:
  static constexpr const char16_t* kAppName = u"KvSearchSpaceExData";

  //! Over the drawing of `control` (null: every call answers 0).
  explicit KvSearchSpaceIndex(COcxDlg* control = nullptr) : m_control(control) {}

  //! Another control forgets the keys handed out over the last one (its drawing may be gone).
  void SetControl(COcxDlg* control) {
    if (control != m_control) {
      m_keys.clear();
    }
    m_control = control;
  }
  COcxDlg* Control() const { return m_control; }

  //! The new rectangle's key, 0 on failure; `redraw` 1 when the line has no display data yet.
  std::int64_t Add(const KcGePoint2d& first, const KcGePoint2d& second, std::int64_t hostId, int& redraw);
  //! 1 when the rectangle (not erased) took the new corners.
  int Modify(std::int64_t key, const KcGePoint2d& first, const KcGePoint2d& second, int& redraw);
  //! Erases (erase non-zero) or restores the rectangle; 1 when it is in the requested state.
  int Erase(std::int64_t key, int& redraw, int erase);
  //! 1 when the control's view was zoomed to the drawing's extents.
  int ZoomE();
  //! Appends the host ids of the rectangles overlapping the window; 1 when `ids` is non-empty.
  int SSGet(const KcGePoint2d& first, const KcGePoint2d& second, std::vector<std::int64_t>& ids);

 private:
  bool Known(std::int64_t key) const { return key != 0 && m_keys.count(key) != 0; }

  COcxDlg* m_control = nullptr;
  std::unordered_set<std::int64_t> m_keys;
};
