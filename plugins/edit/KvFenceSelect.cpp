// The fence prompt loop and the trim and extend commands' object prompt.
#include "plugins/edit/KvFenceSelect.h"

#include "plugins/edit/KvSelectCurvesByFence.h"

#include "kvxdbg/KvxDbgUiPrPoint.h"

#include "control/api/Tarvo.h"

#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/editor/KvxDbgSelSet.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbCurve.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KcDbFullSubentPath.h"

#include "base/KvConstants.h"

#include <algorithm>
#include <memory>

namespace {

// Finds objects for trim and extend by pick, window or fence. PickObjects runs one prompt; the
// fence keyword leads to selectCurvesByFence, and the result comes back as ids with a point.
// getFencePoints works in three steps that must keep their order: ask the points, erase the drawn
// lines, then look for crossings. The typed keyword passes from KeywordTyped to PickObjects
// through g_keyword.
constexpr long kFenceReach = 30;

//! Draws the fence segment as a highlighted line and queues its id.
void DrawSegment(const KcGePoint3d& from, const KcGePoint3d& to, std::deque<KcDbObjectId>& lines) {
  auto* line = new KcDbLine(KvxDbgUtils::ucsToWcs(from), KvxDbgUtils::ucsToWcs(to));
  if (KvxDbgUtils::addToCurrentSpace(line) != 0) {
    // A line that was not added still belongs to this function; once added it belongs to the
    // database and is closed instead.
    delete line;
    return;
  }
  line->highlight(KcDbFullSubentPath());
  lines.push_back(line->objectId());
  line->close();
}

void EraseLast(std::deque<KcDbObjectId>& lines) {
  if (lines.empty()) {
    return;
  }
  KcDbObjectPointer<KcDbEntity> line(lines.back(), KcDb::kForWrite);
  lines.pop_back();
  if (line.openStatus() == Kcad::eOk) {
    line->erase();
  }
}

//! The fence points as entered; false when the fence was cancelled.
bool AskFence(std::deque<KcDbObjectId>& lines, std::vector<KcGePoint3d>& points) {
  KvxDbgUiPrPoint first(u"指定第一个栏选点", nullptr);
  if (first.go() != KvxDbgUiPrBase::kNormal) {
    return false;
  }
  points.push_back(first.value());
  for (;;) {
    // Undo is offered from the second point on, so the first one cannot be taken back. After A, B,
    // C it removes C and the line from B to C.
    const bool drawn = points.size() > 1;
    KvxDbgUiPrPoint next(drawn ? u"指定下一点 或[放弃(U)]" : u"指定下一个栏选点", drawn ? u"U" : nullptr,
                         points.back());
    next.setAllowNone(true);
    const KvxDbgUiPrBase::Status status = next.go();
    if (status == KvxDbgUiPrBase::kNormal) {
      DrawSegment(points.back(), next.value(), lines);
      points.push_back(next.value());
    } else if (status == KvxDbgUiPrBase::kKeyword && drawn) {
      EraseLast(lines);
      points.pop_back();
    } else if (status == KvxDbgUiPrBase::kNone) {
      // Ending after a single point is a success too; the fence then has no segment and finds
      // nothing.
      return true;
    } else if (status != KvxDbgUiPrBase::kKeyword) {
      return false;
    }
  }
}

//! The curves that the fence segment from q to p crosses, each with its first crossing, unless
//! already found.
void CrossedBy(const KcGePoint3d& p, const KcGePoint3d& q, KvFenceResult& result) {
  KcDbLine segment(p, q);
  KcGeVector3d across = (q - p).rotateBy(KvConst::kPi / 2.0, KcGeVector3d::kZAxis);
  // Two equal points give a zero vector, which has no direction to normalise and stays zero.
  if (across.length() > 0.0) {
    across.normalize();
  }
  across *= Tarvo::ViewLongToDocCoord(Tarvo::GetCurOcxHandle(), kFenceReach);
  // Widens the search box to both sides of the segment. From (0,0) to (10,0) the bare box would
  // have no height; with a reach r it runs from (0,-r) to (10,r).
  const KcGePoint3d corners[] = {p, q, p + across, p - across, q + across, q - across};
  KcGePoint3d low = p, high = p;
  for (const KcGePoint3d& c : corners) {
    low.set(std::min(low.x, c.x), std::min(low.y, c.y), std::min(low.z, c.z));
    high.set(std::max(high.x, c.x), std::max(high.y, c.y), std::max(high.z, c.z));
  }
  KvxDbgSelSet nearby;
  nearby.crossingSelect(low, high);
  KcArray<KcDbObjectId> ids;
  nearby.asArray(ids);
  for (int i = 0; i < ids.length(); ++i) {
    // A curve crossed by several segments keeps the point of the earliest one.
    if (result.count(ids[i]) != 0) {
      continue;
    }
    KcDbObjectPointer<KcDbCurve> curve(ids[i], KcDb::kForRead);
    KcArray<KcGePoint3d> crossings;
    // The box lets through neighbours that the fence does not touch, so the crossing with the
    // segment itself decides.
    if (curve.openStatus() == Kcad::eOk &&
        curve->intersectWith(&segment, KcDb::kOnBothOperands, crossings, 0, 0, 15) == Kcad::eOk &&
        !crossings.isEmpty()) {
      result[ids[i]] = crossings[0];
    }
  }
}

}  // namespace

