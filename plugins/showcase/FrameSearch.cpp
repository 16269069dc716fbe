// FrameSearch: the definitions of what FrameSearch.h declares (described there).
#include "plugins/showcase/FrameSearch.h"

#include "plugins/showcase/ShowcaseArguments.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbLayoutManager.h"
#include "drawing/database/KcDbObjectIterator.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbAttribute.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvResultList.h"

#include "geometry/KcGeVector3d.h"

#include <cmath>
#include <memory>
#include <set>
#include <utility>

namespace Showcase {
namespace {

// Sheet borders are found in three ways: through title block attributes, as the outermost
// rectangles of a layer, or by the size of their extents. The title block route runs
// ReadTitleBlock over the selected block references, then either writes JSON records per layout or
// asks FindFrameAroundTitleBlock for the border. The other two gather corner pairs, which
// AppendCorners turns into result points. Selections cover the current layout, so GetAllFrame
// steps through the others with a LayoutVisit, whose destructor brings the first one back.
constexpr XCHAR kNumberTag[] = u"fd_qrw_th";
constexpr XCHAR kNameTag[] = u"fd_qrw_tzmc";
constexpr XCHAR kFrameLayer[] = u"QRW_PICTURE_FRAME_LAYER";
constexpr double kAxisTolerance = 0.0001;

using CornerPair = std::pair<KcGePoint3d, KcGePoint3d>;

//! The title block test: the reference carries both tags (a repeated tag counts twice, the later
//! text winning).
bool ReadTitleBlock(const KcDbBlockReference& reference, CString& number, CString& name) {
  // The iterator arrives as a raw pointer to be deleted here; the smart pointer does so on every
  // return.
  const std::unique_ptr<KcDbObjectIterator> walk(reference.attributeIterator());
  if (walk == nullptr) {
    return false;
  }
  int matches = 0;
  for (; !walk->done(); walk->step()) {
    KcDbObjectPointer<KcDbAttribute> attribute(walk->objectId(), KcDb::kForRead);
    if (attribute.openStatus() != Kcad::eOk) {
      continue;
    }
    const CString tag = attribute->tagConst();
    if (tag == kNumberTag) {
      number = attribute->textStringConst();
      ++matches;
    } else if (tag == kNameTag) {
      name = attribute->textStringConst();
      ++matches;
    }
  }
  // The outputs may be filled even when this is false: a block with the number tag alone sets
  // `number` and ends with one match. Callers use them only after true.
  return matches == 2;
}

// A null layer leaves the layer pair out of the filter, so entities on all layers are selected.
// The filter is built and released here, and callers handle ids only.
std::vector<KcDbObjectId> SelectTyped(const XCHAR* type, const XCHAR* layer) {
  resbuf* filter = layer != nullptr ? Kv::kcutBuildList(5020, type, 8, layer, 0) : Kv::kcutBuildList(5020, type, 0);
  std::vector<KcDbObjectId> ids = SelectAll(filter);
  Kv::kcutRelRb(filter);
  return ids;
}

// `layout` is just the label written to "fd_space". The selection takes whatever is current, so
// the caller must have switched to that layout first.
void CollectLayoutFrames(std::vector<CString>& texts, const CString& layout) {
  for (const KcDbObjectId& id : SelectTyped(u"INSERT", nullptr)) {
    KcDbObjectPointer<KcDbBlockReference> reference(id, KcDb::kForRead);
    CString number;
    CString name;
    if (reference.openStatus() != Kcad::eOk || !ReadTitleBlock(*reference.object(), number, name)) {
      continue;
    }
    CString text;
    // Values are escaped before they are placed between the quotes, otherwise a number such as
    // 12"A would end its string early. The temporary strings live until Format returns.
    text.Format(u"{\"fd_num\":\"%s\",\"fd_name\":\"%s\",\"fd_space\":\"%s\"}", JsonEscaped(number).GetString(),
                JsonEscaped(name).GetString(), JsonEscaped(layout).GetString());
    texts.push_back(text);
  }
}

// The entity is open only during this call, so the pairwise comparison holds no entity open. The
// extents are meaningful only after true.
bool Extents(const KcDbObjectId& id, KcDbExtents& extents) {
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
  return entity.openStatus() == Kcad::eOk && entity->getGeomExtents(extents) == Kcad::eOk;
}

//! Four vertices forming an axis-parallel rectangle, by exact comparison, from either edge direction.
bool IsAxisRectangle(const KcDbObjectId& id) {
  KcDbObjectPointer<KcDbPolyline> polyline(id, KcDb::kForRead);
  if (polyline.openStatus() != Kcad::eOk || polyline->numVerts() != 4) {
    return false;
  }
  KcGePoint2d p[4];
  for (unsigned i = 0; i < 4; ++i) {
    polyline->getPointAt(i, p[i]);
  }
  // For (0,0), (4,0), (4,3), (0,3) the first edge is horizontal and this test holds; starting
  // (0,0), (0,3) the next one does. A vertex off by a tiny fraction fails both.
  const bool horizontalFirst = p[0].y == p[1].y && p[2].y == p[3].y && p[3].x == p[0].x && p[2].x == p[1].x;
  const bool verticalFirst = p[1].x == p[0].x && p[2].x == p[3].x && p[0].y == p[3].y && p[1].y == p[2].y;
  return horizontalFirst || verticalFirst;
}

//! Whether `inner`'s extents lie strictly inside `outer`'s.
bool IsFrameInsideFrame(const KcDbObjectId& outer, const KcDbObjectId& inner) {
  KcDbExtents a;
  KcDbExtents b;
  if (!Extents(outer, a) || !Extents(inner, b)) {
    return false;
  }
  // Because every side must differ, a rectangle sharing an edge with a larger one is not inside
  // it, and two rectangles with equal extents do not remove each other.
  return b.maxPoint().x < a.maxPoint().x && b.maxPoint().y < a.maxPoint().y && b.minPoint().x > a.minPoint().x &&
         b.minPoint().y > a.minPoint().y;
}

bool SearchRectangleFrames(const std::vector<CString>& layers, std::vector<CornerPair>& corners) {
  // The set drops an id met twice when a layer is listed repeatedly, and it makes the results
  // follow id order. Rectangles of all given layers are compared with one another.
  std::set<KcDbObjectId> frames;
  for (const CString& layer : layers) {
    for (const KcDbObjectId& id : SelectTyped(u"LWPOLYLINE", layer.GetString())) {
      frames.insert(id);
    }
  }
  // Done before the pairwise loop, whose cost grows with the square of the count: 100 rectangles
  // mean 9900 comparisons, each opening two entities.
  std::erase_if(frames, [](const KcDbObjectId& id) { return !IsAxisRectangle(id); });
  // Inner rectangles are noted rather than erased at once, since erasing would invalidate the
  // iterators of the running loops. With A around B around C, both B and C land here and only A is
  // reported.
  std::set<KcDbObjectId> inner;
  for (const KcDbObjectId& a : frames) {
    for (const KcDbObjectId& b : frames) {
      if (a != b && IsFrameInsideFrame(a, b)) {
        inner.insert(b);
      }
    }
  }
  for (const KcDbObjectId& id : frames) {
    KcDbExtents extents;
    if (inner.count(id) == 0 && Extents(id, extents)) {
      corners.emplace_back(extents.minPoint(), extents.maxPoint());
    }
  }
  return !corners.empty();
}

// Expects a unit vector, since it looks for a component near 1 or -1. An x of 0.99995 passes,
// being 0.00005 away, which allows a tilt of about half a degree.
bool IsAxisDirection(const KcGeVector3d& u) {
  return std::fabs(u.x - 1) < kAxisTolerance || std::fabs(u.x + 1) < kAxisTolerance ||
         std::fabs(u.y - 1) < kAxisTolerance || std::fabs(u.y + 1) < kAxisTolerance;
}

//! The first two edges of a polyline of at least three vertices are axis-parallel and perpendicular.
bool HasAxisCorner(const KcDbPolyline& polyline) {
  if (polyline.numVerts() < 3) {
    return false;
  }
  KcGePoint3d p[3];
  for (unsigned i = 0; i < 3; ++i) {
    polyline.getPointAt(i, p[i]);
  }
  // Both vectors start at the middle vertex: (0,0), (4,0), (4,3) give (-1,0) and (0,1), with dot
  // product 0. Three points on one horizontal line also have axis directions, but their dot
  // product of 1 or -1 fails the last test.
  const KcGeVector3d u = (p[0] - p[1]).normal();
  const KcGeVector3d v = (p[2] - p[1]).normal();
  return IsAxisDirection(u) && IsAxisDirection(v) && std::fabs(u.dotProduct(v)) < kAxisTolerance;
}

// Hidden entities and those on frozen or switched-off layers do not count as frames. A layer that
// cannot be opened is treated as not shown.
bool IsShown(const KcDbEntity& entity) {
  if (entity.visibility() == KcDb::kInvisible) {
    return false;
  }
  KcDbObjectPointer<KcDbLayerTableRecord> layer(entity.layerId(), KcDb::kForRead);
  return layer.openStatus() == Kcad::eOk && !layer->isFrozen() && !layer->isOff();
}

bool SearchFramesBySize(const std::vector<std::pair<double, double>>& sizes, std::vector<CornerPair>& corners,
                        double tolerance) {
  KcDbDatabase* database = WorkingDatabase();
  if (database == nullptr) {
    return false;
  }
  KcDbObjectPointer<KcDbBlockTableRecord> space(database->currentSpaceId(), KcDb::kForRead);
  KcDbBlockTableRecordIterator* walk = nullptr;
  if (space.openStatus() != Kcad::eOk || space->newIterator(walk) != Kcad::eOk) {
    return false;
  }
  // Takes ownership at once, so the iterator is deleted on return; `walk` remains a plain alias
  // for the loop.
  const std::unique_ptr<KcDbBlockTableRecordIterator> owned(walk);
  for (; !walk->done(); walk->step()) {
    KcDbObjectId id;
    walk->getEntityId(id);
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    if (entity.openStatus() != Kcad::eOk || !IsShown(*entity.object())) {
      continue;
    }
    // A polyline has to pass the corner test, a block reference is taken whatever its shape, and
    // other entity types are dropped.
    const KcDbPolyline* polyline = KcDbPolyline::cast(entity.object());
    const bool candidate =
        polyline != nullptr ? HasAxisCorner(*polyline) : KcDbBlockReference::cast(entity.object()) != nullptr;
    KcDbExtents extents;
    if (!candidate || entity->getGeomExtents(extents) != Kcad::eOk) {
      continue;
    }
    const double width = std::fabs(extents.minPoint().x - extents.maxPoint().x);
    const double height = std::fabs(extents.minPoint().y - extents.maxPoint().y);
    for (const auto& [w, h] : sizes) {
      // Both differences must be strictly below the tolerance, so 0 matches nothing. With a
      // tolerance of 1, extents of 420.5 by 297 match the pair (420, 297); extents of 297 by 420
      // do not, as the sides are not swapped.
      if (std::fabs(width - w) < tolerance && std::fabs(height - h) < tolerance) {
        corners.emplace_back(extents.minPoint(), extents.maxPoint());
        // One match is enough; without the break an entity fitting two pairs would be reported
        // twice.
        break;
      }
    }
  }
  return !corners.empty();
}

void AppendCorners(KvResbuf* result, const std::vector<CornerPair>& corners) {
  for (const auto& [low, high] : corners) {
    result->AddPoint(low);
    result->AddPoint(high);
  }
}

//! Makes the layouts current one by one and puts the first current again when it goes.
class LayoutVisit {
 public:
  explicit LayoutVisit(KcDbLayoutManager* manager)
      : m_manager(manager), m_previous(manager != nullptr ? manager->currentLayoutId() : KcDbObjectId()) {}
  ~LayoutVisit() {
    // `m_moved` is set only after a successful switch, which needs a manager, so the pointer is
    // not null here. If no switch took place, the layout is left alone.
    if (m_moved && !m_previous.isNull()) {
      m_manager->setCurrentLayoutId(m_previous);
    }
  }
  // A copy would restore the layout a second time when it ends, perhaps in the middle of the
  // visits.
  LayoutVisit(const LayoutVisit&) = delete;
  LayoutVisit& operator=(const LayoutVisit&) = delete;
  bool Visit(const CString& name) {
    // The caller must skip the layout when this fails; otherwise the blocks of the layout still
    // current would be listed under the wrong name.
    if (m_manager == nullptr || m_manager->setCurrentLayout(name.GetString()) != Kcad::eOk) {
      return false;
    }
    m_moved = true;
    return true;
  }

