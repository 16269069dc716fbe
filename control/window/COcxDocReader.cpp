// The control document's reader: every way of opening a drawing ends here.
#include "control/api/COcxDlg.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoDataFields.h"
#include "control/window/CLayoutControl.h"
#include "control/window/COcxDoc.h"
#include "control/window/COcxDocPlatform_p.h"

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbAbstractViewTableRecordGuards.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbLayoutManager.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/database/KvFormatLibraries.h"
#include "drawing/database/KvOptionGuards.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/runtime/KvArxSwitches.h"
#include "drawing/runtime/KvSwitchGuards.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/core/KvViewBase.h"
#include "kernel/core/KvViewData.h"

#include "base/KvError.h"
#include "base/KvOutTimeControl.h"

#include <cmath>
#include <memory>

namespace {

// Loads a drawing into the document's existing database and then rebuilds everything that depends
// on it: layout tabs, displays, view, layout and lineweights. ReadDrawingFile drives the sequence,
// and ReadWithChosenReader picks the format and does the actual load. After a good read the view
// is restored before the layout and lineweights, and the opening is announced once these are in
// place. A failed read goes to AfterReadFailed, which refreshes the window from what the database
// and display still hold. Errors travel through the shared Kv::ErrObj(), and callers get only 1 or
// 0.
constexpr int kShareDenyNone = 0x40;
constexpr std::int32_t kNoDatabaseBound = 0x20000;
constexpr int kReadFailedCode = 3200;

CString ExtensionOf(const CString& path) {
  // "plan.kvg" gives "kvg", while "plan" and "plan." both give an empty string. The dot is left
  // out, so callers compare against the bare extension.
  const int dot = path.ReverseFind(u'.');
  return dot < 0 ? CString() : path.Mid(dot + 1);
}

//! Zooms to the extents, regenerating when the zoom did not.
void ZoomToExtents(KcApDocument* document) {
  bool regenerated = false;
  Kv::ZoomE(document, regenerated);
  // The zoom reports through the flag whether it already regenerated; regenerating regardless
  // would do the costly work twice.
  if (!regenerated) {
    Kv::Regen(document, KcDbObjectId(), true);
  }
}

}  // namespace

void COcxDoc::ReloadLayoutTabs() {
  if (m_pLayoutControl) {
    m_pLayoutControl->ReloadLayoutTabs();
  }
}

int COcxDoc::ReadDrawingFile(const CString& path, bool readOnly, bool isDwf, std::int32_t readContent,
                             const XCHAR* password, const std::uint8_t* data, long dataLength, bool isOwnFormat,
                             const XCHAR* passThroughName, bool partialLoad, std::uint32_t timeOutMs, bool isPdf,
                             int pdfPage) {
  KcDbDatabase* database = DataBase();
  if (database == nullptr) {
    return 0;
  }
  // The same object limits the read and, further down, the regeneration. A limit of 0 passes false
  // as the second argument, which leaves the control switched off.
  KvOutTimeControl timeOut(timeOutMs, timeOutMs != 0);
  // A file that does not read leaves the open drawing as it was, this flag of it too.
  const bool hadTzEntity = database->GetImp()->isHaveTzEntity();
  // Cleared before reading so that a true value left by the previous drawing is not taken for a
  // property of the new one.
  database->GetImp()->setHaveTzEntity(false);
  const std::int32_t status = ReadWithChosenReader(path, readOnly, isDwf, readContent, password, data, dataLength,
                                                   isOwnFormat, passThroughName, partialLoad, &timeOut, isPdf, pdfPage);
  if (status != Kcad::eOk) {
    // (A read of no file at all asks for a new drawing, which has none.)
    if (!path.IsEmpty() || (data != nullptr && dataLength > 0)) {
      database->GetImp()->setHaveTzEntity(hadTzEntity);
    }
    AfterReadFailed(path);
    return 0;
  }
  // Stays set while tabs, displays and view are rebuilt. It is cleared before the timeout check
  // below, so both remaining returns leave it false.
  m_bReadingFile = true;
  ReloadLayoutTabs();
  if (data != nullptr && dataLength > 0) {
    // A drawing read from memory has no file behind it, so a name left from an earlier drawing
    // must not stay attached to it.
    SetFileName(CString());
  }
  // Declared after timeOut and therefore destroyed before it, so the pointer it holds stays valid.
  // It lives to the end of the method and so covers every regeneration from here on.
  std::unique_ptr<CSetRegenTimeOut> regenTimeOut;
  if (timeOut.isEnable()) {
    regenTimeOut = std::make_unique<CSetRegenTimeOut>(&timeOut);
  }
  CreateLayoutDisplay();
  RestoreSavedView(readContent, isPdf || Tarvo::IsAutoZoomAll());
  RestoreLayoutAndLineweights();
  AnnounceOpenedFile();
  GetInformationFace()->RetSet();
  if (m_pOwner && !TarvoDataFields::Get().m_defCommand.IsEmpty()) {
    // The default command is started from a timer and not called here, so this method can finish
    // first. Without an owner window or a configured command nothing is scheduled.
    m_pOwner->StartWindowTimer(COcxDlg::kDefCommandTimer, 100);
  }
  ShowHiddenWindow();
  m_bReadingFile = false;
  // Here the read itself succeeded and only building the display ran out of time. The result is 0,
  // yet the database already holds the new drawing and the opening has been announced, so 0 does
  // not mean that the old drawing is still open.
  if (regenTimeOut && regenTimeOut->isTimeOutReturn()) {
    Kv::ErrObj().Set2(u"生成显示超时");
    return 0;
  }
  return 1;
}

