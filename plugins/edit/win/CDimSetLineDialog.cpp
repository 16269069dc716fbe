// The Lines page.
#include "plugins/edit/win/CDimSetLineDialog.h"

#include "plugins/edit/KvDimStylePageValues.h"

#include "control/api/Tarvo.h"

#include "drawing/database/KcDbHostApplicationServices.h"

#include <commctrl.h>

namespace {

// Edits the dimension and extension line settings of one style. DoDataExchange binds the combo
// boxes, OnInitDialog fills their lists and then selects the style's values, and from then on the
// handlers pass changes to Write, mostly one variable at a time. Several controls share a handler,
// which picks both the control and the variable by id, so the ids, the message map ranges and the
// switch statements have to be changed together. Linetypes are listed from the host's working
// database, or from a null pointer when there are no host services.
KcDbDatabase* WorkingDatabase() {
  KcDbHostApplicationServices* services = Kv::kcdbHostApplicationServices();
  return services != nullptr ? services->workingDatabase() : nullptr;
}

}  // namespace

// The range entries rest on the numbering. Distances cover 4034 to 4037 and flags 4013 to 4016
// without gaps. The spin range 4048 to 4056 also spans combo boxes and a check box, but those do
// not send UDN_DELTAPOS. Ranges of a single id are there because the shared handlers take the id
// as a parameter.
BEGIN_MESSAGE_MAP(CDimSetLineDialog, KvDimStylePage)
ON_MESSAGE(KvColorComboBox::kChosenMessage, OnColourChosen)
ON_CONTROL_RANGE(CBN_SELCHANGE, kLineType, kLineType, OnLineType)
ON_CONTROL_RANGE(CBN_SELCHANGE, kExtType1, kExtType2, OnLineType)
ON_CONTROL_RANGE(CBN_SELCHANGE, kLineWeight, kLineWeight, OnLineWeight)
ON_CONTROL_RANGE(CBN_SELCHANGE, kExtWeight, kExtWeight, OnLineWeight)
ON_CONTROL_RANGE(EN_KILLFOCUS, kSpacing, kFixedLength, OnDistanceLeft)
ON_NOTIFY_RANGE(UDN_DELTAPOS, kSpacingSpin, kFixedSpin, OnSpin)
ON_CONTROL_RANGE(BN_CLICKED, kSuppressLine1, kSuppressExt2, OnFlag)
ON_BN_CLICKED(kFixed, OnFixed)
END_MESSAGE_MAP()

CDimSetLineDialog::CDimSetLineDialog(const KcDbObjectId& style)
    : KvDimStylePage(kTemplate, 0, style, kPreviewPicture, kPreviewFrame) {}

CDimSetLineDialog::~CDimSetLineDialog() = default;

void CDimSetLineDialog::DoDataExchange(CDataExchange* dx) {
  KvDimStylePage::DoDataExchange(dx);
  // Binding gives each member its window; until it has happened the boxes can be neither filled
  // nor read.
  DDX_Control(dx, kLineColour, m_lineColour);
  DDX_Control(dx, kLineType, m_lineType);
  DDX_Control(dx, kLineWeight, m_lineWeight);
  DDX_Control(dx, kExtColour, m_extColour);
  DDX_Control(dx, kExtType1, m_extType1);
  DDX_Control(dx, kExtType2, m_extType2);
  DDX_Control(dx, kExtWeight, m_extWeight);
}

