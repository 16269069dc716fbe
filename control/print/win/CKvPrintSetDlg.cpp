// The print settings panel's window: its controls, language texts, commands and the preview's sheet.
#include "control/print/win/CKvPrintSetDlg.h"

#include "control/api/ML.h"
#include "control/api/TarvoApiDocs_p.h"
#include "control/print/CKvPrintData.h"
#include "control/print/win/CPrintDialogs.h"

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvDocArx.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelKv.h"

#include "afx/core/afxstate.h"
#include "afx/win/afxgdi.h"

namespace {

// Puts a window over KvPrintSetPanel: data exchange moves values between the controls and the
// panel's fields, and the panel object does the work. Handlers that change the range or the scale
// read the controls, call the panel and redraw the document's display. The dialog is also a
// reactor on the active view record, so a zoom made in the view itself refreshes the scale texts.
// Reactor and preview are set up in OnInitDialog and taken down in OnDestroy. The apply button's
// enabled state stands for a typed scale not yet applied, and Print relies on it.
enum Control : int {
  kPrinterText = 1000,
  kPaperText = 1001,
  kAreaText = 1002,
  kSelectPrinter = 1003,
  kExtents = 1004,
  kDisplay = 1005,
  kMm = 1010,
  kUnits = 1011,
  kPickWindow = 1012,
  kPreviewArea = 1013,
  kPrinterPicture = 4000,
  kTipPicture = 4001,
  kApplyScale = 4002,
  kCopies = 4003,
  kCopiesSpin = 4004,
  kPickFixed = 4030,
  kLastRange = 4032,
  kSelectPage = 4041,
  kTip = 4044,
  kBlackWhite = 4045,
  kBold = 4046,
  kZoomIn = 4047,
  kZoomOut = 4048,
  kBoldFactor = 4057,
  kAutoOrientation = 4096,
  kBoldFactorLabel = 4097,
  kPrinterBitmap = 4019,
  kTipBitmap = 4020,
};

struct LanguageText {
  int id;
  const char* key;
};

// The ids repeat values of Control as plain numbers, for example 1003 for kSelectPrinter and 4002
// for kApplyScale, so a renumbered control has to be changed in both places. Others, such as 4081,
// occur only here. The texts given to 1000 and 4044 do not last: OnInitDialog later writes the
// printer text and the tip over them.
constexpr LanguageText kTexts[] = {
    {4081, "IDC_PSDEV_STATIC"},
    {1004, "IDC_GRAPH_REGEN_RADIO"},
    {1005, "IDC_DISPLAY_REGEN_RADIO"},
    {4082, "IDC_PSREGON_STATIC"},
    {4085, "IDC_PS_SB_STATIC"},
    {1000, "IDC_PRINTDEV_NAME"},
    {4086, "IDC_PSSIZE_STATIC"},
    {4087, "IDC_PS_PRINTREGON_STATIC"},
    {1003, "IDC_SEL_PRINT_BUTTON"},
    {4084, "IDC_PSPRINTVIEW_STATIC"},
    {4083, "IDC_PSPARAM_STATIC"},
    {4088, "IDC_PSNUM_STATIC"},
    {4089, "IDC_PSSCALE_STATIC"},
    {4090, "IDC_PSMM_STATIC"},
    {4091, "IDC_PSUNIT_STATIC"},
    {4044, "IDC_STATIC_TIP"},
    {4092, "IDC_PSTIP1_STATIC"},
    {4093, "IDC_PSTIP2_STATIC"},
    {4094, "IDC_PSTIP3_STATIC"},
    {4002, "IDC_PRINTSET_APPSCALE_BUTTON"},
    {1012, "IDC_SELECTREGON_BUTTON"},
    {4030, "IDC_FIXSEL_BUTTON"},
    {4032, "IDC_PRVREGION_BUTTON"},
    {4041, "IDC_SEL_PRINTPAGE_BUTTON"},
    {4045, "IDC_BLACKWHITE_CHECK"},
    {4046, "IDC_BOLD_CHECK"},
    {4047, "IDC_ADD_BUTTON"},
    {4048, "IDC_SUB_BUTTON"},
    {4096, "IDC_AUTO_PAPER_DIRECTION_CHECK"},
    {4097, "IDC_BOLDXS_STATIC"},
};

//! Draws bitmap `id` of the control core at control `place` with `transparent` left out.
void DrawBitmap(CDC* dc, CWnd& panel, int place, int id, COLORREF transparent) {
  CWnd* at = panel.GetDlgItem(place);
  const HBITMAP bitmap = static_cast<HBITMAP>(
      ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
  if (at == nullptr || bitmap == nullptr) {
    return;
  }
  // Only the top left corner of the control counts; the bitmap is drawn at its own size, not
  // stretched to the control.
  CRect rect;
  at->GetWindowRect(&rect);
  panel.ScreenToClient(&rect);
  BITMAP info{};
  ::GetObjectW(bitmap, sizeof(info), &info);
  const HDC memory = ::CreateCompatibleDC(dc->GetSafeHdc());
  // The previous object is selected back before the cleanup, because GDI does not delete a bitmap
  // that is still selected into a device context.
  const HGDIOBJ old = ::SelectObject(memory, bitmap);
  ::TransparentBlt(dc->GetSafeHdc(), rect.left, rect.top, info.bmWidth, info.bmHeight, memory, 0, 0, info.bmWidth,
                   info.bmHeight, transparent);
  ::SelectObject(memory, old);
  ::DeleteDC(memory);
  ::DeleteObject(bitmap);
}

}  // namespace

BEGIN_MESSAGE_MAP(CKvPrintSetDlg, CDialog)
ON_BN_CLICKED(kSelectPrinter, OnSelectPrinter)
ON_BN_CLICKED(kSelectPage, OnSelectPage)
ON_BN_CLICKED(kExtents, OnRange)
ON_BN_CLICKED(kDisplay, OnRange)
ON_BN_CLICKED(kLastRange, OnLastRange)
ON_BN_CLICKED(kPickWindow, OnPickWindow)
ON_BN_CLICKED(kPickFixed, OnPickFixedRatio)
ON_BN_CLICKED(kApplyScale, OnApplyScale)
ON_BN_CLICKED(kZoomIn, OnZoomIn)
ON_BN_CLICKED(kZoomOut, OnZoomOut)
ON_EN_CHANGE(kMm, OnScaleChanged)
ON_EN_CHANGE(kUnits, OnScaleChanged)
ON_BN_CLICKED(kBlackWhite, OnBlackWhite)
ON_BN_CLICKED(kBold, OnBold)
ON_BN_CLICKED(kAutoOrientation, OnAutoOrientation)
ON_WM_PAINT()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CKvPrintSetDlg::CKvPrintSetDlg(CKvPrintData* printData, COcxDlg* control, CPrintDialogBase* host, int windowGiven,
                               double givenX, double givenY, double givenWidth, double givenHeight, int allowPick,
                               int autoOrientationOffered)
    : m_panel(printData, control, windowGiven != 0, givenX, givenY, givenWidth, givenHeight,
              autoOrientationOffered != 0),
      m_control(control),
      m_host(host),
      m_allowPick(allowPick) {}

// Does nothing when OnDestroy has already taken the reactor off. If the record could not be opened
// then, m_watching is still true and this is a second try, so that the record does not keep a
// pointer to a destroyed dialog.
CKvPrintSetDlg::~CKvPrintSetDlg() { WatchViewRecord(false); }

void CKvPrintSetDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  KvPrintSetPanel::Fields& f = m_panel.fields;
  // The radio group is exchanged as an index counted from kExtents: 0 is kExtents itself, and -1
  // means that no button of the group is selected.
  DDX_Radio(dx, kExtents, f.rangeChoice);
  DDX_Text(dx, kPrinterText, f.printerText);
  DDX_Text(dx, kPaperText, f.paperText);
  DDX_Text(dx, kAreaText, f.areaText);
  DDX_Text(dx, kMm, f.mmText);
  DDX_Text(dx, kUnits, f.unitsText);
  DDX_Control(dx, kApplyScale, m_applyButton);
  DDX_Control(dx, kCopiesSpin, m_copiesSpin);
  DDX_Text(dx, kCopies, f.copies);
  DDX_Control(dx, kTip, m_tipLabel);
  DDX_Check(dx, kBlackWhite, f.blackWhite);
  DDX_Check(dx, kBold, f.bold);
  DDX_Control(dx, kAutoOrientation, m_autoOrientationButton);
  DDX_Check(dx, kAutoOrientation, f.autoOrientation);
  DDX_Text(dx, kBoldFactor, f.boldFactorText);
}

