// The Text page.
#include "plugins/edit/win/CDimsetTextDialog.h"

#include "plugins/edit/KvDimStylePageValues.h"
#include "plugins/edit/KvDimTextValues.h"
#include "plugins/edit/KvEditTexts.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbSymbolTableIterator.h"
#include "drawing/database/KcDbTextStyleTable.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/editor/KvEditorFunctions.h"
#include "drawing/editor/KvxDbgUtils.h"

#include <commctrl.h>

#include <cmath>

namespace {

// Edits the text settings of one dimension style: text style, colour, height, frame, placement,
// offset and alignment. OnInitDialog copies the values out of the record in one Read and fills the
// controls from them. After that each choice, and each number field on losing focus, goes back
// through Write at once, so there is no collecting step at the end. Frame and offset share one
// stored value, the gap, whose sign tells whether there is a frame.
struct Row {
  const char* key;
  PCXSTR chinese;
  PCXSTR english;
};

// The row number is the stored DIMTAD value: OnInitDialog selects by it and OnVertical writes it
// back, so row 1 stores 1. Reordering the rows would change what existing styles show.
constexpr Row kVerticalRows[] = {{"CDimsetTextDialog_T1", u"局中", u"Mid game"},
                                 {"CDimsetTextDialog_T2", u"上方", u"Above"},
                                 {"CDimsetTextDialog_T3", u"外部", u"External"},
                                 {"CDimsetTextDialog_T4", u"JIS", u"JIS"}};
// Ordered by DIMJUST value in the same way, 0 to 4.
constexpr Row kHorizontalRows[] = {{"CDimsetTextDialog_T5", u"局中", u"Mid game"},
                                   {"CDimsetTextDialog_T6", u"第一条尺寸界线", u"First extension line"},
                                   {"CDimsetTextDialog_T7", u"第二条尺寸界线", u"The second extension line"},
                                   {"CDimsetTextDialog_T8", u"第一条尺寸界线上方", u"Above the first extension line"},
                                   {"CDimsetTextDialog_T8", u"第二条尺寸界线上方", u"Above the second extension line"}};

KcDbDatabase* WorkingDatabase() {
  KcDbHostApplicationServices* services = Kv::kcdbHostApplicationServices();
  return services != nullptr ? services->workingDatabase() : nullptr;
}

template <std::size_t N>
void AddRows(CComboBox& box, const Row (&rows)[N]) {
  for (const Row& row : rows) {
    box.AddString(KvEditTexts::Text(row.key, row.chinese, row.english).GetString());
  }
}

// A value without a row clears the selection and does not pick a wrong one: with four vertical
// rows, 3 selects the last and 4 gives -1. The record keeps its value until the user chooses a
// row.
void SelectRow(CComboBox& box, std::int32_t row) { box.SetCurSel(row >= 0 && row < box.GetCount() ? row : -1); }

}  // namespace

BEGIN_MESSAGE_MAP(CDimsetTextDialog, KvDimStylePage)
ON_CBN_SELCHANGE(kTextStyle, OnTextStyle)
ON_MESSAGE(KvColorComboBox::kChosenMessage, OnColourChosen)
ON_EN_KILLFOCUS(kHeight, OnHeightLeft)
ON_NOTIFY(UDN_DELTAPOS, kHeightSpin, OnHeightSpin)
ON_BN_CLICKED(kFrame, OnFrame)
ON_CBN_SELCHANGE(kVertical, OnVertical)
ON_CBN_SELCHANGE(kHorizontal, OnHorizontal)
ON_EN_KILLFOCUS(kOffset, OnOffsetLeft)
ON_NOTIFY(UDN_DELTAPOS, kOffsetSpin, OnOffsetSpin)
ON_CONTROL_RANGE(BN_CLICKED, kAlignFirst, kAlignFirst + 2, OnAlignment)
END_MESSAGE_MAP()

CDimsetTextDialog::CDimsetTextDialog(const KcDbObjectId& style)
    : KvDimStylePage(kTemplate, 2, style, kPreviewPicture, kPreviewFrame) {}

CDimsetTextDialog::~CDimsetTextDialog() = default;

