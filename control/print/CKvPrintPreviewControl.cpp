// The print preview: the page's layout, the view window moved into the panel and back, and the view
// window's changes through the current view record.
#include "control/print/CKvPrintPreviewControl.h"

#include "control/api/COcxDlg.h"
#include "control/api/TarvoApiDocs_p.h"
#include "control/api/TarvoData.h"
#include "control/print/KvPreviewPlatform_p.h"

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbAbstractViewTableRecordGuards.h"
#include "drawing/database/KcDbAbstractViewTableRecordImp.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvUndo.h"
#include "drawing/document/KvDocArx.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvViewBase.h"
#include "kernel/core/KvViewData.h"

#include "base/KvMath.h"

#include <cmath>

namespace {

constexpr int kShadow = 10;
constexpr int kShadowOffset = 7;
constexpr COLORREF kWhite = RGB(255, 255, 255);

KvViewData* ViewDataOf(KvDocArx* document) {
  KvDisplay* display = document != nullptr ? document->DisplayHandle() : nullptr;
  return display != nullptr ? KvDisplay::GetViewData(display) : nullptr;
}

int Trunc(double v) { return static_cast<int>(v); }

}  // namespace

CKvPrintPreviewControl::CKvPrintPreviewControl(COcxDlg* control)
    : m_control(control), m_old(std::make_unique<KvPreviewPlatform::Placement>()) {}

CKvPrintPreviewControl::~CKvPrintPreviewControl() { Detach(); }

void CKvPrintPreviewControl::ComputePageRects(const CRect& preview, double pageWidth, double pageHeight,
                                              const double margins[4], KvPreviewPageRects& out) {
  out = KvPreviewPageRects{};
  const double availableW = preview.right - preview.left - kShadow;
  const double availableH = preview.bottom - preview.top - kShadow;
  if (pageWidth <= 0 || pageHeight <= 0 || availableW <= 0 || availableH <= 0) {
    return;
  }
  const double rw = availableW / pageWidth, rh = availableH / pageHeight;
  const double d = std::min(rw, rh);
  if (rw < rh) {
    const int f = Trunc((availableH - d * pageHeight) / 2);
    out.page = CRect(preview.left, preview.top + f, preview.right - kShadow, preview.bottom - kShadow - f);
  } else {
    const int f = Trunc((availableW - d * pageWidth) / 2);
    out.page = CRect(preview.left + f, preview.top, preview.right - kShadow - f, preview.bottom - kShadow);
  }
  const CRect& p = out.page;
  out.rightShadow = CRect(p.right, p.top + kShadowOffset, p.right + kShadow, p.bottom + kShadow);
  out.bottomShadow = CRect(p.left + kShadowOffset, p.bottom, p.right, p.bottom + kShadow);
  const int left = Trunc(d * margins[0] / 100), top = Trunc(d * margins[1] / 100);
  const int right = Trunc(d * margins[2] / 100), bottom = Trunc(d * margins[3] / 100);
  out.leftStrip = CRect(p.left, p.top, p.left + left, p.bottom);
  out.rightStrip = CRect(p.right - right, p.top, p.right, p.bottom);
  out.topStrip = CRect(p.left, p.top, p.right, p.top + top);
  out.bottomStrip = CRect(p.left, p.bottom - bottom, p.right, p.bottom);
  out.printable = CRect(p.left + left, p.top + top, p.right - right, p.bottom - bottom);
}

KvPreviewPageRects CKvPrintPreviewControl::Rects() const {
  KvPreviewPageRects rects;
  ComputePageRects(m_previewRect, m_pageWidth, m_pageHeight, m_margins, rects);
  return rects;
}

void CKvPrintPreviewControl::SetPage(double width, double height, const double margins[4]) {
  m_pageWidth = width;
  m_pageHeight = height;
  for (int i = 0; i < 4; ++i) {
    m_margins[i] = margins[i];
  }
}

double CKvPrintPreviewControl::PrintableWidth() const { return m_pageWidth - m_margins[0] / 100 - m_margins[2] / 100; }

double CKvPrintPreviewControl::PrintableHeight() const {
  return m_pageHeight - m_margins[1] / 100 - m_margins[3] / 100;
}

void CKvPrintPreviewControl::MoveViewOntoPage() {
  KvPreviewPlatform::Move(TarvoApiDocs::DocumentOf(m_control), Rects().printable);
}

void CKvPrintPreviewControl::Attach(CWnd* host, int left, int top, int right, int bottom) {
  KvDocArx* document = TarvoApiDocs::DocumentOf(m_control);
  if (m_attached || document == nullptr || document->DataBase() == nullptr) {
    return;
  }
  CTempDisableKcDbAbstractViewTableRecordCloseEvent noCloseEvent;
  m_attached = true;
  m_host = host;
  m_noUndo = std::make_unique<CNoRecordUndoManager>(document->DataBase()->undoController(), false);
  const KcDbObjectId id = document->GetAcitveViewportId();
  KcDbAbstractViewTableRecordImp::RecordPrvViweData(id, false);
  {
    KcDbObjectPointer<KcDbAbstractViewTableRecord> record(id, KcDb::kForRead);
    if (record.openStatus() == Kcad::eOk) {
      m_savedCentre = record->centerPoint();
      m_savedWidth = record->width();
      m_savedHeight = record->height();
    }
  }
  KvPreviewPlatform::Adopt(document, host, *m_old);
  if (KvViewBase* base = document->GetView()) {
    base->m_hOwnerWnd = KvPreviewPlatform::HandleOf(host);
  }
  if (KvViewData* data = ViewDataOf(document)) {
    data->SetPreview(true);
  }
  if (KvDisplay* display = document->DisplayHandle()) {
    m_oldBackground = KvDisplay::GetBkColor(display);
    KvDisplay::SetBkColor(display, kWhite);
  }
  m_previewRect = CRect(left, top, right, bottom);
  MoveViewOntoPage();
}

