// The array dialog. Texts come from the language table under the controls' symbols; a refusal of OK
// keeps the dialog open with the input in place.
#include "plugins/edit/win/CKvArrayDialog.h"

#include "plugins/edit/KvArrayCommand.h"
#include "plugins/edit/KvArrayPlacement.h"
#include "plugins/edit/KvArrayPreview.h"
#include "plugins/edit/KvEditModule.h"
#include "plugins/edit/KvEditTexts.h"
#include "plugins/edit/win/CKvRectArrayDialog.h"
#include "plugins/edit/win/CKvRotingArrayDialog.h"
#include "plugins/edit/win/KvBlockPreview.h"

#include "control/api/ML.h"
#include "control/api/Tarvo.h"

#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/editor/KvxDbgSelSet.h"

using KvEditTexts::Text;

namespace {

// Runs a dialog in which a selection, two child pages and an array type feed both a live picture
// and the final array. Each change of selection or type ends in UpdatePreview, which reads both
// pages and redraws the bitmap. OnInitDialog must create the pages before that can work; until
// both exist, preview and OK return at once. OK reads the pages again, so nothing is carried over
// from the picture to the array that is made.
struct Caption {
  int id;
  const char* key;
};
constexpr Caption kCaptions[] = {{CKvArrayDialog::kRectRadio, "IDC_RECTARRAY_RADIO"},
                                 {CKvArrayDialog::kPolarRadio, "IDC_ROTARRAY_RADIO"},
                                 {4138, "IDC_ADSEL_STATIC"},
                                 {IDCANCEL, "IDCANCEL"},
                                 {CKvArrayDialog::kArrayOk, "ID_BTN_OK"}};

// Null when there are no host services; callers get a null database then, not a failure.
KcDbDatabase* WorkingDatabase() {
  KcDbHostApplicationServices* services = Kv::kcdbHostApplicationServices();
  return services != nullptr ? services->workingDatabase() : nullptr;
}

//! Moves `page` onto the rectangle of the hidden frame.
void PlaceOnFrame(CWnd& dialog, CWnd& page) {
  CWnd* frame = dialog.GetDlgItem(CKvArrayDialog::kPageFrame);
  if (frame == nullptr) {
    return;
  }
  // The frame's rectangle comes in screen coordinates, but a child window is placed in its
  // parent's client coordinates. With the dialog's client origin at (280, 150) on the screen, a
  // frame at (300, 200) puts the page at (20, 50).
  CRect at;
  frame->GetWindowRect(&at);
  dialog.ScreenToClient(&at);
  page.MoveWindow(&at, FALSE);
}

}  // namespace

BEGIN_MESSAGE_MAP(CKvArrayDialog, CVdUiDialog)
ON_BN_CLICKED(kPickObjects, OnSelectObjects)
ON_BN_CLICKED(kRectRadio, OnRectRadio)
ON_BN_CLICKED(kPolarRadio, OnPolarRadio)
ON_BN_CLICKED(kArrayOk, OnArrayOk)
END_MESSAGE_MAP()

CKvArrayDialog::CKvArrayDialog(CWnd* parent) : CVdUiDialog(kTemplate, parent, KvEditModule::InstanceHandle()) {}

// The type is stored however the dialog ended, Cancel included. Windows destroys child windows
// along with their parent, so the handle checks skip pages whose windows are already gone.
CKvArrayDialog::~CKvArrayDialog() {
  Tarvo::SetProfileInt(u"Type", m_type, kSection);
  rememberArrayType(m_type);
  if (m_rect && m_rect->GetSafeHwnd() != nullptr) {
    m_rect->DestroyWindow();
  }
  if (m_polar && m_polar->GetSafeHwnd() != nullptr) {
    m_polar->DestroyWindow();
  }
}

BOOL CKvArrayDialog::OnInitDialog() {
  CVdUiDialog::OnInitDialog();
  m_pick.AutoLoad();
  // OK stays grey until OnSelectObjects has at least one object.
  if (CWnd* ok = GetDlgItem(kArrayOk)) {
    ok->EnableWindow(FALSE);
  }
  // Only a stored 1 means polar; a missing entry or another number, such as 7, gives the
  // rectangular page.
  m_type = Tarvo::GetProfileIntW(u"Type", 0, kSection) == 1 ? 1 : 0;
  m_rect = std::make_unique<CKvRectArrayDialog>(this);
  m_rect->Create(CKvRectArrayDialog::kTemplate, this);
  PlaceOnFrame(*this, *m_rect);
  m_polar = std::make_unique<CKvRotingArrayDialog>(this);
  m_polar->Create(CKvRotingArrayDialog::kTemplate, this);
  PlaceOnFrame(*this, *m_polar);
  ML::setWindowText(this, CString(u"IDD_ARRAY_DIALOG"), nullptr, nullptr);
  for (const Caption& caption : kCaptions) {
    ML::SetDlgItemTextW(this, caption.id, caption.key, nullptr, nullptr);
  }
  m_tip = Text("ID_ARRAY_TIP", u"已经选择 0 个对象");
  // DoDataExchange carries the tip but not the type radios, which is why they are set from m_type
  // separately.
  UpdateData(FALSE);
  ::CheckRadioButton(GetSafeHwnd(), kRectRadio, kPolarRadio, m_type == 0 ? kRectRadio : kPolarRadio);
  showPageOfType();
  return TRUE;
}

