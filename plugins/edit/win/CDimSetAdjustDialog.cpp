// The Fit page.
#include "plugins/edit/win/CDimSetAdjustDialog.h"

#include "plugins/edit/KvDimFitValues.h"
#include "plugins/edit/KvDimStylePageValues.h"

#include <commctrl.h>

// Shows the fit settings of one dimension style and passes each change on as it is made.
// OnInitDialog copies the record's values into locals through Read and sets the controls from
// them; afterwards each handler takes its value from a control or a control id and hands Write a
// lambda that sets it. Radio handlers subtract the first id of their group, so the ids within a
// group must stay consecutive and in the order of the stored values.
BEGIN_MESSAGE_MAP(CDimSetAdjustDialog, KvDimStylePage)
ON_CONTROL_RANGE(BN_CLICKED, kFitFirst, kFitFirst + 4, OnFit)
ON_BN_CLICKED(kSuppress, OnSuppress)
ON_CONTROL_RANGE(BN_CLICKED, kMoveFirst, kMoveFirst + 2, OnMove)
ON_CONTROL_RANGE(BN_CLICKED, kScaleLayout, kScaleOverall, OnScaleChoice)
ON_EN_KILLFOCUS(kScale, OnScaleLeft)
ON_NOTIFY(UDN_DELTAPOS, kScaleSpin, OnScaleSpin)
ON_BN_CLICKED(kManual, OnManual)
ON_BN_CLICKED(kLineInside, OnLineInside)
END_MESSAGE_MAP()

CDimSetAdjustDialog::CDimSetAdjustDialog(const KcDbObjectId& style)
    : KvDimStylePage(kTemplate, 3, style, kPreviewPicture, kPreviewFrame) {}

CDimSetAdjustDialog::~CDimSetAdjustDialog() = default;

BOOL CDimSetAdjustDialog::OnInitDialog() {
  KvDimStylePage::OnInitDialog();
  // These starting values are what the controls show should Read not get to run the lambda.
  double scale = 1.0;
  std::int32_t dimatfit = 0, dimtmove = 0;
  bool dimtix = false, dimsoxd = false, dimupt = false, dimtofl = false;
  Read([&](const KcDbDimStyleTableRecord& record) {
    dimtix = record.dimtix();
    dimatfit = record.dimatfit();
    dimsoxd = record.dimsoxd();
    dimtmove = record.dimtmove();
    scale = record.dimscale();
    dimupt = record.dimupt();
    dimtofl = record.dimtofl();
  });
  // Two variables, DIMATFIT and DIMTIX, fold into one choice among five buttons; OnFit unfolds it
  // again through WriteFitChoice.
  const int fit = KvDimFitValues::FitChoice(dimatfit, dimtix);
  CheckRadio(kFitFirst, kFitFirst + 4, fit);
  Check(kSuppress, dimsoxd);
  CheckRadio(kMoveFirst, kMoveFirst + 2, dimtmove);
  // Choice 0 is scaling to the layout and 1 the overall scale, matching the offsets of the two
  // buttons from kScaleLayout.
  m_scaleChoice = KvDimFitValues::ScaleChoice(scale);
  m_scaleRead = scale;
  CheckRadio(kScaleLayout, kScaleOverall, m_scaleChoice);
  SetDlgItemText(kScale, KvDimStylePageValues::FourDecimals(scale).GetString());
  // The number counts only for the overall scale, so the field and its spin are enabled for that
  // choice alone.
  Enable(kScale, m_scaleChoice == 1);
  Enable(kScaleSpin, m_scaleChoice == 1);
  Check(kManual, dimupt);
  Check(kLineInside, dimtofl);
  ApplyTexts({{4169, "IDC_DS_OPT_STATIC"},   {4170, "IDC_DSTIP1_STATIC"},     {4171, "IDC_DSTIP2_STATIC"},
              {4172, "IDC_DS_TIP3_STATIC"},  {4077, "IDC_DIMATFIT_RADIO1"},   {4078, "IDC_DIMATFIT_RADIO2"},
              {4079, "IDC_DIMATFIT_RADIO3"}, {4080, "IDC_DIMATFIT_RADIO4"},   {4081, "IDC_DIMATFIT_RADIO5"},
              {4013, "IDC_DIMSOXD_CHECK"},   {4173, "IDC_DS_TEXTPOS_STATIC"}, {4174, "IDC_DSTIP5_STATIC"},
              {4082, "IDC_DIMTMOVE_RADIO1"}, {4083, "IDC_DIMTMOVE_RADIO2"},   {4084, "IDC_DIMTMOVE_RADIO3"},
              {4175, "IDC_DSTIP7_STATIC"},   {4085, "IDC_DIMSCALE_RADIO1"},   {4086, "IDC_DIMSCALE_RADIO2"},
              {4176, "IDC_DSTIP_8STATIC"},   {4087, "IDC_DIMUPT_CHECK"},      {4088, "IDC_DIMTOFL_CHECK"}},
             u"IDD_DIMSET_ADJUST_DIALOG");
  return TRUE;
}