std::int32_t COcxDoc::ReadWithChosenReader(const CString& path, bool readOnly, bool isDwf, std::int32_t readContent,
                                           const XCHAR* password, const std::uint8_t* data, long dataLength,
                                           bool isOwnFormat, const XCHAR* passThroughName, bool partialLoad,
                                           KvOutTimeControl* timeOut, bool isPdf, int pdfPage) {
  KcDbDatabaseImp* imp = DataBase()->GetImp();
  if (isDwf) {
    std::uint32_t background = 0;
    const std::int32_t status = imp->readDwfFile(path.GetString(), !readOnly, &background);
    // The background colour is reported by the DWF reader, so it is applied only after a
    // successful read and only when a display exists.
    if (status == Kcad::eOk && DisplayHandle()) {
      KvDisplay::SetBkColor(DisplayHandle(), static_cast<COLORREF>(background));
    }
    return status;
  }
  if (isPdf) {
    return imp->readPdfFile(path.GetString(), pdfPage);
  }
  if (data != nullptr && dataLength > 0) {
    // For data in memory the content decides, and the caller's flag is overwritten. If the bytes
    // are not recognised, the path's extension can still choose the same reader below.
    isOwnFormat = Kv::IsKvgFile(data, dataLength);
  }
  // The extension test ignores case, so "PLAN.KVG" is read here too. Whatever reaches the line
  // after this block is treated as DWG.
  if (isOwnFormat || ExtensionOf(path).CompareNoCase(u"kvg") == 0) {
    return imp->readKvFile(path.GetString(), password, data, dataLength);
  }
  return imp->readDwgFile(path.GetString(), kShareDenyNone, true, password, !readOnly, readContent, data, dataLength,
                          passThroughName, partialLoad, timeOut);
}

void COcxDoc::RestoreSavedView(std::int32_t readContent, bool zoomExtents) {
  if (zoomExtents) {
    ZoomToExtents(KcApDoc());
    return;
  }
  // The zoom reaches the display when the view record closes, so automatic graphics update stays on
  // here; only the view-change notice is held back while the file is read.
  CTempDisableKcDbAbstractViewTableRecordCloseEvent noCloseEvent;
  double halfWidth = 0.0;
  double halfHeight = 0.0;
  // NaN marks the centre as unknown. If the view record does not open, the values stay NaN and the
  // code falls back to the extents; (0, 0) could not serve as the marker because it is a valid
  // centre.
  KcGePoint2d centre(NAN, NAN);
  {
    // The inner scope closes the record before any zoom below works on the same viewport.
    KcDbObjectPointer<KcDbAbstractViewTableRecord> record(GetAcitveViewportId(), KcDb::kForRead);
    if (record.openStatus() == Kcad::eOk) {
      halfWidth = record->width() / 2.0;
      halfHeight = record->height() / 2.0;
      centre = record->centerPoint();
    }
  }
  if (std::isnan(centre.x) || std::isnan(centre.y)) {
    ZoomToExtents(KcApDoc());
    return;
  }
  // The setting is global, so it is saved here and put back after both the zoom and the possible
  // regeneration. The earlier returns leave before it is touched.
  const bool savedBounds = Kv::isRegenUseDatabaseBound();
  if ((readContent & kNoDatabaseBound) != 0) {
    Kv::setRegenUseDatabaseBound(false);
  }
  bool regenerated = false;
  // The saved view becomes a window given by two corners: centre (50, 20), width 40 and height 30
  // give half sizes 20 and 15, hence (30, 5) to (70, 35).
  Kv::ZoomW(centre.x - halfWidth, centre.y - halfHeight, centre.x + halfWidth, centre.y + halfHeight, KcApDoc(),
            regenerated);
  if (!regenerated) {
    Kv::Regen(KcApDoc(), KcDbObjectId(), false);
  }
  Kv::setRegenUseDatabaseBound(savedBounds);
}

