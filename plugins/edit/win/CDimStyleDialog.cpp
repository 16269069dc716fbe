// The dimension-style manager.
#include "plugins/edit/win/CDimStyleDialog.h"

#include "plugins/edit/KvEditModule.h"
#include "plugins/edit/KvEditTexts.h"
#include "plugins/edit/win/CDimStyleSetDialog.h"
#include "plugins/edit/win/CDimsetNewDialog.h"
#include "plugins/edit/win/KvDimStylePreview.h"

#include "control/api/ML.h"
#include "control/api/Tarvo.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDimStyleTable.h"
#include "drawing/database/KcDbDimStyleTableRecord.h"
#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/database/KcDbObjectPointer.h"

#include "base/KvTextHelpers.h"

#include <vector>

namespace {

// Keeps the current style of the database (m_current), the style picked in the list (m_selected)
// and the label texts in step while the user manages styles. OnInitDialog collects the reference
// statistic and fills the list; after that the list handlers turn a row's name into an id through
// StyleByName and act on that. The style sheet writes into the record while it is open, so Modify
// undoes a cancel with a snapshot and New undoes it by erasing the created record. Text set in the
// label members reaches the screen only through UpdateData(FALSE).
struct Caption {
  int id;
  const char* key;
};

// The button ids here repeat kSetCurrent, kNew, kModify and kDelete from the header, so a change
// there has to be made here too.
constexpr Caption kCaptions[] = {{4232, "IDC_DD1STATIC"},  {4233, "IDC_DD2STATIC"},     {4235, "IDC_DD4STATIC"},
                                 {4234, "IDC_DD3STATIC"},  {4236, "IDC_DD5STATIC"},     {4025, "IDC_CURRENT_BUTTON"},
                                 {4026, "IDC_NEW_BUTTON"}, {4039, "IDC_MODIFY_BUTTON"}, {4027, "IDC_DELETE_BUTTON"}};

// Null when there are no host services; the handlers that set the current style test for that
// before they touch the database.
KcDbDatabase* WorkingDatabase() {
  KcDbHostApplicationServices* services = Kv::kcdbHostApplicationServices();
  return services != nullptr ? services->workingDatabase() : nullptr;
}

CString AllStylesText() { return KvEditTexts::Text("CDimStyleDialog_T1", u"所有样式", u"All styles"); }
CString InUseText() { return KvEditTexts::Text("CDimStyleDialog_T2", u"正在使用的样式", u"The style being used"); }

// An id whose record does not open gives an empty string, not an error, so callers use the result
// without a test.
CString StyleName(const KcDbObjectId& id) {
  CString name;
  KcDbObjectPointer<KcDbDimStyleTableRecord> record(id, KcDb::kForRead);
  if (record.openStatus() == Kcad::eOk) {
    record->getNameEx(name);
  }
  return name;
}

void Say(const CString& text, UINT type = MB_OK) { Tarvo::KvMessageBox(text, type, nullptr); }

}  // namespace

BEGIN_MESSAGE_MAP(CDimStyleDialog, CVdUiDialog)
ON_CBN_SELCHANGE(kFilter, OnFilterChanged)
ON_LBN_SELCHANGE(kList, OnStyleSelected)
ON_CONTROL(LBN_DBLCLK, kList, OnStyleDoubleClicked)
ON_BN_CLICKED(kSetCurrent, OnSetCurrent)
ON_BN_CLICKED(kNew, OnNewStyle)
ON_BN_CLICKED(kModify, OnModify)
ON_BN_CLICKED(kDelete, OnDelete)
END_MESSAGE_MAP()

CDimStyleDialog::CDimStyleDialog(CWnd* parent) : CVdUiDialog(kTemplate, parent, KvEditModule::InstanceHandle()) {}

CDimStyleDialog::~CDimStyleDialog() = default;

