// KcDbBlockReference: clipping. The spatial filter lives in the reference's extension dictionary
// under "ACAD_FILTER", entry "SPATIAL"; drawing turns it into an evaluator (KvFilter) that decides
// which of the block's entities are drawn, also for entities of nested blocks under every clipped
// reference above them (the clip stack of this thread).
#include "drawing/entities/KcDbBlockReferenceClip_p.h"

#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbSpatialFilter.h"

#include "base/KvMath.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

const XCHAR kFilterDictionary[] = u"ACAD_FILTER";
const XCHAR kSpatialEntry[] = u"SPATIAL";

//! One clip boundary in world coordinates: closed polygon, then its box's minimum and maximum.
struct WorldClip {
  std::vector<KcGePoint2d> points;
  bool inverted = false;
  const KcGePoint2d& boxMin() const { return points[points.size() - 2]; }
  const KcGePoint2d& boxMax() const { return points.back(); }
  //! The polygon's points without the closing one and the box.
  std::size_t corners() const { return points.size() - 3; }
};

struct ClipLevel {
  KcGeMatrix3d toWorld;             // the level's block coordinates to world
  std::vector<WorldClip> outlines;  // every clip down to this level, outermost first
  // Every clip on the stack down to this level, each with the matrix from this level's block
  // coordinates into the clip's boundary coordinates.
  std::vector<std::pair<const KvFilter*, KcGeMatrix3d>> tests;
};

thread_local std::vector<ClipLevel> t_levels;

//! Opens (making it when missing and `make`) the "ACAD_FILTER" dictionary of `dictionaryId`.
KcDbObjectId filterDictionary(const KcDbObjectId& extension, bool make) {
  KcDbObjectPointer<KcDbDictionary> dictionary(extension, make ? KcDb::kForWrite : KcDb::kForRead);
  if (dictionary.openStatus() != Kcad::eOk) {
    return KcDbObjectId();
  }
  KcDbObjectId id;
  if (dictionary->getAt(kFilterDictionary, id) == Kcad::eOk) {
    return id;
  }
  if (!make) {
    return KcDbObjectId();
  }
  auto* made = new KcDbDictionary();
  if (dictionary->setAt(kFilterDictionary, made, id) != Kcad::eOk) {
    delete made;
    return KcDbObjectId();
  }
  made->close();
  return id;
}

}  // namespace

KvClipLevel::KvClipLevel(const KcGeMatrix3d& block, const KvFilter* filter, const KcArray<KcGePoint2d>& outline) {
  ClipLevel level;
  if (t_levels.empty()) {
    level.toWorld = block;
  } else {
    const ClipLevel& parent = t_levels.back();
    level.toWorld = parent.toWorld * block;
    level.outlines = parent.outlines;
    // A clip above maps the parent's block coordinates; this level's go through `block` first.
    level.tests.reserve(parent.tests.size() + 1);
    for (const auto& test : parent.tests) {
      level.tests.emplace_back(test.first, test.second * block);
    }
  }
  if (filter) {
    // The filter was built for the coordinates the reference lives in.
    level.tests.emplace_back(filter, filter->transform() * block);
  }
  if (filter && outline.length() >= 6) {
    WorldClip clip;
    clip.points.assign(outline.asArrayPtr(), outline.asArrayPtr() + outline.length());
    clip.inverted = filter->isInverted();
    level.outlines.push_back(std::move(clip));
  }
  t_levels.push_back(std::move(level));
}

namespace {

//! Whether the box of `outer` holds the box of `inner`.
bool boxHolds(const WorldClip& outer, const WorldClip& inner) {
  return outer.boxMin().x <= inner.boxMin().x && outer.boxMin().y <= inner.boxMin().y &&
         outer.boxMax().x >= inner.boxMax().x && outer.boxMax().y >= inner.boxMax().y;
}

void putClip(const WorldClip& clip, KcArray<KcGePoint2d>& outline, bool& inverted) {
  outline.setLogicalLength(0);
  for (const KcGePoint2d& p : clip.points) {
    outline.append(p);
  }
  inverted = clip.inverted;
}

}  // namespace