 private:
  KcDbLayoutManager* m_manager;
  KcDbObjectId m_previous;
  bool m_moved = false;
};

}  // namespace

CString JsonEscaped(const CString& text) {
  CString escaped;
  for (int i = 0; i < text.GetLength(); ++i) {
    const XCHAR c = text[i];
    if (c == u'"' || c == u'\\') {
      escaped += u'\\';
      escaped += c;
    } else if (c == u'\n') {
      escaped += u"\\n";
    } else if (c == u'\r') {
      escaped += u"\\r";
    } else if (c == u'\t') {
      escaped += u"\\t";
    } else if (c < 0x20) {
      CString code;
      code.Format(u"\\u%04x", static_cast<unsigned>(c));
      escaped += code;
    } else {
      escaped += c;
    }
  }
  return escaped;
}

bool CollectTitleBlockFrames(std::vector<TitleBlockFrame>& frames) {
  for (const KcDbObjectId& id : SelectTyped(u"INSERT", nullptr)) {
    KcDbObjectPointer<KcDbBlockReference> reference(id, KcDb::kForRead);
    TitleBlockFrame frame;
    // The order matters: the reference is used only once it is known to be open, and the border
    // search runs only for blocks carrying both tags.
    if (reference.openStatus() == Kcad::eOk && ReadTitleBlock(*reference.object(), frame.number, frame.name) &&
        FindFrameAroundTitleBlock(*reference.object(), frame.lowerLeft, frame.upperRight)) {
      frames.push_back(frame);
    }
  }
  return !frames.empty();
}

bool FindFrameAroundTitleBlock(const KcDbBlockReference& titleBlock, KcGePoint3d& lowerLeft, KcGePoint3d& upperRight) {
  KcDbExtents block;
  if (titleBlock.getGeomExtents(block) != Kcad::eOk) {
    return false;
  }
  const KcGePoint3d& low = block.minPoint();
  const KcGePoint3d& high = block.maxPoint();
  // A block 100 wide gives a size of 120, a margin of 12 and a final widening of 3.6. The block's
  // height plays no part.
  const double size = 1.2 * (high.x - low.x);
  const double margin = size / 10;
  resbuf* filter = Kv::kcutBuildList(5020, u"*POLYLINE", 8, kFrameLayer, 0);
  const std::vector<KcDbObjectId> ids = CrossingSelectWith(KcGePoint3d(low.x - margin, low.y - margin, 0),
                                                           KcGePoint3d(high.x + margin, high.y + margin, 0), filter);
  Kv::kcutRelRb(filter);
  // Both corners are compared at z 0, so a difference in elevation does not add to the distance.
  const KcGePoint3d corner(high.x, low.y, 0);
  double best = -1;
  for (const KcDbObjectId& id : ids) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    if (entity.openStatus() != Kcad::eOk) {
      continue;
    }
    KcDbExtents box;
    if (entity->getGeomExtents(box) != Kcad::eOk) {
      return false;
    }
    const KcGePoint3d& a = box.minPoint();
    const KcGePoint3d& b = box.maxPoint();
    if (b.x - a.x < size || b.y - a.y < size) {
      continue;
    }
    const double distance = corner.distanceTo(KcGePoint3d(b.x, a.y, 0));
    // -1 means nothing found yet. With a margin of 12 and corner distances of 3 and 8, the second
    // border replaces the first, so the outer of two nested borders wins; one at 15 is ignored.
    if (distance <= margin && (best < 0 || distance > best)) {
      best = distance;
      lowerLeft = a;
      upperRight = b;
    }
  }
  // This also runs when no border was chosen, so the corners must be ignored after false.
  const double widen = 0.3 * margin;
  lowerLeft.x -= widen;
  lowerLeft.y -= widen;
  upperRight.x += widen;
  upperRight.y += widen;
  return best > 0;
}

