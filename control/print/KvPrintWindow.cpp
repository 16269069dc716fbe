// The direct prints: a window of a control's drawing onto a named printer, or into a caller's printer
// device context; and the collection of a window's entities with the current view kept.
#include "control/api/TarvoApiDocs_p.h"
#include "control/print/CKvPrintObject.h"
#include "control/print/KvPrintRoad.h"
#include "control/print/KvSpoolerPlatform_p.h"

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbAbstractViewTableRecordImp.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvUndo.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/more-entities/KcDbViewport.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvViewData.h"

#include "base/KvError.h"

#include <memory>
#include <set>

namespace {

constexpr char16_t kTooSmall[] = u"打印的范围太小,不能进行打印";

//! Whether the entity prints: viewports and entities that cannot be read do; others unless their layer
//! is known not to plot.
bool Plots(const KcDbObjectId& id) {
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
  if (entity.openStatus() != Kcad::eOk || KcDbViewport::cast(entity.object()) != nullptr) {
    return true;
  }
  KcDbObjectPointer<KcDbLayerTableRecord> layer(entity->layerId(), KcDb::kForRead);
  return layer.openStatus() != Kcad::eOk || layer->isPlottable();
}

//! The current view record's centre and size, read before a print and written back after it.
struct KeptView {
  KcDbObjectId id;
  KcGePoint2d centre;
  double width = 0, height = 0;
  bool read = false;
};

// The document must not be null; CollectPrintEntities checks it first. The call with false here is
// paired with the call with true in RestoreView, so each KeepView needs its RestoreView.
KeptView KeepView(KvDocArx* document) {
  KeptView kept;
  kept.id = document->GetAcitveViewportId();
  KcDbAbstractViewTableRecordImp::RecordPrvViweData(kept.id, false);
  KcDbObjectPointer<KcDbAbstractViewTableRecord> record(kept.id, KcDb::kForRead);
  if (record.openStatus() == Kcad::eOk) {
    kept = KeptView{kept.id, record->centerPoint(), record->width(), record->height(), true};
  }
  return kept;
}

//! Writes the kept centre and size back when the record no longer shows them (a write of the same
//! values would still make the view follow the record's other settings).
void RestoreView(const KeptView& kept) {
  // Done before any early return, so the pairing with KeepView holds even when the record could
  // not be read.
  KcDbAbstractViewTableRecordImp::RecordPrvViweData(kept.id, true);
  if (!kept.read) {
    return;
  }
  {
    // This read access ends with the inner block, so the record is closed again before it is
    // opened for write below.
    KcDbObjectPointer<KcDbAbstractViewTableRecord> now(kept.id, KcDb::kForRead);
    if (now.openStatus() != Kcad::eOk ||
        (now->centerPoint() == kept.centre && now->width() == kept.width && now->height() == kept.height)) {
      return;
    }
  }
  KcDbObjectPointer<KcDbAbstractViewTableRecord> record(kept.id, KcDb::kForWrite);
  if (record.openStatus() == Kcad::eOk) {
    record->setCenterPoint(kept.centre);
    record->setWidth(kept.width);
    record->setHeight(kept.height);
  }
}

//! The device's unprintable borders in hundredths of a millimetre.
void DeviceBorders(HDC dc, KvPrintJob& job) {
  // Pixels per millimetre: 600 dots per inch divided by 25.4 is about 23.6, so an offset of 100
  // pixels is about 4.23 mm and is stored as about 423.
  const double px = KvSpoolerPlatform::DeviceCaps(dc, LOGPIXELSX) / 25.4;
  const double py = KvSpoolerPlatform::DeviceCaps(dc, LOGPIXELSY) / 25.4;
  // Without a resolution the divisions below are impossible, and the job keeps the margins it came
  // with.
  if (px <= 0 || py <= 0) {
    return;
  }
  const double left = KvSpoolerPlatform::DeviceCaps(dc, PHYSICALOFFSETX) / px;
  const double top = KvSpoolerPlatform::DeviceCaps(dc, PHYSICALOFFSETY) / py;
  job.m_dLeft = left * 100;
  job.m_dTop = top * 100;
  // The right border is what remains of the sheet after the printable width and the left border:
  // 4960 less 4760 less 100 leaves 100 pixels.
  job.m_dRight =
      (KvSpoolerPlatform::DeviceCaps(dc, PHYSICALWIDTH) / px - KvSpoolerPlatform::DeviceCaps(dc, HORZRES) / px - left) *
      100;
  job.m_dBottom =
      (KvSpoolerPlatform::DeviceCaps(dc, PHYSICALHEIGHT) / py - KvSpoolerPlatform::DeviceCaps(dc, VERTRES) / py - top) *
      100;
}

//! The margins of a direct print: the rectangle's (mode 1: the printable rectangle's edges), else the
//! device's borders.
void DirectMargins(KvPrintJob& job, const CRect* rect, int marginMode) {
  if (rect == nullptr) {
    DeviceBorders(job.m_hPrinterDC, job);
    return;
  }
  // In mode 1 right and bottom are positions on the paper and not widths: on a 210 mm page a right
  // edge of 200 becomes a margin of 1000. This needs the paper size, so ReadPaper has to run
  // first. In other modes a right value of 10 gives the same 1000.
  if (marginMode == 1) {
    job.m_dLeft = rect->left * 100.0;
    job.m_dTop = rect->top * 100.0;
    job.m_dRight = (job.m_dPaperWidth - rect->right) * 100;
    job.m_dBottom = (job.m_dPaperHeight - rect->bottom) * 100;
  } else {
    job.m_dLeft = rect->left * 100.0;
    job.m_dTop = rect->top * 100.0;
    job.m_dRight = rect->right * 100.0;
    job.m_dBottom = rect->bottom * 100.0;
  }
}

//! The page size of the job's device in whole millimetres; false without a usable device.
bool ReadPaper(KvPrintJob& job) {
  job.m_dPaperWidth = KvSpoolerPlatform::DeviceCaps(job.m_hPrinterDC, HORZSIZE);
  job.m_dPaperHeight = KvSpoolerPlatform::DeviceCaps(job.m_hPrinterDC, VERTSIZE);
  return job.m_hPrinterDC != nullptr && job.m_dPaperWidth > 0 && job.m_dPaperHeight > 0;
}

//! A printable area is left inside the margins.
bool HasPrintableArea(const KvPrintJob& job) {
  // Meaningful only once the margins are final, so the callers test it after any centring and
  // before placing the window.
  return KvPrintLayout::PrintableWidth(job) > 0 && KvPrintLayout::PrintableHeight(job) > 0;
}

}  // namespace