BOOL CDimSetLineDialog::OnInitDialog() {
  // The base class goes first, since the calls below need the combo boxes bound to their windows.
  KvDimStylePage::OnInitDialog();
  const double scale = Tarvo::GetShowWeightScale(Tarvo::GetCurOcxHandle());
  KcDbDatabase* database = WorkingDatabase();
  // Lists are filled before anything is selected, because a selection needs its entry to be
  // present.
  m_lineColour.FillColor();
  m_lineType.FillLineType(database);
  m_lineWeight.FillLineWdith(scale);
  m_extColour.FillColor();
  m_extType1.FillLineType(database);
  m_extType2.FillLineType(database);
  m_extWeight.FillLineWdith(scale);
  KcCmColor lineColour, extColour;
  lineColour.setColorIndex(256);
  extColour.setColorIndex(256);
  KcDbObjectId lineType, extType1, extType2;
  int lineWeight = -1, extWeight = -1;
  double spacing = 1.0, extend = 1.0, offset = 0.1, fixed = 1.0;
  bool sd1 = false, sd2 = false, se1 = false, se2 = false, fixedOn = false;
  // One read collects all the values into locals, so the record is used only inside the lambda and
  // the controls are set after it.
  Read([&](const KcDbDimStyleTableRecord& record) {
    lineColour = record.dimclrd();
    lineType = record.dimltype();
    lineWeight = record.dimlwd();
    spacing = record.dimdli();
    sd1 = record.dimsd1();
    sd2 = record.dimsd2();
    extColour = record.dimclre();
    extType1 = record.dimltex1();
    extType2 = record.dimltex2();
    extWeight = record.dimlwe();
    se1 = record.dimse1();
    se2 = record.dimse2();
    extend = record.dimexe();
    offset = record.dimexo();
    fixedOn = record.dimfxlon();
    fixed = record.dimfxl();
  });
  // The values are kept unformatted, beside the formatted text in the fields, and OnSpin passes
  // them to StepField.
  m_spacingRead = spacing;
  m_extendRead = extend;
  m_offsetRead = offset;
  m_fixedRead = fixed;
  m_lineColour.SelectColor(&lineColour, false, KcDbObjectId());
  m_extColour.SelectColor(&extColour, false, KcDbObjectId());
  m_lineType.SelectLineType(lineType);
  m_extType1.SelectLineType(extType1);
  m_extType2.SelectLineType(extType2);
  m_lineWeight.SelectLineWidth(lineWeight);
  m_extWeight.SelectLineWidth(extWeight);
  SetDlgItemText(kSpacing, KvDimStylePageValues::FourDecimals(spacing).GetString());
  SetDlgItemText(kExtend, KvDimStylePageValues::FourDecimals(extend).GetString());
  SetDlgItemText(kOffset, KvDimStylePageValues::FourDecimals(offset).GetString());
  SetDlgItemText(kFixedLength, KvDimStylePageValues::FourDecimals(fixed).GetString());
  Check(kSuppressLine1, sd1);
  Check(kSuppressLine2, sd2);
  Check(kSuppressExt1, se1);
  Check(kSuppressExt2, se2);
  Check(kFixed, fixedOn);
  // The fixed length can be edited only while its check box is set; OnFixed applies the same rule
  // after a click.
  Enable(kFixedLength, fixedOn);
  Enable(kFixedSpin, fixedOn);
  ApplyTexts({{4177, "IDC_DMLTIP1_STATIC"},       {4178, "IDC_DML_COLOR_STATIC"}, {4179, "IDC_DML_LINETYPE_STATIC"},
              {4180, "IDC_DML_LINEWIDTH_STATIC"}, {4181, "IDC_DML_DIST_STATIC"},  {4182, "IDC_DML_HIDE_STATIC"},
              {4013, "IDC_LINE1_CHECK"},          {4014, "IDC_LINE2_CHECK"},      {4183, "IDC_DMCZJ_STATIC"},
              {4184, "IDC_DMLCOLOR2_STATIC"},     {4186, "IDC_DML3_STATIC"},      {4188, "IDC_DML5_STATIC"},
              {4189, "IDC_DML6STATIC"},           {4185, "IDC_DML2_STATIC"},      {4187, "IDC_DML4_STATIC"},
              {4055, "IDC_FIXLINE_CHECK"},        {4191, "IDC_DML8_STATIC"},      {4190, "IDC_DML7_STATIC"},
              {4015, "IDC_LINEB1_CHECK"},         {4016, "IDC_LINEB2_CHECK"}},
             u"IDD_DIMSET_LINE_DIALOG");
  return TRUE;
}