// The list, filter and picture members have no window until the first exchange, which runs inside
// the base OnInitDialog; code that uses them has to come after that call.
void CDimStyleDialog::DoDataExchange(CDataExchange* dx) {
  CVdUiDialog::DoDataExchange(dx);
  DDX_Control(dx, kList, m_list);
  DDX_Control(dx, kFilter, m_filter);
  DDX_Control(dx, kPreviewPicture, m_picture);
  DDX_Text(dx, kCurrentLabel, m_currentName);
  DDX_Text(dx, kPreviewLabel, m_previewName);
  DDX_Text(dx, kDescription, m_description);
}

BOOL CDimStyleDialog::OnInitDialog() {
  CVdUiDialog::OnInitDialog();
  m_bStyleModified = 0;
  m_images.Create(20, 12, ILC_COLOR24 | ILC_MASK, 0, 1);
  CBitmap strip;
  // Pure blue in the strip is the mask colour, so those pixels are drawn transparent.
  if (strip.LoadBitmap(4025)) {
    m_images.Add(&strip, RGB(0, 0, 255));
  }
  m_list.SetImageList(&m_images);
  KcDbDatabase* database = WorkingDatabase();
  // Must run before the list is filled, because InUse() hands this statistic to the name
  // collector.
  m_statistic.Statistic(database);
  m_current = database != nullptr ? database->dimstyle() : KcDbObjectId();
  m_currentName = StyleName(m_current);
  // With nothing stored the default 1 lists all styles; any stored value other than 1 means only
  // those in use.
  const bool all = Tarvo::GetProfileIntW(kTypeEntry, 1, kSection) == 1;
  // Takes the stored choice directly, since the filter box is still empty here and ListsAll()
  // would have no row to read.
  fillDimStyleList(all, m_currentName);
  m_filter.AddString(AllStylesText().GetString());
  m_filter.AddString(InUseText().GetString());
  m_filter.SetCurSel(all ? 0 : 1);
  m_selected = m_current;
  m_previewName = m_currentName;
  m_description = m_currentName;
  DrawPreview();
  // The dialog opens with the current style selected, and that one may not be deleted.
  EnableDelete(false);
  UpdateData(FALSE);
  for (const Caption& caption : kCaptions) {
    ML::SetDlgItemTextW(this, caption.id, caption.key, nullptr, nullptr);
  }
  ML::setWindowText(this, CString(u"IDD_DIMSTYLE_DIALOG"), nullptr, nullptr);
  ML::SetOkText(this);
  return TRUE;
}

// Holds a pointer to m_statistic and the value m_current has now, so build it afresh for each call
// and do not keep it beyond the dialog.
KvDimStyleNames::InUse CDimStyleDialog::InUse() const { return {m_current, &m_statistic}; }

// Decides by the text of the chosen row and not by its number; with no selection row 0 is read.
// Any text but the in-use one counts as all.
bool CDimStyleDialog::ListsAll() const {
  const int row = m_filter.GetCurSel() < 0 ? 0 : m_filter.GetCurSel();
  CString text;
  m_filter.GetLBText(row, text);
  return text != InUseText();
}

// Rebuilds the list and leaves `wanted` selected in any case. With "A" and "B" collected, "b"
// selects the row of "B", because case is ignored; "C" matches nothing and is added as a row of
// its own, so a style the filter leaves out can still be shown.
void CDimStyleDialog::fillDimStyleList(bool all, const CString& wanted) {
  m_list.ResetContent();
  std::vector<CString> names;
  KvDimStyleNames::collectDimStyleNames(names, all, InUse());
  int match = -1;
  for (int i = 0; i < static_cast<int>(names.size()); ++i) {
    // The image goes by position: only the first collected name gets image 0, so the order in
    // which the collector delivers names matters.
    const int row = m_list.AddString(names[i].GetString(), i == 0 ? 0 : -1);
    if (match < 0 && names[i].CompareNoCase(wanted.GetString()) == 0) {
      match = row;
    }
  }
  if (match < 0) {
    match = m_list.AddString(wanted.GetString(), -1);
  }
  m_list.SetCurSel(match);
}

