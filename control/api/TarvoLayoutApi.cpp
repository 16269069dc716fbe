// The facade's layout and viewport members: layouts with their paper blocks, viewports sized so that
// the model area fits, and the records of the control's dimension marks.
#include "control/api/TarvoLayoutApi.h"

#include "control/api/COcxDlg.h"
#include "control/api/TarvoApiDocs_p.h"
#include "control/window/CLayoutControl.h"
#include "control/window/COcxDoc.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbDictionaryIterator.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/database/KcDbLayoutManager.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvUndo.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/editor/KvEditorFunctions.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/more-entities/KcDbViewport.h"
#include "drawing/runtime/KcCmColor.h"
#include "drawing/runtime/KvArxServices.h"

#include <cmath>
#include <memory>

namespace {

constexpr double kZeroLength = 1e-8;
const XCHAR kDimLayerName[] = u"KvDimLayer";
const XCHAR kDimTextStyleName[] = u"MyDimText";

bool isZero(double value) { return std::fabs(value) < kZeroLength; }

void refreshLayoutTabs(COcxDlg* control) {
  COcxDoc* doc = control != nullptr ? control->GetOcxDoc() : nullptr;
  if (CLayoutControl* tabs = doc != nullptr ? doc->GetLayoutControl() : nullptr) {
    tabs->ReloadLayoutTabs();
  }
}

// The block a viewport goes to: the given record, or the current space of the active document's
// drawing, which must not be model space.
KcDbObjectId targetBlock(KcDbBlockTableRecord* block) {
  if (block != nullptr) {
    return block->objectId();
  }
  KvDocArx* doc = Kv::ActiveArxDoc();
  if (doc == nullptr || doc->DataBase() == nullptr || doc->IsModelSpace()) {
    return KcDbObjectId();
  }
  return doc->DataBase()->currentSpaceId();
}

// Appends `entity` to the block record `blockId` (open already as `block` when given) and closes it.
KcDbObjectId appendAndClose(KcDbBlockTableRecord* block, const KcDbObjectId& blockId, KcDbEntity* entity) {
  std::unique_ptr<KcDbEntity> owned(entity);
  KcDbObjectId id;
  if (block != nullptr) {
    if (block->appendAcDbEntity(id, owned.get()) != Kcad::eOk) {
      return KcDbObjectId();
    }
  } else {
    KcDbObjectPointer<KcDbBlockTableRecord> opened(blockId, KcDb::kForWrite);
    if (opened.openStatus() != Kcad::eOk || opened->appendAcDbEntity(id, owned.get()) != Kcad::eOk) {
      return KcDbObjectId();
    }
  }
  owned.release()->close();
  return id;
}

// The closed polyline through the clip points, in the viewport's block.
KcDbObjectId appendClipOutline(KcDbBlockTableRecord* block, const KcDbObjectId& blockId,
                               const KcArray<KcGePoint3d>& points) {
  auto* outline = new KcDbPolyline;
  for (int i = 0; i < points.length(); ++i) {
    outline->addVertexAt(static_cast<unsigned>(i), KcGePoint2d(points[i].x, points[i].y));
  }
  outline->setClosed(true);
  return appendAndClose(block, blockId, outline);
}

// The model side of a viewport: looking at `target` with the view height given, untwisted unless said.
void setModelView(KcDbViewport& viewport, const KcGePoint3d& target, double viewHeight, double twist) {
  viewport.setViewTarget(target);
  viewport.setViewHeight(viewHeight);
  viewport.setViewCenter(KcGePoint2d::kOrigin);
  viewport.setTwistAngle(twist);
  viewport.setOn();
}

KcDbObjectId findModelLayout(KcDbDatabase* database) {
  KcDbObjectPointer<KcDbDictionary> layouts(database->layoutDictionaryId(), KcDb::kForRead);
  if (layouts.openStatus() != Kcad::eOk) {
    return KcDbObjectId();
  }
  KcDbDictionaryIterator* it = layouts->newIterator();
  KcDbObjectId found;
  for (; it != nullptr && !it->done() && found.isNull(); it->next()) {
    KcDbObjectPointer<KcDbLayout> layout(it->objectId(), KcDb::kForRead);
    if (layout.openStatus() == Kcad::eOk && layout->IsModelSpace()) {
      found = it->objectId();
    }
  }
  delete it;
  return found;
}

// The paper block of a new layout with its switched-off first viewport; its id.
KcDbObjectId createPaperBlock(KcDbDatabase* database) {
  KcDbBlockTable* table = nullptr;
  if (database->getSymbolTable(table, KcDb::kForWrite) != Kcad::eOk || table == nullptr) {
    return KcDbObjectId();
  }
  auto block = std::make_unique<KcDbBlockTableRecord>();
  block->setName(u"*PAPER*");
  KcDbObjectId blockId;
  const Kcad::ErrorStatus added = table->add(blockId, block.get());
  table->close();
  if (added != Kcad::eOk) {
    return KcDbObjectId();
  }
  KcDbBlockTableRecord* opened = block.release();
  const KcGePoint3d origin(0, 0, 0), corner(100, 100, 0);
  const KcDbObjectId first = TarvoLayoutApi::CreateViewport1(origin, corner, origin, corner, opened, nullptr);
  opened->close();
  KcDbObjectPointer<KcDbViewport> viewport(first, KcDb::kForWrite);
  if (viewport.openStatus() == Kcad::eOk) {
    viewport->setOff();
    viewport->setIsValid(false);
  }
  return blockId;
}

// The layout `name` of the database: the existing one or a new one with its paper block.
KcDbObjectId addLayout(KcDbDatabase* database, const CString& name) {
  KcDbObjectPointer<KcDbDictionary> layouts(database ? database->layoutDictionaryId() : KcDbObjectId(),
                                            KcDb::kForWrite);
  if (layouts.openStatus() != Kcad::eOk) {
    return KcDbObjectId();
  }
  KcDbObjectId layoutId;
  if (layouts->getAt(name.GetString(), layoutId) == Kcad::eOk) {
    return layoutId;
  }
  const KcDbObjectId blockId = createPaperBlock(database);
  if (blockId.isNull()) {
    return KcDbObjectId();
  }
  auto layout = std::make_unique<KcDbLayout>();
  if (layouts->setAt(name.GetString(), layout.get(), layoutId) != Kcad::eOk) {
    return KcDbObjectId();
  }
  KcDbLayout* added = layout.release();
  added->setBlockTableRecordId(blockId);
  added->setLayoutName(name.GetString());
  added->close();
  return layoutId;
}

}  // namespace