void CDimSetAdjustDialog::OnFit(UINT id) {
  // The third button, 4079, gives 4079 - 4077 = 2.
  const int choice = static_cast<int>(id) - kFitFirst;
  Write([choice](KcDbDimStyleTableRecord& record) { KvDimFitValues::WriteFitChoice(record, choice); });
}

void CDimSetAdjustDialog::OnSuppress() {
  const bool on = Checked(kSuppress);
  Write([on](KcDbDimStyleTableRecord& record) { record.setDimsoxd(on); });
}

void CDimSetAdjustDialog::OnMove(UINT id) {
  // The offset is itself the DIMTMOVE value: 4084 gives 2, and OnInitDialog passes the same number
  // back to CheckRadio.
  const std::int32_t move = static_cast<std::int32_t>(id) - kMoveFirst;
  Write([move](KcDbDimStyleTableRecord& record) { record.setDimtmove(move); });
}

void CDimSetAdjustDialog::OnScaleChoice(UINT id) {
  // Stored first because OnScaleLeft consults it later to decide what a typed number means.
  m_scaleChoice = static_cast<int>(id) - kScaleLayout;
  Enable(kScale, m_scaleChoice == 1);
  Enable(kScaleSpin, m_scaleChoice == 1);
  // Choosing the layout writes 0. Choosing the overall scale takes the number in the field, or the
  // scale read on opening when the field holds none.
  const double value = m_scaleChoice == 1 ? FieldNumber(kScale).value_or(m_scaleRead) : 0.0;
  Write([value](KcDbDimStyleTableRecord& record) { record.setDimscale(value); });
}

void CDimSetAdjustDialog::OnScaleLeft() {
  // Text that yields no number leaves the style as it was.
  const std::optional<double> number = FieldNumber(kScale);
  if (!number) {
    return;
  }
  // While the layout is chosen the scale stays 0, whatever number is still standing in the field.
  const double value = m_scaleChoice == 0 ? 0.0 : *number;
  Write([value](KcDbDimStyleTableRecord& record) { record.setDimscale(value); });
}

void CDimSetAdjustDialog::OnScaleSpin(NMHDR* header, LRESULT* result) {
  // iDelta is the step the spin control proposes; the zero result below lets the control accept
  // it.
  StepField(kScale, m_scaleRead, reinterpret_cast<NMUPDOWN*>(header)->iDelta);
  *result = 0;
}

void CDimSetAdjustDialog::OnManual() {
  const bool on = Checked(kManual);
  Write([on](KcDbDimStyleTableRecord& record) { record.setDimupt(on); });
}

void CDimSetAdjustDialog::OnLineInside() {
  const bool on = Checked(kLineInside);
  Write([on](KcDbDimStyleTableRecord& record) { record.setDimtofl(on); });
}
