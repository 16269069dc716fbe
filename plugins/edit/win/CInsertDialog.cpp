// The insert dialog. OK checks the name and the numbers it is not told to leave to the screen; its
// messages keep the dialog open with the input in place.
#include "plugins/edit/win/CInsertDialog.h"

#include "plugins/edit/CInsertBlock.h"
#include "plugins/edit/KvEditModule.h"
#include "plugins/edit/win/KvBlockPreview.h"

#include "base/KvConstants.h"
#include "control/api/ML.h"
#include "control/api/Tarvo.h"

#include "drawing/entities/KcDbBlockReference.h"

#include <cwchar>
#include <vector>

namespace {

// Collects what a block insertion needs: a block name or drawing file, and a point, scale and
// rotation that can each be left to the screen. Values travel between controls and members through
// UpdateData, so handlers fetch before reading members and push after changing them. Tick boxes
// are remembered at the click, whereas name, scale and angle are remembered only once OnOK has
// accepted the input. OnOK also turns the texts into the numeric members.
constexpr int kPreviewFrame = 4058;
using KvConst::kPi;

struct Caption {
  int id;
  const char* key;
};
constexpr Caption kCaptions[] = {
    {IDOK, "IDOK"},
    {IDCANCEL, "IDCANCEL"},
    {4149, "IDC_IB_NAME_STATIC"},
    {4105, "IDC_BROWN_BUTTON"},
    {4150, "IDC_IB_PATH_STATIC"},
    {4151, "IDC_IB_INSERTPT_STATIC"},
    {4013, "IDC_ISGETINSERTPOINT_CHECK"},
    {4152, "IDC_IBSCALE_STATIC"},
    {4014, "IDC_ISINSCALE_CHECK"},
    {4016, "IDC_ONESCALE_CHECK"},
    {4153, "IDC_IB_ROT_STATIC"},
    {4015, "IDC_ISINANG_CHECK"},
    {4154, "IDC_IBANG_STATIC"},
    {4017, "IDC_ISBREAK_CHECK"},
};

bool Numerical(const CString& text) { return Tarvo::IsNumerical(text.GetString()); }

double Value(const CString& text) { return std::wcstod(reinterpret_cast<const wchar_t*>(text.GetString()), nullptr); }

// Reduced to 0 or 1 because DDX_Check takes 2 as the indeterminate state.
int Flag(PCXSTR key, int defaultValue) {
  return Tarvo::GetProfileBOOL(key, defaultValue, CInsertDialog::kSection) ? 1 : 0;
}

// Returns the button pressed, which the MB_YESNO question in OnOK depends on.
int Tell(PCXSTR text, unsigned type = MB_OK) { return Tarvo::KvMessageBox(text, type, nullptr); }

}  // namespace

BEGIN_MESSAGE_MAP(CInsertDialog, CVdUiDialog)
ON_BN_CLICKED(kPointOnScreen, OnPointOnScreen)
ON_BN_CLICKED(kScaleOnScreen, OnScaleOnScreen)
ON_BN_CLICKED(kRotationOnScreen, OnRotationOnScreen)
ON_BN_CLICKED(kUniform, OnUniform)
ON_BN_CLICKED(kExplode, OnExplode)
ON_BN_CLICKED(kBrowse, OnBrowse)
ON_CBN_SELCHANGE(kName, OnNameChosen)
END_MESSAGE_MAP()

CInsertDialog::CInsertDialog(CWnd* parent) : CVdUiDialog(kTemplate, parent, KvEditModule::InstanceHandle()) {}

CInsertDialog::~CInsertDialog() = default;

void CInsertDialog::DoDataExchange(CDataExchange* dx) {
  CVdUiDialog::DoDataExchange(dx);
  DDX_Control(dx, kName, m_nameBox);
  DDX_Text(dx, kPath, m_path);
  DDX_Check(dx, kPointOnScreen, m_pointOnScreen);
  DDX_Check(dx, kScaleOnScreen, m_scaleOnScreen);
  DDX_Check(dx, kRotationOnScreen, m_rotationOnScreen);
  DDX_Text(dx, kX, m_x);
  DDX_Text(dx, kY, m_y);
  DDX_Text(dx, kZ, m_z);
  DDX_Text(dx, kScaleX, m_sx);
  DDX_Text(dx, kScaleY, m_sy);
  DDX_Text(dx, kScaleZ, m_sz);
  DDX_Check(dx, kUniform, m_uniform);
  DDX_Text(dx, kRotation, m_rotationText);
  DDX_Check(dx, kExplode, m_explode);
  // The name control is bound twice: m_nameBox gives access to the list, m_name carries the text.
  DDX_CBString(dx, kName, m_name);
}

