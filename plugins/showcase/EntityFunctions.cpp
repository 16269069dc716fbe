// EntityFunctions: the definitions of what EntityFunctions.h declares (described there).
#include "plugins/showcase/EntityFunctions.h"

#include "plugins/showcase/CMyDoubleLine.h"
#include "plugins/showcase/CTestRect.h"
#include "plugins/showcase/ShowcaseArguments.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/editor/KvxDbgUtils.h"

namespace Showcase {
namespace {

//! A test rectangle added to the current space and closed; its id (null when it was not added).
KcDbObjectId AddRect(const KcGePoint3d& from, const KcGePoint3d& to) {
  auto* rect = new CTestRect();
  rect->setPoint1(from);
  rect->setPoint2(to);
  if (KvxDbgUtils::addToCurrentSpace(rect) != 0) {
    // Not added, so the rectangle still belongs to this function.
    delete rect;
    return KcDbObjectId();
  }
  // Once added, the rectangle belongs to the drawing: it is closed, not deleted, and the id is
  // taken while it is still open.
  const KcDbObjectId id = rect->objectId();
  rect->close();
  return id;
}

}  // namespace

bool MakeDoubleLine(KvResbuf* arguments, KvResbuf* result) {
  KcDbObjectId source;
  if (!ReadIdItem(arguments, 0, source) || source.isNull()) {
    return false;
  }
  double distance = 1.0;
  if (!arguments->AtDouble(1, distance)) {
    // Set again so that the default holds whatever a failed read left in the variable.
    distance = 1.0;
  }
  KcDbPolyline* copy = nullptr;
  {
    // The typed pointer fails to open on an object of another class, which is how a non-polyline
    // is refused. The source is closed at the end of the block, before anything is added to the
    // space.
    KcDbObjectPointer<KcDbPolyline> polyline(source, KcDb::kForRead);
    if (polyline.openStatus() != Kcad::eOk) {
      return false;
    }
    copy = KcDbPolyline::cast(polyline->clone());
  }
  if (copy == nullptr) {
    return false;
  }
  auto* doubleLine = new CMyDoubleLine();
  doubleLine->setOffsetDistance(distance);
  doubleLine->setPolyline(copy);
  if (KvxDbgUtils::addToCurrentSpace(doubleLine) != 0) {
    delete doubleLine;
    return false;
  }
  AppendId(result, doubleLine->objectId());
  doubleLine->close();
  return true;
}

bool DrawRect(KvResbuf* arguments, KvResbuf* result) {
  const KcGePoint3d from = arguments != nullptr ? arguments->AtPoint(0) : KcGePoint3d();
  const KcGePoint3d to = arguments != nullptr ? arguments->AtPoint(1) : KcGePoint3d();
  // The answer is true even if the rectangle could not be added; the caller then receives the null
  // id. Without arguments both corners are the origin.
  AppendId(result, AddRect(from, to));
  return true;
}

void TestRectCommand() { AddRect(KcGePoint3d(100, 100, 0), KcGePoint3d(300, 300, 0)); }

}  // namespace Showcase
