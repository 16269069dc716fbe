// The multi-line text editor. The editing area is made at run time in the place of the hidden group
// box 2015; texts of the window come from the language table under their keys. Heights go to the
// editor as its shown sizes (twips at the editor's zoom); the height list carries the shown size of
// each height as item data, and OK maps the sizes back to the heights.
#include "plugins/inspector/win/CMTextEditDialog.h"

#include "plugins/inspector/KvMTextHeights.h"

#include "plugins/common/win/CKcExtensionModule.h"

#include "control/api/ML.h"
#include "control/api/Tarvo.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbSymbolTableIterator.h"
#include "drawing/database/KcDbTextStyleTable.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/document/KvColorServices.h"

#include <windows.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// Fills a toolbar from a text object and its drawing database, loads the text into a rich-text
// editor, and carries formatting both ways between the two. OnInitDialog fixes the order: the
// editor's zoom is set first because heights are converted through it, then the lists are filled,
// then the editor window is made and loaded. Toolbar handlers turn a list entry or button state
// into a character format for the selection; OnEditorSelection does the reverse and brings the
// toolbar in line with the selection. Contents, height and width go back to the text object in
// OnOK, while a chosen colour may go there at once.
constexpr COLORREF kTransparent = RGB(0, 255, 0);
constexpr UINT kBoldBitmap = 2005, kItalicBitmap = 2006, kUnderlineBitmap = 2007;
constexpr DWORD kEditorStyle = 0x50B011C4;
// In twips, so 340 / 20 = 17 points. SetBaseFormat uses it in single-height mode, where the shown
// size says nothing about the real height.
constexpr LONG kSingleHeightSize = 340;
// Sizes below this count as not set, so another height takes their place or they stay out of the
// list.
constexpr double kZeroSize = 1e-10;
// The room in szFaceName with its terminating zero, which leaves 31 characters for the name.
constexpr int kFaceLength = 32;
constexpr UINT kCaretDelay = 10;
// Used when the wanted TrueType face is not in the list, and for the editor's own font when the
// current entry is a shape font.
constexpr PCXSTR kDefaultFace = u"宋体";

// Guards NumberOf, because strtod gives 0 for text it cannot read and that would pass for a
// height.
bool IsNumber(const CString& text) { return !text.IsEmpty() && Tarvo::IsNumerical(text.GetString()); }

double NumberOf(const CString& text) { return std::strtod(text.ToUtf8().GetString(), nullptr); }

//! A face name that fits the character format's field: its last 31 characters when longer.
CString FittingFace(const CString& face) {
  // A name of exactly 32 characters is already too long because of the terminator. A 40-character
  // name loses its first 9 characters.
  return face.GetLength() >= kFaceLength ? face.Right(kFaceLength - 1) : face;
}

void CopyFace(CHARFORMAT2W& format, const CString& face) {
  const CString fitting = FittingFace(face);
  int i = 0;
  for (; i < fitting.GetLength() && i < kFaceLength - 1; ++i) {
    format.szFaceName[i] = static_cast<wchar_t>(fitting[i]);
  }
  // Here i is at most 31, the last element of the field, so the terminator fits even after a name
  // cut to full length.
  format.szFaceName[i] = 0;
}

// Lists the names in table order. The result is empty when the table cannot be opened or gives no
// iterator, and records that cannot be opened or named are left out.
std::vector<CString> StyleNames(KcDbDatabase* database) {
  std::vector<CString> names;
  KcDbSymbolTablePointer<KcDbTextStyleTable> table(database, KcDb::kForRead);
  KcDbSymbolTableIterator* made = nullptr;
  if (table.openStatus() != Kcad::eOk || table->KcDbSymbolTable::newIterator(made, true, true) != Kcad::eOk ||
      made == nullptr) {
    return names;
  }
  // newIterator hands over an object the caller must delete, so it is taken into a unique_ptr
  // before the walk starts.
  std::unique_ptr<KcDbSymbolTableIterator> walk(made);
  for (; !walk->done(); walk->step(true, true)) {
    KcDbObjectId id;
    if (walk->getRecordId(id) != Kcad::eOk) {
      continue;
    }
    KcDbObjectPointer<KcDbTextStyleTableRecord> record(id, KcDb::kForRead);
    const XCHAR* name = nullptr;
    if (record.openStatus() == Kcad::eOk && record->getName(name) == Kcad::eOk && name != nullptr) {
      // The name pointer comes from the open record, so the text is copied while the record is
      // still in scope.
      names.push_back(CString(name));
    }
  }
  return names;
}

}  // namespace