// Returns the id and not the record, which closes on return. A name that cannot be opened gives a
// null id, which callers have to test.
KcDbObjectId CDimStyleDialog::StyleByName(const CString& name) const {
  KcDbSymbolTableRecordPointer<KcDbDimStyleTableRecord> record(name.GetString(), WorkingDatabase(), KcDb::kForRead);
  return record.openStatus() == Kcad::eOk ? record->objectId() : KcDbObjectId();
}

void CDimStyleDialog::EnableDelete(bool enabled) {
  if (CWnd* button = GetDlgItem(kDelete)) {
    button->EnableWindow(enabled ? TRUE : FALSE);
  }
}

// Draws whatever m_selected holds, so set that first.
void CDimStyleDialog::DrawPreview() {
  drawDimStylePreview(&m_picture, m_preview, GetDlgItem(kPreviewFrame), m_selected);
}

void CDimStyleDialog::OnFilterChanged() {
  const bool all = ListsAll();
  Tarvo::SetProfileInt(kTypeEntry, all ? 1 : 0, kSection);
  fillDimStyleList(all, m_currentName);
  const KcDbObjectId current = StyleByName(m_currentName);
  // The selection falls back to the current style; the preview is redrawn only if another style
  // was shown.
  if (!current.isNull() && current != m_selected) {
    m_selected = current;
    DrawPreview();
  }
  EnableDelete(false);
}

// Browsing changes only m_selected; the current style of the database stays as it is until Set
// Current or a double click.
void CDimStyleDialog::OnStyleSelected() {
  const int row = m_list.GetCurSel();
  if (row < 0) {
    return;
  }
  CString name;
  m_list.GetText(row, name);
  const KcDbObjectId id = StyleByName(name);
  if (id.isNull()) {
    return;
  }
  if (id != m_selected) {
    m_selected = id;
    DrawPreview();
  }
  // Delete is offered only if the style is neither current nor hard-referenced according to the
  // statistic gathered at opening. OnDelete runs its own check again.
  EnableDelete(m_selected != m_current && !m_statistic.IsHardReference(m_selected));
  m_previewName = name;
  m_description = name;
  UpdateData(FALSE);
}

// Makes the row's style current. It resolves the row itself and does not depend on m_selected.
void CDimStyleDialog::OnStyleDoubleClicked() {
  const int row = m_list.GetCurSel();
  if (row < 0) {
    return;
  }
  CString name;
  m_list.GetText(row, name);
  const KcDbObjectId id = StyleByName(name);
  KcDbDatabase* database = WorkingDatabase();
  if (id.isNull() || database == nullptr) {
    return;
  }
  m_current = id;
  database->setDimstyle(id);
  m_currentName = name;
  UpdateData(FALSE);
  // The style under the cursor has just become the current one, so it can no longer be deleted.
  EnableDelete(false);
}

void CDimStyleDialog::OnSetCurrent() {
  KcDbDatabase* database = WorkingDatabase();
  if (database == nullptr) {
    return;
  }
  m_current = m_selected;
  database->setDimstyle(m_current);
  m_currentName = StyleName(m_current);
  UpdateData(FALSE);
  EnableDelete(false);
}

void CDimStyleDialog::OnModify() {
  KvDimStyleSnapshot snapshot;
  // Taken before the sheet opens, since its pages write at once. Without a snapshot there would be
  // no way back, so the edit is not started.
  if (!snapshot.Take(m_selected)) {
    return;
  }
  CDimStyleSetDialog sheet(nullptr, m_selected);
  if (sheet.DoModal() == IDOK) {
    m_bStyleModified = 1;
    DrawPreview();
    return;
  }
  // Any result but OK puts the old values back; OK needs no further writing because the record
  // already holds them.
  if (!snapshot.Restore(m_selected)) {
    Say(KvEditTexts::Text("CDimStyleDialog_T7", u"无法恢复标注样式，修改已保留在样式中",
                          u"The dimension style could not be restored; it keeps the changes"));
  }
}

