// The dimension-style pages' shared rules.
#include "plugins/edit/win/KvDimStylePage.h"

#include "plugins/edit/KvDimStylePageValues.h"
#include "plugins/edit/win/KvDimStylePreview.h"

#include "control/api/ML.h"
#include "control/api/Tarvo.h"

#include "drawing/database/KcDbObjectPointer.h"

// A page holds only the style's id and opens the record for the length of one Read or Write,
// passing it to the caller's function. After a Write the preview can be redrawn from the stored
// record, so it shows saved values and not control contents. The remaining methods move numbers,
// captions and check states between the page and its controls.
KvDimStylePage::KvDimStylePage(UINT idTemplate, int pageNumber, const KcDbObjectId& style, int picture, int frame)
    : CPropertyPage(idTemplate), m_style(style), m_pageNumber(pageNumber), m_picture(picture), m_frame(frame) {}

KvDimStylePage::~KvDimStylePage() = default;

BOOL KvDimStylePage::OnSetActive() {
  DrawPreview();
  Tarvo::SetProfileInt(kPageEntry, m_pageNumber, kSection);
  return TRUE;
}

void KvDimStylePage::DrawPreview() {
  drawDimStylePreview(static_cast<CStatic*>(GetDlgItem(m_picture)), m_preview, GetDlgItem(m_frame), m_style);
}

bool KvDimStylePage::Write(const std::function<void(KcDbDimStyleTableRecord&)>& write, bool redraw) {
  {
    // The block closes the record before DrawPreview, which is given the same style id and would
    // otherwise meet a record still open for writing.
    KcDbObjectPointer<KcDbDimStyleTableRecord> record(m_style, KcDb::kForWrite);
    if (record.openStatus() != Kcad::eOk) {
      return false;
    }
    write(*record.object());
  }
  if (redraw) {
    DrawPreview();
  }
  return true;
}

// Returns false without calling `read` if the record can't be opened, so variables the function
// would fill keep their earlier values.
bool KvDimStylePage::Read(const std::function<void(const KcDbDimStyleTableRecord&)>& read) const {
  KcDbObjectPointer<KcDbDimStyleTableRecord> record(m_style, KcDb::kForRead);
  if (record.openStatus() != Kcad::eOk) {
    return false;
  }
  read(*record.object());
  return true;
}

std::optional<double> KvDimStylePage::FieldNumber(int id) const {
  CString text;
  GetDlgItemText(id, text);
  return KvDimStylePageValues::FieldNumber(text);
}

void KvDimStylePage::StepField(int id, double fallback, int delta) {
  CString text;
  GetDlgItemText(id, text);
  const CString shown = KvDimStylePageValues::FourDecimals(KvDimStylePageValues::SpinValue(text, fallback, delta));
  SetDlgItemText(id, shown.GetString());
  if (CWnd* field = GetDlgItem(id)) {
    // Puts the caret behind the last character with nothing selected, ready for further typing.
    field->SendMessage(EM_SETSEL, static_cast<WPARAM>(shown.GetLength()), shown.GetLength());
    field->SetFocus();
  }
}

void KvDimStylePage::ApplyTexts(std::initializer_list<std::pair<int, const char*>> captions, PCXSTR titleKey) {
  for (const auto& [id, key] : captions) {
    ML::SetDlgItemTextW(this, id, key, nullptr, nullptr);
  }
  ML::setWindowText(this, CString(titleKey), nullptr, nullptr);
}

void KvDimStylePage::Enable(int id, bool enabled) {
  if (CWnd* control = GetDlgItem(id)) {
    control->EnableWindow(enabled ? TRUE : FALSE);
  }
}

bool KvDimStylePage::Checked(int id) const { return ::IsDlgButtonChecked(GetSafeHwnd(), id) == BST_CHECKED; }

void KvDimStylePage::Check(int id, bool on) { ::CheckDlgButton(GetSafeHwnd(), id, on ? BST_CHECKED : BST_UNCHECKED); }

// Needs consecutive control ids from `first` to `last`. With first = 100 and index = 2, only 102
// is checked; an index outside the range, such as -1, clears the whole group.
void KvDimStylePage::CheckRadio(int first, int last, int index) {
  for (int id = first; id <= last; ++id) {
    Check(id, id - first == index);
  }
}