void CKvArrayDialog::DoDataExchange(CDataExchange* dx) {
  CVdUiDialog::DoDataExchange(dx);
  DDX_Control(dx, kPickObjects, m_pick);
  DDX_Text(dx, kTip, m_tip);
}

// Switching only shows and hides: both pages live as long as the dialog, so the hidden one keeps
// its input.
void CKvArrayDialog::showPageOfType() {
  if (m_rect) {
    m_rect->ShowWindow(m_type == 0 ? SW_SHOW : SW_HIDE);
  }
  if (m_polar) {
    m_polar->ShowWindow(m_type == 1 ? SW_SHOW : SW_HIDE);
  }
  UpdatePreview();
}

void CKvArrayDialog::OnRectRadio() {
  m_type = 0;
  showPageOfType();
}

void CKvArrayDialog::OnPolarRadio() {
  m_type = 1;
  showPageOfType();
}

void CKvArrayDialog::OnSelectObjects() {
  // From here to CompleteEditorCommand there must be no early return, or the dialog would stay
  // hidden.
  BeginEditorCommand();
  KvxDbgSelSet selection;
  KcArray<KcDbObjectId> chosen;
  if (selection.userSelect() == KvxDbgSelSet::kSelected) {
    selection.asArray(chosen);
  }
  // A pick that was not completed leaves `chosen` empty, and that replaces the earlier selection
  // too: the tip then shows 0 and OK goes grey.
  m_ids = chosen;
  m_tip.Format(Text("ID_ARRAY_TIP2", u"已选择 %d 个对象").GetString(), m_ids.length());
  if (m_ids.length() > 0 && m_polar) {
    m_polar->SetSelectionCentre(m_ids);
  }
  if (CWnd* ok = GetDlgItem(kArrayOk)) {
    ok->EnableWindow(m_ids.length() > 0);
  }
  CompleteEditorCommand(1);
  UpdateData(FALSE);
  UpdatePreview();
}

void CKvArrayDialog::OnOK() { OnArrayOk(); }

void CKvArrayDialog::OnArrayOk() {
  if (!m_rect || !m_polar) {
    return;
  }
  const auto count = static_cast<std::int32_t>(m_polar->GetItemCount());
  const auto itemAngle = static_cast<std::int32_t>(m_polar->GetItemAngle());
  const bool rotate = m_polar->rotateItems();
  const KcGePoint3d centre = m_polar->arrayCentre();
  KvRectArrayValues grid;
  if (!m_rect->CheckAndSave(grid)) {
    return;
  }
  // OnOK leads here as well, so the greyed button alone does not rule out an empty selection.
  if (m_ids.length() == 0) {
    Tarvo::KvMessageBox(Text("ID_ARRAY_TIP", u"选择的对象为空"), 0, nullptr);
    return;
  }
  if (m_type == 0) {
    makeRectArray(m_ids, grid.rows, grid.columns, grid.rowOffset, grid.columnOffset, grid.angle);
  } else {
    makePolarArray(m_ids, count, itemAngle, rotate, centre);
  }
  EndDialog(IDOK);
}

void CKvArrayDialog::UpdatePreview() {
  CWnd* frame = GetDlgItem(kPreviewFrame);
  auto* picture = static_cast<CStatic*>(GetDlgItem(kPicture));
  if (frame == nullptr || picture == nullptr || !m_rect || !m_polar) {
    return;
  }
  KvArrayPreviewValues values;
  values.type = m_type;
  const KvRectArrayValues grid = m_rect->GetValues();
  values.rows = grid.rows;
  values.columns = grid.columns;
  values.rowOffset = grid.rowOffset;
  values.columnOffset = grid.columnOffset;
  values.angle = grid.angle;
  // Before the polar page is initialised its controls are not read, and the preview values keep
  // their defaults.
  if (m_polar->initialised()) {
    values.count = static_cast<std::int32_t>(m_polar->GetItemCount());
    values.fill = static_cast<std::int32_t>(m_polar->GetFillAngle());
    values.itemAngle = static_cast<std::int32_t>(m_polar->GetItemAngle());
    values.rotateItems = m_polar->rotateItems();
    // The direction runs from the selection's centre to the array's centre: (0, 0) to (3, 4) gives
    // (0.6, 0.8). Coinciding centres give a zero vector, which has no direction, so the X axis
    // stands in.
    KcGeVector3d direction = m_polar->arrayCentre() - m_polar->selectionCentre();
    values.direction = direction.isZeroLength() ? KcGeVector3d::kXAxis : direction.normalize();
  }
  CArrayPrvviewEntity entity(values, WorkingDatabase());
  CRect area;
  frame->GetClientRect(&area);
  // The picture lets go of the old bitmap before m_preview is drawn anew. If drawing fails, it
  // stays empty.
  picture->SetBitmap(nullptr);
  CClientDC screen(nullptr);
  if (drawEntityToBitmap(m_preview, &screen, area.Width(), area.Height(), &entity)) {
    picture->SetBitmap(static_cast<HBITMAP>(m_preview.GetSafeHandle()));
  }
}