void CDimStyleDialog::OnNewStyle() {
  CDimsetNewDialog ask(StyleName(m_selected));
  if (ask.DoModal() != IDOK) {
    return;
  }
  // The base is found by name before the table is held open for write.
  const KcDbObjectId baseId = StyleByName(ask.m_baseName);
  KcDbObjectId created;
  {
    // The enclosing block closes the table before the sheet runs its modal loop; otherwise it
    // would stay open for write while the user edits.
    KcDbSymbolTablePointer<KcDbDimStyleTable> table(WorkingDatabase(), KcDb::kForWrite);
    if (table.openStatus() != Kcad::eOk) {
      return;
    }
    KcDbDimStyleTableRecord* found = nullptr;
    KcDbObjectPointer<KcDbDimStyleTableRecord> record;
    // The last argument also finds erased records. A live style of that name ends the command,
    // while an erased one is brought back and reused, as its name still has a record in the table.
    if (table->getAt(ask.m_name.GetString(), found, KcDb::kForWrite, true) == Kcad::eOk && found != nullptr) {
      record.acquire(found);
      if (!record->isErased()) {
        return;
      }
      record->erase(false);
    } else {
      auto* fresh = new KcDbDimStyleTableRecord;
      fresh->setName(ask.m_name.GetString());
      record.acquire(fresh);
    }
    KvDimStyleSnapshot base;
    if (!base.Take(baseId)) {
      return;
    }
    // Only a fresh record has a null id; a revived one already belongs to the table and must not
    // be added twice.
    if (record->objectId().isNull()) {
      KcDbObjectId id;
      if (table->add(id, record.object()) != Kcad::eOk) {
        return;
      }
    }
    // Kept outside the block, because the sheet and the undo below need the id after the record is
    // closed.
    created = record->objectId();
    KcDbDimStyleTableRecord* none = nullptr;
    record.acquire(none);  // closes the new record
    base.Restore(created);
  }
  CDimStyleSetDialog sheet(nullptr, created);
  if (sheet.DoModal() == IDOK) {
    fillDimStyleList(true, ask.m_name);
    m_selected = created;
    DrawPreview();
    EnableDelete(true);
    return;
  }
  // Cancel erases the new record. Trying the same name again later finds it through the erased
  // lookup above and revives it.
  KcDbObjectPointer<KcDbDimStyleTableRecord> again(created, KcDb::kForWrite);
  if (again.openStatus() == Kcad::eOk) {
    again->erase(true);
  }
}

void CDimStyleDialog::OnDelete() {
  using KvDimStyleNames::DeleteCheck;
  // The button state alone is not enough: the standard style is refused only through this check.
  const DeleteCheck check = KvDimStyleNames::checkDimStyleDelete(m_selected, InUse());
  if (check == DeleteCheck::kInUse) {
    Say(KvEditTexts::Text("CDimStyleDialog_T4", u"不能删除正在使用的标注样式",
                          u"Cannot delete the dimension style in use"));
    return;
  }
  if (check == DeleteCheck::kNotOpen) {
    return;
  }
  if (check == DeleteCheck::kStandard) {
    Say(KvEditTexts::Text("CDimStyleDialog_T5", u"不能删除standard标注样式",
                          u"Cannot delete standard dimension style"));
    return;
  }
  const CString question = KvT::Format(
      KvEditTexts::Text("CDimStyleDialog_T6", u"删除标注样式:%s ?", u"Delete dimension style: %s?").GetString(),
      StyleName(m_selected).GetString());
  if (Tarvo::KvMessageBox(question, MB_YESNO, nullptr) != IDYES) {
    return;
  }
  {
    KcDbObjectPointer<KcDbDimStyleTableRecord> record(m_selected, KcDb::kForWrite);
    if (record.openStatus() != Kcad::eOk) {
      return;
    }
    // The block closes the record before the names are collected again, so the refilled list sees
    // it as erased.
    record->erase(true);
  }
  fillDimStyleList(ListsAll(), m_currentName);
  // m_selected still names the erased style, so it moves to the current one before the preview is
  // drawn.
  const KcDbObjectId current = StyleByName(m_currentName);
  if (!current.isNull()) {
    m_selected = current;
    DrawPreview();
    EnableDelete(false);
  }
}