BOOL CKvPrintSetDlg::OnInitDialog() {
  // The base call runs the first data exchange, which attaches the button, spin and label members
  // to their controls. The member calls further down need that.
  CDialog::OnInitDialog();
  for (const LanguageText& text : kTexts) {
    ML::SetDlgItemTextW(this, text.id, text.key, nullptr, nullptr);
  }
  m_panel.Start();
  if (!m_panel.AutoOrientationOffered()) {
    GetDlgItem(kAutoOrientation)->ShowWindow(SW_HIDE);
  }
  UpdateData(FALSE);
  CRect area;
  GetDlgItem(kPreviewArea)->GetWindowRect(&area);
  // The preview area is measured in screen coordinates but attached in the panel's client
  // coordinates.
  ScreenToClient(&area);
  m_panel.Preview().Attach(this, area.left, area.top, area.right, area.bottom);
  m_panel.ApplyRange(true);
  // Registered after the first ApplyRange, so that view changes made while the panel is being set
  // up do not come back through objectClose.
  WatchViewRecord(true);
  m_applyButton.EnableWindow(FALSE);
  m_copiesSpin.SetRange32(1, 1000);
  // The batch dialog passes 0 here because its windows come from a list; the main dialog passes on
  // its caller's choice.
  if (m_allowPick == 0) {
    GetDlgItem(kPickWindow)->EnableWindow(FALSE);
    GetDlgItem(kPickFixed)->EnableWindow(FALSE);
  }
  CString tip;
  // The label shows the build name and a colon, or an empty text when the language key is en.
  if (Kv::GetLanguageKey() != u"en") {
    tip.Format(u"%s:", Kv::GetBulidName().GetString());
  }
  m_tipLabel.SetWindowText(tip);
  GetDlgItem(kBoldFactorLabel)->EnableWindow(m_panel.fields.bold != 0);
  GetDlgItem(kBoldFactor)->EnableWindow(m_panel.fields.bold != 0);
  m_panel.rememberWindow = true;
  Redraw();
  return TRUE;
}