BEGIN_MESSAGE_MAP(CMTextEditDialog, CVdUiDialog)
ON_MESSAGE(CMTextEditDialog::kSelectionMessage, OnEditorSelection)
ON_BN_CLICKED(CMTextEditDialog::kBold, OnBold)
ON_BN_CLICKED(CMTextEditDialog::kItalic, OnItalic)
ON_BN_CLICKED(CMTextEditDialog::kUnderline, OnUnderline)
ON_CBN_SELCHANGE(CMTextEditDialog::kHeights, OnHeightChosen)
ON_CBN_KILLFOCUS(CMTextEditDialog::kHeights, OnHeightTyped)
ON_MESSAGE(KvColorComboBox::kChosenMessage, OnColourChosen)
ON_CBN_SELCHANGE(CMTextEditDialog::kFonts, OnFontChosen)
ON_CBN_SELCHANGE(CMTextEditDialog::kStyles, OnStyleChosen)
ON_WM_TIMER()
END_MESSAGE_MAP()

CMTextEditDialog::CMTextEditDialog(bool setWidth, KcDbDatabase* database, KcDbMText* text, CWnd* parent,
                                   bool applyColor, bool singleHeight)
    : CVdUiDialog(kTemplate, parent, CKcExtensionModule::Instance().ModuleHandle()),
      m_database(database),
      m_text(text),
      m_bSetWidth(setWidth),
      m_bApplyColor(applyColor),
      m_bSingleHeight(singleHeight) {}

CMTextEditDialog::~CMTextEditDialog() = default;

// DDX_Control ties the members to the controls of the template, which must happen before the lists
// are filled. The editor is not among them because CreateEditor makes its window later.
void CMTextEditDialog::DoDataExchange(CDataExchange* dx) {
  CVdUiDialog::DoDataExchange(dx);
  DDX_Control(dx, kStyles, m_styles);
  DDX_Control(dx, kFonts, m_fonts);
  DDX_Control(dx, kHeights, m_heights);
  DDX_Control(dx, kBold, m_bold);
  DDX_Control(dx, kItalic, m_italic);
  DDX_Control(dx, kUnderline, m_underline);
  DDX_Control(dx, kColours, m_colours);
}

BOOL CMTextEditDialog::OnInitDialog() {
  CVdUiDialog::OnInitDialog();
  const double h0 = m_text->textHeight();
  // Used as the base size when the style has no size of its own: a text height of 2.5 stays 2.5,
  // and a zero height becomes 1.0.
  const double h = Tarvo::IsZero(h0, kZeroSize) ? 1.0 : h0;
  // Must come before FillHeights. AddHeight stores each height as a shown size, and sizes stored
  // at another zoom would not match those found in the editor.
  m_editor.SetZoom(KvMTextHeights::EditorZoom(h0));
  FillHeights(h0);
  FillStyles();
  m_fonts.FillFonts();
  // Reads the style selected in the list, so FillStyles has to run first; SelectStyleFont in turn
  // needs the filled font list.
  const TextStyleFontInfo info = StyleFontInfo();
  SelectStyleFont(info);
  m_bold.SetBitmaps(kBoldBitmap, kTransparent);
  m_italic.SetBitmaps(kItalicBitmap, kTransparent);
  m_underline.SetBitmaps(kUnderlineBitmap, kTransparent);
  SelectColour();
  CreateEditor();
  const FontItemData* font = m_fonts.ItemData(CurrentFont());
  // The name of a shape font entry stands for a font file, not a Windows face, so only a TrueType
  // entry gives its name to the editor's font.
  const bool trueType = font != nullptr && font->kind == KvFontListEntries::kTrueType;
  // CreatePointFont counts in tenths of a point, so 300 is 30 points. The font is a member because
  // the window uses its handle without owning it.
  m_baseFont.CreatePointFont(300, trueType ? font->name.GetString() : kDefaultFace);
  m_editor.SetFont(&m_baseFont);
  const double baseSize = info.size < kZeroSize ? h : info.size;
  // Comes after SetFont, which would otherwise reset the character format, and before InitData, so
  // that the text is loaded on top of the base format.
  SetBaseFormat(static_cast<double>(m_editor.TextHeightToShowHeight(baseSize)));
  std::map<long, double> used;
  m_editor.InitData(m_text, used);
  for (const auto& [shown, height] : used) {
    (void)shown;
    // Heights found inside the text join the list, so that OnEditorSelection can show them and
    // OnOK can map them back. The shown size in the map is not needed because AddHeight works it
    // out again.
    AddHeight(height);
  }
  ML::setWindowText(this, u"IDD_MTEXT_DIALOG", nullptr, nullptr);
  ML::SetDlgItemTextW(this, IDOK, "IDOK", nullptr, nullptr);
  ML::SetDlgItemTextW(this, IDCANCEL, "IDCANCEL", nullptr, nullptr);
  // Returning TRUE lets Windows put the focus on a control of its own choice, so the caret is
  // moved to the editor shortly afterwards, from the timer.
  SetTimer(kCaretTimer, kCaretDelay);
  return TRUE;
}