BOOL CInsertDialog::OnInitDialog() {
  CVdUiDialog::OnInitDialog();
  const CString remembered = Tarvo::GetProfileStringW(u"BlkName", u"", kSection);
  m_pointOnScreen = Flag(u"GETPOINT", 1);
  m_scaleOnScreen = Flag(u"GETSCALE", 0);
  m_uniform = Flag(u"OnScale", 1);
  m_rotationOnScreen = Flag(u"InAng", 0);
  m_explode = Flag(u"Break", 0);
  m_sx = Tarvo::GetProfileStringW(u"SX", u"1", kSection);
  m_sy = Tarvo::GetProfileStringW(u"SY", u"1", kSection);
  m_sz = Tarvo::GetProfileStringW(u"SZ", u"1", kSection);
  m_rotationText = Tarvo::GetProfileStringW(u"Ang", u"0", kSection);
  std::vector<CString> names;
  collectBlockNames(names);
  // Stays in place when the drawing has no blocks. Otherwise a match replaces it with the
  // drawing's own spelling, and without a match the first block is taken.
  m_name = remembered;
  bool matched = false;
  for (const CString& name : names) {
    m_nameBox.AddString(name.GetString());
    if (name.CompareNoCase(remembered) == 0) {
      m_name = name;
      matched = true;
    }
  }
  if (!matched && !names.empty()) {
    m_name = names.front();
  }
  if (!m_name.IsEmpty()) {
    showBlockPreview(m_name);
  }
  applyEnabling();
  ML::setWindowText(this, CString(u"IDD_INSERT_DIALOG"), nullptr, nullptr);
  for (const Caption& caption : kCaptions) {
    ML::SetDlgItemTextW(this, caption.id, caption.key, nullptr, nullptr);
  }
  // The base call filled the controls before the profile was read, so the members are pushed again
  // here.
  UpdateData(FALSE);
  // DDX_CBString selects by prefix, so "Door" could land on "Door2"; the exact search corrects the
  // row. A name not in the list has no row and stays as text.
  const int row = m_nameBox.FindStringExact(-1, m_name.GetString());
  if (row >= 0) {
    m_nameBox.SetCurSel(row);
  }
  return TRUE;
}

// Enables just the fields whose values OnOK will read. With a uniform scale only X stays open,
// since it serves for all three axes; with the scale left to the screen none does.
void CInsertDialog::applyEnabling() {
  const auto enable = [this](int id, bool on) {
    if (CWnd* control = GetDlgItem(id)) {
      control->EnableWindow(on ? TRUE : FALSE);
    }
  };
  for (int id : {kX, kY, kZ}) {
    enable(id, m_pointOnScreen == 0);
  }
  enable(kScaleX, m_scaleOnScreen == 0);
  enable(kScaleY, m_scaleOnScreen == 0 && m_uniform == 0);
  enable(kScaleZ, m_scaleOnScreen == 0 && m_uniform == 0);
  enable(kRotation, m_rotationOnScreen == 0);
}

// The flag comes by reference because UpdateData changes the member behind it; a copy would save
// the state from before the click.
void CInsertDialog::flagClicked(PCXSTR key, const int& flag) {
  UpdateData(TRUE);
  Tarvo::SetProfileInt(key, flag != 0 ? 1 : 0, kSection);
  applyEnabling();
}

void CInsertDialog::OnPointOnScreen() { flagClicked(u"GETPOINT", m_pointOnScreen); }
void CInsertDialog::OnScaleOnScreen() { flagClicked(u"GETSCALE", m_scaleOnScreen); }
void CInsertDialog::OnUniform() { flagClicked(u"OnScale", m_uniform); }
void CInsertDialog::OnRotationOnScreen() { flagClicked(u"InAng", m_rotationOnScreen); }

// Unlike the other boxes it governs no field, so no enabling follows.
void CInsertDialog::OnExplode() {
  UpdateData(TRUE);
  Tarvo::SetProfileInt(u"Break", m_explode != 0 ? 1 : 0, kSection);
}

void CInsertDialog::OnNameChosen() {
  // Fetches the other fields first, or the UpdateData(FALSE) below would overwrite text typed
  // meanwhile with old member values.
  UpdateData(TRUE);
  const int row = m_nameBox.GetCurSel();
  if (row < 0) {
    return;
  }
  m_nameBox.GetLBText(row, m_name);
  if (!m_name.IsEmpty()) {
    showBlockPreview(m_name);
    // A block chosen from the list replaces a file chosen earlier; with a path left over, OnOK
    // would ask about redefining the block.
    m_path.Empty();
    UpdateData(FALSE);
  }
}