bool GetAllFrame(KvResbuf* /*arguments*/, KvResbuf* result) {
  std::vector<CString> names;
  KvxDbgUtils::GetAllLayoutName(names);
  const CString current = KvxDbgUtils::GetCurrentLayout();
  std::vector<CString> texts;
  // The current layout is read before any switch, which puts its records first; the loop below
  // then leaves it out.
  CollectLayoutFrames(texts, current);
  {
    KcDbHostApplicationServices* services = Kv::kcdbHostApplicationServices();
    // Its scope ends before the list is built, so the earlier layout is current again by then.
    // Without a manager each Visit fails and only the current layout is listed.
    LayoutVisit visit(services != nullptr ? services->layoutManager() : nullptr);
    for (const CString& name : names) {
      if (name != current && visit.Visit(name)) {
        CollectLayoutFrames(texts, name);
      }
    }
  }
  CString list;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // The opening bracket comes with the first record and a comma before each later one, so no
    // records yield an empty string rather than an empty array.
    list += i == 0 ? u"[" : u",";
    list += texts[i];
  }
  if (!texts.empty()) {
    list += u"]";
  }
  result->AddString(list);
  return true;
}

bool SearchPictureFrame(KvResbuf* arguments, KvResbuf* result) {
  const CString layer = arguments->AtString(0);
  if (layer.IsEmpty()) {
    return false;
  }
  std::vector<CornerPair> corners;
  const bool found = SearchRectangleFrames({layer}, corners);
  AppendCorners(result, corners);
  return found;
}

bool PzqdFunSearchPictureFrame(KvResbuf* arguments, KvResbuf* result) {
  const double tolerance = arguments->AtDouble(0);
  const std::int32_t count = arguments->AtLong(1);
  std::vector<std::pair<double, double>> sizes;
  for (std::int32_t i = 0; i < count; ++i) {
    // Pairs start after the tolerance and the count: pair 0 is items 2 and 3, pair 1 items 4 and
    // 5. The break below also keeps this product from overflowing on a huge count.
    const int index = 2 + 2 * static_cast<int>(i);
    sizes.emplace_back(arguments->AtDouble(index), arguments->AtDouble(index + 1));
    if (index + 1 >= arguments->GetCount()) {
      break;  // every further pair reads as (0, 0), the same as this one: a huge count costs nothing
    }
  }
  std::vector<CornerPair> corners;
  if (!SearchFramesBySize(sizes, corners, tolerance)) {
    return false;
  }
  AppendCorners(result, corners);
  return true;
}

}  // namespace Showcase
