// The lineweight settings. Texts come from the language table under the controls' symbols; the
// settings of the drawing change only at OK.
#include "plugins/edit/win/CLineWdithDialog.h"

#include "plugins/edit/KvEditModule.h"

#include "control/api/ML.h"
#include "control/api/Tarvo.h"

#include "drawing/editor/KvxDbgUtils.h"

#include <algorithm>
#include <cstdint>

#include <commctrl.h>

namespace {

constexpr int kMinPosition = 1, kMaxPosition = 200, kTickStep = 20;
constexpr double kPositionsPerUnit = 1000.0;
constexpr int kLineRow = 6;
constexpr COLORREF kBackground = RGB(254, 254, 254);

struct Caption {
  int id;
  const char* key;
};
constexpr Caption kCaptions[] = {{4244, "IDC_LW1STATIC"},    {4245, "IDC_LW2STATIC"}, {4246, "IDC_LW3STATIC"},
                                 {4013, "IDC_ISSHOW_CHECK"}, {4247, "IDC_LW4STATIC"}, {4248, "IDC_LW5STATIC"},
                                 {4249, "IDC_LW6STATIC"},    {4250, "IDC_LW7STATIC"}};

}  // namespace

void makeWeightBitmap(int pixels, CBitmap& bitmap, CDC* dc) {
  const int p = pixels <= 0 ? 1 : pixels;
  const int width = CLineWdithDialog::kPictureWidth, height = CLineWdithDialog::kPictureHeight;
  HDC given = dc != nullptr ? dc->GetSafeHdc() : nullptr;
  HDC screen = given != nullptr ? given : ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  bitmap.DeleteObject();
  bitmap.Attach(::CreateCompatibleBitmap(screen, width, height));
  if (given == nullptr) {
    ::ReleaseDC(nullptr, screen);
  }
  HGDIOBJ old = ::SelectObject(memory, bitmap.GetSafeHandle());
  HBRUSH background = ::CreateSolidBrush(kBackground);
  RECT all{0, 0, width, height};
  ::FillRect(memory, &all, background);
  ::DeleteObject(background);
  if (p > 1) {
    const int h = p / 2;
    RECT band{0, kLineRow - h, width, kLineRow + h};
    ::FillRect(memory, &band, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
  } else {
    HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ oldPen = ::SelectObject(memory, pen);
    ::MoveToEx(memory, 0, kLineRow, nullptr);
    ::LineTo(memory, width, kLineRow);
    ::SelectObject(memory, oldPen);
    ::DeleteObject(pen);
  }
  ::SelectObject(memory, old);
  ::DeleteDC(memory);
}

BEGIN_MESSAGE_MAP(CLineWdithDialog, CVdUiDialog)
ON_NOTIFY(NM_RELEASEDCAPTURE, kSlider, OnSliderReleased)
END_MESSAGE_MAP()

CLineWdithDialog::CLineWdithDialog(CWnd* parent)
    : CVdUiDialog(kTemplate, parent, KvEditModule::InstanceHandle()), m_weights{-1,  -2,  -3,  0,   5,   9,  13,
                                                                                15,  18,  20,  25,  30,  35, 40,
                                                                                50,  53,  60,  70,  80,  90, 100,
                                                                                106, 120, 140, 158, 200, 211} {}

CString CLineWdithDialog::rowText(int row) const {
  const int w = m_weights[static_cast<std::size_t>(row)];
  if (w == -1) {
    return u"ByLayer";
  }
  if (w == -2) {
    return u"ByBlock";
  }
  if (w == -3) {
    return ML::GetLanguageString("IDC_LineWdithDialog_Default", u"默认", nullptr);
  }
  CString text;
  text.Format(ML::GetLanguageString("IDC_LineWdithDialog_MM", u"%.2lf 毫米", nullptr), w / 100.0);
  return text;
}

void CLineWdithDialog::buildWeightImages(double scale) {
  CDC screen;
  screen.Attach(::GetDC(nullptr));
  for (std::size_t i = 0; i < m_weights.size(); ++i) {
    const int w = m_weights[i] <= 0 ? 1 : m_weights[i];
    CBitmap picture;
    makeWeightBitmap(static_cast<int>(w * scale), picture, &screen);
    m_images.Replace(static_cast<int>(i), &picture, nullptr);
  }
  ::ReleaseDC(nullptr, screen.Detach());
}

BOOL CLineWdithDialog::OnInitDialog() {
  CVdUiDialog::OnInitDialog();
  const double scale = Tarvo::GetShowWeightScale(Tarvo::GetCurOcxHandle());
  m_images.Create(kPictureWidth, kPictureHeight, ILC_COLOR24, 0, 1);
  m_list.SetImageList(&m_images);
  m_images.SetImageCount(static_cast<UINT>(m_weights.size()));
  buildWeightImages(scale);
  std::int32_t current = -3;
  if (KvxDbgUtils::getSysVar(u"CELWEIGHT", current) != 0) {
    current = -3;
  }
  int selected = 0;
  for (std::size_t i = 0; i < m_weights.size(); ++i) {
    const CString text = rowText(static_cast<int>(i));
    m_list.AddString(text.GetString(), static_cast<int>(i));
    if (m_weights[i] == current) {
      m_current = text;
      selected = static_cast<int>(i);
    }
  }
  m_list.SetCurSel(selected);
  std::int32_t display = 0;
  if (KvxDbgUtils::getSysVar(u"LWDISPLAY", display) != 0) {
    display = 0;
  }
  m_show = display != 0 ? 1 : 0;
  const int position = std::clamp(static_cast<int>(scale * kPositionsPerUnit), kMinPosition, kMaxPosition);
  SendDlgItemMessage(kSlider, TBM_SETRANGE, FALSE, MAKELPARAM(kMinPosition, kMaxPosition));
  SendDlgItemMessage(kSlider, TBM_SETPOS, TRUE, position);
  SendDlgItemMessage(kSlider, TBM_SETTICFREQ, kTickStep, 0);
  UpdateData(FALSE);
  ML::setWindowText(this, CString(u"IDD_LINEWIDTH_DIALOG"), nullptr, nullptr);
  for (const Caption& caption : kCaptions) {
    ML::SetDlgItemTextW(this, caption.id, caption.key, nullptr, nullptr);
  }
  ML::SetOkText(this);
  ML::SetCancleText(this);
  return TRUE;
}

void CLineWdithDialog::DoDataExchange(CDataExchange* dx) {
  CVdUiDialog::DoDataExchange(dx);
  DDX_Control(dx, kList, m_list);
  DDX_Check(dx, kShow, m_show);
  DDX_Text(dx, kCurrent, m_current);
}

int CLineWdithDialog::sliderPosition() const { return static_cast<int>(SendDlgItemMessage(kSlider, TBM_GETPOS, 0, 0)); }

void CLineWdithDialog::OnSliderReleased(NMHDR*, LRESULT* result) {
  buildWeightImages(sliderPosition() / kPositionsPerUnit);
  m_list.Invalidate();
  *result = 0;
}

void CLineWdithDialog::OnOK() {
  UpdateData(TRUE);
  const int row = m_list.GetCurSel();
  if (row < 0 || row >= static_cast<int>(m_weights.size())) {
    Tarvo::KvMessageBox(ML::GetLanguageString("IDC_LineWdithDialog_widtherror", u"线宽数据选择不对", nullptr), 0,
                        nullptr);
    return;
  }
  KvxDbgUtils::setSysVar(u"CELWEIGHT", static_cast<std::int32_t>(m_weights[static_cast<std::size_t>(row)]));
  COcxDlg* control = Tarvo::GetCurOcxHandle();
  Tarvo::SetShowWeightScale(control, sliderPosition() / kPositionsPerUnit);
  Tarvo::SetIsShowWeight(control, m_show);
  EndDialog(IDOK);
}