void CDimsetTextDialog::DoDataExchange(CDataExchange* dx) {
  KvDimStylePage::DoDataExchange(dx);
  DDX_Control(dx, kTextStyle, m_textStyles);
  DDX_Control(dx, kColour, m_colour);
  DDX_Control(dx, kVertical, m_vertical);
  DDX_Control(dx, kHorizontal, m_horizontal);
}

BOOL CDimsetTextDialog::OnInitDialog() {
  // Binds the combo boxes through DoDataExchange, so it has to come before they are filled.
  KvDimStylePage::OnInitDialog();
  {
    KcDbSymbolTablePointer<KcDbTextStyleTable> table(WorkingDatabase(), KcDb::kForRead);
    KcDbSymbolTableIterator* walk = nullptr;
    // The two flags start the walk at the beginning and pass over erased records.
    if (table.openStatus() == Kcad::eOk && table->newIterator(walk, true, true) == Kcad::eOk && walk != nullptr) {
      for (; !walk->done(); walk->step(true, true)) {
        KcDbObjectId id;
        if (walk->getRecordId(id) != Kcad::eOk) {
          continue;
        }
        KcDbObjectPointer<KcDbTextStyleTableRecord> record(id, KcDb::kForRead);
        CString name;
        // Anonymous styles and records that give no name are left out, as OnTextStyle has to find
        // a style again by its listed name.
        if (record.openStatus() == Kcad::eOk && !record->isAnonymity() && record->getNameEx(name) == Kcad::eOk) {
          m_textStyles.AddString(name.GetString());
        }
      }
      // newIterator hands the iterator to the caller, so it is deleted here, while the table is
      // still open.
      delete walk;
    }
  }
  AddRows(m_vertical, kVerticalRows);
  AddRows(m_horizontal, kHorizontalRows);
  KcDbObjectId textStyle;
  KcCmColor colour;
  // These starting values are what the controls show if Read does not get to run the lambda.
  double height = 1.0, gap = 1.0;
  std::int32_t tad = 0, just = 0;
  bool toh = true, tih = true;
  Read([&](const KcDbDimStyleTableRecord& record) {
    textStyle = record.dimtxsty();
    colour = record.dimclrt();
    height = record.dimtxt();
    gap = record.dimgap();
    tad = record.dimtad();
    just = record.dimjust();
    toh = record.dimtoh();
    tih = record.dimtih();
  });
  // Kept for the spin handlers, which hand them to StepField.
  m_heightRead = height;
  m_gapRead = gap;
  // A style without a text style shows the drawing's current one. This only affects the display;
  // nothing is written until the user picks a row.
  if (textStyle.isNull()) {
    if (KcDbDatabase* current = Kv::kcdbCurDwg()) {
      textStyle = current->textstyle();
    }
  }
  const CString styleName = KvxDbgUtils::getSymbolTableRecordName(textStyle, false);
  // If the name is not in the box the search gives -1, and the box shows no selection.
  m_textStyles.SetCurSel(m_textStyles.FindStringExact(-1, styleName.GetString()));
  m_colour.FillColor();
  m_colour.SelectColor(&colour, false, KcDbObjectId());
  SetDlgItemText(kHeight, KvDimStylePageValues::FourDecimals(height).GetString());
  // A negative gap means a framed text. A gap of -0.625 ticks the box, and the offset field below
  // shows the size 0.625 without the sign.
  Check(kFrame, gap < 0);
  SelectRow(m_vertical, tad);
  SelectRow(m_horizontal, just);
  SetDlgItemText(kOffset, KvDimStylePageValues::FourDecimals(std::fabs(gap)).GetString());
  // Two flags of the record together decide one of three buttons; OnAlignment goes the other way.
  CheckRadio(kAlignFirst, kAlignFirst + 2, KvDimTextValues::AlignmentOf(toh, tih));
  ApplyTexts({{4208, "IDC_DT1STATIC"},
              {4209, "IDC_DT2STATIC"},
              {4210, "IDC_DT3STATIC"},
              {4211, "IDC_DT4STATIC"},
              {4212, "IDC_DT5STATIC"},
              {4013, "IDC_DRAWFRAM_CHECK"},
              {4213, "IDC_DT6STATIC"},
              {4214, "IDC_DT7STATIC"},
              {4215, "IDC_DT8STATIC"},
              {4216, "IDC_DT9STATIC"},
              {4217, "IDC_DT10STATIC"},
              {4076, "IDC_AS_RADIO"},
              {4077, "IDC_ACC_RADIO"},
              {4078, "IDC_AISO_RADIO"}},
             u"IDD_DIMSET_TEXT_DIALOG");
  return TRUE;
}