LRESULT CDimSetLineDialog::OnColourChosen(WPARAM id, LPARAM) {
  // An id other than kLineColour selects the extension box here, so the test below still has to
  // turn away ids that belong to neither box.
  KvColorComboBox& box = static_cast<int>(id) == kLineColour ? m_lineColour : m_extColour;
  const int at = box.GetCurSel();
  // A negative index means that nothing is selected, so there is no colour to fetch.
  if ((static_cast<int>(id) != kLineColour && static_cast<int>(id) != kExtColour) || at < 0) {
    return 0;
  }
  const KcCmColor colour = box.GetColor(at);
  const bool line = static_cast<int>(id) == kLineColour;
  // The dimension line colour goes to DIMCLRD, the extension line colour to DIMCLRE.
  Write([&](KcDbDimStyleTableRecord& record) { line ? record.setDimclrd(colour) : record.setDimclre(colour); });
  return 0;
}

void CDimSetLineDialog::OnLineType(UINT id) {
  // The final branch stands for kExtType2, the only other id the message map sends here.
  KvLineTypeComboBox& box = id == kLineType ? m_lineType : (id == kExtType1 ? m_extType1 : m_extType2);
  const KcDbObjectId linetype = box.GetCurLineType();
  // A null id means the box offers no linetype to store, and the style keeps its present one.
  if (linetype.isNull()) {
    return;
  }
  // linetype is captured by reference, so the lambda must not outlive this call.
  Write([id, &linetype](KcDbDimStyleTableRecord& record) {
    if (id == kLineType) {
      record.setDimltype(linetype);
    } else if (id == kExtType1) {
      record.setDimltex1(linetype);
    } else {
      record.setDimltex2(linetype);
    }
  });
}

void CDimSetLineDialog::OnLineWeight(UINT id) {
  // The id decides twice, first which box is read and then which variable is set: 4047 leads to
  // DIMLWD and 4052 to DIMLWE.
  const int weight = (id == kLineWeight ? m_lineWeight : m_extWeight).GetCurLineWdith();
  Write([id, weight](KcDbDimStyleTableRecord& record) {
    id == kLineWeight ? record.setDimlwd(weight) : record.setDimlwe(weight);
  });
}

void CDimSetLineDialog::OnDistanceLeft(UINT id) {
  // A field without a usable number writes nothing, so the style keeps its last value.
  const std::optional<double> number = FieldNumber(static_cast<int>(id));
  if (!number) {
    return;
  }
  Write([id, value = *number](KcDbDimStyleTableRecord& record) {
    switch (id) {
      case kSpacing:
        record.setDimdli(value);
        break;
      case kExtend:
        record.setDimexe(value);
        break;
      case kOffset:
        record.setDimexo(value);
        break;
      // Only kFixedLength remains of the four ids in the range, so a further field added to it
      // would land here unless it gets its own case.
      default:
        record.setDimfxl(value);
        break;
    }
  });
}

void CDimSetLineDialog::OnSpin(UINT id, NMHDR* header, LRESULT* result) {
  const int delta = reinterpret_cast<NMUPDOWN*>(header)->iDelta;
  // Each spin is paired with its field and with the value read on opening; the default case is
  // kFixedSpin.
  switch (id) {
    case kSpacingSpin:
      StepField(kSpacing, m_spacingRead, delta);
      break;
    case kExtendSpin:
      StepField(kExtend, m_extendRead, delta);
      break;
    case kOffsetSpin:
      StepField(kOffset, m_offsetRead, delta);
      break;
    default:
      StepField(kFixedLength, m_fixedRead, delta);
      break;
  }
  *result = 0;
}

void CDimSetLineDialog::OnFlag(UINT id) {
  // The box is read before the lambda is made, so the lambda carries a plain value and the id that
  // selects the flag.
  const bool on = Checked(static_cast<int>(id));
  Write([id, on](KcDbDimStyleTableRecord& record) {
    switch (id) {
      case kSuppressLine1:
        record.setDimsd1(on);
        break;
      case kSuppressLine2:
        record.setDimsd2(on);
        break;
      case kSuppressExt1:
        record.setDimse1(on);
        break;
      // This leaves kSuppressExt2, the last id of the 4013 to 4016 range.
      default:
        record.setDimse2(on);
        break;
    }
  });
}

void CDimSetLineDialog::OnFixed() {
  const bool on = Checked(kFixed);
  Enable(kFixedLength, on);
  Enable(kFixedSpin, on);
  // Only the switch is written. The length in DIMFXL stays in the style when the box is cleared,
  // ready for it to be set again.
  Write([on](KcDbDimStyleTableRecord& record) { record.setDimfxlon(on); });
}