void CMTextEditDialog::AddHeight(double height) {
  const CString text = KvMTextHeights::HeightText(height);
  if (m_heights.FindString(-1, text.GetString()) != CB_ERR) {
    return;
  }
  const int index = m_heights.AddString(text.GetString());
  if (index >= 0) {
    // Every entry needs this item data: OnEditorSelection compares it with the size of the
    // selection, and OnOK hands it on as the entry's shown size.
    m_heights.SetItemData(index, static_cast<DWORD_PTR>(m_editor.TextHeightToShowHeight(height)));
  }
}

// Offers the remembered heights, the size of the database's current text style when it has one,
// and the text's own height. All go through AddHeight, which skips a height already listed.
void CMTextEditDialog::FillHeights(double textHeight) {
  const CString remembered =
      Tarvo::GetProfileStringW(KvMTextHeights::kEntry, KvMTextHeights::kDefaultList, KvMTextHeights::kSection);
  for (double height : KvMTextHeights::RememberedHeights(remembered)) {
    AddHeight(height);
  }
  KcDbObjectPointer<KcDbTextStyleTableRecord> current(m_database->textstyle(), KcDb::kForRead);
  if (current.openStatus() == Kcad::eOk && current->textSize() > kZeroSize) {
    AddHeight(current->textSize());
  }
  AddHeight(textHeight);
  // Uses the same HeightText as AddHeight, so the spelling matches the entry made for this height.
  m_heights.SelectString(-1, KvMTextHeights::HeightText(textHeight).GetString());
}

void CMTextEditDialog::FillStyles() {
  for (const CString& name : StyleNames(m_database)) {
    m_styles.AddString(name.GetString());
  }
  KcDbObjectPointer<KcDbTextStyleTableRecord> own(m_text->textStyle(), KcDb::kForRead);
  const XCHAR* name = nullptr;
  if (own.openStatus() == Kcad::eOk && own->getName(name) == Kcad::eOk && name != nullptr &&
      m_styles.FindStringExact(-1, name) != CB_ERR) {
    m_styles.SetCurSel(m_styles.FindStringExact(-1, name));
  } else {
    // Without a match the last style is chosen: with 4 styles that is index 3. An empty list gives
    // -1, which leaves nothing selected.
    m_styles.SetCurSel(m_styles.GetCount() - 1);
  }
}

void CMTextEditDialog::SelectColour() {
  m_colours.FillColor();
  CString name;
  unsigned long rgb = 0;
  const KcCmColor colour = m_text->color();
  Kv::kcedGetColorInformation(colour, name, rgb);
  const int found = m_colours.FindString(-1, name.GetString());
  // A colour the list lacks is added, and the index AddString returns is selected right away.
  m_colours.SetCurSel(found != CB_ERR ? found : m_colours.AddString(colour));
}

