// The block-definition dialog. Texts come from the language table under the controls' symbols; the
// messages of OK keep the dialog open with the input in place.
#include "plugins/edit/win/CMakeBlockDialog.h"

#include "plugins/edit/CInsertBlock.h"
#include "plugins/edit/CMakeBlock.h"
#include "plugins/edit/KvEditModule.h"
#include "plugins/edit/KvEditTexts.h"
#include "plugins/edit/win/KvBlockPreview.h"

#include "kvxdbg/KvxDbgUiPrPoint.h"

#include "control/api/ML.h"
#include "control/api/Tarvo.h"

#include "drawing/editor/KvEditorFunctions.h"
#include "drawing/editor/KvxDbgSelSet.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbBlockReference.h"

#include "afx/win/afxcmn.h"
#include "afx/win/afximagelist.h"

#include <cwchar>
#include <memory>
#include <vector>

namespace {

constexpr int kPreviewFrame = 4058;
constexpr int kWarningPlace = 4044;
constexpr UINT kWarningBitmap = 4062;
constexpr PCXSTR kScreenGetPos = u"ScreenGetPos";
constexpr PCXSTR kScreenSelect = u"ScreenSelect";
constexpr PCXSTR kMode = u"Mode";
constexpr int kPrecision = 8;

struct Caption {
  int id;
  const char* key;
};
constexpr Caption kCaptions[] = {
    {IDOK, "IDOK"},
    {IDCANCEL, "IDCANCEL"},
    {4155, "IDC_CB_NAME_STATIC"},
    {4158, "IDC_CBBASE_STATIC"},
    {4013, "IDC_SCREENGETPOST_CHECK"},
    {4156, "IDC_CB_SELPT_STATIC"},
    {4159, "IDC_CB_OBJ_STATIC"},
    {4014, "IDC_SCREENSELENT_CHECK"},
    {4157, "IDC_CB_SELENT_STATIC"},
    {4101, "IDC_MODE_RADIO1"},
    {4102, "IDC_MODE_RADIO2"},
    {4078, "IDC_MODE_RADIO3"},
    {4104, "IDC_SELTIP_STATIC"},
    {4160, "IDC_CBSM_STATIC"},
};

int Message(const char* key, PCXSTR chinese, unsigned type, const CString& name = CString()) {
  CString text = ML::GetLanguageString(key, chinese, nullptr);
  if (!name.IsEmpty()) {
    CString filled;
    filled.Format(text.GetString(), name.GetString());
    text = filled;
  }
  return Tarvo::KvMessageBox(text, type, nullptr);
}

bool Numerical(const CString& text) { return Tarvo::IsNumerical(text.GetString()); }

double Value(const CString& text) { return std::wcstod(reinterpret_cast<const wchar_t*>(text.GetString()), nullptr); }

CString NoneChosenText() { return KvEditTexts::Text("IDC_SELTIP_STATIC", u"未选定对象"); }

}  // namespace

BEGIN_MESSAGE_MAP(CMakeBlockDialog, CVdUiDialog)
ON_BN_CLICKED(kBaseOnScreen, OnBaseOnScreen)
ON_BN_CLICKED(kObjectsOnScreen, OnObjectsOnScreen)
ON_BN_CLICKED(kPickBase, OnPickBase)
ON_BN_CLICKED(kPickObjects, OnPickObjects)
ON_CBN_SELCHANGE(kName, OnNameChosen)
ON_WM_PAINT()
END_MESSAGE_MAP()

CMakeBlockDialog::CMakeBlockDialog(CWnd* parent)
    : CVdUiDialog(kTemplate, parent, KvEditModule::InstanceHandle()), m_selectionText(NoneChosenText()) {
  AfxInitRichEdit2();  // the description box is a rich edit
}

CMakeBlockDialog::~CMakeBlockDialog() = default;

