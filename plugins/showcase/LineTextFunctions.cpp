// LineTextFunctions: the definitions of what LineTextFunctions.h declares (described there).
#include "plugins/showcase/LineTextFunctions.h"

#include "plugins/showcase/CMyLineTextShowcase.h"
#include "plugins/showcase/ShowcaseArguments.h"

#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbCurve.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KvResultList.h"

#include <functional>
#include <map>

namespace Showcase {
namespace {

// Edits and queries line-text entities from the items of a function call, and finds the block
// references near the ends of a line. DrawLineText makes the entity; the functions that change one
// setting wrap it in a small lambda and pass it to EditLineTexts, which decides between one entity
// and all of them. ExtendLineToBlock goes from EndsOf through AppendBlockAt to
// findNearestBlockReference. Items are checked before anything is opened or added, so a call
// refused for its items leaves the drawing and the result alone. No state is kept between calls.
constexpr double kTiny = 1e-6;
constexpr double kDefaultScale = 1.0;
constexpr double kDefaultHeight = 500.0;
constexpr double kDefaultWidth = 10.0;
constexpr double kSmallestScale = 0.001;
constexpr double kDefaultTolerance = 10.0;

using Edit = std::function<void(CMyLineTextShowcase&)>;

//! The edit on the entity of the id, or on every line text when the id is null; false only when the
//! given entity does not open for write as a line text.
bool EditLineTexts(const KcDbObjectId& id, const Edit& edit) {
  // A named entity that does not open as a line text is reported as a failure, while the pass over
  // the whole space below merely skips such entities.
  if (!id.isNull()) {
    KcDbObjectPointer<CMyLineTextShowcase> entity(id, KcDb::kForWrite);
    if (entity.openStatus() != Kcad::eOk) {
      return false;
    }
    edit(*entity.object());
    return true;
  }
  const KcArray<KcDbObjectId> ids = CurrentSpaceEntities(nullptr);
  for (int i = 0; i < ids.length(); ++i) {
    KcDbObjectPointer<CMyLineTextShowcase> entity(ids[i], KcDb::kForWrite);
    if (entity.openStatus() == Kcad::eOk) {
      edit(*entity.object());
    }
  }
  // The pass over all succeeds even when no line text was found, so true does not prove that
  // something changed.
  return true;
}

//! The optional id of item `index`: null when it is missing or 0.
KcDbObjectId OptionalId(const KvResbuf* arguments, int index) {
  // The outcome of the read is dropped on purpose: a missing item leaves the null id, which
  // EditLineTexts takes to mean every line text.
  KcDbObjectId id;
  ReadIdItem(arguments, index, id);
  return id;
}

double OrDefault(double value, double fallback) { return value < kTiny ? fallback : value; }

// Yields the origin when the id does not open as a block reference; this is how a failed search
// comes out as 0, 0.
KcGePoint3d BlockPosition(const KcDbObjectId& id) {
  KcDbObjectPointer<KcDbBlockReference> reference(id, KcDb::kForRead);
  return reference.openStatus() == Kcad::eOk ? reference->position() : KcGePoint3d();
}

// Always appends three items, found or not, so a caller can read the result by fixed positions.
void AppendBlockAt(KvResbuf* result, const KcGePoint3d& end, double tolerance) {
  const KcDbObjectId block = findNearestBlockReference(end, tolerance);
  const KcGePoint3d at = BlockPosition(block);
  AppendId(result, block);
  result->AddDouble(at.x);
  result->AddDouble(at.y);
}

//! The two end points of a curve or a line text; false for anything else.
bool EndsOf(const KcDbObjectId& id, KcGePoint3d& start, KcGePoint3d& end) {
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
  if (entity.openStatus() != Kcad::eOk) {
    return false;
  }
  if (const KcDbCurve* curve = KcDbCurve::cast(entity.object())) {
    // The start may already be written when the end fails, so the outputs count only when the
    // return value is true.
    return curve->getStartPoint(start) == Kcad::eOk && curve->getEndPoint(end) == Kcad::eOk;
  }
  if (const CMyLineTextShowcase* line = CMyLineTextShowcase::cast(entity.object())) {
    start = line->startPoint();
    end = line->endPoint();
    return true;
  }
  return false;
}

}  // namespace

bool DrawLineText(KvResbuf* arguments, KvResbuf* result) {
  double required[5] = {};
  for (int i = 0; i < 5; ++i) {
    if (!arguments->AtDouble(i, required[i])) {
      return false;
    }
  }
  const double scale = OrDefault(arguments->AtDouble(5), kDefaultScale);
  const double height = OrDefault(arguments->AtDouble(6), kDefaultHeight);
  const double width = OrDefault(arguments->AtDouble(7), kDefaultWidth);
  // Items 8 and 9 form the first middle point, 10 and 11 the second. Each item is tracked by
  // itself, so a lone x without its y is ignored and does not become a point with y 0.
  double middle[4] = {};
  bool found[4] = {};
  for (int i = 0; i < 4; ++i) {
    found[i] = arguments->AtDouble(8 + i, middle[i]);
  }
  // The style must exist first, because the constructor takes its id.
  const KcDbObjectId style = KvxDbgUtils::addTextStyle(kLineTextStyleName, u"txt.shx", u"hztxt.shx", 1.0);
  auto* line = new CMyLineTextShowcase(style, KcGePoint3d(required[0], required[1], 0.0),
                                       KcGePoint3d(required[2], required[3], 0.0));
  if (found[0] && found[1]) {
    line->setMidPoint1(KcGePoint3d(middle[0], middle[1], 0.0));
  }
  if (found[2] && found[3]) {
    line->setMidPoint2(KcGePoint3d(middle[2], middle[3], 0.0));
  }
  line->setLineSpacing(required[4]);
  line->setLengthScale(scale);
  line->setTextHeight(height);
  line->setLineWidth(width);
  // Measured once every setter has run, since the points and the scale may bear on it, but put in
  // the result only after the entity has been added.
  const double length = line->lineLength();
  // Until the add succeeds the entity belongs to this function and must be deleted on failure.
  // Afterwards the drawing owns it: it is still open here, so it is closed and never deleted.
  if (KvxDbgUtils::addToCurrentSpace(line) != 0) {
    delete line;
    return false;
  }
  result->AddDouble(length);
  AppendId(result, line->objectId());
  line->close();
  return true;
}

bool GetLineTextLen(KvResbuf* arguments, KvResbuf* result) {
  KcDbObjectId id;
  if (!ReadIdItem(arguments, 0, id) || id.isNull()) {
    return false;
  }
  KcDbObjectPointer<CMyLineTextShowcase> line(id, KcDb::kForRead);
  if (line.openStatus() != Kcad::eOk) {
    return false;
  }
  result->AddDouble(line->lineLength());
  return true;
}

bool ModifyLineTextColor(KvResbuf* arguments, KvResbuf* /*result*/) {
  const std::int32_t colour = arguments->AtLong(0);
  if (colour < 1) {
    return false;
  }
  return EditLineTexts(OptionalId(arguments, 1),
                       [colour](CMyLineTextShowcase& line) { line.setTextColorIndex(colour); });
}

bool ModifyLineWidth2(KvResbuf* arguments, KvResbuf* /*result*/) {
  // Read as an integer and widened to double for setLineWidth; DrawLineText reads its width as a
  // real.
  const double width = arguments->AtLong(0);
  return EditLineTexts(OptionalId(arguments, 1), [width](CMyLineTextShowcase& line) { line.setLineWidth(width); });
}

bool ModifyLineTextHeight(KvResbuf* arguments, KvResbuf* /*result*/) {
  const std::int32_t height = arguments->AtLong(0);
  if (height < 1) {
    return false;
  }
  return EditLineTexts(KcDbObjectId(), [height](CMyLineTextShowcase& line) { line.setTextHeight(height); });
}

bool SetLineTextSuffix(KvResbuf* arguments, KvResbuf* /*result*/) {
  KcDbObjectId id;
  CString suffix;
  // The null id has to be refused here, because EditLineTexts would take it for all line texts and
  // give each of them the suffix.
  if (!ReadIdItem(arguments, 0, id) || !arguments->AtString(1, suffix) || id.isNull()) {
    return false;
  }
  // Capturing by reference is enough because EditLineTexts runs the edit before it returns and
  // does not store it.
  return EditLineTexts(id, [&suffix](CMyLineTextShowcase& line) { line.setSuffix(suffix); });
}

bool SetAllLineTextScale(KvResbuf* arguments, KvResbuf* /*result*/) {
  double scale = 0.0;
  if (!arguments->AtDouble(0, scale) || scale < kSmallestScale) {
    return false;
  }
  return EditLineTexts(KcDbObjectId(), [scale](CMyLineTextShowcase& line) { line.setLengthScale(scale); });
}

bool ExtendLineToBlock(KvResbuf* arguments, KvResbuf* result) {
  const KcDbObjectId id = OptionalId(arguments, 0);
  if (id.isNull()) {
    return false;
  }
  double tolerance = kDefaultTolerance;
  // Assigned again on failure so that the default does not depend on what the failed read left in
  // the variable.
  if (!arguments->AtDouble(1, tolerance)) {
    tolerance = kDefaultTolerance;
  }
  KcGePoint3d start;
  KcGePoint3d end;
  if (!EndsOf(id, start, end)) {
    return false;
  }
  // The start comes first, then the end, six items in all: id, x, y for each.
  AppendBlockAt(result, start, tolerance);
  AppendBlockAt(result, end, tolerance);
  return true;
}

KcDbObjectId findNearestBlockReference(const KcGePoint3d& point, double tolerance) {
  resbuf* filter = Kv::kcutBuildList(5020, u"INSERT", 0);
  KcArray<KcDbObjectId> found;
  KvxDbgUtils::findEntAtPoint(point, filter, found, tolerance);
  Kv::kcutRelRb(filter);
  // Sorted by distance from box centre to point. Equal distances keep the order in which they were
  // found, so the first one found wins a tie.
  std::multimap<double, KcDbObjectId> byDistance;
  for (int i = 0; i < found.length(); ++i) {
    KcDbObjectPointer<KcDbBlockReference> reference(found[i], KcDb::kForRead);
    KcDbExtents box;
    if (reference.openStatus() != Kcad::eOk || reference->getGeomExtents(box) != Kcad::eOk) {
      continue;
    }
    // The half diagonal keeps its direction and gets longer by the tolerance, so the margin on
    // each axis is smaller than the tolerance. A box of 6 by 8 has the half diagonal (3, 4) of
    // length 5; with tolerance 10 it becomes (9, 12), a margin of 6 in x and 8 in y.
    const KcGeVector3d half = (box.maxPoint() - box.minPoint()) * 0.5;
    const KcGePoint3d centre = box.minPoint() + half;
    KcGeVector3d grow = half;
    grow.normalize();
    grow *= half.length() + tolerance;
    const KcGePoint3d low = centre - grow;
    const KcGePoint3d high = centre + grow;
    // Only x and y are compared, so a difference in height does not exclude a block; a point
    // exactly on the grown border does not count.
    if (low.x < point.x && point.x < high.x && low.y < point.y && point.y < high.y) {
      byDistance.emplace(centre.distanceTo(point), found[i]);
    }
  }
  return byDistance.empty() ? KcDbObjectId() : byDistance.begin()->second;
}

}  // namespace Showcase