namespace Kv {

double ViewTwistOf(COcxDlg* control) {
  // Every link may be missing, and each gap leads to an untwisted view.
  KvDocArx* document = TarvoApiDocs::DocumentOf(control);
  KvDisplay* display = document != nullptr ? document->DisplayHandle() : nullptr;
  KvViewData* view = display != nullptr ? KvDisplay::GetViewData(display) : nullptr;
  return view != nullptr ? view->GetTwist() : 0.0;
}

std::vector<KcDbObjectId> CollectPrintEntities(KvDocArx* document, const KvPrintWindowBox& box, bool plottableOnly) {
  std::vector<KcDbObjectId> ids;
  if (document == nullptr || document->DataBase() == nullptr || document->DisplayHandle() == nullptr) {
    return ids;
  }
  // Lives until the function returns and so also covers the write to the view record in
  // RestoreView.
  CNoRecordUndoManager noUndo(document->DataBase()->undoController(), false);
  const KeptView kept = KeepView(document);
  std::unique_ptr<SpaceDataForGet> found(
      KvDisplay::GetFastSelectData(box.x1, box.y1, box.x2, box.y2, document->DisplayHandle(), 1, true));
  // One entity can own several graph units: units of entities 5, 7 and 5 give the list 5, 7. An id
  // is entered before its layer is tested, so Plots opens each entity at most once, and the ids
  // keep the order in which they were first met.
  std::set<KcDbObjectId> seen;
  for (SpaceData::stuGraphUnit* unit = found ? found->Data : nullptr; unit != nullptr; unit = unit->m_pNext) {
    KcDbObjectId id;
    id.setFromOldId(unit->m_nOldId);
    if (seen.insert(id).second && (!plottableOnly || Plots(id))) {
      ids.push_back(id);
    }
  }
  // The units are freed before the view is written back; only the copied ids are needed from here
  // on.
  found.reset();
  RestoreView(kept);
  return ids;
}

int PrintWindow(COcxDlg* control, const KcGePoint3d& first, const KcGePoint3d& second, const CString& printerName,
                const CString& paperName, int orientation, CRect* marginRect, const CString& documentName,
                int marginMode, int showLineweight, KcGePoint3d* centre, double scale, CKvPrintPageHeader* header,
                bool centreOnPaper) {
  // Emptied first, so a text found after SelectPrinter fails is its own reason and is kept instead
  // of the general one.
  Kv::ErrObj().Clear();
  CKvPrintObject printer;
  if (printer.SelectPrinter(printerName) == 0) {
    if (Kv::ErrObj().Get().IsEmpty()) {
      Kv::ErrObj().Set2(u"未知原因,初始化打印机失败...");
    }
    return 0;
  }
  printer.SetPaperAndOrientation(paperName, orientation == 1 ? 1 : 2, true);
  KvPrintJob job;
  InitPrintJob(job);
  // The twist is read before OrderWindow, which arranges the two corners according to it.
  job.m_dRotation = ViewTwistOf(control);
  KvPrintWindowBox box;
  // A window that is too small is accepted when a centre is given, since PlaceWindow then receives
  // that centre and the scale.
  if (!KvPrintLayout::OrderWindow(first, second, job.m_dRotation, box) && centre == nullptr) {
    Kv::ErrObj().Set2(kTooSmall);
    return 0;
  }
  // The job borrows both blocks from the local printer object, which therefore has to live until
  // the job is done.
  job.m_hDevMode = printer.hDevMode;
  job.m_hDevNames = printer.hDevNames;
  job.m_hPrinterDC = CreatePrinterDC(printer.hDevNames, printer.hDevMode);
  if (!ReadPaper(job)) {
    KvSpoolerPlatform::DeleteDC(job.m_hPrinterDC);
    Kv::ErrObj().Set2(u"启动打印机失败...");
    return 0;
  }
  DirectMargins(job, marginRect, marginMode);
  // A caller's centre already decides the placement, so centring on the paper applies only without
  // one.
  if (centreOnPaper && centre == nullptr) {
    CenterPrintWindow(job.m_dLeft, job.m_dTop, job.m_dRight, job.m_dBottom, box.x1, box.y1, box.x2, box.y2,
                      job.m_dPaperWidth, job.m_dPaperHeight);
    KvPrintLayout::ShiftTowardsTopLeft(job);
  }
  int result = 0;
  if (!HasPrintableArea(job)) {
    Kv::ErrObj().Set2(kTooSmall);
  } else {
    KvPrintLayout::PlaceWindow(job, box, centre, scale);
    // An empty name is passed as null so that SpoolName composes one. Passed as it is, it would be
    // taken literally.
    result = RunPrintJob(header, TarvoApiDocs::DocumentOf(control), job, 0,
                         documentName.IsEmpty() ? nullptr : &documentName, showLineweight);
  }
  // Reached whether the job ran or the area was too small, and only after RunPrintJob has dropped
  // its own wrapper around the handle.
  KvSpoolerPlatform::DeleteDC(job.m_hPrinterDC);
  return result;
}

int PrintWindowToDC(COcxDlg* control, const KcGePoint3d& first, const KcGePoint3d& second, CRect margins, HDC dc,
                    HGLOBAL devMode, HGLOBAL devNames, int showLineweight, double twistSwitch) {
  Kv::ErrObj().Clear();
  KvPrintJob job;
  InitPrintJob(job);
  job.m_dRotation = twistSwitch < 0 ? ViewTwistOf(control) : 0.0;
  KvPrintWindowBox box;
  if (!KvPrintLayout::OrderWindow(first, second, job.m_dRotation, box)) {
    Kv::ErrObj().Set2(kTooSmall);
    return 0;
  }
  job.m_hPrinterDC = dc;
  job.m_hDevMode = devMode;
  job.m_hDevNames = devNames;
  if (!ReadPaper(job)) {
    Kv::ErrObj().Set2(u"启动打印机失败...");
    return 0;
  }
  // These margins are taken over unchanged, so they must already be in hundredths of a millimetre:
  // 500 means 5 mm, where PrintWindow's rectangle would say 5.
  job.m_dLeft = margins.left;
  job.m_dTop = margins.top;
  job.m_dRight = margins.right;
  job.m_dBottom = margins.bottom;
  // Unlike PrintWindow, this road always centres the window on the paper.
  CenterPrintWindow(job.m_dLeft, job.m_dTop, job.m_dRight, job.m_dBottom, box.x1, box.y1, box.x2, box.y2,
                    job.m_dPaperWidth, job.m_dPaperHeight);
  KvPrintLayout::ShiftTowardsTopLeft(job);
  if (!HasPrintableArea(job)) {
    Kv::ErrObj().Set2(kTooSmall);
    return 0;
  }
  KvPrintLayout::PlaceWindow(job, box, nullptr, 0.0);
  return RunPrintJob(nullptr, TarvoApiDocs::DocumentOf(control), job, 0, nullptr, showLineweight);
}

}  // namespace Kv