void CMTextEditDialog::CreateEditor() {
  CRect place;
  if (CWnd* holder = GetDlgItem(kPlace)) {
    holder->GetWindowRect(&place);
    // GetWindowRect answers in screen coordinates, while a child window is placed in client
    // coordinates of its parent.
    ScreenToClient(&place);
  }
  m_editor.Create(kEditorStyle, place, this, kEditor);
}

// Gives the whole text, and text typed later, one face, character set and size. The user's
// selection is saved first and restored at the end, because formatting all of it means selecting
// it.
void CMTextEditDialog::SetBaseFormat(double shownHeight) {
  CHARRANGE kept{};
  m_editor.GetSel(kept);
  m_editor.SetSel(0, -1);
  CHARFORMAT2W format{};
  format.cbSize = sizeof format;
  if (!FontCharFormat(format)) {
    // With an empty font list there is no current entry, so the face comes from the selected
    // style.
    CopyFace(format, StyleFontInfo().fontText);
  }
  // Replaces the mask set by FontCharFormat, which has no size bit; without CFM_SIZE the height
  // below would be ignored.
  format.dwMask = CFM_SIZE | CFM_FACE | CFM_CHARSET;
  format.yHeight = m_bSingleHeight ? kSingleHeightSize : static_cast<LONG>(shownHeight);
  m_editor.SetSelectionCharFormat(format);
  m_editor.SetDefaultCharFormat(format);
  m_editor.SetSel(kept);
}

// Reads the style afresh at each call, so the answer follows the list. The selected entry is
// preferred to the field's text, which may still be the old one while a selection change is being
// reported.
TextStyleFontInfo CMTextEditDialog::StyleFontInfo() {
  CString name;
  const int chosen = m_styles.GetCurSel();
  if (chosen >= 0) {
    m_styles.GetLBText(chosen, name);
  } else {
    m_styles.GetWindowText(name);
  }
  return ReadStyleFont(m_database, name, m_text->textStyle());
}

void CMTextEditDialog::SelectStyleFont(const TextStyleFontInfo& info) {
  if (info.bTrueType) {
    const int found = m_fonts.FindString(-1, info.face.GetString());
    m_fonts.SetCurSel(found != CB_ERR ? found : m_fonts.FindString(-1, kDefaultFace));
    return;
  }
  using namespace KvFontListEntries;
  // Starts from a big font alone and is corrected below. A shape file "a.shx" with a big font
  // "b.shx" gives the text "a.shx,b.shx" and kShapeWithBig; "a.shx" alone gives kShapeFont.
  std::int32_t kind = kBigFont;
  CString text = info.bigFontFile;
  if (!info.shapeFile.IsEmpty() && !info.bigFontFile.IsEmpty()) {
    kind = kShapeWithBig;
    text.Format(u"%s,%s", info.shapeFile.GetString(), info.bigFontFile.GetString());
  } else if (!info.shapeFile.IsEmpty()) {
    kind = kShapeFont;
    text = info.shapeFile;
  }
  const int found = m_fonts.FindString(-1, text.GetString());
  if (found != CB_ERR) {
    m_fonts.SetCurSel(found);
    return;
  }
  // The list owns the record and frees it with its entries.
  const int added = m_fonts.AddString(text.GetString());
  if (added >= 0) {
    m_fonts.SetItemDataPtr(added, new FontItemData{kind, info.shapeFile, {}, info.bigFontFile});
    m_fonts.SetCurSel(added);
  }
}

int CMTextEditDialog::CurrentFont() const {
  if (m_fonts.GetCount() <= 0) {
    return -1;
  }
  CString text;
  m_fonts.GetWindowText(text);
  const int found = text.IsEmpty() ? CB_ERR : m_fonts.FindString(-1, text.GetString());
  return found != CB_ERR ? found : 0;
}

// Fills in the face and character set of the current font entry, with 0 as the character set for
// fonts that are not TrueType. The mask leaves size, colour and effects alone. The caller sets
// cbSize, and on false the format is unchanged.
bool CMTextEditDialog::FontCharFormat(CHARFORMAT2W& format) const {
  const int current = CurrentFont();
  if (current < 0) {
    return false;
  }
  CString text;
  m_fonts.GetLBText(current, text);
  format.dwMask = CFM_FACE | CFM_CHARSET;
  CopyFace(format, text);
  const FontItemData* font = m_fonts.ItemData(current);
  const bool trueType = font != nullptr && font->kind == KvFontListEntries::kTrueType;
  format.bCharSet = trueType ? font->logFont.lfCharSet : 0;
  format.bPitchAndFamily = trueType ? font->logFont.lfPitchAndFamily : 0;
  return true;
}