// Swallows Escape and Enter. The default dialog handling would turn them into IDCANCEL and IDOK
// for this child dialog, and the panel would close inside a host that stays open.
BOOL CKvPrintSetDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN)) {
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}

// Adds or removes this dialog as a reactor of the active view record. Repeated calls with the same
// value are harmless, since m_watching holds the present state, and the record is opened for write
// because its reactor list changes.
void CKvPrintSetDlg::WatchViewRecord(bool on) {
  KvDocArx* document = TarvoApiDocs::DocumentOf(m_control);
  if (document == nullptr || m_watching == on) {
    return;
  }
  KcDbObjectPointer<KcDbAbstractViewTableRecord> record(document->GetAcitveViewportId(), KcDb::kForWrite);
  if (record.openStatus() == Kcad::eOk) {
    if (on) {
      record->addReactor(this);
    } else {
      record->removeReactor(this);
    }
    // Reached only once the record was really opened, so a failed attempt leaves the state as it
    // was and a later call can try again.
    m_watching = on;
  }
}

void CKvPrintSetDlg::objectClose(const KcDbObject* object) {
  // The wheel's zoom reports its close once the record is no longer open for write: a close that
  // shows another width than the fields were made for counts as written too.
  const auto* record = object != nullptr ? KcDbAbstractViewTableRecord::cast(object) : nullptr;
  // With a followed width of 100, a read-only close at 100 is ignored and one at 80 is handled; a
  // close with write access is handled even at 100. Nothing is handled while followView is off.
  if (!m_panel.followView || record == nullptr || (!object->isWriteEnabled() && record->width() == m_followedWidth)) {
    return;
  }
  m_followedWidth = record->width();
  m_panel.ViewRecordClosed(record->width());
  // The panel's fields are updated even without a window. With one, only the two scale texts are
  // written, so entries being typed into other controls, such as the number of copies, are kept.
  if (GetSafeHwnd() != nullptr) {
    SetDlgItemText(kUnits, m_panel.fields.unitsText);
    SetDlgItemText(kMm, m_panel.fields.mmText);
    // Setting the texts can raise EN_CHANGE, which OnScaleChanged takes for typing and answers by
    // enabling the button. Disabling therefore has to come last.
    m_applyButton.EnableWindow(FALSE);
  }
}

void CKvPrintSetDlg::Redraw() {
  KvDocArx* document = TarvoApiDocs::DocumentOf(m_control);
  KvDisplay* display = document != nullptr ? document->DisplayHandle() : nullptr;
  if (display != nullptr) {
    KvDisplay::UpdateDisplay(document, display, nullptr, 0, 0, nullptr, 0, true, false, false, false);
  }
}

void CKvPrintSetDlg::ShowPrinterInfo() {
  m_panel.UpdatePrinterInfo();
  UpdateData(FALSE);
}

void CKvPrintSetDlg::OnSelectPrinter() {
  // The setup works on the global g_kvPrintData, the same object that both print dialogs hand to
  // this panel. Without an attached preview the printer dialog is not opened at all.
  if (m_panel.Preview().IsAttached() && g_kvPrintData.DoPrintSetup(this) == IDOK) {
    ShowPrinterInfo();
  }
}

void CKvPrintSetDlg::OnSelectPage() {
  if (g_kvPrintData.DoPageSetup(this) == IDOK) {
    ShowPrinterInfo();
  }
}

void CKvPrintSetDlg::OnRange() {
  // The clicked radio button has to reach the fields before ApplyRange runs, and the second
  // exchange then shows what the panel made of it.
  UpdateData(TRUE);
  m_panel.ApplyRange(false);
  UpdateData(FALSE);
  Redraw();
}

