// LayoutFunctions: the definitions of what LayoutFunctions.h declares (described there).
#include "plugins/showcase/LayoutFunctions.h"

#include "plugins/showcase/ShowcaseArguments.h"

#include "control/api/Tarvo.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbViewportTableRecord.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/editor/CTempSSetToModel.h"
#include "drawing/editor/KvEditorFunctions.h"
#include "drawing/editor/KvObjectHelpers.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/more-entities/KcDbViewport.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KvResultList.h"

#include "afx/core/afxhost.h"

#include "geometry/KcGeMatrix3d.h"

#include <map>
#include <memory>

namespace Showcase {
namespace {

// Three layout tasks: writing a paper layout's entities to a drawing file, finding the model
// entities behind a point on the paper, and turning model space to match the user coordinate
// system. The first two require a paper layout, the last one model space. The pick runs from the
// paper point through ViewportAt to model coordinates and then to the entity search. RotatePaper
// has a strict order: read the matrix, reset coordinate system and twist, move the entities, zoom.
constexpr KcDb::KcDbDwgVersion kDefaultDwgVersion = 409;

//! Whether the drawing's current layout opens and is a paper layout.
bool OnPaperLayout(KcDbDatabase* database) {
  if (database == nullptr) {
    return false;
  }
  KcDbObjectPointer<KcDbLayout> layout(database->currentLayoutId(), KcDb::kForRead);
  return layout.openStatus() == Kcad::eOk && !layout->IsModelSpace();
}

//! The viewport whose extents hold the point, the one whose centre is nearest (the first selected of
//! equal ones); null when none.
KcDbObjectId ViewportAt(const KcGePoint3d& point) {
  std::multimap<double, KcDbObjectId> byDistance;
  const KcArray<KcDbObjectId> viewports = CurrentSpaceEntities(u"VIEWPORT");
  for (int i = 0; i < viewports.length(); ++i) {
    const KcDbObjectId& id = viewports[i];
    KcDbObjectPointer<KcDbViewport> viewport(id, KcDb::kForRead);
    KcDbExtents box;
    if (viewport.openStatus() != Kcad::eOk || viewport->getGeomExtents(box) != Kcad::eOk) {
      continue;
    }
    const KcGePoint3d& a = box.minPoint();
    const KcGePoint3d& b = box.maxPoint();
    // Points on the edge count as inside. Where viewports overlap, the distance to the centre
    // decides; a box from (0,0) to (10,6) is measured from (5,3).
    if (a.x <= point.x && point.x <= b.x && a.y <= point.y && point.y <= b.y) {
      byDistance.emplace(point.distanceTo(a + (b - a) / 2), id);
    }
  }
  return byDistance.empty() ? KcDbObjectId() : byDistance.begin()->second;
}

// Read access to the record is enough, because only the entities are changed. Those that do not
// open for writing stay where they are.
void TransformModelSpace(KcDbDatabase& database, const KcGeMatrix3d& matrix) {
  KcDbObjectPointer<KcDbBlockTableRecord> model(database.modelSpace(), KcDb::kForRead);
  KcDbBlockTableRecordIterator* walk = nullptr;
  if (model.openStatus() != Kcad::eOk || model->newIterator(walk) != Kcad::eOk) {
    return;
  }
  const std::unique_ptr<KcDbBlockTableRecordIterator> owned(walk);
  for (; !walk->done(); walk->step()) {
    KcDbObjectId id;
    walk->getEntityId(id);
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
    if (entity.openStatus() != Kcad::eOk) {
      continue;
    }
    entity->transformBy(matrix);  // a multi-line text moves its fragments with it
  }
}

}  // namespace

bool ExportLayoutToDWG(KvResbuf* arguments, KvResbuf* /*result*/) {
  CString path;
  if (!arguments->AtString(0, path) || !OnPaperLayout(Kv::kcdbCurDwg())) {
    return false;
  }
  const KcArray<KcDbObjectId> ids = CurrentSpaceEntities(nullptr);
  if (ids.isEmpty()) {
    return false;
  }
  KcDbDatabase* copy = new KcDbDatabase(true, false);
  const bool copied = Kv::kcdbCurDwg()->wblock(copy, ids, KcGePoint3d::kOrigin, nullptr, false) == Kcad::eOk;
  // Skipped when the copy failed, so no file is written from a partial database. Keeping both
  // outcomes in flags lets every path from here reach the delete.
  const bool saved = copied && copy->saveAs(path.GetString(), nullptr, nullptr, kDefaultDwgVersion,
                                            static_cast<KcDb::SaveType>(0), nullptr, nullptr, false) == Kcad::eOk;
  delete copy;
  return saved;
}

bool SelectEntityForVierport(KvResbuf* arguments, KvResbuf* result) {
  KcGePoint3d point;
  if (!arguments->AtPoint(0, point) || !OnPaperLayout(Kv::kcdbCurDwg())) {
    return false;
  }
  const KcDbObjectId chosen = ViewportAt(point);
  KcGePoint3d model;
  {
    // The scope closes the viewport before the search starts. The status check also covers the
    // null id that ViewportAt returns when no viewport holds the point.
    KcDbObjectPointer<KcDbViewport> viewport(chosen, KcDb::kForRead);
    if (viewport.openStatus() != Kcad::eOk) {
      return false;
    }
    model = viewport->LayoutToModelCoord(point);
  }
  KcArray<KcGePoint3d> at;
  at.append(model);
  // A named object, so it lasts until the function returns and covers the search below; an unnamed
  // temporary would be gone at the end of its own line.
  const CTempSSetToModel toModel(at);
  KcArray<KcDbObjectId> found;
  KvxDbgUtils::findEntAtPoint(model, nullptr, found, -1.0, nullptr);
  for (int i = 0; i < found.length(); ++i) {
    AppendId(result, found[i]);
  }
  return !found.isEmpty();
}

bool RotatePaper(KvResbuf* /*arguments*/, KvResbuf* /*result*/) {
  COcxDlg* control = Tarvo::GetCurOcxHandle();
  if (!Tarvo::IsModelSpace(control)) {
    AfxOutputDebugString(u"!Tarvo::IsModelSpace()");
    return false;
  }
  KcDbDatabase* database = WorkingDatabase();
  if (database == nullptr || database->GetDocument() == nullptr) {
    return false;
  }
  KcGeMatrix3d toUser;
  // Must be read before the coordinate system is reset, or it would be the identity and nothing
  // would turn.
  Kv::getWcsToUcsMatrix(toUser, database);
  Tarvo::SetUcsMatrix(control, KcGeMatrix3d::kIdentity);
  {
    KcDbObjectPointer<KcDbViewportTableRecord> active(database->GetDocument()->getAcitveViewportId(), KcDb::kForWrite);
    if (active.openStatus() != Kcad::eOk) {
      return false;
    }
    active->setViewTwist(0);
  }
  if (toUser != KcGeMatrix3d::kIdentity) {
    // TransformModelSpace reports no failure, so whether model space opens is tested here first.
    if (KcDbObjectPointer<KcDbBlockTableRecord>(database->modelSpace(), KcDb::kForRead).openStatus() != Kcad::eOk) {
      return false;
    }
    // Old user coordinates become world coordinates: with the user X axis along world Y, the point
    // (0,5) moves to (5,0).
    TransformModelSpace(*database, toUser);
  }
  // Comes last, since the entities and the twist have changed what the view has to show.
  Kv::ZoomE(nullptr);
  return true;
}

}  // namespace Showcase
