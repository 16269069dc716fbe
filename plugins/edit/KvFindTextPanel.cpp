// The find-text panel's history, range and marker geometry.
#include "plugins/edit/KvFindTextPanel.h"

#include "kvxdbg/KvxDbgUiPrPoint.h"

#include "control/api/Tarvo.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/graphics/KcGiWorldDraw.h"

#include "base/KvTextHelpers.h"

#include <algorithm>
#include <cmath>

namespace {

// Keeps the list of searched strings in step with the profile, prompts for a search range, and
// computes the outline that marks a found text. The history is held oldest first: loading fills
// it, using a string moves that string to the end, and saving writes it back under numbered keys.
// The range prompts draw a band from the first corner while the second is picked. The marker
// functions are pure geometry and share no state with the rest.
constexpr PCXSTR kSection = u"Tarvo";
constexpr int kRadius = 100;
constexpr double kWiden = 2.0;
constexpr double kZoomShare = 5.0;
constexpr std::uint16_t kBandColour = 4;

CString ValueKey(std::size_t index) { return KvT::Format(u"HistoryArrayValue%d", static_cast<int>(index)); }

}  // namespace

void KvFindTextHistory::Load() {
  m_entries.clear();
  const int count = Tarvo::GetProfileIntW(u"HistoryArraySize", 0, kSection);
  for (int i = 0; i < count; ++i) {
    m_entries.push_back(Tarvo::GetProfileStringW(ValueKey(static_cast<std::size_t>(i)).GetString(), u"", kSection));
  }
  // With 103 stored entries the first 3 go, leaving the newest 100.
  if (m_entries.size() > kMostEntries) {
    m_entries.erase(m_entries.begin(), m_entries.end() - static_cast<std::ptrdiff_t>(kMostEntries));
  }
}

void KvFindTextHistory::Save() const {
  // Keys beyond this count are not removed from the profile; loading reads only as far as the
  // count, so they have no effect.
  Tarvo::SetProfileInt(u"HistoryArraySize", static_cast<int>(m_entries.size()), kSection);
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    Tarvo::SetProfileString(ValueKey(i).GetString(), m_entries[i].GetString(), kSection);
  }
}

void KvFindTextHistory::Use(const CString& text) {
  const auto found = std::find(m_entries.rbegin(), m_entries.rend(), text);
  if (found != m_entries.rend()) {
    // A reverse iterator's base() points one element past it, hence the step before converting.
    // With A, B, C and a search for B, found.base() is C and next(found).base() is B.
    m_entries.erase(std::next(found).base());
  }
  m_entries.push_back(text);
  // Loading caps the list and each use adds at most one entry, so dropping one is enough.
  if (m_entries.size() > kMostEntries) {
    m_entries.erase(m_entries.begin());
  }
}

std::vector<CString> KvFindTextHistory::Shown() const {
  std::vector<CString> shown;
  for (auto it = m_entries.rbegin(); it != m_entries.rend() && shown.size() < kShownEntries; ++it) {
    shown.push_back(*it);
  }
  return shown;
}

CKvSelectRangDraw::~CKvSelectRangDraw() = default;

void CKvSelectRangDraw::draw(KcGiWorldDraw* worldDraw, const KcGePoint3d& point) {
  if (worldDraw == nullptr) {
    return;
  }
  KcDbPolyline band;
  // The corners go round the rectangle in order; swapping two neighbours would make the closed
  // band cross itself.
  const KcGePoint2d corners[] = {
      {m_first.x, m_first.y}, {m_first.x, point.y}, {point.x, point.y}, {point.x, m_first.y}};
  for (unsigned i = 0; i < 4; ++i) {
    band.addVertexAt(i, corners[i]);
  }
  band.setClosed(true);
  band.setConstantWidth(1.0);
  worldDraw->subEntityTraits().setColor(kBandColour);
  worldDraw->geometry().pline(band, 0, 0, true);
}

namespace KvFindTextPanel {

bool PickRange(KcGePoint3d& corner1, KcGePoint3d& corner2) {
  KvxDbgUiPrPoint first(u"选择第一个点：", nullptr);
  if (first.go() != KvxDbgUiPrBase::kNormal) {
    return false;
  }
  CKvSelectRangDraw band(first.value());
  KvxDbgUiPrPoint second(u"选择第二个点：", nullptr);
  // The prompt is handed the band's address, so the band must live until go() has returned.
  second.setUserDraw(&band);
  if (second.go() != KvxDbgUiPrBase::kNormal) {
    return false;
  }
  corner1 = first.value();
  corner2 = second.value();
  return true;
}

std::array<KcGePoint3d, 4> MarkerBox(const KcGePoint3d& low, const KcGePoint3d& high) {
  // Expects low to be the lesser corner in x and y: (0,0) and (10,4) give (-2,-2) and (12,6).
  const double x1 = low.x - kWiden, y1 = low.y - kWiden, x2 = high.x + kWiden, y2 = high.y + kWiden;
  return {KcGePoint3d(x1, y1, 0), KcGePoint3d(x2, y1, 0), KcGePoint3d(x2, y2, 0), KcGePoint3d(x1, y2, 0)};
}

std::vector<Pixel> MarkerCircle(const Pixel& centre) {
  std::vector<int> rise(kRadius);
  for (int i = 0; i < kRadius; ++i) {
    // The root never sees a negative number, as i stops at 99, where sqrt(199) is cut to 14.
    rise[static_cast<std::size_t>(i)] = static_cast<int>(std::sqrt(static_cast<double>(kRadius * kRadius - i * i)));
  }
  std::vector<Pixel> points;
  points.reserve(4 * kRadius);
  // Each loop draws a quarter, and the direction of i alternates so that neighbouring quarters
  // meet: this one ends 99 right and 14 up, the next starts 99 right and 14 down. The top and
  // bottom points each occur twice.
  for (int i = 0; i < kRadius; ++i) {
    points.push_back({centre.x + i, centre.y - rise[static_cast<std::size_t>(i)]});
  }
  for (int i = kRadius - 1; i >= 0; --i) {
    points.push_back({centre.x + i, centre.y + rise[static_cast<std::size_t>(i)]});
  }
  for (int i = 0; i < kRadius; ++i) {
    points.push_back({centre.x - i, centre.y + rise[static_cast<std::size_t>(i)]});
  }
  for (int i = kRadius - 1; i >= 0; --i) {
    points.push_back({centre.x - i, centre.y - rise[static_cast<std::size_t>(i)]});
  }
  return points;
}

std::array<Pixel, 3> MarkerArrow(const Pixel& centre) {
  return {Pixel{centre.x + 70, centre.y + 71}, Pixel{centre.x + 30, centre.y + 20},
          Pixel{centre.x + 20, centre.y + 31}};
}

bool ZoomsIn(double visibleWidth, double visibleHeight, double boxWidth, double boxHeight) {
  // Both directions must pass, and equality does not count: a 10 by 4 box needs a view wider than
  // 50 and higher than 20.
  return visibleWidth > kZoomShare * boxWidth && visibleHeight > kZoomShare * boxHeight;
}

}  // namespace KvFindTextPanel
