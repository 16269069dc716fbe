// The main print dialog and the batch print dialog around the settings panel, and their modal runs.
#include "control/print/win/CPrintDialogs.h"

#include "control/api/CLocalResource.h"
#include "control/api/COcxDlg.h"
#include "control/api/ML.h"
#include "control/api/TarvoApiDocs_p.h"
#include "control/api/TarvoLanguage.h"
#include "control/print/CKvPrintData.h"
#include "control/print/KvPrintDialogPlatform_p.h"
#include "control/print/win/CKvPrintSetDlg.h"

#include "drawing/document/KvDocArx.h"
#include "drawing/runtime/KvArxSwitches.h"

#include "kernel/core/KvDisplay.h"

#include "base/KvError.h"

// Runs the main and the batch print dialog, each of which embeds one settings panel through
// CKvPrintPreView at the place of a control in its template. The main dialog prints once or closes
// with a pick request, which RunMain copies out for its caller. The batch dialog feeds its windows
// one by one to the panel's preview and prints each from there. Both work on the shared
// g_kvPrintData, and failure texts pass through the shared error object.
IMPLEMENT_DYNAMIC(CPrintDialogBase, CTarvoDialog)

namespace {

constexpr char16_t kCancelled[] = u"打印取消...";

void SetLanguageText(CWnd* wnd, const char16_t* key) {
  TarvoLanguage* language = TarvoLanguage::Get();
  const PCXSTR text = language != nullptr ? language->GetLanguageText(key, u"", nullptr) : u"";
  // With no language object, or no text for the key, the template's own text stays.
  if (text != nullptr && *text != 0) {
    wnd->SetWindowText(text);
  }
}

//! The rectangle of control `id` in the dialog's client area.
CRect PlaceOf(CWnd& dialog, int id) {
  // Stays empty at 0, 0 when the dialog has no such control.
  CRect rect;
  if (CWnd* control = dialog.GetDlgItem(id)) {
    control->GetWindowRect(&rect);
    dialog.ScreenToClient(&rect);
  }
  return rect;
}

}  // namespace

CKvPrintPreView::~CKvPrintPreView() {
  // The window has to go while the panel is still a complete CKvPrintSetDlg, so that its OnDestroy
  // runs. If the host's destruction has already taken the child window along, the handle is null
  // and only the object is freed.
  if (m_panel != nullptr && m_panel->GetSafeHwnd() != nullptr) {
    m_panel->DestroyWindow();
  }
}

int CKvPrintPreView::Create(CPrintDialogBase* host, CRect& placement, COcxDlg* control, CKvPrintData* printData,
                            int windowGiven, int allowPick, int autoOrientationOffered, int left, int top, double cx,
                            double cy, double width, double height) {
  m_panel = std::make_unique<CKvPrintSetDlg>(printData, control, host, windowGiven, cx, cy, width, height, allowPick,
                                             autoOrientationOffered);
  m_panel->Create(CKvPrintSetDlg::IDD, host);
  CRect rect;
  m_panel->GetWindowRect(&rect);
  m_panel->SetWindowPos(nullptr, left, top, rect.Width(), rect.Height(), SWP_NOZORDER);
  m_panel->ShowWindow(SW_SHOW);
  // The size is the created window's own: placed at 12, 20 and measuring 400 by 300, the panel
  // reports 12, 20, 412, 320.
  placement = CRect(left, top, left + rect.Width(), top + rect.Height());
  return 1;
}

int CKvPrintPreView::ShowWindowRange(double x1, double y1, double z1, double x2, double y2, double z2) {
  return m_panel != nullptr ? m_panel->ShowWindowRange(x1, y1, z1, x2, y2, z2) : 0;
}

CMainPrintDialog::CMainPrintDialog(CWnd* parent, COcxDlg* control, int windowGiven, double cx, double cy, double width,
                                   double height, int allowPick)
    : CPrintDialogBase(IDD, parent),
      m_preview(std::make_unique<CKvPrintPreView>()),
      m_control(control),
      m_printData(&g_kvPrintData),
      m_windowGiven(windowGiven),
      m_cx(cx),
      m_cy(cy),
      m_width(width),
      m_height(height),
      m_allowPick(allowPick) {
  m_hIcon = Kv::GetKvIcon();
}

