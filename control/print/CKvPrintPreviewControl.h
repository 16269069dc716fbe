// The print preview: the page as it will print, a white sheet with a shadow and margin strips in the
// print settings panel, and on its printable rectangle the control's own view window, moved into the
// panel while the preview lasts. The print window is what that view shows; every change of it goes
// through the current view record, whose close the panel follows.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"

#include "afx/core/afx.h"
#include "afx/core/afxtypes.h"

#include <memory>

class CDC;
class CNoRecordUndoManager;
class COcxDlg;
class CWnd;
namespace KvPreviewPlatform {
struct Placement;
}

//! The rectangles of a page laid out in a preview area (pixels).
struct KvPreviewPageRects {
  CRect page, rightShadow, bottomShadow;
  CRect leftStrip, rightStrip, topStrip, bottomStrip;
  CRect printable;
};

class TARVO52_API CKvPrintPreviewControl {
 public:
  explicit CKvPrintPreviewControl(COcxDlg* control);
  //! Detaches first: the view window never stays in a panel that goes.
  virtual ~CKvPrintPreviewControl();
  CKvPrintPreviewControl(const CKvPrintPreviewControl&) = delete;
  CKvPrintPreviewControl& operator=(const CKvPrintPreviewControl&) = delete;

  //! Moves the control's view window into `host` on the printable rectangle of the page laid out in
  //! the given rectangle of the host's client area: border off, white background, undo recording and
  //! previous-view recording off, the view record's window kept for `Detach`.
  void Attach(CWnd* host, int left, int top, int right, int bottom);
  //! Puts the view window back with its parent, rectangle, border, background and window; nothing
  //! when not attached.
  void Detach();
  bool IsAttached() const { return m_attached; }
  //! Lays the page out again after the page size or margins changed.
  void Layout();
  //! The page (`pageWidth` by `pageHeight` mm, margins left, top, right, bottom in 1/100 mm) in
  //! `preview`, with a 10-pixel shadow; all values truncated.
  static void ComputePageRects(const CRect& preview, double pageWidth, double pageHeight, const double margins[4],
                               KvPreviewPageRects& out);
  //! The sheet around the view: shadows, white strips, the page's frame, the strips' dotted edges.
  void Paint(CDC* dc);

  //! The window shown: centre and size (with `correct`, enlarged by the print correction in view
  //! pixels); sets the orientation it suggests.
  void SetViewWindow(bool correct, double cx, double cy, double width, double height);
  //! The window between two corners, always corrected. 1.
  int ShowWindowRange(double x1, double y1, double z1, double x2, double y2, double z2);
  //! The printable size times `scale` (drawing units per millimetre), about the current centre.
  void ApplyScale(double scale);
  void GetViewWindow(KcGePoint2d& centre, double& width, double& height) const;
  //! The drawing point under the view's bottom-left pixel and the view's twist.
  void GetPrintOrigin(KcGePoint3d& origin, double& rotation) const;

  void SetPage(double width, double height, const double margins[4]);
  double PageWidth() const { return m_pageWidth; }
  double PageHeight() const { return m_pageHeight; }
  //! The printable width and height in millimetres.
  double PrintableWidth() const;
  double PrintableHeight() const;
  //! 1 portrait when the window last set is narrower than tall, else 2.
  int Orientation() const { return m_orientation; }
  const CRect& PreviewRect() const { return m_previewRect; }
  KvPreviewPageRects Rects() const;

 private:
  void MoveViewOntoPage();

  COcxDlg* m_control;
  CWnd* m_host = nullptr;
  //! Where the view window was: parent, rectangle, styles.
  std::unique_ptr<KvPreviewPlatform::Placement> m_old;
  KcGePoint2d m_savedCentre;
  double m_savedWidth = 100, m_savedHeight = 100;
  COLORREF m_oldBackground = 0;
  std::unique_ptr<CNoRecordUndoManager> m_noUndo;
  double m_pageWidth = 210, m_pageHeight = 297;
  double m_margins[4] = {0, 0, 0, 0};
  CRect m_previewRect;
  bool m_attached = false;
  int m_orientation = 2;
};