LRESULT CMTextEditDialog::OnEditorSelection(WPARAM, LPARAM) {
  long start = 0, end = 0;
  m_editor.GetSel(start, end);
  CHARFORMAT2W format{};
  format.cbSize = sizeof format;
  // The returned mask has a bit set for each attribute that is the same over the whole selection.
  const DWORD mask = m_editor.GetSelectionCharFormat(format);
  // Buttons and font follow only when the selection has moved. The stored ends start at -1, so the
  // first message updates them too.
  if (start != m_lastStart || end != m_lastEnd) {
    // One bit tests both fields because CFE_BOLD, CFE_ITALIC and CFE_UNDERLINE equal their CFM_
    // masks. A half-bold selection lacks the mask bit and shows the button as off.
    const auto uniformOn = [&](DWORD bit) { return (format.dwEffects & bit) != 0 && (mask & bit) != 0 ? 1 : 0; };
    m_bold.SetCheck(uniformOn(CFE_BOLD));
    m_italic.SetCheck(uniformOn(CFE_ITALIC));
    m_underline.SetCheck(uniformOn(CFE_UNDERLINE));
    const int font = m_fonts.FindString(-1, reinterpret_cast<const XCHAR*>(format.szFaceName));
    if (font != CB_ERR) {
      m_fonts.SetCurSel(font);
    }
  }
  m_lastStart = start;
  m_lastEnd = end;
  if (!m_bSingleHeight) {
    for (int i = 0; i < m_heights.GetCount(); ++i) {
      // Equality works because the list and SetSelectionSize use the same conversion. When no
      // entry matches, the height list stays as it was.
      if (static_cast<LONG>(m_heights.GetItemData(i)) == format.yHeight) {
        m_heights.SetCurSel(i);
        break;
      }
    }
  }
  const KcCmColor colour = m_editor.GetTextColor();
  int listed = m_colours.FindColor(colour);
  if (listed < 0) {
    listed = m_colours.InsertColor(colour);
  }
  m_colours.SetCurSel(listed);
  return 0;
}

// Changes only the attributes named in `mask`. With CFM_BOLD and effects 0, bold is removed while
// italic stays. The focus goes back to the editor so that the user can type on.
void CMTextEditDialog::ApplyToSelection(DWORD mask, DWORD effects) {
  m_editor.SetFocus();
  CHARFORMAT2W format{};
  format.cbSize = sizeof format;
  m_editor.GetSelectionCharFormat(format);
  format.dwMask = mask;
  format.dwEffects = effects;
  m_editor.SetSelectionCharFormat(format);
}

void CMTextEditDialog::OnBold() { ApplyToSelection(CFM_BOLD, m_bold.GetCheck() != 0 ? CFE_BOLD : 0); }

void CMTextEditDialog::OnItalic() { ApplyToSelection(CFM_ITALIC, m_italic.GetCheck() != 0 ? CFE_ITALIC : 0); }

void CMTextEditDialog::OnUnderline() {
  ApplyToSelection(CFM_UNDERLINE, m_underline.GetCheck() != 0 ? CFE_UNDERLINE : 0);
}

void CMTextEditDialog::SetSelectionSize(double height) {
  CHARFORMAT2W format{};
  format.cbSize = sizeof format;
  format.dwMask = CFM_SIZE;
  format.yHeight = m_editor.TextHeightToShowHeight(height);
  m_editor.SetSelectionCharFormat(format);
}

// Prefers the selected entry to the field's text, since the field may lag behind while a selection
// change is being reported; a typed height has no selected entry and comes from the field.
CString CMTextEditDialog::HeightChoice() const {
  CString text;
  const int chosen = m_heights.GetCurSel();
  if (chosen >= 0) {
    m_heights.GetLBText(chosen, text);
  } else {
    m_heights.GetWindowText(text);
  }
  return text;
}