CMainPrintDialog::~CMainPrintDialog() = default;

void CMainPrintDialog::DoDataExchange(CDataExchange* dx) {
  CPrintDialogBase::DoDataExchange(dx);
  DDX_Control(dx, kPlaceholder, m_placeholder);
}

BOOL CMainPrintDialog::OnInitDialog() {
  CPrintDialogBase::OnInitDialog();
  SetLanguageText(this, u"IDD_MAINPRINT_DIALOG");
  if (CWnd* print = GetDlgItem(IDOK)) {
    SetLanguageText(print, u"ID_PRINT");
  }
  ML::SetDlgItemTextW(this, IDCANCEL, "IDCANCEL", nullptr, nullptr);
  // Only the top left corner of the placeholder is used; the panel brings its own size.
  const CRect place = PlaceOf(*this, kPlaceholder);
  CRect placement;
  m_preview->Create(this, placement, m_control, m_printData, m_windowGiven, m_allowPick, 1, place.left, place.top, m_cx,
                    m_cy, m_width, m_height);
  return TRUE;
}

void CMainPrintDialog::OnOK() {
  if (CKvPrintSetDlg* panel = m_preview->Panel()) {
    panel->Print();
  }
  CPrintDialogBase::OnOK();
}

// Ends the dialog directly and not through OnOK, so nothing is printed. The caller also gets IDOK
// in this case and tells a pick from a finished print by m_pickRequest being 1. A ratio of 0
// stands for a free choice.
void CMainPrintDialog::OnSelectWindow() {
  m_pickRatio = 0;
  m_pickRequest = 1;
  EndDialog(IDOK);
}

void CMainPrintDialog::OnSelectFixedRatioWindow() {
  // Set before the page is asked for, so if GetPageInfo fails the request still goes out, as a
  // free pick with ratio 0.
  m_pickRatio = 0;
  m_pickRequest = 1;
  CRect margins;
  HGLOBAL mode = nullptr, names = nullptr;
  int width = 0, height = 0;
  if (m_printData->GetPageInfo(margins, mode, names, width, height)) {
    m_pickRatio = KvPrintDialogRules::FixedRatio(width, height, margins);
  }
  EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CBatchPrintDialog, CPrintDialogBase)
ON_BN_CLICKED(kPrintCurrent, OnPrintCurrent)
ON_MESSAGE(WM_LISTCTRL_EVENT, OnListEvent)
END_MESSAGE_MAP()

CBatchPrintDialog::CBatchPrintDialog(COcxDlg* control, std::vector<TarvoPrintApi::stuBatchPrintData> windows)
    : CPrintDialogBase(IDD, nullptr),
      m_preview(std::make_unique<CKvPrintPreView>()),
      m_control(control),
      m_printData(&g_kvPrintData),
      m_windows(std::move(windows)),
      m_list(nullptr, nullptr, 1, 3, 20, KV_LIST_NONE, FALSE) {
  m_hIcon = Kv::GetKvIcon();
}

CBatchPrintDialog::~CBatchPrintDialog() = default;

BOOL CBatchPrintDialog::OnInitDialog() {
  CPrintDialogBase::OnInitDialog();
  const CRect panel = PlaceOf(*this, kPanelPlace);
  CRect placement;
  // The zeros mean no given window, no picking and no automatic orientation. The real ranges
  // arrive later through ShowWindowAt.
  m_preview->Create(this, placement, m_control, m_printData, 0, 0, 0, panel.left, panel.top, 0, 0, 10, 10);
  const CRect list = PlaceOf(*this, kListPlace);
  m_list.Create(list, this, kList, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP);
  m_list.SetColumn(0, u"打印区域", 100, FALSE);
  for (const TarvoPrintApi::stuBatchPrintData& window : m_windows) {
    m_list.InsertItem(KvPrintDialogRules::BatchRow(window));
  }
  if (!m_windows.empty()) {
    m_list.SetCurSel(0);
    // Shown explicitly, because OnListEvent reacts only to a left button press and not to a
    // selection made by code.
    ShowWindowAt(0);
  }
  return TRUE;
}