void COcxDoc::RestoreLayoutAndLineweights() {
  KcDbDatabase* database = DataBase();
  KvDabebaseSystemVariable* variables = database->GetImp()->SysVar();
  if (variables == nullptr) {
    return;
  }
  // A control set to show model space first leaves the layout the file was saved in.
  CString layout;
  // "Model" in any letter case is skipped, as is an empty name, so the layout manager is called
  // only for a paper layout.
  if (!m_bDefaultShowModel && variables->GetSysVar(u"CTAB", layout) && !layout.IsEmpty() &&
      layout.CompareNoCase(u"Model") != 0) {
    KcDbLayoutManager manager;
    manager.setDatabase(database);
    manager.setCurrentLayout(layout.GetString());
  }
  std::int32_t lineweightDisplay = 0;
  variables->GetSysVar(u"LWDISPLAY", lineweightDisplay);
  double lineweightScale = 0.0;
  if (!variables->GetSysVar(u"LWSCALE", lineweightScale)) {
    // A variable that cannot be read counts as scale 0.0, which is still handed to the display.
    lineweightScale = 0.0;
  }
  if (KvDisplay* display = DisplayHandle()) {
    KvDisplay::SetIsShowWidth(display, lineweightDisplay == 1);
    KvDisplay::SetShowWidthScale(display, lineweightScale);
  }
}

void COcxDoc::AnnounceOpenedFile() {
  // During a threaded task the notice is posted to the view's window as a message; otherwise the
  // event is fired directly, within this call.
  if (Kv::IsExecuteThreadedTasking()) {
    COcxDocPlatform::PostOpenFileComplete(GetView());
  } else {
    Kv::SystemEventManager()->FireOcxOpenDwgFile(this);
  }
}

void COcxDoc::ShowHiddenWindow() {
  if (m_pOwner && !m_bHidden) {
    COcxDocPlatform::ShowIfHidden(m_pOwner->GetSafeHwnd());
  }
}

void COcxDoc::AfterReadFailed(const CString& path) {
  // A reader may already have recorded a more precise error, so the general message is set only
  // when there is none.
  if (Kv::ErrObj().Get().IsEmpty()) {
    Kv::ErrObj().Set1(u"读取文件%s失败,错误码:%d", path, kReadFailedCode);
  }
  GetInformationFace()->RetSet();
  ReloadLayoutTabs();
  Kv::SystemEventManager()->FireOcxOpenDwgFile(this);
  KvDisplay* display = DisplayHandle();
  KvViewData* data = display ? KvDisplay::GetViewData(display) : nullptr;
  if (data != nullptr) {
    // Both guards are declared before the record, so they are destroyed after it. The record
    // therefore closes while graphics update and the view-change notice are still held back.
    CNoAutoUpdateGraphicsManager noUpdate(DataBase());
    CTempDisableKcDbAbstractViewTableRecordCloseEvent noCloseEvent;
    KcDbObjectPointer<KcDbAbstractViewTableRecord> record(GetAcitveViewportId(), KcDb::kForWrite);
    if (record.openStatus() == Kcad::eOk) {
      const double vx = data->GetVxlong() / 2.0;
      const double vy = data->GetVylong() / 2.0;
      // Copies the display's present view into the viewport record, so that the two agree after
      // the failed read. With a display of 800 by 600 at 0.5 units per pixel, the centre is the
      // drawing point under (400, 300), the width 400 and the height 300.
      record->setCenterPoint(KcGePoint2d(data->VxToDx(vx, vy), data->VyToDy(vx, vy)));
      record->setWidth(data->GetVxlong() * data->GetUnitsPerPixel());
      record->setHeight(data->GetVylong() * data->GetUnitsPerPixel());
      record->setViewTwist(data->GetTwist());
    }
  }
  Kv::BulidSpaceData(KcApDoc(), KcDbObjectId(), -1.0, true);
  if (display != nullptr) {
    KvDisplay::UpdateDisplay(this, display, nullptr, 0, 0, nullptr, 0, true, false, false, false);
  }
  ShowHiddenWindow();
}
