// The Primary units page.
#include "plugins/edit/win/CDimsetUnitDialog.h"

#include "plugins/edit/KvDimStylePageValues.h"
#include "plugins/edit/KvDimUnitValues.h"
#include "plugins/edit/KvEditTexts.h"

#include <commctrl.h>

#include <cmath>

namespace {

// Shows the primary-unit settings of one dimension style and writes each change back as soon as a
// control reports it. OnInitDialog copies the values out in one Read and then fills the controls;
// afterwards a handler takes its value from the control and gives Write a lambda that sets it on
// the record. The two formats decide which precision rows exist, so a change of format also
// refills its precision box. Spin buttons change only the text of their field, and the record
// follows when that field loses the focus.
struct Row {
  const char* key;
  PCXSTR chinese;
  PCXSTR english;
};

// The order carries the value: row index plus 1 is DIMLUNIT, so row 1, Decimal, stands for 2. Rows
// must not be moved or inserted in between.
constexpr Row kLinearFormats[] = {{"CDimsetUnitDialog_T1", u"科学", u"science"},
                                  {"CDimsetUnitDialog_T2", u"小数", u"Decimal"},
                                  {"CDimsetUnitDialog_T3", u"工程", u"project"},
                                  {"CDimsetUnitDialog_T4", u"建筑", u"architecture"},
                                  {"CDimsetUnitDialog_T5", u"分数", u"fraction"},
                                  {"CDimsetUnitDialog_T6", u"Microsoft Windows 桌面", u"Microsoft Windows desktop"}};
// The row order must agree with KvDimUnitValues::SeparatorRow and SeparatorOfRow, which turn a
// character into a row and back.
constexpr Row kSeparators[] = {{"CDimsetUnitDialog_T7", u"“,” (逗点)", u"“,” (comma)"},
                               {"CDimsetUnitDialog_T9", u"“,” (句点)", u"“,” (Dot)"},
                               {"CDimsetUnitDialog_T10", u"“,” (空格)", u"“,” (Space)"}};
// Here the row index is DIMAUNIT itself, without the offset of 1 that the linear formats have.
constexpr Row kAngularFormats[] = {{"CDimsetUnitDialog_T1", u"“,” (十进制度数)", u"“,” (Decimal number)"},
                                   {"CDimsetUnitDialog_T2", u"“,” (度/分/秒)", u"“,” (Degree/minute/second)"},
                                   {"CDimsetUnitDialog_T3", u"“,” (百分度)", u"“,” (Percentage)"},
                                   {"CDimsetUnitDialog_T14", u"“,” (弧度)", u"“,” (radian)"}};

// Rows go in by AddString, so the boxes must not have the sorting style: sorted rows would no
// longer stand for the values their index is read as.
template <std::size_t N>
void AddRows(CComboBox& box, const Row (&rows)[N]) {
  for (const Row& row : rows) {
    box.AddString(KvEditTexts::Text(row.key, row.chinese, row.english).GetString());
  }
}

}  // namespace

// The two zero-suppression ranges rely on consecutive control ids, 4093 to 4094 and 4097 to 4098;
// the handler receives the id and derives the bit from it.
BEGIN_MESSAGE_MAP(CDimsetUnitDialog, KvDimStylePage)
ON_CBN_SELCHANGE(kLinearFormat, OnLinearFormat)
ON_CBN_SELCHANGE(kLinearPrecision, OnLinearPrecision)
ON_CBN_SELCHANGE(kSeparator, OnSeparator)
ON_EN_KILLFOCUS(kRounding, OnRoundingLeft)
ON_NOTIFY(UDN_DELTAPOS, kRoundingSpin, OnRoundingSpin)
ON_EN_KILLFOCUS(kPrefix, OnPostLeft)
ON_EN_KILLFOCUS(kSuffix, OnPostLeft)
ON_EN_KILLFOCUS(kScale, OnScaleLeft)
ON_NOTIFY(UDN_DELTAPOS, kScaleSpin, OnScaleSpin)
ON_BN_CLICKED(kLayoutOnly, OnLayoutOnly)
ON_CONTROL_RANGE(BN_CLICKED, kLeading, kTrailing, OnZeros)
ON_CBN_SELCHANGE(kAngularFormat, OnAngularFormat)
ON_CBN_SELCHANGE(kAngularPrecision, OnAngularPrecision)
ON_CONTROL_RANGE(BN_CLICKED, kAngularLeading, kAngularTrailing, OnAngularZeros)
END_MESSAGE_MAP()

