// The web-drawing address dialog.
#include "control/dialogs/win/CGetWebFileDialog.h"

#include "control/api/KvControlKv.h"
#include "control/api/TarvoDataFields.h"

#include "afx/win/afxgdi.h"
#include "afx/win/afximagelist.h"

// Asks for a drawing's web address and keeps it in m_address for the caller. The example text is
// taken from the control data at construction and is copied to the address by a button handled in
// OnCommand. WindowProc adds the tip picture after the normal painting.
CGetWebFileDialog::CGetWebFileDialog(CWnd* parent)
    : CTarvoDialog(IDD, parent), m_example(TarvoDataFields::Get().m_webDwgExample) {}

void CGetWebFileDialog::DoDataExchange(CDataExchange* dx) {
  CTarvoDialog::DoDataExchange(dx);
  DDX_Text(dx, kAddressId, m_address);
  DDX_Text(dx, kExampleId, m_example);
}

BOOL CGetWebFileDialog::OnInitDialog() {
  CTarvoDialog::OnInitDialog();
  UpdateData(FALSE);
  return TRUE;
}

BOOL CGetWebFileDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kUseExampleId && HIWORD(wParam) == BN_CLICKED) {
    // Replaces whatever was typed: the address field is not read first, and UpdateData(FALSE)
    // overwrites it with the example.
    m_address = m_example;
    UpdateData(FALSE);
    return TRUE;
  }
  return CTarvoDialog::OnCommand(wParam, lParam);
}

LRESULT CGetWebFileDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CTarvoDialog::WindowProc(message, wParam, lParam);
  // Drawn after the base class has handled WM_PAINT, so that its painting does not cover the
  // picture.
  if (message == WM_PAINT) {
    PaintTip();
  }
  return result;
}

// The tip picture at the top-left of its hidden place, its blue drawn as transparent.
void CGetWebFileDialog::PaintTip() {
  CWnd* place = GetDlgItem(kPictureId);
  CBitmap bitmap;
  BITMAP size{};
  if (place == nullptr || !bitmap.LoadBitmap(kTipBitmap) || bitmap.GetBitmap(&size) == 0) {
    return;
  }
  CImageList images;
  if (!images.Create(size.bmWidth, size.bmHeight, ILC_COLORDDB | ILC_MASK, 1, 1)) {
    return;
  }
  // The mask colour turns pure blue pixels into the transparent part that ILD_TRANSPARENT leaves
  // out.
  images.Add(&bitmap, RGB(0, 0, 0xff));
  CRect rect;
  place->GetWindowRect(&rect);
  ScreenToClient(&rect);
  // A client DC is used because the base class's handling of WM_PAINT has already done the
  // BeginPaint and EndPaint pair.
  CClientDC dc(this);
  images.Draw(&dc, 0, rect.TopLeft(), ILD_TRANSPARENT);
}

void CGetWebFileDialog::OnOK() {
  UpdateData(TRUE);
  if (m_address.IsEmpty()) {
    Kv::KvMessageBox(u"dwg文件的网上路径不能为空", 0, this);
    return;
  }
  CTarvoDialog::OnOK();
}