void CDimsetTextDialog::OnTextStyle() {
  const int row = m_textStyles.GetCurSel();
  if (row < 0) {
    return;
  }
  CString name;
  m_textStyles.GetLBText(row, name);
  // The record stores an object id, so the chosen name is looked up in the text style table; if it
  // does not open, the style is left unchanged.
  KcDbSymbolTableRecordPointer<KcDbTextStyleTableRecord> record(name.GetString(), WorkingDatabase(), KcDb::kForRead);
  if (record.openStatus() != Kcad::eOk) {
    return;
  }
  const KcDbObjectId id = record->objectId();
  Write([id](KcDbDimStyleTableRecord& style) { style.setDimtxsty(id); });
}

LRESULT CDimsetTextDialog::OnColourChosen(WPARAM id, LPARAM) {
  const int at = m_colour.GetCurSel();
  // The message map entry names no control, so the sender's id is checked here. A negative index
  // means there is no colour to fetch.
  if (static_cast<int>(id) != kColour || at < 0) {
    return 0;
  }
  const KcCmColor colour = m_colour.GetColor(at);
  Write([&colour](KcDbDimStyleTableRecord& record) { record.setDimclrt(colour); });
  return 0;
}

// Runs when the field loses focus, not on every key, so half-typed numbers are not stored. If
// FieldNumber yields nothing, the record keeps its height.
void CDimsetTextDialog::OnHeightLeft() {
  if (const std::optional<double> number = FieldNumber(kHeight)) {
    Write([value = *number](KcDbDimStyleTableRecord& record) { record.setDimtxt(value); });
  }
}

// A zero result tells the up-down control to go ahead with its own position change.
void CDimsetTextDialog::OnHeightSpin(NMHDR* header, LRESULT* result) {
  StepField(kHeight, m_heightRead, reinterpret_cast<NMUPDOWN*>(header)->iDelta);
  *result = 0;
}

void CDimsetTextDialog::OnFrame() {
  const bool on = Checked(kFrame);
  // The new gap is worked out from the record's own gap inside the same Write, so ticking the
  // frame does not depend on what the offset field holds.
  Write([on](KcDbDimStyleTableRecord& record) { record.setDimgap(KvDimTextValues::GapValue(record.dimgap(), on)); });
}

void CDimsetTextDialog::OnVertical() {
  const int row = m_vertical.GetCurSel();
  // With no row selected nothing is written, so -1 never reaches the record.
  if (row >= 0) {
    Write([row](KcDbDimStyleTableRecord& record) { record.setDimtad(row); });
  }
}

void CDimsetTextDialog::OnHorizontal() {
  const int row = m_horizontal.GetCurSel();
  if (row >= 0) {
    Write([row](KcDbDimStyleTableRecord& record) { record.setDimjust(row); });
  }
}

void CDimsetTextDialog::OnOffsetLeft() {
  if (const std::optional<double> number = FieldNumber(kOffset)) {
    // The field shows the gap without its sign, so the frame box has to supply it; storing the
    // bare number would drop the frame of a framed style.
    const double value = KvDimTextValues::GapValue(*number, Checked(kFrame));
    Write([value](KcDbDimStyleTableRecord& record) { record.setDimgap(value); });
  }
}

void CDimsetTextDialog::OnOffsetSpin(NMHDR* header, LRESULT* result) {
  StepField(kOffset, m_gapRead, reinterpret_cast<NMUPDOWN*>(header)->iDelta);
  *result = 0;
}

void CDimsetTextDialog::OnAlignment(UINT id) {
  // The message map admits only three ids from kAlignFirst on, so the result is 0, 1 or 2; the
  // second button gives 1.
  const int alignment = static_cast<int>(id) - kAlignFirst;
  Write([alignment](KcDbDimStyleTableRecord& record) { KvDimTextValues::WriteAlignment(record, alignment); });
}