bool KvClipLevel::clipOutline(KcArray<KcGePoint2d>& outline, bool& empty, bool& inverted) {
  empty = false;
  inverted = false;
  outline.setLogicalLength(0);
  if (t_levels.empty() || t_levels.back().outlines.empty()) {
    return false;
  }
  const std::vector<WorldClip>& clips = t_levels.back().outlines;
  if (clips.size() == 1) {
    putClip(clips.front(), outline, inverted);
    return true;
  }
  bool haveBox = false;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (std::size_t i = clips.size(); i-- > 0;) {
    const WorldClip& clip = clips[i];
    if (clip.inverted) {
      putClip(clip, outline, inverted);
      return true;
    }
    if (!haveBox && clip.corners() > 4 &&
        std::all_of(clips.begin(), clips.begin() + static_cast<std::ptrdiff_t>(i),
                    [&](const WorldClip& outer) { return boxHolds(outer, clip); })) {
      putClip(clip, outline, inverted);
      return true;
    }
    if (!haveBox) {
      x0 = clip.boxMin().x;
      y0 = clip.boxMin().y;
      x1 = clip.boxMax().x;
      y1 = clip.boxMax().y;
      haveBox = true;
      continue;
    }
    bool within = false;
    double rx0 = 0, ry0 = 0, rx1 = 0, ry1 = 0;
    if (!KvT::RectIntersect(x0, y0, x1, y1, clip.boxMin().x, clip.boxMin().y, clip.boxMax().x, clip.boxMax().y, rx0,
                            ry0, rx1, ry1, within)) {
      empty = true;
      return true;
    }
    x0 = rx0;
    y0 = ry0;
    x1 = rx1;
    y1 = ry1;
  }
  for (const KcGePoint2d& p : {KcGePoint2d(x0, y0), KcGePoint2d(x0, y1), KcGePoint2d(x1, y1), KcGePoint2d(x1, y0),
                               KcGePoint2d(x0, y0), KcGePoint2d(x0, y0), KcGePoint2d(x1, y1)}) {
    outline.append(p);
  }
  return true;
}

KvClipLevel::~KvClipLevel() { t_levels.pop_back(); }

KcGeMatrix3d KvClipLevel::parentToWorld() { return t_levels.empty() ? KcGeMatrix3d() : t_levels.back().toWorld; }

bool KvClipLevel::accepts(const KcDbEntity* entity) {
  if (t_levels.empty()) {
    return true;
  }
  for (const auto& test : t_levels.back().tests) {
    if (!test.first->isEntityInsideMapped(entity, test.second, false)) {
      return false;
    }
  }
  return true;
}

bool KcDbBlockReference::isClipExcluded(const KcDbObjectId& id) const {
  return std::binary_search(m_clipExcluded.begin(), m_clipExcluded.end(), id);
}

KcDbObjectId KcDbBlockReference::spatialFilterId() const {
  const KcDbObjectId extension = extensionDictionary();
  if (extension.isNull()) {
    return KcDbObjectId();
  }
  const KcDbObjectId filters = filterDictionary(extension, false);
  KcDbObjectPointer<KcDbDictionary> dictionary(filters, KcDb::kForRead);
  KcDbObjectId id;
  if (dictionary.openStatus() != Kcad::eOk || dictionary->getAt(kSpatialEntry, id) != Kcad::eOk) {
    return KcDbObjectId();
  }
  return id;
}

KcDbObjectId KcDbBlockReference::createSpatialFilter() {
  writeCheck(KvWrite::kUndoRedraw);
  const KcDbObjectId found = spatialFilterId();
  if (!found.isNull() || !database()) {
    return found;
  }
  if (extensionDictionary().isNull() && createExtensionDictionary() != Kcad::eOk) {
    return found;
  }
  KcDbObjectPointer<KcDbDictionary> filters(filterDictionary(extensionDictionary(), true), KcDb::kForWrite);
  if (filters.openStatus() != Kcad::eOk) {
    return found;
  }
  KcDbObjectId id;
  if (filters->getAt(kSpatialEntry, id) == Kcad::eOk) {
    return id;
  }
  auto* filter = new KcDbSpatialFilter();
  if (filters->setAt(kSpatialEntry, filter, id) != Kcad::eOk) {
    delete filter;
    return found;
  }
  filter->close();
  return id;
}

