// SameTypeLineSearch: the definitions of what SameTypeLineSearch.h declares (described there).
#include "plugins/showcase/SameTypeLineSearch.h"

#include "plugins/showcase/ShowcaseArguments.h"

#include "control/api/Tarvo.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/editor/KvxDbgSelSet.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbEllipse.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KvCommandLinePrint.h"

#include "geometry/KcGeTol.h"

#include <cmath>
#include <map>
#include <set>

namespace Showcase {
namespace {

const KcGeTol kNear(10.0);
constexpr double kSame = 1e-6;
// The window's diagonal direction, as the sample's own code turns it.
constexpr double kWindowTurn = 0.7853981625;

using UsedSet = std::set<KcDbObjectId>;
using Candidates = std::map<KcDbObjectId, KcGeVector3d>;

bool Same(double a, double b) { return std::fabs(a - b) <= kSame; }

bool Is(const KcDbEntity& entity, KcRxClass* type) { return entity.isA() == type; }

bool IsReferenceClass(const KcDbEntity& entity) {
  return Is(entity, KcDbLine::desc()) || Is(entity, KcDbArc::desc()) || Is(entity, KcDbPolyline::desc()) ||
         Is(entity, KcDbCircle::desc());
}

bool IsCurveClass(const KcDbEntity& entity) { return IsReferenceClass(entity) || Is(entity, KcDbEllipse::desc()); }

bool Ends(const KcDbEntity& entity, KcGePoint3d& start, KcGePoint3d& end) {
  const KcDbCurve* curve = KcDbCurve::cast(&entity);
  return curve != nullptr && curve->getStartPoint(start) == Kcad::eOk && curve->getEndPoint(end) == Kcad::eOk;
}

bool ReadTextPositionAndString(const KcDbEntity& entity, KcGePoint3d& position, CString& string) {
  if (Is(entity, KcDbText::desc())) {
    const auto& text = static_cast<const KcDbText&>(entity);
    position = text.position();
    string = text.textStringConst();
    return true;
  }
  if (const KcDbMText* mtext = KcDbMText::cast(&entity)) {
    position = mtext->location();
    string = mtext->contents();
    return true;
  }
  return false;
}

bool ExtentsCentre(const KcDbEntity& entity, KcGePoint3d& centre, double* diagonal = nullptr) {
  KcDbExtents extents;
  if (entity.getGeomExtents(extents) != Kcad::eOk) {
    return false;
  }
  KcGePoint3d low = extents.minPoint();
  KcGePoint3d high = extents.maxPoint();
  centre = low + (high - low) * 0.5;
  if (diagonal != nullptr) {
    low.z = high.z = 0;
    *diagonal = low.distanceTo(high);
  }
  return true;
}

bool SegmentOffset(const KcGePoint3d& refStart, const KcGePoint3d& refEnd, const KcGePoint3d& start,
                   const KcGePoint3d& end, KcGeVector3d& offset, bool& reversed) {
  offset = refStart - start;
  if ((end + offset).isEqualTo(refEnd, kNear)) {
    reversed = false;
    return true;
  }
  offset = refStart - end;
  if ((start + offset).isEqualTo(refEnd, kNear)) {
    reversed = true;
    return true;
  }
  return false;
}

bool IsSegmentAtOffset(const KcGePoint3d& sampleStart, const KcGePoint3d& sampleEnd, const KcGePoint3d& start,
                       const KcGePoint3d& end, const KcGeVector3d& offset, bool& reversed) {
  if ((start + offset).isEqualTo(sampleStart, kNear) && (end + offset).isEqualTo(sampleEnd, kNear)) {
    reversed = false;
    return true;
  }
  if ((end + offset).isEqualTo(sampleStart, kNear) && (start + offset).isEqualTo(sampleEnd, kNear)) {
    reversed = true;
    return true;
  }
  return false;
}

//! The candidate's vertices (from the far end when reversed) moved by the offset lie on the
//! reference's, and the bulges of equal index agree.
bool SameVertices(const KcDbPolyline& reference, const KcDbPolyline& candidate, const KcGeVector3d& offset,
                  bool reversed) {
  const unsigned count = reference.numVerts();
  if (candidate.numVerts() != count) {
    return false;
  }
  for (unsigned i = 0; i < count; ++i) {
    KcGePoint2d mine;
    KcGePoint2d theirs;
    double bulgeMine = 0;
    double bulgeTheirs = 0;
    if (reference.getPointAt(i, mine) != Kcad::eOk ||
        candidate.getPointAt(reversed ? count - 1 - i : i, theirs) != Kcad::eOk ||
        reference.getBulgeAt(i, bulgeMine) != Kcad::eOk || candidate.getBulgeAt(i, bulgeTheirs) != Kcad::eOk) {
      return false;
    }
    if (!KcGePoint2d(theirs.x + offset.x, theirs.y + offset.y).isEqualTo(mine, kNear) ||
        !Same(bulgeMine, bulgeTheirs)) {
      return false;
    }
  }
  return true;
}

bool CurveShapeOffset(const KcDbObjectId& id, KcGeVector3d& offset, const KcDbEntity& reference) {
  KcDbObjectPointer<KcDbCurve> candidate(id, KcDb::kForRead);
  if (candidate.openStatus() != Kcad::eOk || candidate->isA() != reference.isA()) {
    return false;
  }
  const KcDbEntity& other = *candidate.object();
  if (const KcDbCircle* circle = KcDbCircle::cast(&reference); circle != nullptr && Is(reference, KcDbCircle::desc())) {
    const auto& them = static_cast<const KcDbCircle&>(other);
    offset = circle->center() - them.center();
    return Same(circle->radius(), them.radius());
  }
  if (Is(reference, KcDbArc::desc())) {
    const auto& mine = static_cast<const KcDbArc&>(reference);
    const auto& them = static_cast<const KcDbArc&>(other);
    offset = mine.center() - them.center();
    return Same(mine.radius(), them.radius()) && Same(mine.startAngle(), them.startAngle()) &&
           Same(mine.endAngle(), them.endAngle());
  }
  if (Is(reference, KcDbEllipse::desc())) {
    const auto& mine = static_cast<const KcDbEllipse&>(reference);
    const auto& them = static_cast<const KcDbEllipse&>(other);
    offset = mine.center() - them.center();
    return mine.majorAxis().isEqualTo(them.majorAxis(), kNear) && Same(mine.radiusRatio(), them.radiusRatio()) &&
           Same(mine.startAngle(), them.startAngle()) && Same(mine.endAngle(), them.endAngle());
  }
  if (!Is(reference, KcDbLine::desc()) && !Is(reference, KcDbPolyline::desc())) {
    return false;
  }
  KcGePoint3d refStart, refEnd, start, end;
  bool reversed = false;
  if (!Ends(reference, refStart, refEnd) || !Ends(other, start, end) ||
      !SegmentOffset(refStart, refEnd, start, end, offset, reversed)) {
    return false;
  }
  return !Is(reference, KcDbPolyline::desc()) ||
         SameVertices(static_cast<const KcDbPolyline&>(reference), static_cast<const KcDbPolyline&>(other), offset,
                      reversed);
}

bool IsCurveAtOffset(const KcDbObjectId& id, const KcGeVector3d& offset, const KcDbEntity& sample) {
  KcDbObjectPointer<KcDbEntity> candidate(id, KcDb::kForRead);
  if (candidate.openStatus() != Kcad::eOk || candidate->isA() != sample.isA()) {
    return false;
  }
  const KcDbEntity& other = *candidate.object();
  if (Is(sample, KcDbCircle::desc())) {
    const auto& mine = static_cast<const KcDbCircle&>(sample);
    const auto& them = static_cast<const KcDbCircle&>(other);
    return Same(mine.radius(), them.radius()) && (them.center() + offset).isEqualTo(mine.center(), kNear);
  }
  KcGePoint3d sampleStart, sampleEnd, start, end;
  bool reversed = false;
  if (!Ends(sample, sampleStart, sampleEnd) || !Ends(other, start, end) ||
      !IsSegmentAtOffset(sampleStart, sampleEnd, start, end, offset, reversed)) {
    return false;
  }
  if (Is(sample, KcDbArc::desc())) {
    const auto& mine = static_cast<const KcDbArc&>(sample);
    const auto& them = static_cast<const KcDbArc&>(other);
    return Same(mine.radius(), them.radius()) && (them.center() + offset).isEqualTo(mine.center(), kNear);
  }
  if (Is(sample, KcDbEllipse::desc())) {
    return (static_cast<const KcDbEllipse&>(other).center() + offset)
        .isEqualTo(static_cast<const KcDbEllipse&>(sample).center(), kNear);
  }
  return !Is(sample, KcDbPolyline::desc()) || SameVertices(static_cast<const KcDbPolyline&>(sample),
                                                           static_cast<const KcDbPolyline&>(other), offset, reversed);
}

struct Sample {
  KcDbObjectId reference;
  KcDbObjectId label;
  std::vector<KcDbObjectId> others;
  KcGePoint3d cornerA;
  KcGePoint3d cornerB;
};

bool AnalyseLineSample(const KcArray<KcDbObjectId>& ids, Sample& sample) {
  for (int i = 0; i < ids.length(); ++i) {
    KcDbObjectPointer<KcDbEntity> entity(ids[i], KcDb::kForRead);
    if (entity.openStatus() != Kcad::eOk) {
      continue;
    }
    KcGePoint3d centre;
    double diagonal = 0;
    if (sample.reference.isNull() && KcDbCurve::cast(entity.object()) != nullptr &&
        IsReferenceClass(*entity.object()) && ExtentsCentre(*entity.object(), centre, &diagonal) && diagonal > 0.1) {
      sample.reference = ids[i];
      const KcGeVector3d v(std::cos(kWindowTurn) * 2 * diagonal, std::sin(kWindowTurn) * 2 * diagonal, 0);
      centre.z = 0;
      sample.cornerA = centre - v;
      sample.cornerB = centre + v;
      continue;
    }
    if (Is(*entity.object(), KcDbText::desc()) || KcDbMText::cast(entity.object()) != nullptr) {
      sample.label = ids[i];
    } else {
      sample.others.push_back(ids[i]);
    }
  }
  return !sample.reference.isNull();
}

KcArray<KcDbObjectId> AllEntities() {
  KcArray<KcDbObjectId> ids;
  KvxDbgSelSet selection;
  if (selection.allSelect() == KvxDbgSelSet::kSelected) {
    selection.asArray(ids);
  }
  return ids;
}

bool FindSameShapeCurves(const KcDbObjectId& reference, const UsedSet& used, Candidates& candidates) {
  const KcArray<KcDbObjectId> all = AllEntities();
  KcDbObjectPointer<KcDbCurve> curve(reference, KcDb::kForRead);
  if (curve.openStatus() != Kcad::eOk) {
    return false;
  }
  for (int i = 0; i < all.length(); ++i) {
    KcGeVector3d offset;
    if (all[i] != reference && used.count(all[i]) == 0 && CurveShapeOffset(all[i], offset, *curve.object())) {
      candidates.emplace(all[i], offset);
    }
  }
  return !candidates.empty();
}

std::vector<KcDbObjectId> CollectLabelTexts(const KcDbObjectId& label, const UsedSet& used) {
  std::vector<KcDbObjectId> texts;
  KcGePoint3d position;
  CString string;
  {
    KcDbObjectPointer<KcDbEntity> entity(label, KcDb::kForRead);
    if (entity.openStatus() != Kcad::eOk || !ReadTextPositionAndString(*entity.object(), position, string)) {
      return texts;
    }
  }
  const KcArray<KcDbObjectId> all = AllEntities();
  for (int i = 0; i < all.length(); ++i) {
    if (all[i] == label || used.count(all[i]) != 0) {
      continue;
    }
    KcDbObjectPointer<KcDbEntity> entity(all[i], KcDb::kForRead);
    CString other;
    if (entity.openStatus() == Kcad::eOk && ReadTextPositionAndString(*entity.object(), position, other) &&
        other == string) {
      texts.push_back(all[i]);
    }
  }
  return texts;
}

std::map<KcDbObjectId, KcDbObjectId> PairLabelsWithCandidates(const std::vector<KcDbObjectId>& texts,
                                                              const Candidates& candidates, double reach) {
  std::vector<std::pair<KcDbObjectId, KcGePoint3d>> centres;
  for (const auto& [id, offset] : candidates) {
    KcDbObjectPointer<KcDbCurve> curve(id, KcDb::kForRead);
    KcGePoint3d centre;
    if (curve.openStatus() == Kcad::eOk && ExtentsCentre(*curve.object(), centre)) {
      centres.emplace_back(id, centre);
    }
  }
  std::map<KcDbObjectId, KcDbObjectId> pairs;
  for (const KcDbObjectId& text : texts) {
    KcDbObjectPointer<KcDbEntity> entity(text, KcDb::kForRead);
    KcGePoint3d position;
    CString string;
    if (centres.empty() || entity.openStatus() != Kcad::eOk ||
        !ReadTextPositionAndString(*entity.object(), position, string)) {
      continue;
    }
    const std::pair<KcDbObjectId, KcGePoint3d>* nearest = nullptr;
    for (const auto& candidate : centres) {
      if (nearest == nullptr || position.distanceTo(candidate.second) < position.distanceTo(nearest->second)) {
        nearest = &candidate;
      }
    }
    if (position.distanceTo(nearest->second) <= reach) {
      pairs.emplace(nearest->first, text);
    }
  }
  return pairs;
}

bool FindCounterpart(const KcDbObjectId& sampleId, const KcGeVector3d& offset, KcDbObjectId& counterpart,
                     std::set<KcDbObjectId>& window) {
  KcDbObjectPointer<KcDbEntity> sample(sampleId, KcDb::kForRead);
  if (sample.openStatus() != Kcad::eOk || !IsCurveClass(*sample.object())) {
    return true;  // such entities need no counterpart
  }
  for (auto candidate = window.begin(); candidate != window.end(); ++candidate) {
    if (IsCurveAtOffset(*candidate, offset, *sample.object())) {
      counterpart = *candidate;
      window.erase(candidate);
      return true;
    }
  }
  return false;
}

bool MatchSampleAtOffset(const Sample& sample, std::vector<KcDbObjectId>& counterparts, UsedSet& used,
                         const KcGeVector3d& offset) {
  if (sample.others.empty()) {
    return true;
  }
  double a[3] = {sample.cornerA.x - offset.x, sample.cornerA.y - offset.y, sample.cornerA.z - offset.z};
  double b[3] = {sample.cornerB.x - offset.x, sample.cornerB.y - offset.y, sample.cornerB.z - offset.z};
  KvxDbgUtils::wcsToUcs(a);
  KvxDbgUtils::wcsToUcs(b);
  KvxDbgSelSet selection;
  selection.crossingSelect(KcGePoint3d(a[0], a[1], a[2]), KcGePoint3d(b[0], b[1], b[2]));
  KcArray<KcDbObjectId> selected;
  selection.asArray(selected);
  if (selected.length() < static_cast<int>(sample.others.size())) {
    return false;
  }
  std::set<KcDbObjectId> window;
  for (int i = 0; i < selected.length(); ++i) {
    if (used.count(selected[i]) == 0) {
      window.insert(selected[i]);
    }
  }
  if (window.size() < sample.others.size()) {
    return false;
  }
  for (const KcDbObjectId& other : sample.others) {
    KcDbObjectId counterpart;
    if (!FindCounterpart(other, offset, counterpart, window)) {
      return false;
    }
    if (!counterpart.isNull()) {
      counterparts.push_back(counterpart);
    }
  }
  used.insert(counterparts.begin(), counterparts.end());
  return true;
}

double SearchDistance(const Sample& sample) {
  const KcGePoint3d middle = sample.cornerA + (sample.cornerB - sample.cornerA) * 0.5;
  KcDbObjectPointer<KcDbEntity> label(sample.label, KcDb::kForRead);
  KcGePoint3d position;
  CString string;
  if (!sample.label.isNull() && label.openStatus() == Kcad::eOk &&
      ReadTextPositionAndString(*label.object(), position, string)) {
    return position.distanceTo(middle) * 1.8;
  }
  return sample.cornerA.distanceTo(sample.cornerB) * 6;
}

}  // namespace

bool SearchSameTypeLines(const KcArray<KcDbObjectId>& ids, std::vector<KcArray<KcDbObjectId>>& groups) {
  Sample sample;
  if (ids.length() == 0 || !AnalyseLineSample(ids, sample)) {
    return false;
  }
  const double reach = SearchDistance(sample);
  groups.push_back(ids);
  UsedSet used;
  for (int i = 0; i < ids.length(); ++i) {
    used.insert(ids[i]);
  }
  Candidates candidates;
  FindSameShapeCurves(sample.reference, used, candidates);
  std::map<KcDbObjectId, KcDbObjectId> labels;
  if (!sample.label.isNull()) {
    labels = PairLabelsWithCandidates(CollectLabelTexts(sample.label, used), candidates, reach);
    std::erase_if(candidates, [&labels](const auto& candidate) { return labels.count(candidate.first) == 0; });
  }
  for (const auto& [id, offset] : candidates) {
    if (!used.insert(id).second) {
      continue;
    }
    std::vector<KcDbObjectId> counterparts;
    if (!MatchSampleAtOffset(sample, counterparts, used, offset)) {
      continue;
    }
    KcArray<KcDbObjectId> group;
    for (const KcDbObjectId& counterpart : counterparts) {
      group.append(counterpart);
    }
    group.append(id);
    if (auto label = labels.find(id); label != labels.end()) {
      group.append(label->second);
    }
    groups.push_back(group);
  }
  return true;
}

bool SearchTheSameTypeLines(KvResbuf* arguments, KvResbuf* result) {
  KvxDbgSelSet selection;
  if (arguments->AtString(0) == CString(u"userSelect")) {
    selection.userSelect(u"\n 选择样例对象:", nullptr);
  } else {
    selection.impliedSelect();
  }
  KcArray<KcDbObjectId> sample;
  selection.asArray(sample);
  if (sample.length() == 0) {
    Kv::kcutPrintf(u"\n 选择的内容为空");
    return false;
  }
  std::vector<KcArray<KcDbObjectId>> groups;
  if (!SearchSameTypeLines(sample, groups)) {
    return false;
  }
  Tarvo::StopAllTwinkeEnt(Tarvo::GetCurOcxHandle());
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (g > 0) {
      result->AddLong(0);
    }
    for (int i = 0; i < groups[g].length(); ++i) {
      AppendId(result, groups[g][i]);
      Tarvo::TwinkeEnt(groups[g][i], -1);
    }
  }
  return true;
}

}  // namespace Showcase