KcDbObjectId TarvoLayoutApi::CreateLayout(COcxDlg* control, CString name) {
  if (name.IsEmpty()) {
    return KcDbObjectId();
  }
  control = TarvoApiDocs::ControlOrActive(control);
  const KcDbObjectId layoutId = addLayout(TarvoApiDocs::DatabaseOf(control), name);
  if (!layoutId.isNull()) {
    refreshLayoutTabs(control);
  }
  return layoutId;
}

bool TarvoLayoutApi::DeleteLayout(COcxDlg* control, CString name) {
  control = TarvoApiDocs::ControlOrActive(control);
  KcDbDatabase* database = TarvoApiDocs::DatabaseOf(control);
  const KcDbObjectId layoutId = KvxDbgUtils::getLayoutId(database, name.GetString());
  if (layoutId.isNull()) {
    return false;
  }
  const KcDbObjectId modelLayout = findModelLayout(database);
  if (layoutId == modelLayout) {
    return false;
  }
  CNoRecordUndoManager noUndo(database->GetImp()->UndoController(), false);
  KcDbLayoutManager manager;
  manager.setDatabase(database);
  const bool wasCurrent = manager.currentLayoutId() == layoutId;
  {
    KcDbObjectPointer<KcDbDictionary> layouts(database->layoutDictionaryId(), KcDb::kForWrite);
    if (layouts.openStatus() != Kcad::eOk) {
      return false;
    }
    layouts->remove(name.GetString());
  }
  KcDbObjectId blockId;
  if (KcDbObjectPointer<KcDbLayout> layout(layoutId, KcDb::kForWrite); layout.openStatus() == Kcad::eOk) {
    blockId = layout->getBlockTableRecordId();
    layout->erase();
  }
  if (KcDbBlockTable* table = nullptr;
      database->getSymbolTable(table, KcDb::kForWrite) == Kcad::eOk && table != nullptr) {
    table->remove(blockId);
    table->close();
  }
  if (KcDbObjectPointer<KcDbBlockTableRecord> block(blockId, KcDb::kForWrite); block.openStatus() == Kcad::eOk) {
    block->erase();
  }
  if (wasCurrent) {
    manager.setCurrentLayoutId(modelLayout);
  }
  refreshLayoutTabs(control);
  return true;
}