bool KcDbBlockReference::setSpatialFilterBoundary(const KcArray<KcGePoint2d>& points) {
  writeCheck(KvWrite::kUndoRedraw);
  const KcDbObjectId id = createSpatialFilter();
  if (id.isNull()) {
    return false;
  }
  KcDbObjectPointer<KcDbSpatialFilter> filter(id, KcDb::kForWrite);
  if (filter.openStatus() == Kcad::eOk) {
    filter->setBoundary(points);
  }
  m_clipReload = true;
  return true;
}

void KcDbBlockReference::getKcDbSpatialFilterBoundary(KcArray<KcGePoint2d>& points) const {
  KcDbObjectPointer<KcDbSpatialFilter> filter(spatialFilterId(), KcDb::kForRead);
  if (filter.openStatus() != Kcad::eOk) {
    return;
  }
  KcArray<KcGePoint2d> b;
  filter->boundary(b);
  if (b.length() == 2) {
    const double x0 = std::min(b[0].x, b[1].x), x1 = std::max(b[0].x, b[1].x);
    const double y0 = std::min(b[0].y, b[1].y), y1 = std::max(b[0].y, b[1].y);
    points.append(KcGePoint2d(x0, y0));
    points.append(KcGePoint2d(x0, y1));
    points.append(KcGePoint2d(x1, y1));
    points.append(KcGePoint2d(x1, y0));
  } else {
    points = b;
  }
  const KcGeMatrix3d q = filter->inverseblockmat() * filter->clipboundmat().inverse();
  for (int i = 0; i < points.length(); ++i) {
    const KcGePoint3d p = q * KcGePoint3d(points[i].x, points[i].y, 0.0);
    points[i].set(p.x, p.y);
  }
}

KvFilter* KcDbBlockReference::newClipEvaluator() const {
  KcDbObjectPointer<KcDbSpatialFilter> filter(spatialFilterId(), KcDb::kForRead);
  if (filter.openStatus() != Kcad::eOk) {
    return nullptr;
  }
  return KcDbSpatialFilterImp::createFilter(filter->GetSpatialImp(), blockTransform(false).inverse(), nullptr);
}

bool KcDbBlockReference::getClipPoints(KcArray<KcGePoint2d>& points) const {
  readCheck();
  std::unique_ptr<KvFilter> evaluator(newClipEvaluator());
  return evaluator && KvFilter::worldBoundary(evaluator.get(), points, false);
}

bool KcDbBlockReference::copySpatialFilter(const KcDbBlockReference* other) {
  writeCheck(KvWrite::kUndoRedraw);
  if (!other || !spatialFilterId().isNull() || !database()) {
    return false;
  }
  KcDbObjectPointer<KcDbSpatialFilter> source(other->spatialFilterId(), KcDb::kForRead);
  if (source.openStatus() != Kcad::eOk) {
    return false;
  }
  if (extensionDictionary().isNull() && createExtensionDictionary() != Kcad::eOk) {
    return false;
  }
  KcDbObjectPointer<KcDbDictionary> filters(filterDictionary(extensionDictionary(), true), KcDb::kForWrite);
  if (filters.openStatus() != Kcad::eOk || filters->has(kSpatialEntry)) {
    return false;
  }
  auto* copy = KcDbSpatialFilter::cast(source->clone());
  if (!copy) {
    return false;
  }
  KcDbObjectId id;
  if (filters->setAt(kSpatialEntry, copy, id) != Kcad::eOk) {
    delete copy;
    return false;
  }
  copy->close();
  m_clipReload = true;
  return true;
}

void KcDbBlockReference::prepareClip(const KcGeMatrix3d& block) {
  // Looked up on every draw: a filter may come or go by undo, copies or reading as well.
  m_clipReload = false;
  KcDbObjectPointer<KcDbSpatialFilter> filter(spatialFilterId(), KcDb::kForRead);
  if (filter.openStatus() != Kcad::eOk) {
    delete m_pClipFilter;  // the filter is gone: the reference is no longer clipped
    m_pClipFilter = nullptr;
    return;
  }
  KvFilter* built = KcDbSpatialFilterImp::createFilter(filter->GetSpatialImp(), block.inverse(), m_pClipFilter);
  if (!built) {
    delete m_pClipFilter;
  }
  m_pClipFilter = built;
}
