// The facade's map members.
#include "control/api/TarvoGisApi.h"

#include "control/api/COcxDlg.h"
#include "control/api/KvGis.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoText_p.h"
#include "control/api/TarvoViewAccess_p.h"
#include "control/window/COcxDoc.h"
#include "control/window/KvBackGrounds.h"

#include "drawing/database/KcDbAbstractViewTableRecordGuards.h"
#include "drawing/document/KvViewHelpers.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvViewData.h"

#include "afx/core/afxhost.h"
#include "base/KvMath.h"
#include "base/KvProcessFiles.h"

#include <cmath>

namespace {

constexpr double kSmallestHalfSide = 0.00001;

//! Zooms the control's view to the window of the map's scale about the drawing reference point.
void ZoomToMapScale(COcxDlg* control, COcxDoc* doc) {
  const TarvoData& data = Tarvo52::Data();
  const double scale = std::abs(data.m_mapResolution);
  if (KvT::IsZero(scale, KvBase::kDblEpsilon)) {
    return;
  }
  // The view record's close event is not the host's business here.
  CTempDisableKcDbAbstractViewTableRecordCloseEvent noCloseEvent;
  const KvViewData* view = TarvoViewAccess::ViewDataOf(control);
  if (view == nullptr) {
    return;
  }
  const double halfWidth = view->GetVxlong() * scale * 0.5;
  const double halfHeight = view->GetVylong() * scale * 0.5;
  if (halfWidth < kSmallestHalfSide || halfHeight < kSmallestHalfSide) {
    return;
  }
  Kv::ZoomW(data.m_mapDrawingX - halfWidth, data.m_mapDrawingY - halfHeight, data.m_mapDrawingX + halfWidth,
            data.m_mapDrawingY + halfHeight, doc->KcApDoc());
}

}  // namespace

bool TarvoGisApi::LoadKvGisLibrary() {
  if (!Tarvo52::Data().m_isInitOcx) {
    return false;
  }
  const bool loaded = KvGisLibrary::Load(Kv::GetDllPath());
  AfxOutputDebugString(loaded ? u"成功 加载KvMapBase50.dll" : u"没有 加载KvMapBase50.dll");
  return loaded;
}

void TarvoGisApi::SetKvGisDefaultData(KcGePoint2d mapPoint, double scale, KcGePoint2d* drawingPoint,
                                      const wchar_t* libraryName) {
  TarvoData& data = Tarvo52::Data();
  if (libraryName != nullptr) {
    data.m_mapLibraryName = TarvoText::FromWide(libraryName);
    data.m_loadImageLibraryFirst = 0;
  }
  data.m_mapOriginX = mapPoint.x;
  data.m_mapOriginY = mapPoint.y;
  data.m_mapResolution = scale;
  const KcGePoint2d drawing = drawingPoint != nullptr ? *drawingPoint : mapPoint;
  data.m_mapDrawingX = drawing.x;
  data.m_mapDrawingY = drawing.y;
}

KcGePoint3d TarvoGisApi::KvCadToGisCoord(KcGePoint3d point) {
  const TarvoData& data = Tarvo52::Data();
  return KcGePoint3d(point.x + data.m_mapOriginX - data.m_mapDrawingX, point.y + data.m_mapOriginY - data.m_mapDrawingY,
                     point.z);
}

KcGePoint3d TarvoGisApi::KvGisToCadCoord(KcGePoint3d point) {
  const TarvoData& data = Tarvo52::Data();
  return KcGePoint3d(point.x + data.m_mapDrawingX - data.m_mapOriginX, point.y + data.m_mapDrawingY - data.m_mapOriginY,
                     point.z);
}

int TarvoGisApi::InitKvGisOcxStatus(COcxDlg* control) {
  if (control == nullptr) {
    return 0;
  }
  COcxDoc* doc = dynamic_cast<COcxDoc*>(TarvoViewAccess::DocumentOf(control));
  if (doc == nullptr) {
    return 1;
  }
  doc->SetKvGisMode(true);
  control->ShowMap();
  ZoomToMapScale(control, doc);
  return 1;
}

void TarvoGisApi::UpdateKvGisOcx(COcxDlg* control) {
  if (control == nullptr) {
    return;
  }
  if (KvDisplay* display = TarvoViewAccess::DisplayOf(control)) {
    KvDisplay::InvalidateAllBufer(display);
  }
  if (CKvCDCBackGroud* background = control->GetCDCBackGround()) {
    background->ClearDisplayBuffer();
  }
  Tarvo::UpdateDisplay(control);
}

void TarvoGisApi::SetProcessTzServer(CString server) { Kv::SetProcessTzServer(server); }

void TarvoGisApi::SetDownloadTzServer(CString server) { Kv::SetDownloadTzServer(server); }

CString TarvoGisApi::GetKvTzTmpFileDir() {
  const std::string folder = Kv::GetKvTzTmpFileDir();
  return CString::FromAnsi(folder.c_str(), static_cast<int>(folder.size()), CP_ACP);
}

bool TarvoGisApi::MergeTzEntity(COcxDlg* control) {
  COcxDoc* doc = control != nullptr ? dynamic_cast<COcxDoc*>(TarvoViewAccess::DocumentOf(control)) : nullptr;
  return doc != nullptr && doc->MergeTzEntity();
}