void CKvPrintPreviewControl::Detach() {
  if (!m_attached) {
    return;
  }
  CTempDisableKcDbAbstractViewTableRecordCloseEvent noCloseEvent;
  m_attached = false;
  KvDocArx* document = TarvoApiDocs::DocumentOf(m_control);
  if (document != nullptr) {
    const KcDbObjectId id = document->GetAcitveViewportId();
    KcDbAbstractViewTableRecordImp::RecordPrvViweData(id, true);
    KvPreviewPlatform::GiveBack(document, *m_old);
    if (KvViewBase* base = document->GetView()) {
      base->m_hOwnerWnd = m_control != nullptr ? m_control->GetSafeHwnd() : nullptr;
    }
    if (KvViewData* data = ViewDataOf(document)) {
      data->SetPreview(false);
    }
    if (KvDisplay* display = document->DisplayHandle()) {
      KvDisplay::SetBkColor(display, m_oldBackground);
    }
    KcDbObjectPointer<KcDbAbstractViewTableRecord> record(id, KcDb::kForWrite);
    if (record.openStatus() == Kcad::eOk) {
      record->setCenterPoint(m_savedCentre);
      record->setWidth(m_savedWidth);
      record->setHeight(m_savedHeight);
    }
  }
  m_noUndo.reset();
  m_host = nullptr;
}

void CKvPrintPreviewControl::Layout() {
  MoveViewOntoPage();
  KvDocArx* document = TarvoApiDocs::DocumentOf(m_control);
  if (document != nullptr) {
    KcDbObjectPointer<KcDbAbstractViewTableRecord> record(document->GetAcitveViewportId(), KcDb::kForWrite);
  }
  KvPreviewPlatform::Invalidate(m_host);
}

void CKvPrintPreviewControl::Paint(CDC* dc) { KvPreviewPlatform::PaintSheet(dc, Rects()); }

void CKvPrintPreviewControl::SetViewWindow(bool correct, double cx, double cy, double width, double height) {
  m_orientation = width < height ? 1 : 2;
  KvDocArx* document = TarvoApiDocs::DocumentOf(m_control);
  if (document == nullptr) {
    return;
  }
  if (correct && std::fabs(width) > KvBase::kDblEpsilon && std::fabs(height) > KvBase::kDblEpsilon) {
    const KvViewData* view = ViewDataOf(document);
    const double extra = Tarvo52::Data().m_correctPrintValue * (view != nullptr ? view->GetUnitsPerPixel() : 0.0);
    width += extra;
    height += extra;
  }
  KcDbObjectPointer<KcDbAbstractViewTableRecord> record(document->GetAcitveViewportId(), KcDb::kForWrite);
  if (record.openStatus() == Kcad::eOk) {
    record->setCenterPoint(KcGePoint2d(cx, cy));
    record->setWidth(width);
    record->setHeight(height);
  }
}

int CKvPrintPreviewControl::ShowWindowRange(double x1, double y1, double /*z1*/, double x2, double y2, double /*z2*/) {
  SetViewWindow(true, (x1 + x2) / 2, (y1 + y2) / 2, std::fabs(x2 - x1), std::fabs(y2 - y1));
  return 1;
}

void CKvPrintPreviewControl::ApplyScale(double scale) {
  KvDocArx* document = TarvoApiDocs::DocumentOf(m_control);
  if (document == nullptr) {
    return;
  }
  KcDbObjectPointer<KcDbAbstractViewTableRecord> record(document->GetAcitveViewportId(), KcDb::kForWrite);
  if (record.openStatus() == Kcad::eOk) {
    record->setWidth(PrintableWidth() * scale);
    record->setHeight(PrintableHeight() * scale);
  }
}

void CKvPrintPreviewControl::GetViewWindow(KcGePoint2d& centre, double& width, double& height) const {
  KvDocArx* document = TarvoApiDocs::DocumentOf(m_control);
  if (document == nullptr) {
    return;
  }
  KcDbObjectPointer<KcDbAbstractViewTableRecord> record(document->GetAcitveViewportId(), KcDb::kForRead);
  if (record.openStatus() == Kcad::eOk) {
    centre = record->centerPoint();
    width = record->width();
    height = record->height();
  }
}

void CKvPrintPreviewControl::GetPrintOrigin(KcGePoint3d& origin, double& rotation) const {
  const KvViewData* view = ViewDataOf(TarvoApiDocs::DocumentOf(m_control));
  if (view == nullptr) {
    return;
  }
  const int bottom = view->GetVylong();
  origin = KcGePoint3d(view->VxToDx(0, bottom), view->VyToDy(0, bottom), 0);
  rotation = view->GetTwist();
}
