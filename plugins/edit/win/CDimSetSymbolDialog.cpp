// The Symbols and arrows page.
#include "plugins/edit/win/CDimSetSymbolDialog.h"

#include "plugins/edit/KvDimStylePageValues.h"
#include "plugins/edit/KvDimSymbolValues.h"

#include <commctrl.h>

#include <cmath>

// Presents the arrowheads, centre mark and arc symbol of one dimension style. OnInitDialog fills
// the arrow lists, reads the record once and sets the controls; the handlers then send changes to
// Write. The centre mark needs most care: the style holds a single number, while the page shows a
// kind and a size, so CentreMarkOf splits it on the way in and CentreMarkValue joins the two on
// the way out. Both centre handlers must therefore supply the kind together with the size.
BEGIN_MESSAGE_MAP(CDimSetSymbolDialog, KvDimStylePage)
ON_CBN_SELCHANGE(kFirst, OnArrow)
ON_CBN_SELCHANGE(kSecond, OnArrow)
ON_EN_KILLFOCUS(kArrowSize, OnArrowSizeLeft)
ON_NOTIFY(UDN_DELTAPOS, kArrowSizeSpin, OnArrowSizeSpin)
ON_CONTROL_RANGE(BN_CLICKED, kCentreFirst, kCentreFirst + 2, OnCentreKind)
ON_EN_KILLFOCUS(kCentreSize, OnCentreSizeLeft)
ON_NOTIFY(UDN_DELTAPOS, kCentreSpin, OnCentreSpin)
ON_CONTROL_RANGE(BN_CLICKED, kArcFirst, kArcFirst + 2, OnArcSymbol)
END_MESSAGE_MAP()

CDimSetSymbolDialog::CDimSetSymbolDialog(const KcDbObjectId& style)
    : KvDimStylePage(kTemplate, 1, style, kPreviewPicture, kPreviewFrame) {}

CDimSetSymbolDialog::~CDimSetSymbolDialog() = default;

void CDimSetSymbolDialog::DoDataExchange(CDataExchange* dx) {
  KvDimStylePage::DoDataExchange(dx);
  DDX_Control(dx, kFirst, m_first);
  DDX_Control(dx, kSecond, m_second);
  DDX_Control(dx, kLeader, m_leader);
}

// Finds the chosen kind by asking the three buttons in turn; the offset of the checked one is the
// kind. With none checked the answer is kNone, which callers treat as having no size.
int CDimSetSymbolDialog::CentreKind() const {
  for (int i = 0; i < 3; ++i) {
    if (Checked(kCentreFirst + i)) {
      return i;
    }
  }
  return KvDimSymbolValues::kNone;
}

BOOL CDimSetSymbolDialog::OnInitDialog() {
  KvDimStylePage::OnInitDialog();
  // The lists have to be filled before SelectArrowHead can find a name in them.
  m_first.FillArrowHead();
  m_second.FillArrowHead();
  m_leader.FillArrowHead();
  KvDimSymbolValues::ArrowNames names;
  double size = 2.5, centre = 0.0;
  std::int32_t arc = 0;
  Read([&](const KcDbDimStyleTableRecord& record) {
    names = KvDimSymbolValues::ReadArrowNames(record);
    size = record.dimasz();
    centre = record.dimcen();
    arc = record.dimarcsym();
  });
  // The values from the record are kept for StepField, which receives them with every spin step.
  m_arrowSizeRead = size;
  m_centreRead = centre;
  m_first.SelectArrowHead(names.first);
  m_second.SelectArrowHead(names.second);
  m_leader.SelectArrowHead(names.leader);
  SetDlgItemText(kArrowSize, KvDimStylePageValues::FourDecimals(size).GetString());
  // The kind is worked out from DIMCEN itself, which may be negative.
  const int kind = KvDimSymbolValues::CentreMarkOf(centre);
  CheckRadio(kCentreFirst, kCentreFirst + 2, kind);
  // The size is shown without its sign, so -2.5 appears as 2.5, the sign being left to the kind.
  // With no mark there is no size to show and the field is not filled.
  if (kind != KvDimSymbolValues::kNone) {
    SetDlgItemText(kCentreSize, KvDimStylePageValues::FourDecimals(std::fabs(centre)).GetString());
  }
  Enable(kCentreSize, kind != KvDimSymbolValues::kNone);
  Enable(kCentreSpin, kind != KvDimSymbolValues::kNone);
  // DIMARCSYM serves directly as the offset of the button to check, and OnArcSymbol reverses this
  // by subtraction.
  CheckRadio(kArcFirst, kArcFirst + 2, arc);
  ApplyTexts({{4194, "IDC_DS1_STATIC"},    {4195, "IDC_DS2STATIC"},        {4196, "IDC_DS3STATIC"},
              {4197, "IDC_DS4STATIC"},     {4198, "IDC_DS5STATIC"},        {4199, "IDC_DS6STATIC"},
              {4062, "IDC_CF_NONE_RADIO"}, {4063, "IDC_CF_MARK_RADIO"},    {4064, "IDC_CF_LINE_RADIO"},
              {4200, "IDC_DS7STATIC"},     {4066, "IDC_AS_PRVTEXT_RADIO"}, {4067, "IDC_AS_TEXTUP_RADIO"},
              {4068, "IDC_AS_NONE_RADIO"}, {4201, "IDC_DS8STATIC"},        {4207, "IDC_DS18STATIC"},
              {4202, "IDC_DS9STATIC"},     {4203, "IDC_DS10STATIC"},       {4204, "IDC_DS11STATIC"},
              {4205, "IDC_DS12STATIC"},    {4206, "IDC_DS13STATIC"}},
             u"IDD_DIMSET_SYMBOL_DIALOG");
  return TRUE;
}