BOOL CMakeBlockDialog::OnInitDialog() {
  CVdUiDialog::OnInitDialog();
  m_baseOnScreen = Tarvo::GetProfileBOOL(kScreenGetPos, 0, kSection) ? 1 : 0;
  m_objectsOnScreen = Tarvo::GetProfileBOOL(kScreenSelect, 0, kSection) ? 1 : 0;
  m_mode = Tarvo::GetProfileIntW(kMode, 0, kSection);
  std::vector<CString> names;
  collectBlockNames(names);
  for (const CString& name : names) {
    m_nameBox.AddString(name.GetString());
  }
  m_pickBase.AutoLoad();
  m_pickObjects.AutoLoad();
  applyEnabling();
  ML::setWindowText(this, CString(u"IDD_MAKEBLOCK_DIALOG"), nullptr, nullptr);
  for (const Caption& caption : kCaptions) {
    ML::SetDlgItemTextW(this, caption.id, caption.key, nullptr, nullptr);
  }
  UpdateData(FALSE);
  return TRUE;
}

void CMakeBlockDialog::DoDataExchange(CDataExchange* dx) {
  CVdUiDialog::DoDataExchange(dx);
  DDX_Control(dx, kName, m_nameBox);
  DDX_Control(dx, kPickBase, m_pickBase);
  DDX_Control(dx, kPickObjects, m_pickObjects);
  DDX_CBString(dx, kName, m_name);
  DDX_Check(dx, kBaseOnScreen, m_baseOnScreen);
  DDX_Text(dx, kBaseX, m_x);
  DDX_Text(dx, kBaseY, m_y);
  DDX_Text(dx, kBaseZ, m_z);
  DDX_Check(dx, kObjectsOnScreen, m_objectsOnScreen);
  DDX_Radio(dx, kModeFirst, m_mode);
  DDX_Text(dx, kSelectionLabel, m_selectionText);
  DDX_Text(dx, kDescription, m_description);
}

void CMakeBlockDialog::applyEnabling() {
  const BOOL typedBase = m_baseOnScreen == 0;
  for (int id : {kPickBase, kBaseX, kBaseY, kBaseZ}) {
    if (CWnd* control = GetDlgItem(id)) {
      control->EnableWindow(typedBase);
    }
  }
  if (CWnd* pick = GetDlgItem(kPickObjects)) {
    pick->EnableWindow(m_objectsOnScreen == 0);
  }
}

void CMakeBlockDialog::OnBaseOnScreen() {
  UpdateData(TRUE);
  applyEnabling();
  Tarvo::SetProfileInt(kScreenGetPos, m_baseOnScreen != 0 ? 1 : 0, kSection);
}

void CMakeBlockDialog::OnObjectsOnScreen() {
  UpdateData(TRUE);
  applyEnabling();
  Tarvo::SetProfileInt(kScreenSelect, m_objectsOnScreen != 0 ? 1 : 0, kSection);
}

void CMakeBlockDialog::OnPickBase() {
  UpdateData(TRUE);
  BeginEditorCommand();
  const CString message = KvEditTexts::Text("ID_INSERTBLK_TIP1", u"指定插入基点");
  KvxDbgUiPrPoint prompt(message.GetString(), nullptr);
  prompt.setDynamicInputType(2);
  if (prompt.go() == KvxDbgUiPrBase::kNormal) {
    const KcGePoint3d& p = prompt.value();
    m_x = Kv::kcdbRToS(p.x, -1, kPrecision, true);
    m_y = Kv::kcdbRToS(p.y, -1, kPrecision, true);
    m_z = Kv::kcdbRToS(p.z, -1, kPrecision, true);
    if (CWnd* check = GetDlgItem(kBaseOnScreen)) {
      check->EnableWindow(FALSE);
    }
  }
  CompleteEditorCommand(1);
  UpdateData(FALSE);
}

void CMakeBlockDialog::OnPickObjects() {
  UpdateData(TRUE);
  BeginEditorCommand();
  const CString prompt = KvEditTexts::Text("IDC_CB_SELENT_STATIC", u"选择对象:");
  KvxDbgSelSet selection;
  KcArray<KcDbObjectId> chosen;
  if (selection.userSelect(prompt.GetString(), nullptr, nullptr) == KvxDbgSelSet::kSelected) {
    selection.asArray(chosen);
  }
  CWnd* check = GetDlgItem(kObjectsOnScreen);
  if (chosen.length() > 0) {
    m_selectionText.Format(KvEditTexts::Text("IDD_MAKEBLOCK_T1", u"已选择 %d 个对象").GetString(), chosen.length());
    m_ids = chosen;
    showSelectionPreview();
    if (check != nullptr) {
      check->EnableWindow(FALSE);
    }
  } else {
    m_selectionText = NoneChosenText();
    clearPreview();
    m_ids.setLogicalLength(0);
    if (check != nullptr) {
      check->EnableWindow(TRUE);
    }
  }
  CompleteEditorCommand(1);
  UpdateData(FALSE);
  Invalidate();
}