CDimsetUnitDialog::CDimsetUnitDialog(const KcDbObjectId& style)
    : KvDimStylePage(kTemplate, 4, style, kPreviewPicture, kPreviewFrame) {}

CDimsetUnitDialog::~CDimsetUnitDialog() = default;

void CDimsetUnitDialog::DoDataExchange(CDataExchange* dx) {
  KvDimStylePage::DoDataExchange(dx);
  DDX_Control(dx, kLinearFormat, m_linearFormat);
  DDX_Control(dx, kLinearPrecision, m_linearPrecision);
  DDX_Control(dx, kSeparator, m_separator);
  DDX_Control(dx, kAngularFormat, m_angularFormat);
  DDX_Control(dx, kAngularPrecision, m_angularPrecision);
}

// Replaces the rows and selects one. An index outside the new rows clears the selection instead of
// picking a neighbour: with 5 rows, 4 is selected but 5 becomes -1.
void CDimsetUnitDialog::FillRows(CComboBox& box, const std::vector<CString>& rows, int selected) {
  box.ResetContent();
  for (const CString& row : rows) {
    box.AddString(row.GetString());
  }
  box.SetCurSel(selected >= 0 && selected < static_cast<int>(rows.size()) ? selected : -1);
}

BOOL CDimsetUnitDialog::OnInitDialog() {
  KvDimStylePage::OnInitDialog();
  AddRows(m_linearFormat, kLinearFormats);
  AddRows(m_separator, kSeparators);
  AddRows(m_angularFormat, kAngularFormats);
  // These values are what the page shows if Read does not get to run the lambda: decimal format, 4
  // places, scale 1.
  std::int32_t lunit = 2, dec = 4, zin = 0, aunit = 0, adec = -1, azin = 0;
  XCHAR dsep = u',';
  double rnd = 0.0, lfac = 1.0;
  CString post;
  Read([&](const KcDbDimStyleTableRecord& record) {
    lunit = record.dimlunit();
    dec = record.dimdec();
    dsep = record.dimdsep();
    rnd = record.dimrnd();
    // A record without a DIMPOST may give a null pointer, which becomes an empty string and so an
    // empty prefix and suffix.
    post = record.dimpost() != nullptr ? CString(record.dimpost()) : CString();
    lfac = record.dimlfac();
    zin = record.dimzin();
    aunit = record.dimaunit();
    adec = record.dimadec();
    azin = record.dimazin();
  });
  // Kept as the fallback StepSix hands to SpinValue together with the field's text.
  m_roundingRead = rnd;
  m_scaleRead = lfac;
  const KvDimUnitValues::PostParts parts = KvDimUnitValues::SplitDimpost(post);
  m_linearFormat.SetCurSel(lunit - 1);
  FillRows(m_linearPrecision, KvDimUnitValues::LinearPrecisionRows(lunit), dec);
  m_angularFormat.SetCurSel(aunit);
  m_separator.SetCurSel(KvDimUnitValues::SeparatorRow(dsep));
  SetDlgItemText(kRounding, KvDimStylePageValues::SixDecimalsTrimmed(rnd).GetString());
  // One number feeds two controls: DIMLFAC -2.5 shows as 2.5 with the layout box ticked, and
  // ScaleFactorValue puts the two together again on writing.
  SetDlgItemText(kScale, KvDimStylePageValues::SixDecimalsTrimmed(std::fabs(lfac)).GetString());
  Check(kLayoutOnly, lfac < 0);
  Check(kLeading, (zin & KvDimUnitValues::kZinLeading) != 0);
  Check(kTrailing, (zin & KvDimUnitValues::kZinTrailing) != 0);
  // The linear precision goes along because a DIMADEC of -1 has no row of its own and stands for
  // the linear one.
  FillRows(m_angularPrecision, KvDimUnitValues::AngularPrecisionRows(aunit),
           KvDimUnitValues::AngularPrecisionRow(adec, dec));
  Check(kAngularLeading, (azin & KvDimUnitValues::kAzinLeading) != 0);
  Check(kAngularTrailing, (azin & KvDimUnitValues::kAzinTrailing) != 0);
  SetDlgItemText(kPrefix, parts.prefix.GetString());
  SetDlgItemText(kSuffix, parts.suffix.GetString());
  ApplyTexts({{4218, "IDC_DU1_COMBO"},
              {4219, "IDC_DU2STATIC"},
              {4220, "IDC_DU3STATIC"},
              {4221, "IDC_DU4STATIC"},
              {4222, "IDC_DU5STATIC"},
              {4223, "IDC_DU6STATIC"},
              {4224, "IDC_DU7STATIC"},
              {4225, "IDC_DU8STATIC"},
              {4226, "IDC_DU9STATIC"},
              {4013, "IDC_DIMLFAC_CHECK"},
              {4227, "IDC_DU10STATIC"},
              {4093, "IDC_DIMZIN_CHECK1"},
              {4094, "IDC_DIMZIN_CHECK2"},
              {4228, "IDC_DU11STATIC"},
              {4229, "IDC_DU12STATIC"},
              {4230, "IDC_DU13STATIC"},
              {4231, "IDC_DU14STATIC"},
              {4097, "IDC_DIMAZIN_CHECK1"},
              {4098, "IDC_DIMAZIN_CHECK"}},
             u"IDD_DIMSET_UNIT_DIALOG");
  return TRUE;
}