void CInsertDialog::OnBrowse() {
  UpdateData(TRUE);
  const CString folder = Tarvo::GetProfileStringW(u"BlkPath", u"C:\\", kSection);
  const CString path = Tarvo::DoPreviewFileDialog(
      1, u"dwg", nullptr, 6, u"DWG files (*.dwg)|*.dwg|KVG files (*.kvg)|*.kvg|DXF files (*.dxf)|*.dxf||", this,
      folder.GetString(), 1);
  if (path.IsEmpty()) {
    return;
  }
  m_path = path;
  const int slash = path.ReverseFind(u'\\');
  if (slash >= 0) {
    Tarvo::SetProfileString(u"BlkPath", path.Left(slash + 1).GetString(), kSection);
    CString file = path.Mid(slash + 1);
    const int dot = file.ReverseFind(u'.');
    m_name = dot >= 0 ? file.Left(dot) : file;
  } else {
    m_name = path;
  }
  // The picture still shows the block named before, not the chosen file.
  clearPreview();
  UpdateData(FALSE);
}

void CInsertDialog::showBlockPreview(const CString& name) {
  // Cleared before the checks, so a name without a block leaves the picture empty rather than
  // showing the previous block.
  clearPreview();
  const KcDbObjectId block = getBlockIdByName(name);
  CWnd* frame = GetDlgItem(kPreviewFrame);
  auto* picture = static_cast<CStatic*>(GetDlgItem(kPreview));
  if (block.isNull() || frame == nullptr || picture == nullptr) {
    return;
  }
  // A temporary reference at the origin, used for drawing only and never added to the database.
  KcDbBlockReference reference(KcGePoint3d::kOrigin, block);
  CRect area;
  frame->GetClientRect(&area);
  CClientDC screen(nullptr);
  drawEntityToBitmap(m_preview, &screen, area.Width(), area.Height(), &reference);
  picture->SetBitmap(static_cast<HBITMAP>(m_preview.GetSafeHandle()));
}

void CInsertDialog::clearPreview() {
  if (auto* picture = static_cast<CStatic*>(GetDlgItem(kPreview))) {
    // Detached from the control before the bitmap is deleted, so the control is not left with a
    // dead handle.
    picture->SetBitmap(nullptr);
  }
  m_preview.DeleteObject();
}

void CInsertDialog::OnOK() {
  UpdateData(TRUE);
  if (m_name.IsEmpty()) {
    Tell(u"块名无效\n仅下列字符有效\nA-Z\n0-9\n$_-");
    return;
  }
  // An earlier OK may have set this and then stopped at a bad number, so each attempt starts again
  // from 0.
  m_redefine = 0;
  const bool exists = !getBlockIdByName(m_name).isNull();
  if (m_path.IsEmpty() && !exists) {
    Tell(u"未发现指定文件\n请指定正确的文件名或选择块名");
    return;
  }
  if (!m_path.IsEmpty() && exists) {
    CString question;
    question.Format(u"已定义。%s \n 是否更新定义及其所有参照块?", m_name.GetString());
    const int answer = Tell(question.GetString(), MB_YESNO);
    // Yes redefines the block, No goes on with the existing definition, and any other answer
    // returns to the dialog.
    if (answer == IDYES) {
      m_redefine = 1;
    } else if (answer != IDNO) {
      return;
    }
  }
  // A value left to the screen is neither checked nor converted, so bad text in its disabled
  // fields does not stop OK.
  if (m_pointOnScreen == 0) {
    if (!Numerical(m_x) || !Numerical(m_y) || !Numerical(m_z)) {
      Tell(u"插入点数据不正确!");
      return;
    }
    m_position = KcGePoint3d(Value(m_x), Value(m_y), Value(m_z));
  }
  if (m_scaleOnScreen == 0) {
    // With a uniform scale only X must be a number: "2" gives 2, 2, 2 whatever Y and Z contain.
    const bool typed = m_uniform != 0 ? Numerical(m_sx) : Numerical(m_sx) && Numerical(m_sy) && Numerical(m_sz);
    if (!typed) {
      Tell(u"缩放数据不正确!");
      return;
    }
    m_scale = m_uniform != 0 ? KcGeScale3d(Value(m_sx), Value(m_sx), Value(m_sx))
                             : KcGeScale3d(Value(m_sx), Value(m_sy), Value(m_sz));
  }
  if (m_rotationOnScreen == 0) {
    if (!Numerical(m_rotationText)) {
      Tell(u"旋转角度不正确!");
      return;
    }
    // Typed in degrees, kept in radians: 90 becomes about 1.571.
    m_rotation = Value(m_rotationText) * kPi / 180;
  }
  // Reached only after all checks, so refused input is not remembered. The typed point is not
  // saved.
  Tarvo::SetProfileString(u"SX", m_sx.GetString(), kSection);
  Tarvo::SetProfileString(u"SY", m_sy.GetString(), kSection);
  Tarvo::SetProfileString(u"SZ", m_sz.GetString(), kSection);
  Tarvo::SetProfileString(u"Ang", m_rotationText.GetString(), kSection);
  Tarvo::SetProfileString(u"BlkName", m_name.GetString(), kSection);
  CVdUiDialog::OnOK();
}
