// The text-style manager. Records are opened for one step each; the preview draws a copy of the
// previewed values in a drawing of its own, so the live record is only ever written by a save.
#include "plugins/edit/win/CTextStyleDialog.h"

#include "plugins/edit/KvEditModule.h"
#include "plugins/edit/KvEditTexts.h"
#include "plugins/edit/KvStyleTableWalk.h"
#include "plugins/edit/win/CNewTextStyleDialog.h"

#include "base/KvConstants.h"
#include "control/api/ML.h"
#include "control/api/Tarvo.h"

#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbTextStyleTable.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/editor/KvEditorFunctions.h"
#include "drawing/entities/KcDbText.h"

#include <vector>

using KvEditTexts::Text;
using KvStyleTableWalk::WorkingDatabase;
using namespace KvTextStyleValues;
using namespace KvFontListEntries;

namespace {

using KvConst::kPi;
// The dialog keeps two styles apart: the drawing's current one and the selected one, whose values
// fill the controls. LoadStyle carries a record's values into the members and the window;
// ReadControls and Edited turn the controls back into a Style, which is either drawn as a preview
// or written by SaveStyle. Pending edits have to be settled before other values are loaded,
// because SaveStyle compares the record with what the controls show at that moment. Member strings
// reach the window through UpdateData(FALSE), which the methods that set them call or leave to
// their caller.
constexpr int kPreviewWidth = 201, kPreviewHeight = 60;
constexpr double kPreviewMargin = 30.0;
constexpr COLORREF kGround = RGB(240, 240, 255);
constexpr UINT kListBitmap = 4025;
constexpr int kPrecision = -1;

struct Caption {
  int id;
  const char* key;
};
constexpr Caption kCaptions[] = {{CTextStyleDialog::kApply, "IDC_APP_BUTTOM"},
                                 {4237, "IDC_TS1STATIC"},
                                 {4238, "IDC_TS2STATIC"},
                                 {CTextStyleDialog::kFontLabel, "IDC_FONTTIP1_STATIC"},
                                 {CTextStyleDialog::kBigFontLabel, "IDC_FONTTIP2_STATIC"},
                                 {CTextStyleDialog::kUseBigFont, "IDC_USEBIG_CHECK"},
                                 {4239, "IDC_TS4STATIC"},
                                 {4240, "IDC_TS5STATIC"},
                                 {4241, "IDC_TS6STATIC"},
                                 {4242, "IDC_TS7STATIC"},
                                 {4243, "IDC_TS8STATIC"},
                                 {CTextStyleDialog::kSetCurrent, "IDC_CURRENT_BUTTON"},
                                 {CTextStyleDialog::kNew, "IDC_NEW_BUTTON"},
                                 {CTextStyleDialog::kDelete, "IDC_DELETE_BUTTON"}};

CString AllStylesText() { return Text("CTextStyleDialog_T1", u"所有样式", u"All styles"); }
CString InUseText() { return Text("CTextStyleDialog_T2", u"正在使用的样式", u"The style being used"); }
CString RegularText() { return Text("CTextStyleDialog_T6", u"常规", u"common"); }

// Gives an empty name when the record can't be opened, for example for a null id. The smart
// pointer closes the record on return.
CString StyleName(const KcDbObjectId& style) {
  KcDbObjectPointer<KcDbTextStyleTableRecord> record(style, KcDb::kForRead);
  CString name;
  if (record.openStatus() == Kcad::eOk) {
    record->getNameEx(name);
  }
  return name;
}

}  // namespace

BEGIN_MESSAGE_MAP(CTextStyleDialog, CVdUiDialog)
ON_CBN_SELCHANGE(kFilter, OnFilterChange)
ON_LBN_SELCHANGE(kList, OnStyleSelect)
ON_CONTROL(LBN_DBLCLK, kList, OnStyleDoubleClick)
ON_CBN_SELCHANGE(kFont, OnFontChange)
ON_CBN_SELCHANGE(kBigFont, OnFontChange)
ON_BN_CLICKED(kUseBigFont, OnUseBigFont)
ON_BN_CLICKED(kApply, OnApply)
ON_EN_CHANGE(kHeight, OnValueChange)
ON_EN_CHANGE(kWidth, OnValueChange)
ON_EN_CHANGE(kOblique, OnValueChange)
ON_EN_KILLFOCUS(kWidth, OnValueLeft)
ON_EN_KILLFOCUS(kOblique, OnValueLeft)
ON_BN_CLICKED(kDelete, OnDelete)
ON_BN_CLICKED(kNew, OnNew)
ON_BN_CLICKED(kSetCurrent, OnSetCurrent)
END_MESSAGE_MAP()

