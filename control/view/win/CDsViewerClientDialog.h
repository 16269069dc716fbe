// CDsViewerClientDialog: the client window of the aerial view, embedded under a host's window or
// filling the floating aerial-view frame. It paints the whole region of the drawing its frame fits
// into the client area, with the marker of the main view's visible area over it in XOR; dragging the
// marker with the left button moves the main view there.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "control/view/KvDsViewerFrame.h"

#include "afx/win/afxdlg.h"

class KvDocBase;
class KvViewData;

class TARVO52_API CDsViewerClientDialog : public CDialog {
 public:
  enum { IDD = 4046 };

  explicit CDsViewerClientDialog(KvDocBase* doc, CWnd* parent = nullptr);
  ~CDsViewerClientDialog() override;

  //! Makes the window as a child of `parent` (the control core's resources current).
  BOOL CreateClient(CWnd* parent);
  //! The region from the drawing's extents in the current layout (the document bound without them),
  //! the maps, and the marker at the centre.
  void UpdateExtents();
  //! The maps for the client's size and the marker from the main view; false while not ready.
  bool CalcTransform();
  //! The marker follows the main view (not while dragging, not while another update runs).
  void UpdateViewRect();
  bool IsUpdating() const { return m_updating != 0; }
  KvDocBase* GetDocument() const { return m_pDoc; }
  const KvDsViewerFrame& Frame() const { return m_frame; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  DECLARE_MESSAGE_MAP()

 private:
  KvViewData* MainView() const;
  bool IsActive() const;
  bool PaintPicture(CDC* dc, int w, int h);
  void DrawMarker(CDC* dc, const KvDsViewerMarker& marker) const;
  COLORREF MarkerColour() const;
  void DragTo(CPoint point);
  //! The current viewport record takes the marker's centre and size.
  void ApplyMarkerToView();

  KvDocBase* m_pDoc;
  KvDsViewerFrame m_frame;
  HCURSOR m_moveCursor = nullptr;
  HCURSOR m_arrowCursor = nullptr;
  HCURSOR m_currentCursor = nullptr;
  int m_dragging = 0;
  int m_dragX = 0;
  int m_dragY = 0;
  int m_moving = 0;
  int m_hasExtents = 0;
  int m_updating = 0;
};
