// What the find-text panel does apart from its window: the search history (remembered in the
// profile section "Tarvo"), the range picked with two point prompts and its rubber band, and the
// marker's geometry around a found text (its widened box, the circle and the arrow, in view pixels)
// with the rule that zooms in on a small text.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "drawing/editor/KcEdJigGraphData.h"

#include "afx/core/afxstr.h"
#include "geometry/KcGePoint3d.h"

#include <array>
#include <utility>
#include <vector>

//! The searched strings, oldest first.
class KVEDIT52_API KvFindTextHistory {
 public:
  //! The history keeps this many entries; older ones are dropped.
  static constexpr std::size_t kMostEntries = 100;
  //! The search box shows this many, newest first.
  static constexpr std::size_t kShownEntries = 10;

  //! "HistoryArraySize" entries from "HistoryArrayValue%d", in order (the newest kMostEntries).
  void Load();
  //! Every entry, oldest first, and their number.
  void Save() const;
  //! `text` becomes the newest entry, moved from its place when it is there (compared exactly).
  void Use(const CString& text);
  //! The entries the search box shows, newest first.
  std::vector<CString> Shown() const;
  const std::vector<CString>& Entries() const { return m_entries; }

 private:
  std::vector<CString> m_entries;
};

//! The rubber band of the range's second corner: the closed rectangle from the first corner to the
//! cursor as a polyline of width 1 in colour 4.
class KVEDIT52_API CKvSelectRangDraw : public KcEdGetPointWorldDraw {
 public:
  explicit CKvSelectRangDraw(const KcGePoint3d& first) : m_first(first) {}
  ~CKvSelectRangDraw() override;
  void draw(KcGiWorldDraw* worldDraw, const KcGePoint3d& point) override;

 private:
  KcGePoint3d m_first;
};

namespace KvFindTextPanel {

//! Asks "选择第一个点：" and "选择第二个点：" (with the rubber band); false, leaving the corners, when
//! either prompt gets no point.
KVEDIT52_API bool PickRange(KcGePoint3d& corner1, KcGePoint3d& corner2);

struct Pixel {
  int x = 0;
  int y = 0;
  bool operator==(const Pixel&) const = default;
};

//! The found text's extents widened by 2 drawing units on each side: the four corners from the lower
//! left, counter-clockwise.
KVEDIT52_API std::array<KcGePoint3d, 4> MarkerBox(const KcGePoint3d& low, const KcGePoint3d& high);
//! The 400 corners of the marker's circle of radius 100 pixels about `centre`: for i = 0 to 99 the
//! horizontal offsets +i and -i with the vertical offsets +r and -r, r = sqrt(10000 - i^2) cut toward
//! zero, in the order that goes round once clockwise from the top.
KVEDIT52_API std::vector<Pixel> MarkerCircle(const Pixel& centre);
//! The three ends of the arrow's lines from the centre (x to the right, y downward).
KVEDIT52_API std::array<Pixel, 3> MarkerArrow(const Pixel& centre);
//! Whether the view zooms in on the box: the visible area more than 5 times the box both ways.
KVEDIT52_API bool ZoomsIn(double visibleWidth, double visibleHeight, double boxWidth, double boxHeight);

}  // namespace KvFindTextPanel