CTextStyleDialog::CTextStyleDialog(CWnd* parent) : CVdUiDialog(kTemplate, parent, KvEditModule::InstanceHandle()) {}

CTextStyleDialog::~CTextStyleDialog() = default;

// The base call comes first: its data exchange attaches m_list, m_filter and the font lists to
// their windows, and the steps after it use them.
BOOL CTextStyleDialog::OnInitDialog() {
  CVdUiDialog::OnInitDialog();
  m_saved = false;
  m_images.Create(20, 12, ILC_COLOR24, 0, 1);
  CBitmap strip;
  if (strip.LoadBitmap(kListBitmap)) {
    m_images.Add(&strip, RGB(0, 0, 255));
  }
  m_list.SetImageList(&m_images);
  KcDbDatabase* database = WorkingDatabase();
  m_current = database != nullptr ? database->textstyle() : KcDbObjectId();
  m_selected = m_current;
  m_currentName = StyleName(m_current);
  // The references are counted here, before the list is filled, because InUse() hands this object
  // to the name collection. The dialog does not count again while it is open.
  m_statistic.Statistic(database);
  // Without a stored value the default 1 lists all styles. The flag is passed on directly, since
  // ListsAll() reads the filter box and that is still empty here.
  const bool all = Tarvo::GetProfileIntW(u"TYPE", 1, kSection) == 1;
  FillStyleList(all, m_currentName);
  m_filter.AddString(AllStylesText().GetString());
  m_filter.AddString(InUseText().GetString());
  // The row numbers rely on the order of the two AddString calls: 0 is all styles, 1 is those in
  // use.
  m_filter.SetCurSel(all ? 0 : 1);
  LoadStyle(m_selected);
  Enable(kApply, false);
  Enable(kDelete, false);
  ML::setWindowText(this, CString(u"IDD_TEXTSTYLE_DIALOG"), nullptr, nullptr);
  for (const Caption& caption : kCaptions) {
    ML::SetDlgItemTextW(this, caption.id, caption.key, nullptr, nullptr);
  }
  ML::SetOkText(this);
  ML::SetCancleText(this);
  return TRUE;
}

void CTextStyleDialog::DoDataExchange(CDataExchange* dx) {
  CVdUiDialog::DoDataExchange(dx);
  DDX_Control(dx, kList, m_list);
  DDX_Control(dx, kFilter, m_filter);
  DDX_Control(dx, kFont, m_font);
  DDX_Control(dx, kBigFont, m_bigFont);
  DDX_Check(dx, kUseBigFont, m_useBigFont);
  DDX_Text(dx, kHeight, m_height);
  DDX_Text(dx, kWidth, m_width);
  DDX_Text(dx, kOblique, m_oblique);
  DDX_Text(dx, kCurrentName, m_currentName);
  DDX_Text(dx, kFontLabel, m_fontLabel);
  DDX_Text(dx, kBigFontLabel, m_bigFontLabel);
}

void CTextStyleDialog::Enable(int id, bool enabled) {
  if (CWnd* control = GetDlgItem(id)) {
    control->EnableWindow(enabled ? TRUE : FALSE);
  }
}

// Tells the filter by its text, not its row: whatever differs from the in-use text counts as
// "all". With nothing selected, row 0 is read.
bool CTextStyleDialog::ListsAll() const {
  const int row = m_filter.GetCurSel() < 0 ? 0 : m_filter.GetCurSel();
  CString text;
  m_filter.GetLBText(row, text);
  return text != InUseText();
}