KcDbObjectId TarvoLayoutApi::CreateViewport1(KcGePoint3d p1, KcGePoint3d p2, KcGePoint3d m1, KcGePoint3d m2,
                                             KcDbBlockTableRecord* block, KcArray<KcGePoint3d>* clip) {
  const KcDbObjectId blockId = targetBlock(block);
  const double w = std::fabs(p2.x - p1.x), h = std::fabs(p2.y - p1.y);
  const double mw = std::fabs(m2.x - m1.x), mh = std::fabs(m2.y - m1.y);
  if (blockId.isNull() || isZero(w) || isZero(h) || isZero(mw) || isZero(mh)) {
    return KcDbObjectId();
  }
  KcDbObjectId outline;
  if (clip != nullptr) {
    outline = appendClipOutline(block, blockId, *clip);
  }
  auto* viewport = new KcDbViewport;
  viewport->setHeight(h);
  viewport->setWidth(w);
  viewport->setCenterPoint(KcGePoint3d((p1.x + p2.x) / 2, (p1.y + p2.y) / 2, (p1.z + p2.z) / 2));
  // The whole model area fits: the narrower side decides the view height.
  const double viewHeight = w / h > mw / mh ? mh : mw * h / w;
  setModelView(*viewport, KcGePoint3d((m1.x + m2.x) / 2, (m1.y + m2.y) / 2, (m1.z + m2.z) / 2), viewHeight, 0.0);
  if (!outline.isNull()) {
    viewport->setNonRectClipEntityId(outline);
    viewport->setNonRectClipOn();
    viewport->setVisibility(KcDb::kInvisible, true);
  }
  return appendAndClose(block, blockId, viewport);
}

KcDbObjectId TarvoLayoutApi::CreateViewport2(KcGePoint3d centre, double width, KcGePoint3d a, KcGePoint3d b,
                                             KcGePoint3d c, KcGePoint3d d, KcDbBlockTableRecord* block) {
  const KcDbObjectId blockId = targetBlock(block);
  if (blockId.isNull()) {
    return KcDbObjectId();
  }
  const KcGeVector3d down(0, 0, -1);
  const double t = (d - a).angleTo(KcGeVector3d::kXAxis, down);
  const KcGePoint3d m((a.x + c.x) / 2, (a.y + c.y) / 2, (a.z + c.z) / 2);
  for (KcGePoint3d* corner : {&a, &b, &c, &d}) {
    corner->rotateBy(t, down, m);
  }
  const double mw = std::fabs(c.x - a.x), mh = std::fabs(c.y - a.y);
  if (isZero(mw) || isZero(mh)) {
    return KcDbObjectId();
  }
  const double height = mh * width / mw;
  if (isZero(width) || isZero(height)) {
    return KcDbObjectId();
  }
  auto* viewport = new KcDbViewport;
  viewport->setHeight(height);
  viewport->setWidth(width);
  viewport->setCenterPoint(centre);
  setModelView(*viewport, m, mh, -t);
  return appendAndClose(block, blockId, viewport);
}

bool TarvoLayoutApi::IsModelSpace(COcxDlg* control) {
  KvDocArx* doc = TarvoApiDocs::DocumentOf(TarvoApiDocs::ControlOrActive(control));
  if (doc == nullptr && control == nullptr) {
    doc = Kv::ActiveArxDoc();
  }
  return doc == nullptr || doc->IsModelSpace();
}

KcDbObjectId TarvoLayoutApi::getKvDimLayerId(KcDbDatabase* database) {
  database = database != nullptr ? database : Kv::kcdbCurDwg();
  KcCmColor red;
  red.setColorIndex(1);
  return KvxDbgUtils::addLayer(kDimLayerName, KcDbObjectId(), &red, database);
}

void TarvoLayoutApi::showKvDimLayer(bool show, KcDbDatabase* database) {
  KcDbObjectPointer<KcDbLayerTableRecord> layer(getKvDimLayerId(database), KcDb::kForWrite);
  if (layer.openStatus() == Kcad::eOk) {
    layer->setIsOff(!show);
  }
}

KcDbObjectId TarvoLayoutApi::getKvDimTextStyle(KcDbDatabase* database) {
  return KvxDbgUtils::addTextStyle(kDimTextStyleName, u"txt.shx", u"hztxt.shx", 1.0, database);
}