void CBatchPrintDialog::ShowWindowAt(int row) {
  // The row can come straight from a click. With three windows 0 to 2 pass, while -1 and 3 are
  // ignored; the sign is tested first because the cast would turn -1 into a huge index.
  if (row < 0 || static_cast<std::size_t>(row) >= m_windows.size()) {
    return;
  }
  const TarvoPrintApi::stuBatchPrintData& w = m_windows[static_cast<std::size_t>(row)];
  m_preview->ShowWindowRange(w.m_lowerLeft.x, w.m_lowerLeft.y, w.m_lowerLeft.z, w.m_upperRight.x, w.m_upperRight.y,
                             w.m_upperRight.z);
}

LRESULT CBatchPrintDialog::OnListEvent(WPARAM wParam, LPARAM /*lParam*/) {
  const auto* event = reinterpret_cast<const ListCtrlEvent*>(wParam);
  if (event != nullptr && event->nCode == kListLButtonDown) {
    ShowWindowAt(event->nLButtonDownItem);
  }
  return 1;
}

void CBatchPrintDialog::OnOK() {
  CKvPrintSetDlg* panel = m_preview->Panel();
  // Cleared on each run, since a cancelled batch leaves the dialog open and OK can be pressed
  // again.
  m_jobFailed = false;
  m_failure.Empty();
  for (std::size_t i = 0; i < m_windows.size() && panel != nullptr; ++i) {
    // Print works on whatever the preview shows, so the window has to be shown before it is
    // printed.
    ShowWindowAt(static_cast<int>(i));
    if (panel->Print() == 0) {
      Kv::ErrObj().Out(u"%s", kCancelled);
      // Leaves without the base OnOK, so the dialog stays open. If the third of five windows
      // returns 0, the first two have already been through Print and the last two are not tried.
      return;
    }
    // A job that failed showed its reason; the batch goes on with the next window.
    if (panel->Panel().LastJobFailed() && !m_jobFailed) {
      m_jobFailed = true;
      // Only the first failure is kept, because later jobs may overwrite the shared error text.
      m_failure = Kv::ErrObj().Get();
    }
  }
  if (m_jobFailed) {
    // Puts the first reason back, so that the caller finds it after the dialog has closed.
    Kv::ErrObj().Set2(m_failure);
  }
  CPrintDialogBase::OnOK();
}

// Prints the window now in the preview and keeps the dialog open. A failed job here does not touch
// m_jobFailed, which speaks only for the batch.
void CBatchPrintDialog::OnPrintCurrent() {
  CKvPrintSetDlg* panel = m_preview->Panel();
  if (panel != nullptr && panel->Print() == 0) {
    Kv::ErrObj().Out(u"%s", kCancelled);
  }
}

namespace KvPrintDialogPlatform {

MainResult RunMain(COcxDlg* control, int allowPick, double cx, double cy, double width, double height,
                   bool windowGiven) {
  // Declared before the dialog so that it is destroyed after it and covers the dialog's whole
  // life.
  CLocalResource resources;
  CWnd* parent = control != nullptr ? CWnd::FromHandle(control->GetSafeHwnd()) : nullptr;
  CMainPrintDialog dialog(parent, control, windowGiven ? 1 : 0, cx, cy, width, height, allowPick);
  MainResult result;
  result.ok = dialog.DoModal() == IDOK;
  // The request is read from the dialog object, which outlives its window.
  result.pickRequest = dialog.m_pickRequest;
  result.pickRatio = dialog.m_pickRatio;
  return result;
}

INT_PTR RunBatch(COcxDlg* control, const std::vector<TarvoPrintApi::stuBatchPrintData>& windows, bool& jobFailed) {
  CLocalResource resources;
  CBatchPrintDialog dialog(control, windows);
  const INT_PTR result = dialog.DoModal();
  // Tells apart a batch that ran to its end with a failed job from one without, as both close the
  // same way.
  jobFailed = dialog.JobFailed();
  return result;
}

}  // namespace KvPrintDialogPlatform