// Lists the collected names and selects `wanted`. A name the filter left out is appended, so the
// wanted style has a row even when it is new and unused. Just the first collected name gets
// picture 0; the others get -1.
void CTextStyleDialog::FillStyleList(bool all, const CString& wanted) {
  m_list.ResetContent();
  const std::vector<CString> names = KvTextStyleNames::collectTextStyleNames(all, InUse());
  bool found = false;
  for (std::size_t i = 0; i < names.size(); ++i) {
    m_list.AddString(names[i].GetString(), i == 0 ? 0 : -1);
    // Compared without regard to case, so a wanted "standard" is not appended next to a listed
    // "Standard".
    found = found || names[i].CompareNoCase(wanted.GetString()) == 0;
  }
  if (!found) {
    m_list.AddString(wanted.GetString(), -1);
  }
  m_list.SelectString(-1, wanted.GetString());
}

// Gives a null id when the name has no record that opens. Callers test isNull() before they switch
// to the result.
KcDbObjectId CTextStyleDialog::StyleByName(const CString& name) const {
  KcDbSymbolTableRecordPointer<KcDbTextStyleTableRecord> record(name.GetString(), WorkingDatabase(), KcDb::kForRead);
  return record.openStatus() == Kcad::eOk ? record->objectId() : KcDbObjectId();
}

// In this mode the second list holds one fixed entry and is disabled. The labels and the check
// state are set in the members alone, so the caller has to follow with UpdateData(FALSE).
void CTextStyleDialog::ShowTrueTypeFonts(const CString& face) {
  m_bigFont.FreeItemData();
  m_bigFont.ResetContent();
  m_bigFont.SelectOrAppend(RegularText(), kTrueType);
  m_bigFont.EnableWindow(FALSE);
  m_font.FillFonts(kAskTrueType);
  m_font.SelectOrAppend(face, kTrueType);
  m_useBigFont = 0;
  m_fontLabel = Text("CTextStyleDialog_T7", u"字体名(&B)：", u"Font name: ");
  m_bigFontLabel = Text("CTextStyleDialog_T8", u"字体样式(&Y)：", u"Font style");
}

// The counterpart for shape files: the second list is enabled again and holds big fonts. Both
// callers empty the two lists beforehand and call UpdateData(FALSE) afterwards.
void CTextStyleDialog::ShowShapeFonts(const CString& file, const CString& bigFont) {
  m_font.FillFonts(kAskShape);
  m_font.SelectOrAppend(file, kShapeFont);
  m_useBigFont = 1;
  m_bigFont.EnableWindow(TRUE);
  m_bigFont.FillFonts(kAskBig);
  m_bigFont.SelectOrAppend(bigFont, kBigFont);
  m_fontLabel = Text("CTextStyleDialog_T4", u"SHX字体(&X)", u"SHX font");
  m_bigFontLabel = Text("CTextStyleDialog_T5", u"大字体(&B)：", u"Large font: ");
}

void CTextStyleDialog::LoadStyle(const KcDbObjectId& style) {
  Style values;
  Read(style, values);
  // FreeItemData has to run before ResetContent, since the items' data values can no longer be
  // reached once the items are gone.
  m_font.FreeItemData();
  m_font.ResetContent();
  m_bigFont.FreeItemData();
  m_bigFont.ResetContent();
  // The face name decides the mode: a style with any face is shown as TrueType, and one without is
  // shown by its shape file and big font.
  if (!values.face.IsEmpty()) {
    ShowTrueTypeFonts(values.face);
  } else {
    ShowShapeFonts(values.file, values.bigFont);
  }
  m_height = Kv::kcdbRToS(values.height, -1, kPrecision, false);
  m_width = Kv::kcdbRToS(values.width, -1, kPrecision, false);
  m_oblique = Kv::kcdbAngToS(values.oblique * 180.0 / kPi, -1, kPrecision);
  // The preview is drawn from the record's values and not through ReadControls, because the window
  // still shows the previous style until UpdateData(FALSE) below.
  DrawPreview(values, values.face.IsEmpty());
  UpdateData(FALSE);
}