// Either arrow box brings control here. Both names are read again, because WriteArrowPair takes
// the two together even when only one has changed.
void CDimSetSymbolDialog::OnArrow() {
  const CString first = m_first.GetCurArrowHead();
  const CString second = m_second.GetCurArrowHead();
  // An empty name on either side stops the write, so a pair is stored whole or not at all.
  if (first.IsEmpty() || second.IsEmpty()) {
    return;
  }
  Write([&](KcDbDimStyleTableRecord& record) { KvDimSymbolValues::WriteArrowPair(record, first, second); });
}

void CDimSetSymbolDialog::OnArrowSizeLeft() {
  // Nothing is written when the field holds no number, and the stored arrow size remains.
  if (const std::optional<double> number = FieldNumber(kArrowSize)) {
    Write([value = *number](KcDbDimStyleTableRecord& record) { record.setDimasz(value); });
  }
}

void CDimSetSymbolDialog::OnArrowSizeSpin(NMHDR* header, LRESULT* result) {
  StepField(kArrowSize, m_arrowSizeRead, reinterpret_cast<NMUPDOWN*>(header)->iDelta);
  *result = 0;
}

void CDimSetSymbolDialog::OnCentreKind(UINT id) {
  // The offset within the group is the kind, in the same numbering that CentreKind returns.
  const int kind = static_cast<int>(id) - kCentreFirst;
  // A size has meaning only for a drawn mark, so the field and its spin follow the choice at once.
  Enable(kCentreSize, kind != KvDimSymbolValues::kNone);
  Enable(kCentreSpin, kind != KvDimSymbolValues::kNone);
  const double size = FieldNumber(kCentreSize).value_or(m_centreRead);
  Write([kind,
         size](KcDbDimStyleTableRecord& record) { record.setDimcen(KvDimSymbolValues::CentreMarkValue(kind, size)); },
        false);
}

void CDimSetSymbolDialog::OnCentreSizeLeft() {
  const std::optional<double> number = FieldNumber(kCentreSize);
  // The field knows only the size, so the kind has to be fetched from the buttons before the two
  // can be joined.
  const int kind = CentreKind();
  // With no mark chosen, a number left in the field must not reach DIMCEN, or it could bring a
  // mark back.
  if (!number || kind == KvDimSymbolValues::kNone) {
    return;
  }
  Write([kind, size = *number](
            KcDbDimStyleTableRecord& record) { record.setDimcen(KvDimSymbolValues::CentreMarkValue(kind, size)); },
        false);
}

void CDimSetSymbolDialog::OnCentreSpin(NMHDR* header, LRESULT* result) {
  // The step works on the size field alone; the kind stays with the buttons.
  StepField(kCentreSize, m_centreRead, reinterpret_cast<NMUPDOWN*>(header)->iDelta);
  *result = 0;
}

void CDimSetSymbolDialog::OnArcSymbol(UINT id) {
  // The first button stores 0, the second 1 and the third 2.
  const std::int32_t symbol = static_cast<std::int32_t>(id) - kArcFirst;
  Write([symbol](KcDbDimStyleTableRecord& record) { record.setDimarcsym(symbol); }, false);
}