void CMTextEditDialog::OnHeightChosen() {
  const CString text = HeightChoice();
  if (!IsNumber(text)) {
    return;
  }
  // Taking the focus from the height list makes it report the loss, which runs OnHeightTyped. The
  // choice was read before this, and its size is applied after it, so the chosen height wins.
  m_editor.SetFocus();
  if (!m_bSingleHeight) {
    SetSelectionSize(NumberOf(text));
  }
}

void CMTextEditDialog::OnHeightTyped() {
  CString text;
  m_heights.GetWindowText(text);
  if (!IsNumber(text)) {
    // Input that is no number is replaced by the first listed height, and the focus returns to the
    // field.
    m_heights.SetCurSel(0);
    m_heights.SetFocus();
    return;
  }
  // The sign is dropped: -2.5 counts as 2.5. The height joins the list so that OnOK has a shown
  // size to map back.
  const double height = std::fabs(NumberOf(text));
  AddHeight(height);
  if (!m_bSingleHeight) {
    SetSelectionSize(height);
  }
}

LRESULT CMTextEditDialog::OnColourChosen(WPARAM, LPARAM) {
  m_editor.SetFocus();
  const int chosen = m_colours.GetCurSel();
  if (chosen >= 0) {
    const KcCmColor colour = m_colours.GetColor(chosen);
    m_editor.SetTextColor(colour);
    if (m_bApplyColor) {
      m_text->setColor(colour, true);
    }
  }
  return 0;
}

void CMTextEditDialog::OnFontChosen() {
  m_editor.SetFocus();
  CHARFORMAT2W format{};
  format.cbSize = sizeof format;
  if (FontCharFormat(format)) {
    m_editor.SetSelectionCharFormat(format);
  }
}

// Works through the font list: the style's font becomes the current entry, and OnFontChosen then
// gives it to the selection. The size of the selection is not touched.
void CMTextEditDialog::OnStyleChosen() {
  SelectStyleFont(StyleFontInfo());
  OnFontChosen();
}

void CMTextEditDialog::OnTimer(UINT_PTR id) {
  if (id != kCaretTimer) {
    CVdUiDialog::OnTimer(id);
    return;
  }
  // The timer is meant to fire once, so it is stopped before the caret is placed behind the last
  // character.
  KillTimer(kCaretTimer);
  const long end = m_editor.GetTextLength();
  m_editor.SetSel(end, end);
  m_editor.SetFocus();
}

// Gathers the list into pairs of text and shown size, lets KvMTextHeights work out the heights,
// and writes to the text object only after the contents have proved not to be empty.
void CMTextEditDialog::OnOK() {
  const TextStyleFontInfo info = StyleFontInfo();
  std::vector<KvMTextHeights::Entry> entries;
  for (int i = 0; i < m_heights.GetCount(); ++i) {
    KvMTextHeights::Entry entry;
    m_heights.GetLBText(i, entry.text);
    entry.shown = static_cast<long>(m_heights.GetItemData(i));
    entries.push_back(entry);
  }
  CString field;
  m_heights.GetWindowText(field);
  const KvMTextHeights::OkValues values =
      KvMTextHeights::OnOk(entries, field, HeightChoice(), m_text->textHeight(), m_bSingleHeight);
  if (!values.remembered.IsEmpty()) {
    // Comes before the check of the contents, so the heights are remembered even when the dialog
    // stays open.
    Tarvo::SetProfileString(KvMTextHeights::kEntry, values.remembered.GetString(), KvMTextHeights::kSection);
  }
  double baseHeight = m_text->textHeight();
  const CString contents = m_editor.GetMTextString(info.fontText, values.sizes, baseHeight);
  if (contents.IsEmpty()) {
    Tarvo::KvMessageBox(u"文本内容不能为空", 0, nullptr);
    return;
  }
  m_text->setContents(contents.GetString());
  m_text->setTextHeight(m_bSingleHeight ? values.singleHeight : baseHeight);
  if (m_bSetWidth) {
    // Uses the largest height rather than the base height, so the width allows for the tallest
    // text.
    m_text->setWidth(KvMTextHeights::WidthFor(contents, values.maxHeight));
  }
  CVdUiDialog::OnOK();
}