void CDimsetUnitDialog::OnLinearFormat() {
  const std::int32_t lunit = m_linearFormat.GetCurSel() + 1;
  std::int32_t dec = 0;
  // The current precision is fetched in the same Write, so that it can be selected again among the
  // rows of the new format. If Write fails, the precision box keeps its old rows.
  if (!Write([&](KcDbDimStyleTableRecord& record) {
        record.setDimlunit(lunit);
        dec = record.dimdec();
      })) {
    return;
  }
  FillRows(m_linearPrecision, KvDimUnitValues::LinearPrecisionRows(lunit), dec);
}

void CDimsetUnitDialog::OnLinearPrecision() {
  // The row index is itself the number stored in DIMDEC, so row 0 is 0.
  const std::int32_t row = m_linearPrecision.GetCurSel();
  Write([row](KcDbDimStyleTableRecord& record) { record.setDimdec(row); });
}

void CDimsetUnitDialog::OnSeparator() {
  const XCHAR separator = KvDimUnitValues::SeparatorOfRow(m_separator.GetCurSel());
  Write([separator](KcDbDimStyleTableRecord& record) { record.setDimdsep(separator); });
}

void CDimsetUnitDialog::OnRoundingLeft() {
  // When the field yields no number, nothing is written and the style keeps its former rounding.
  if (const std::optional<double> number = FieldNumber(kRounding)) {
    Write([value = *number](KcDbDimStyleTableRecord& record) { record.setDimrnd(value); });
  }
}

// Steps the number in a field without touching the style. Giving the field the focus matters: its
// later loss runs the kill-focus handler, which does the writing.
void CDimsetUnitDialog::StepSix(int id, double fallback, int delta, bool magnitude) {
  CString text;
  GetDlgItemText(id, text);
  double value = KvDimStylePageValues::SpinValue(text, fallback, delta);
  // A step down past zero would leave a minus sign in the scale field, but the sign belongs to the
  // layout box; -0.5 is therefore shown as 0.5.
  if (magnitude) {
    value = std::fabs(value);
  }
  const CString shown = KvDimStylePageValues::SixDecimalsTrimmed(value);
  SetDlgItemText(id, shown.GetString());
  if (CWnd* field = GetDlgItem(id)) {
    // Start and end both at the text length select nothing and put the caret behind the last
    // digit.
    field->SendMessage(EM_SETSEL, static_cast<WPARAM>(shown.GetLength()), shown.GetLength());
    field->SetFocus();
  }
}