// Takes the numbers as the typed text; turning them into values is left to Edited. The font names
// come straight from the two lists, which have no text member of their own.
Controls CTextStyleDialog::ReadControls() {
  UpdateData(TRUE);
  Controls controls;
  controls.shapeMode = m_useBigFont != 0;
  m_font.GetWindowText(controls.font);
  m_bigFont.GetWindowText(controls.bigFont);
  controls.height = m_height;
  controls.width = m_width;
  controls.oblique = m_oblique;
  return controls;
}

// Compares the record with the controls and writes only a real difference. `ask` puts the question
// first, as when another style is chosen; Apply passes false. The controls must still show `style`
// when this is called, or another style's values would go into its record.
void CTextStyleDialog::SaveStyle(bool ask, const KcDbObjectId& style) {
  Style record;
  Read(style, record);
  const Controls controls = ReadControls();
  const Style edited = Edited(record, controls);
  // Switched off before the outcome is known, so Apply ends up disabled whether the edits are
  // unchanged, declined or written.
  Enable(kApply, false);
  if (IsUnchanged(record, controls.shapeMode, edited)) {
    return;
  }
  if (ask && Tarvo::KvMessageBox(Text("CTextStyleDialog_T9", u"当前样式已经被修改\n是否保存?",
                                      u"The current style has been modified\nDo you want to save it?"),
                                 MB_YESNO, nullptr) != IDYES) {
    return;
  }
  // m_saved is set by a successful write and stays set until the dialog is initialised again.
  // Making or deleting a style does not set it by itself.
  if (Write(style, controls.shapeMode, edited)) {
    m_saved = true;
  }
}

// Draws the selected record with the controls' values laid over it. Nothing is written, so this
// can run on unsaved edits.
void CTextStyleDialog::UpdatePreview() {
  Style record;
  Read(m_selected, record);
  const Controls controls = ReadControls();
  DrawPreview(Edited(record, controls), controls.shapeMode);
}

void CTextStyleDialog::DrawPreview(const Style& values, bool shapeMode) {
  auto* picture = static_cast<CStatic*>(GetDlgItem(kPreview));
  if (picture != nullptr) {
    // The static control keeps using the bitmap handle it was given, so it is detached before the
    // bitmap is deleted.
    picture->SetBitmap(nullptr);
  }
  m_previewBitmap.DeleteObject();
  const Preview preview(values, shapeMode, Text("CTextStyleDialog_T10", u"预览 AaBbC", u"Preview AaBbC"));
  CClientDC screen(nullptr);
  CDC memory;
  // The bitmap is made compatible with the screen and not with the memory DC: a new memory DC
  // holds a monochrome bitmap and would yield a monochrome picture.
  if (!memory.CreateCompatibleDC(&screen) ||
      !m_previewBitmap.CreateCompatibleBitmap(&screen, kPreviewWidth, kPreviewHeight)) {
    return;
  }
  CBitmap* previous = memory.SelectObject(&m_previewBitmap);
  const CRect area(0, 0, kPreviewWidth, kPreviewHeight);
  memory.FillSolidRect(&area, kGround);
  unsigned long white = 0xFFFFFF;
  Tarvo::DrawEntityToDc(preview.text(), kPreviewWidth, kPreviewHeight, &memory, &white, preview.database(),
                        kPreviewMargin);
  CBrush black;
  black.CreateSolidBrush(RGB(0, 0, 0));
  memory.FrameRect(&area, &black);
  // The bitmap must be out of the memory DC before the control gets it, because a bitmap can be
  // selected into only one DC at a time. m_previewBitmap remains its owner, which is why it is a
  // member and not a local.
  memory.SelectObject(previous);
  if (picture != nullptr) {
    picture->SetBitmap(static_cast<HBITMAP>(m_previewBitmap.GetSafeHandle()));
  }
}

// The order matters: SaveStyle needs the old id while the controls still show the old values. If
// the question is answered No, LoadStyle overwrites the edits and they are gone.
void CTextStyleDialog::SwitchTo(const KcDbObjectId& style) {
  SaveStyle(true, m_selected);
  m_selected = style;
  LoadStyle(m_selected);
}