bool getFencePoints(std::deque<KcDbObjectId>& lines, KvFenceResult& result) {
  std::vector<KcGePoint3d> points;
  if (!AskFence(lines, points)) {
    return false;
  }
  // The drawn lines are curves lying on the fence itself; left standing, the search below would
  // find them as crossed objects.
  while (!lines.empty()) {
    EraseLast(lines);
  }
  for (std::size_t i = 1; i < points.size(); ++i) {
    CrossedBy(points[i], points[i - 1], result);
  }
  return true;
}

namespace KvFenceSelect {

namespace {

bool IsFence(const CString& keyword) { return keyword.CompareNoCase(u"F") == 0 || keyword.CompareNoCase(u"_F") == 0; }

}  // namespace

bool PickObjects(const CString& prompt, const resbuf* filter, resbuf* (*callback)(const XCHAR*), const CString& keyword,
                 std::vector<Picked>& objects) {
  objects.clear();
  for (;;) {
    KvxDbgSelSet selection;
    selection.setIsWhileSelect(false);
    selection.setFilterLockedLayers(true);
    selection.setAllowSingleOnly(false, false);
    selection.setSelectHighlight(false);
    selection.setKeywordCallback(u"F _F", callback);
    // The cutting edges and boundaries are highlighted, and the view passes over highlighted
    // entities unless told otherwise; they must stay pickable as objects.
    selection.setSelectHideObject(true);
    const KvxDbgSelSet::SelSetStatus status = selection.userSelect(prompt.GetString(), nullptr, filter);
    if (status == KvxDbgSelSet::kKeyword) {
      // The keyword is read only after the prompt has returned, when the callback has filled it.
      if (!IsFence(keyword)) {
        return false;
      }
      KvFenceResult fence;
      if (!selectCurvesByFence(fence)) {
        return false;
      }
      // A fence that crossed nothing does not end the command; the prompt is shown again.
      if (fence.empty()) {
        continue;
      }
      for (const auto& [id, point] : fence) {
        objects.push_back({id, point});
      }
      return true;
    }
    KcArray<KcDbObjectId> ids;
    selection.asArray(ids);
    KcGePoint3d first, second;
    selection.getSelectPoint(first, second);
    // Objects taken by one window share its middle as their pick: corners (0,0) and (10,4) give
    // (5,2).
    const KcGePoint3d middle = first + (second - first) / 2.0;
    for (int i = 0; i < ids.length(); ++i) {
      objects.push_back({ids[i], middle});
    }
    // The status is not tested for a cancel or an empty answer; having no ids is what ends the
    // command.
    return !objects.empty();
  }
}

namespace {

// Outlives the prompt, so that the reference handed out by TypedKeyword stays valid between
// rounds.
CString g_keyword;

void SetHighlight(const KcDbObjectId& id, bool on) {
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
  // An entity that can no longer be opened is passed over, so the clean-up goes on with the rest.
  if (entity.openStatus() != Kcad::eOk) {
    return;
  }
  const KcDbFullSubentPath whole;
  on ? entity->highlight(whole) : entity->unhighlight(whole);
}

}  // namespace

resbuf* KeywordTyped(const XCHAR* keyword) {
  g_keyword = keyword != nullptr ? keyword : u"";
  return nullptr;
}

const CString& TypedKeyword() { return g_keyword; }

LitCurves::~LitCurves() {
  for (const KcDbObjectId& id : m_ids) {
    SetHighlight(id, false);
  }
}

void LitCurves::Add(const KcDbObjectId& id) {
  m_ids.insert(id);
  SetHighlight(id, true);
}

}  // namespace KvFenceSelect