void CKvPrintSetDlg::OnLastRange() {
  UpdateData(TRUE);
  m_panel.ShowLastRange();
  UpdateData(FALSE);
  Redraw();
}

void CKvPrintSetDlg::OnPickWindow() {
  // The host decides what a pick means: the main dialog closes with a pick request, while the
  // batch dialog inherits the empty handler.
  if (m_host != nullptr) {
    m_host->OnSelectWindow();
  }
}

void CKvPrintSetDlg::OnPickFixedRatio() {
  if (m_host != nullptr) {
    m_host->OnSelectFixedRatioWindow();
  }
}

void CKvPrintSetDlg::OnApplyScale() {
  m_applyButton.EnableWindow(FALSE);
  UpdateData(TRUE);
  m_panel.ApplyTypedScale();
  // The panel's flag, read after the call, decides whether the button comes back. The fields are
  // not written to the controls here, so the typed texts stay as they are.
  m_applyButton.EnableWindow(m_panel.applyEnabled ? TRUE : FALSE);
  Redraw();
}

void CKvPrintSetDlg::OnZoomIn() {
  m_applyButton.EnableWindow(FALSE);
  UpdateData(TRUE);
  m_panel.Zoom(true);
  UpdateData(FALSE);
  // Disabled a second time because scale texts set during the zoom are not typed input, yet an
  // EN_CHANGE from them would have enabled the button again.
  m_applyButton.EnableWindow(FALSE);
  Redraw();
}

void CKvPrintSetDlg::OnZoomOut() {
  m_applyButton.EnableWindow(FALSE);
  UpdateData(TRUE);
  m_panel.Zoom(false);
  UpdateData(FALSE);
  m_applyButton.EnableWindow(FALSE);
  Redraw();
}

void CKvPrintSetDlg::OnScaleChanged() {
  // EN_CHANGE can arrive while the dialog is still being set up, before data exchange has attached
  // the button, and is then ignored.
  if (m_applyButton.GetSafeHwnd() != nullptr) {
    m_applyButton.EnableWindow(TRUE);
    m_panel.applyEnabled = true;
  }
}

void CKvPrintSetDlg::OnBlackWhite() { UpdateData(TRUE); }

void CKvPrintSetDlg::OnBold() {
  UpdateData(TRUE);
  GetDlgItem(kBoldFactorLabel)->EnableWindow(m_panel.fields.bold != 0);
  GetDlgItem(kBoldFactor)->EnableWindow(m_panel.fields.bold != 0);
}

void CKvPrintSetDlg::OnAutoOrientation() {
  UpdateData(TRUE);
  // The controls are rewritten only when the panel reports true; otherwise they keep what the user
  // sees.
  if (m_panel.OrientationClicked()) {
    UpdateData(FALSE);
  }
}

void CKvPrintSetDlg::OnPaint() {
  CPaintDC dc(this);
  m_panel.Preview().Paint(&dc);
  // The last argument is the colour left out: white for the printer picture, pure blue for the tip
  // picture.
  DrawBitmap(&dc, *this, kPrinterPicture, kPrinterBitmap, RGB(255, 255, 255));
  DrawBitmap(&dc, *this, kTipPicture, kTipBitmap, RGB(0, 0, 255));
}

void CKvPrintSetDlg::OnDestroy() {
  WatchViewRecord(false);
  // The view window is a child of the panel while it is previewed. WM_DESTROY arrives before the
  // children are destroyed, so the view can still be released here instead of going down with the
  // panel.
  m_panel.Preview().Detach();
  CDialog::OnDestroy();
}

int CKvPrintSetDlg::Print() {
  UpdateData(TRUE);
  // A typed scale not yet applied is what the enabled "应用缩放比例" button says, whatever set texts
  // raised since.
  m_panel.applyEnabled = m_applyButton.GetSafeHwnd() != nullptr && m_applyButton.IsWindowEnabled();
  // The panel calls this back with true to block the host dialog and with false to release it; a
  // host without a window is skipped.
  const int result = m_panel.Print([this](bool disable) {
    if (m_host != nullptr && m_host->GetSafeHwnd() != nullptr) {
      m_host->EnableWindow(disable ? FALSE : TRUE);
    }
  });
  UpdateData(FALSE);
  // Print may have changed applyEnabled, so the button is brought back in line with it, and the
  // next Print reads the right state from the button.
  if (m_applyButton.GetSafeHwnd() != nullptr) {
    m_applyButton.EnableWindow(m_panel.applyEnabled ? TRUE : FALSE);
  }
  return result;
}

int CKvPrintSetDlg::ShowWindowRange(double x1, double y1, double z1, double x2, double y2, double z2) {
  m_panel.Preview().ShowWindowRange(x1, y1, z1, x2, y2, z2);
  Redraw();
  return 1;
}