void CTextStyleDialog::OnFilterChange() {
  const bool all = ListsAll();
  Tarvo::SetProfileInt(u"TYPE", all ? 1 : 0, kSection);
  FillStyleList(all, m_currentName);
  const KcDbObjectId current = StyleByName(m_currentName);
  // The refilled list selects the current style, so the controls have to follow if another was
  // shown. When the current style is already shown, its unsaved edits stay in place and no
  // question is asked.
  if (!current.isNull() && current != m_selected) {
    SwitchTo(current);
  }
  Enable(kDelete, false);
}

void CTextStyleDialog::OnStyleSelect() {
  const int row = m_list.GetCurSel();
  if (row < 0) {
    return;
  }
  CString name;
  m_list.GetText(row, name);
  const KcDbObjectId style = StyleByName(name);
  // A row can lack a record, because FillStyleList also appends a wanted name that was not
  // collected.
  if (style.isNull()) {
    return;
  }
  if (style != m_selected) {
    SwitchTo(style);
  }
  // Delete is offered for a style that is neither current nor hard-referenced according to the
  // count taken at opening. OnDelete checks again before it erases.
  Enable(kDelete, m_selected != m_current && !m_statistic.IsHardReference(m_selected));
}

// Makes the clicked style current. It leaves m_selected alone, since the click that changes the
// row has already sent its own selection notice to OnStyleSelect.
void CTextStyleDialog::OnStyleDoubleClick() {
  const int row = m_list.GetCurSel();
  if (row < 0) {
    return;
  }
  CString name;
  m_list.GetText(row, name);
  const KcDbObjectId style = StyleByName(name);
  KcDbDatabase* database = WorkingDatabase();
  if (style.isNull() || database == nullptr) {
    return;
  }
  database->setTextstyle(style);
  m_current = style;
  m_currentName = name;
  UpdateData(FALSE);
  Enable(kDelete, false);
}

void CTextStyleDialog::OnSetCurrent() {
  KcDbDatabase* database = WorkingDatabase();
  if (database == nullptr || database->setTextstyle(m_selected) != Kcad::eOk) {
    return;
  }
  m_current = m_selected;
  m_currentName = StyleName(m_selected);
  UpdateData(FALSE);
  // The selected style is now the current one, and the current one can't be deleted.
  Enable(kDelete, false);
}

void CTextStyleDialog::OnFontChange() {
  Enable(kApply, true);
  UpdatePreview();
}

// Typing only enables Apply. The preview waits until the width or oblique field loses the focus,
// so half-typed numbers are not drawn.
void CTextStyleDialog::OnValueChange() { Enable(kApply, true); }

void CTextStyleDialog::OnValueLeft() { UpdatePreview(); }

void CTextStyleDialog::OnApply() { SaveStyle(false, m_selected); }

// Changes the font mode in the controls without touching the record. The fonts are read from the
// record again, so its own come back when the box is returned to the record's mode. Example: for a
// style with the face "Arial", ticking the box offers txt.shx with hztxt.shx, and clearing it
// shows "Arial" again.
void CTextStyleDialog::OnUseBigFont() {
  Enable(kApply, true);
  UpdateData(TRUE);
  const bool shapeMode = m_useBigFont != 0;
  Style record;
  Read(m_selected, record);
  m_font.FreeItemData();
  m_font.ResetContent();
  m_bigFont.FreeItemData();
  m_bigFont.ResetContent();
  if (shapeMode) {
    if (!record.face.IsEmpty()) {
      record.file = u"txt.shx";
      record.bigFont = u"hztxt.shx";
    }
    ShowShapeFonts(record.file, record.bigFont);
  } else {
    if (record.face.IsEmpty()) {
      record.face = Text("CTextStyleDialog_T11", u"宋体", u"simsun");
    }
    ShowTrueTypeFonts(record.face);
  }
  // Has to come before UpdatePreview, whose ReadControls calls UpdateData(TRUE) and would replace
  // the new label texts in the members with the old ones from the window.
  UpdateData(FALSE);
  UpdatePreview();
}