void CMakeBlockDialog::OnNameChosen() {
  const int row = m_nameBox.GetCurSel();
  if (row < 0) {
    return;
  }
  CString name;
  m_nameBox.GetLBText(row, name);
  if (!name.IsEmpty()) {
    showBlockPreview(name);
  }
}

void CMakeBlockDialog::OnPaint() {
  CPaintDC dc(this);
  if (m_ids.length() > 0) {
    return;
  }
  CWnd* place = GetDlgItem(kWarningPlace);
  CBitmap warning;
  if (place == nullptr || !warning.LoadBitmap(kWarningBitmap)) {
    return;
  }
  BITMAP size{};
  warning.GetBitmap(&size);
  CRect at;
  place->GetWindowRect(&at);
  ScreenToClient(&at);
  CImageList images;
  if (images.Create(size.bmWidth, size.bmHeight, ILC_COLOR24 | ILC_MASK, 1, 0)) {
    images.Add(&warning, RGB(255, 255, 255));
    images.Draw(&dc, 0, CPoint(at.left, at.top), ILD_TRANSPARENT);
  }
}

void CMakeBlockDialog::showPreviewOf(KcDbEntity* entity) {
  clearPreview();
  CWnd* frame = GetDlgItem(kPreviewFrame);
  auto* picture = static_cast<CStatic*>(GetDlgItem(kPreview));
  if (frame == nullptr || picture == nullptr) {
    return;
  }
  CRect area;
  frame->GetClientRect(&area);
  CClientDC screen(nullptr);
  drawEntityToBitmap(m_preview, &screen, area.Width(), area.Height(), entity);
  picture->SetBitmap(static_cast<HBITMAP>(m_preview.GetSafeHandle()));
}

void CMakeBlockDialog::showSelectionPreview() {
  CMakeBlockPrvviewEntity preview(m_ids);
  showPreviewOf(&preview);
}

void CMakeBlockDialog::showBlockPreview(const CString& name) {
  const KcDbObjectId block = getBlockIdByName(name);
  if (block.isNull()) {
    clearPreview();
    return;
  }
  KcDbBlockReference reference(KcGePoint3d::kOrigin, block);
  showPreviewOf(&reference);
}

void CMakeBlockDialog::clearPreview() {
  if (auto* picture = static_cast<CStatic*>(GetDlgItem(kPreview))) {
    picture->SetBitmap(nullptr);
  }
  m_preview.DeleteObject();
}

void CMakeBlockDialog::OnOK() {
  UpdateData(TRUE);
  if (m_baseOnScreen == 0) {
    if (!Numerical(m_x) || !Numerical(m_y) || !Numerical(m_z)) {
      Message("IDD_MAKEBLOCK_T2", u"插入基点坐标数据不对!", MB_OK);
      return;
    }
    m_basePoint = KcGePoint3d(Value(m_x), Value(m_y), Value(m_z));
  }
  if (m_name.IsEmpty()) {
    Message("IDD_MAKEBLOCK_T3", u"必须指定块名", MB_OK);
    return;
  }
  if (m_ids.length() == 0 && m_objectsOnScreen == 0) {
    Message("IDD_MAKEBLOCK_T4", u"没有为块 %s 选择对象", MB_OK, m_name);
    return;
  }
  if (!getBlockIdByName(m_name).isNull() &&
      Message("IDD_MAKEBLOCK_T5", u"已定义 \"%s\"。\n 是否替换?", MB_YESNO, m_name) != IDYES) {
    return;
  }
  Tarvo::SetProfileInt(kMode, m_mode, kSection);
  CVdUiDialog::OnOK();
}
