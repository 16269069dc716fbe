// The point style. The pictures are created at start over the hidden frame 4058; the highlighted one
// shows its picture with the colours inverted.
#include "plugins/edit/win/CPointStyleDialog.h"

#include "plugins/edit/KvEditModule.h"

#include "control/api/Tarvo.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/editor/KvEditorFunctions.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbPoint.h"

#include <cmath>
#include <cwchar>

namespace {

constexpr int kFrame = 4058;
constexpr int kLastClickId = 52505;
constexpr int kColumns = 5, kRows = 4;
constexpr int kWidth = 40, kHeight = 32;
constexpr int kGridWidth = 240;
constexpr int kStepX = 48, kStepY = 40, kInset = 4;
//! The bitmap resource of each picture, in grid order.
constexpr std::array<UINT, CPointStyleDialog::kCount> kBitmaps = {4085, 4087, 4088, 4089, 4090, 4091, 4092,
                                                                  4093, 4094, 4095, 4096, 4097, 4098, 4100,
                                                                  4101, 4104, 4102, 4103, 4105, 4106};

//! A copy of `source` with its colours inverted.
void Inverted(CBitmap& source, CBitmap& inverted) {
  HDC screen = ::GetDC(nullptr);
  HDC from = ::CreateCompatibleDC(screen);
  HDC to = ::CreateCompatibleDC(screen);
  inverted.Attach(::CreateCompatibleBitmap(screen, kWidth, kHeight));
  ::ReleaseDC(nullptr, screen);
  HGDIOBJ oldFrom = ::SelectObject(from, source.GetSafeHandle());
  HGDIOBJ oldTo = ::SelectObject(to, inverted.GetSafeHandle());
  ::BitBlt(to, 0, 0, kWidth, kHeight, from, 0, 0, NOTSRCCOPY);
  ::SelectObject(from, oldFrom);
  ::SelectObject(to, oldTo);
  ::DeleteDC(from);
  ::DeleteDC(to);
}

}  // namespace

BEGIN_MESSAGE_MAP(CPointStyleDialog, CVdUiDialog)
ON_BN_CLICKED(kApply, OnApply)
ON_CONTROL_RANGE(STN_CLICKED, kFirstPicture, kLastClickId, OnPictureClicked)
END_MESSAGE_MAP()

CPointStyleDialog::CPointStyleDialog(CWnd* parent) : CVdUiDialog(kTemplate, parent, KvEditModule::InstanceHandle()) {}

BOOL CPointStyleDialog::OnInitDialog() {
  CVdUiDialog::OnInitDialog();
  std::int32_t mode = 0;
  double size = 0;
  if (KvxDbgUtils::getSysVar(u"PDMODE", mode) != 0) {
    mode = 0;
  }
  if (KvxDbgUtils::getSysVar(u"PDSIZE", size) != 0) {
    size = 0;
  }
  m_selected = 0;
  for (int k = 0; k < kCount; ++k) {
    if (kModes[static_cast<std::size_t>(k)] == mode) {
      m_selected = k;
    }
  }
  m_kind = size > 0 ? 1 : 0;
  m_size.Format(u"%lf", std::fabs(size));
  CRect frame;
  if (CWnd* area = GetDlgItem(kFrame)) {
    area->GetWindowRect(&frame);
    ScreenToClient(&frame);
  }
  const int x0 = (frame.Width() - kGridWidth) / 2;
  for (int i = 0; i < kRows; ++i) {
    for (int j = 0; j < kColumns; ++j) {
      const auto k = static_cast<std::size_t>(kColumns * i + j);
      const int left = x0 + frame.left + kInset + kStepX * j, top = frame.top + kInset + kStepY * i;
      m_pictures[k] = std::make_unique<CStatic>();
      m_pictures[k]->Create(u"", WS_CHILD | WS_VISIBLE | SS_BITMAP | SS_NOTIFY,
                            CRect(left, top, left + kWidth, top + kHeight), this,
                            static_cast<UINT>(kFirstPicture + static_cast<int>(k)));
      m_normal[k].Attach(::LoadBitmapW(KvEditModule::InstanceHandle(), MAKEINTRESOURCEW(kBitmaps[k])));
      Inverted(m_normal[k], m_highlighted[k]);
      show(static_cast<int>(k), static_cast<int>(k) == m_selected);
    }
  }
  UpdateData(FALSE);
  return TRUE;
}

void CPointStyleDialog::DoDataExchange(CDataExchange* dx) {
  CVdUiDialog::DoDataExchange(dx);
  DDX_Text(dx, kSize, m_size);
  DDX_Radio(dx, kRelative, m_kind);
}

void CPointStyleDialog::show(int index, bool highlighted) {
  const auto k = static_cast<std::size_t>(index);
  if (m_pictures[k]) {
    m_pictures[k]->SetBitmap(static_cast<HBITMAP>((highlighted ? m_highlighted[k] : m_normal[k]).GetSafeHandle()));
  }
}

void CPointStyleDialog::OnPictureClicked(UINT id) {
  const int index = static_cast<int>(id) - kFirstPicture;
  if (index < 0 || index >= kCount || index == m_selected) {
    return;
  }
  if (m_selected >= 0) {
    show(m_selected, false);
  }
  show(index, true);
  m_selected = index;
}

void CPointStyleDialog::OnApply() {
  UpdateData(TRUE);
  if (!Tarvo::IsNumerical(m_size.GetString())) {
    Tarvo::KvMessageBox(u"点大小必须是个数值", 0, this);
    return;
  }
  const double size =
      m_kind == 1 ? std::fabs(std::wcstod(reinterpret_cast<const wchar_t*>(m_size.GetString()), nullptr)) : 0.0;
  const int mode = m_selected >= 0 ? kModes[static_cast<std::size_t>(m_selected)] : 0;
  KvxDbgUtils::setSysVar(u"PDMODE", static_cast<std::int32_t>(mode));
  KvxDbgUtils::setSysVar(u"PDSIZE", size);
  if (redrawPoints()) {
    EndDialog(IDOK);
  }
}

bool CPointStyleDialog::redrawPoints() {
  KcDbDatabase* database = Kv::kcdbCurDwg();
  if (database == nullptr) {
    return false;
  }
  KcDbObjectPointer<KcDbBlockTableRecord> space(database->currentSpaceId(), KcDb::kForRead);
  KcDbBlockTableRecordIterator* made = nullptr;
  if (space.openStatus() != Kcad::eOk || space->newIterator(made, true, true) != Kcad::eOk || made == nullptr) {
    return false;
  }
  std::unique_ptr<KcDbBlockTableRecordIterator> walk(made);
  for (; !walk->done(); walk->step(true, true)) {
    KcDbObjectId id;
    if (walk->getEntityId(id) != Kcad::eOk) {
      continue;
    }
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
    if (entity.openStatus() == Kcad::eOk && KcDbPoint::cast(entity.object()) != nullptr) {
      entity->assertWriteEnabled(true, true, true);
    }
  }
  return true;
}