void CTextStyleDialog::OnDelete() {
  using KvTextStyleNames::DeleteCheck;
  const DeleteCheck check = KvTextStyleNames::checkTextStyleDelete(m_selected, InUse());
  if (check == DeleteCheck::kInUse) {
    Tarvo::KvMessageBox(
        Text("CTextStyleDialog_T13", u"不能删除正在使用的文字样式", u"Cannot delete the text style in use"), MB_OK,
        nullptr);
    return;
  }
  // A record that could not be opened ends the deletion without a message.
  if (check == DeleteCheck::kNotOpen) {
    return;
  }
  if (check == DeleteCheck::kStandard) {
    Tarvo::KvMessageBox(Text("CTextStyleDialog_T14", u"不能删除standard文字样式", u"Cannot delete standard text style"),
                        MB_OK, nullptr);
    return;
  }
  CString question;
  question.Format(Text("CTextStyleDialog_T15", u"删除文字样式:%s ?", u"Delete text style: %s?").GetString(),
                  StyleName(m_selected).GetString());
  if (Tarvo::KvMessageBox(question, MB_YESNO, nullptr) != IDYES) {
    return;
  }
  {
    // The inner block closes the record before the list is collected and the styles are read again
    // below.
    KcDbObjectPointer<KcDbTextStyleTableRecord> record(m_selected, KcDb::kForWrite);
    if (record.openStatus() != Kcad::eOk) {
      return;
    }
    record->erase();
  }
  FillStyleList(ListsAll(), m_currentName);
  // The selection falls back to the current style. SaveStyle is not called here, since the record
  // that the controls described has just been erased.
  m_selected = StyleByName(m_currentName);
  LoadStyle(m_selected);
  Enable(kDelete, false);
}

// Makes a style from the values now in the controls, unsaved edits included, and then selects it.
// The table and the new record are closed at the end of the inner block, before the list is
// refilled and styles are read or saved.
void CTextStyleDialog::OnNew() {
  CNewTextStyleDialog ask;
  if (ask.DoModal() != IDOK) {
    return;
  }
  const CString name = ask.m_name;
  KcDbObjectId created;
  {
    KcDbSymbolTablePointer<KcDbTextStyleTable> table(WorkingDatabase(), KcDb::kForWrite);
    if (table.openStatus() != Kcad::eOk) {
      return;
    }
    KcDbTextStyleTableRecord* record = nullptr;
    bool reused = false;
    // The last argument lets the lookup find erased records as well. A live style of that name
    // ends the command; an erased one is revived and overwritten, because its name already has an
    // entry in the table.
    if (table->getAt(name.GetString(), record, KcDb::kForWrite, true) == Kcad::eOk && record != nullptr) {
      if (!record->isErased()) {
        record->close();
        return;
      }
      record->erase(false);
      reused = true;
    } else {
      record = new KcDbTextStyleTableRecord();
      record->setName(name.GetString());
    }
    Style selected;
    Read(m_selected, selected);
    const Controls controls = ReadControls();
    const Style edited = Edited(selected, controls);
    if (controls.shapeMode) {
      record->setFileName(edited.file.GetString());
      record->setBigFontFileName(edited.bigFont.GetString());
      // Clears the face, which a revived record may still hold. LoadStyle would otherwise show the
      // style as TrueType and ignore the shape file.
      record->setFont(u"", false, false, 0, 0);
    } else {
      record->setFont(edited.face.GetString(), edited.bold, edited.italic, edited.charset, edited.pitchAndFamily);
    }
    record->setTextSize(edited.height);
    record->setXScale(edited.width);
    record->setObliquingAngle(edited.oblique);
    // After a successful add the database owns the record, and it must be closed, not deleted. If
    // add fails it still belongs to this method, hence the delete.
    if (!reused && table->add(created, record) != Kcad::eOk) {
      delete record;
      return;
    }
    if (reused) {
      created = record->objectId();
    }
    record->close();
  }
  FillStyleList(ListsAll(), name);
  // The controls still show the previously selected style, so its edits are settled now. After a
  // No they live on only in the new style, which already took them over.
  SaveStyle(true, m_selected);
  m_selected = created;
  LoadStyle(m_selected);
  Enable(kDelete, true);
}