void CDimsetUnitDialog::OnRoundingSpin(NMHDR* header, LRESULT* result) {
  StepSix(kRounding, m_roundingRead, reinterpret_cast<NMUPDOWN*>(header)->iDelta, false);
  *result = 0;
}

void CDimsetUnitDialog::OnPostLeft() {
  CString prefix, suffix;
  // DIMPOST holds both parts in one string, so both fields are read whichever of them was left;
  // writing one alone would lose the other.
  GetDlgItemText(kPrefix, prefix);
  GetDlgItemText(kSuffix, suffix);
  const CString post = KvDimUnitValues::JoinDimpost(prefix, suffix);
  // The string is captured by reference, which relies on Write running the lambda before it
  // returns.
  Write([&post](KcDbDimStyleTableRecord& record) { record.setDimpost(post.GetString()); });
}

void CDimsetUnitDialog::OnScaleLeft() {
  if (const std::optional<double> number = FieldNumber(kScale)) {
    const double value = KvDimUnitValues::ScaleFactorValue(*number, Checked(kLayoutOnly));
    Write([value](KcDbDimStyleTableRecord& record) { record.setDimlfac(value); });
  }
}

void CDimsetUnitDialog::OnScaleSpin(NMHDR* header, LRESULT* result) {
  StepSix(kScale, std::fabs(m_scaleRead), reinterpret_cast<NMUPDOWN*>(header)->iDelta, true);
  *result = 0;
}

// Works on the factor stored in the record, not on the text in the field, so a click needs no
// valid number there.
void CDimsetUnitDialog::OnLayoutOnly() {
  const bool on = Checked(kLayoutOnly);
  Write([on](KcDbDimStyleTableRecord& record) {
    record.setDimlfac(KvDimUnitValues::ScaleFactorValue(record.dimlfac(), on));
  });
}

void CDimsetUnitDialog::OnZeros(UINT id) {
  const std::int32_t bit = id == kLeading ? KvDimUnitValues::kZinLeading : KvDimUnitValues::kZinTrailing;
  const bool on = Checked(static_cast<int>(id));
  // WithBit starts from the record's present value, so the other DIMZIN bits survive the click.
  Write([bit, on](KcDbDimStyleTableRecord& record) {
    record.setDimzin(KvDimUnitValues::WithBit(record.dimzin(), bit, on));
  });
}

void CDimsetUnitDialog::OnAngularFormat() {
  const std::int32_t aunit = m_angularFormat.GetCurSel();
  std::int32_t adec = 0;
  if (!Write([&](KcDbDimStyleTableRecord& record) {
        record.setDimaunit(aunit);
        adec = record.dimadec();
      })) {
    return;
  }
  FillRows(m_angularPrecision, KvDimUnitValues::AngularPrecisionRows(aunit), adec);
}

void CDimsetUnitDialog::OnAngularPrecision() {
  const int row = m_angularPrecision.GetCurSel();
  Write([row](KcDbDimStyleTableRecord& record) {
    // The linear precision is read from the same record at the moment of writing, because a row
    // equal to it is stored as -1: with DIMDEC 2, choosing row 2 gives -1.
    record.setDimadec(KvDimUnitValues::DimadecForRow(row, record.dimdec()));
  });
}

// Same scheme as OnZeros, on DIMAZIN and its own pair of bits.
void CDimsetUnitDialog::OnAngularZeros(UINT id) {
  const std::int32_t bit = id == kAngularLeading ? KvDimUnitValues::kAzinLeading : KvDimUnitValues::kAzinTrailing;
  const bool on = Checked(static_cast<int>(id));
  Write([bit, on](KcDbDimStyleTableRecord& record) {
    record.setDimazin(KvDimUnitValues::WithBit(record.dimazin(), bit, on));
  });
}
