// Dynamic input: the rules, the three inputs over the platform's windows, the window pools and the
// jig's factory (installed when the library loads).
#include "drawing/editor/KvDynamicInput.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbLinetypeTable.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/editor/KcEdImpJigCyc.h"
#include "drawing/editor/KcEdJigGraphData.h"
#include "drawing/editor/KvDynamicWindow_p.h"
#include "drawing/editor/KvEditorFunctions.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/graphics/KcGiWorldDraw.h"
#include "drawing/runtime/KcCmColor.h"

#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvFaces.h"
#include "kernel/core/KvViewData.h"

#include "afx/core/afxcrt.h"
#include "base/KvConstants.h"
#include "base/KvMath.h"
#include "base/KvTextHelpers.h"

#include <cmath>

namespace {

// Distance in pixels between the measured line and its dimension line. It is multiplied by
// PixelSize to get drawing units, so the gap looks the same at any zoom: at 0.2 units per pixel it
// is 10 units.
constexpr double kLabelPixels = 50.0;
//! A cursor this close to the base (or the angle's bisector this short) gives no direction.
constexpr double kNoDirection = 1e-12;
//! A cursor closer than this to the base puts the distance label off along the x axis.
constexpr double kLabelNoDirection = 1e-8;
// The regeneration kind of the dimension graphics.
constexpr auto kDynRegen = static_cast<KcGiRegenType>(4);

// Dynamic-input kinds of a drag.
constexpr int kKindAuto = 0;
// These constants are the case labels KvCreateDynamicInput compares the jig's type with; a value
// without a case yields no input.
constexpr int kKindCoordinates = 2;
constexpr int kKindDistance = 4;
constexpr int kKindTip = 5;

const KcGeVector3d kXAxis(1.0, 0.0, 0.0);
const KcGeVector3d kYAxis(0.0, 1.0, 0.0);

// An empty field is not a number, which makes the Enter rules fall back to the current field's
// text.
bool IsNumber(const CString& text) { return !text.IsEmpty() && KvT::IsNumerical(text.GetString()); }

// Null when any link from the document to the variables is missing; Init then leaves the input
// hidden.
KvDabebaseSystemVariable* VarsOf(KvDocArx* doc) {
  KcDbDatabase* db = doc != nullptr ? doc->DataBase() : nullptr;
  return db != nullptr && db->GetImp() != nullptr ? db->GetImp()->SysVar() : nullptr;
}

//! The counter-clockwise angle from the X axis to `v`, in [0, 2π).
double AngleOfVector(const KcGeVector3d& v) {
  // atan2 answers in (-π, π], so the lower half is moved up by a full turn: (0, -1) gives -π/2 and
  // becomes 3π/2.
  double a = std::atan2(v.y, v.x);
  if (a < 0.0) {
    a += KvBase::k2PI;
  }
  return a;
}

// The switch guards of the two field kinds: a switch never re-enters itself through the messages
// it causes.
bool g_switchingCoordinates = false;
// Both guards are file-wide, so they cover all inputs of a kind and not one object; the two kinds
// do not block each other.
bool g_switchingDistance = false;

//! The other field of a two-field input becomes the current one and starts editing.
KvDynamicWindow* Switch(KvDynamicWindow* current, KvDynamicWindow* first, KvDynamicWindow* second, const MSG* msg) {
  // Anything but the first field, a null current field included, leads to the first one. The
  // caller stores the result as its current field.
  KvDynamicWindow* next = current == first ? second : first;
  if (current != nullptr) {
    KvDynamicWindows::SetActive(current, false);
  }
  if (next != nullptr) {
    KvDynamicWindows::SetActive(next, true);
    KvDynamicWindows::BeginEdit(next, msg);
  }
  return next;
}

}  // namespace

// --- The rules.

namespace KvDynamicInputRules {

CString NumberText(double value) { return Kv::kcdbRToS(value, -1, -1); }

// The angle is unsigned, from 0 to 180: a cursor straight above and one straight below the base
// both read 90. DistanceEnterText gets the side back from the cursor. A cursor on the base has no
// direction and reads 0.
CString AngleText(const KcGePoint3d& base, const KcGePoint3d& cursor) {
  const KcGeVector3d d = cursor - base;
  const double degrees = d.length() < kNoDirection ? 0.0 : std::fabs(std::atan2(d.y, d.x)) * 180.0 / KvBase::kPI;
  CString text;
  text.Format(u"%s°", Kv::kcdbAngToS(degrees, -1, -1).GetString());
  return text;
}

// Two numbers are joined into one point: "3" and "4" give "3,4". If either is not a number, the
// text of the field being edited goes out unchanged, so that a word typed there still reaches the
// command line.
CString CoordinateEnterText(const CString& x, const CString& y, const CString& current) {
  if (!IsNumber(x) || !IsNumber(y)) {
    return current;
  }
  CString text;
  text.Format(u"%s,%s", x.GetString(), y.GetString());
  return text;
}

// Turns polar input into a point. With base (10, 0), cursor (12, -1), distance 5 and angle 90, the
// cursor lies below the base, the turn is -90 degrees and the result is "10.000000,-5.000000".
// Text that is not numeric in either field passes the current field through.
CString DistanceEnterText(const KcGePoint3d& base, const KcGePoint3d& cursor, const CString& distance,
                          const CString& angle, const CString& current) {
  if (!IsNumber(distance) || !IsNumber(angle)) {
    return current;
  }
  const double radians = afx::wtof(angle.GetString()) * KvBase::kPI / 180.0;
  const double length = afx::wtof(distance.GetString());
  // The cursor only picks the side of the X axis; its own angle and distance do not enter the
  // result. A cursor level with the base counts as above.
  const double turn = (cursor - base).dotProduct(kYAxis) >= 0.0 ? radians : -radians;
  CString text;
  text.Format(u"%lf,%lf", base.x + length * std::cos(turn), base.y + length * std::sin(turn));
  return text;
}

// Gives the perpendicular of the given length on the side away from the angle arc, so the distance
// label and the arc do not overlap. With length 10, a cursor at (3, 4) from the base gives (-8,
// 6), and one at (-3, 4) gives (-8, -6).
KcGeVector3d LabelOffset(const KcGePoint3d& base, const KcGePoint3d& cursor, double length) {
  KcGeVector3d d = cursor - base;
  if (d.length() < kLabelNoDirection) {
    // Without a direction the perpendicular would have no length, and the scaling below would
    // divide by zero.
    d = kXAxis;
  }
  KcGeVector3d o(-d.y, d.x, 0.0);
  o = o * (length / o.length());
  // First the perpendicular is made to point up; then each negative component of the direction
  // turns it round once. For (-3, -4) it becomes (-4, 3) before scaling, and the two further turns
  // cancel out.
  if (o.dotProduct(kYAxis) < 0.0) {
    o = -o;
  }
  if (d.dotProduct(kYAxis) < 0.0) {
    o = -o;
  }
  if (d.dotProduct(kXAxis) < 0.0) {
    o = -o;
  }
  return o;
}

// Finds the middle of the angle arc. The midpoint between the arc's end on the X axis and the
// cursor lies on the bisector, and stretching it to the radius puts it on the arc: cursor (0, 2)
// from the base gives about (1.41, 1.41).
KcGePoint3d AngleLabelPoint(const KcGePoint3d& base, const KcGePoint3d& cursor) {
  const double radius = base.distanceTo(cursor);
  const KcGePoint3d onAxis = base + kXAxis * radius;
  const KcGePoint3d middle((onAxis.x + cursor.x) / 2.0, (onAxis.y + cursor.y) / 2.0, base.z);
  KcGeVector3d towards = middle - base;
  if (towards.length() < kNoDirection) {
    towards = kYAxis;  // the cursor opposite the axis: the bisector points straight up
  }
  // With the cursor on the base the radius is 0 and the result is the base itself; the fallback
  // direction above keeps the divisor from being zero.
  return base + towards * (radius / towards.length());
}

// Looks at the vertical distance in screen pixels only. With the cursor at 100, a label at 95
// moves up to 75, and labels at 100 or 110 move down to 125; one at 80 is far enough away and
// stays.
int KeepOffCursor(int labelY, int cursorY) {
  if (std::abs(labelY - cursorY) >= 20) {
    return labelY;
  }
  return labelY < cursorY ? cursorY - 25 : cursorY + 25;
}

// Clamps a position to the parent's rectangle with a margin of 5 pixels, but 200 on the right. For
// a parent from 0 to 800, x = 1100 becomes 1000 and x = -50 becomes -5.
CPoint LimitToParent(int x, int y, const RECT& parent) {
  const int left = parent.left - 5;
  const int right = parent.right + 200;
  const int top = parent.top - 5;
  const int bottom = parent.bottom + 5;
  return CPoint(x < left ? left : (x > right ? right : x), y < top ? top : (y > bottom ? bottom : y));
}

}  // namespace KvDynamicInputRules

// --- The input.

KvDynamicInput::KvDynamicInput() = default;

// Returns the lent windows to the view's pools, or destroys them when the view has none. This also
// cleans up after an Init that failed halfway, since empty slots are skipped.
KvDynamicInput::~KvDynamicInput() {
  KvDynamicWindowManager* pools = m_pView != nullptr ? m_pView->getDynamicWindowManager() : nullptr;
  // The order matters: IsFastExit may only be called on a document that is neither null nor
  // already closed.
  const bool destroy = m_pDoc == nullptr || !KvDocBase::IsLiveDoc(m_pDoc) || m_pDoc->IsFastExit();
  for (KvDynamicWindow*& window : m_windows) {
    if (window == nullptr) {
      continue;
    }
    if (pools != nullptr) {
      pools->GiveBack(window, destroy);
    } else {
      KvDynamicWindows::Destroy(window);
    }
    window = nullptr;
  }
}

// Separate from the constructor because CreateWindows is overridden by each kind and could not be
// reached from there. False means the object is unusable and its creator has to delete it.
bool KvDynamicInput::Init(KvDocArx* doc, KvViewData* viewData, KcEdImpJig* jig) {
  m_pDoc = doc;
  m_pViewData = viewData;
  m_pView = doc != nullptr ? doc->ViewArx() : nullptr;
  m_pJig = jig;
  m_bVisible = false;
  // Stays 0, and so hidden, when there are no variables to read.
  std::int32_t shown = 0;
  if (KvDabebaseSystemVariable* vars = VarsOf(doc)) {
    vars->GetSysVar(KvDabebaseSystemVariable::kDYNINPUT, shown);
  }
  m_bVisible = shown != 0;
  if (doc != nullptr) {
    m_prompt = doc->GetCmdFace()->GetCmdTip();
  }
  // A null document ends here too, as it leaves the view null. After a successful Init the
  // document and the view are therefore set, and OnEnter uses the document without a test.
  if (m_pView == nullptr || !CreateWindows()) {
    return false;
  }
  ShowWindows(m_bVisible);
  return true;
}

KvDynamicWindow* KvDynamicInput::GetWindow(int index) const {
  return index >= 0 && index < 3 ? m_windows[index] : nullptr;
}

// Slot 0 holds the tip and slots 1 and 2 the editable fields. A window obtained here stays in its
// slot until the destructor gives it back, even if a later one cannot be had.
bool KvDynamicInput::Lend(int index, bool field) {
  KvDynamicWindowManager* pools = m_pView != nullptr ? m_pView->getDynamicWindowManager() : nullptr;
  if (pools == nullptr) {
    return false;
  }
  m_windows[index] = field ? pools->GetInputWindow(this) : pools->GetTipWindow(this);
  return m_windows[index] != nullptr;
}

// Only keyboard messages are taken, and only while the input is shown and has a current field. The
// message goes along to BeginEdit, so the key that starts the editing is not dropped.
bool KvDynamicInput::SendKeyboardMsgToInputWindow(const MSG& msg) {
  if (msg.message < WM_KEYDOWN || msg.message > 0x109 || !m_bVisible || m_pCurrent == nullptr) {
    return false;
  }
  KvDynamicWindows::BeginEdit(m_pCurrent, &msg);
  return true;
}

bool KvDynamicInput::IsEnableEdit() { return m_pCurrent != nullptr && KvDynamicWindows::IsEditing(m_pCurrent); }

// The dimension graphics are not windows, so ShowWindows cannot remove them; hiding therefore
// calls the jig's display update as well. The flag is set first because DrawGraph tests it.
void KvDynamicInput::SetShow(bool show) {
  m_bVisible = show;
  ShowWindows(show);
  if (!show && m_pJig != nullptr) {
    m_pJig->UpDisplay(false);
  }
}

// 0 means Enter was not used here. The inputs with fields override this and return 1 once they
// have sent their text.
int KvDynamicInput::OnEnter(int) { return 0; }

void KvDynamicInput::DrawGraph(KcEdJigDynInputGraphData*, KcDbDatabase*) {}

int KvDynamicInput::PreTranslateCmdMsg(const MSG& msg) { return SendKeyboardMsgToInputWindow(msg) ? 1 : 0; }

void KvDynamicInput::ShowWindows(bool show) {
  for (KvDynamicWindow* window : m_windows) {
    if (window != nullptr) {
      KvDynamicWindows::Show(window, show);
    }
  }
}

// Goes from the drawing to the view and then to the screen, rounding to whole pixels; z is
// ignored. `screen` may only be used when the result is true.
bool KvDynamicInput::ToScreen(const KcGePoint3d& point, CPoint& screen) const {
  if (m_pViewData == nullptr) {
    return false;
  }
  const KcGePoint2d v = m_pViewData->DpointToVpoint(KcGePoint2d(point.x, point.y));
  return KvDynamicWindows::ViewToScreen(
      m_pView, CPoint(static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y))), screen);
}

// Drawing units per pixel, measured between two neighbouring view pixels: if they map to (10, 20)
// and (10.5, 20), the result is 0.5. Without view data it is 1.0.
double KvDynamicInput::PixelSize() const {
  if (m_pViewData == nullptr) {
    return 1.0;
  }
  const KcGePoint2d a = m_pViewData->VpointToDpoint(KcGePoint2d(0.0, 0.0));
  const KcGePoint2d b = m_pViewData->VpointToDpoint(KcGePoint2d(1.0, 0.0));
  return a.distanceTo(b);
}

CString KvDynamicInput::FieldText(KvDynamicWindow* field) {
  return field != nullptr ? KvDynamicWindows::GetText(field) : CString();
}

// Stricter than IsEnableEdit: a hidden input does not count, so it does not take the Enter key.
bool KvDynamicInput::IsEditingCurrent() const {
  return m_bVisible && m_pCurrent != nullptr && KvDynamicWindows::IsEditing(m_pCurrent);
}

// --- Coordinates.

bool KvDynamicInputXYCoord::CreateWindows() {
  // Stops at the first window that cannot be had; those already lent are returned when the factory
  // deletes the input.
  if (!Lend(0, false) || !Lend(1, true) || !Lend(2, true)) {
    return false;
  }
  KvDynamicWindows::SetActive(m_windows[1], true);
  m_pCurrent = m_windows[1];
  return true;
}

void KvDynamicInputXYCoord::UpdateAtCursor(const KcGePoint3d& point) {
  CPoint screen;
  if (!m_bVisible || m_windows[0] == nullptr || !KvDynamicWindows::Exists(m_windows[0]) || !ToScreen(point, screen)) {
    return;
  }
  // The three moves are collected and carried out together in EndDefer, so the tip and the fields
  // shift as one.
  void* defer = KvDynamicWindows::BeginDefer(3);
  const int tipWidth =
      KvDynamicWindows::SetTextAndPos(m_windows[0], screen.x + 16, screen.y + 20, m_prompt, false, &defer);
  // Each window starts 3 pixels after the one before, whose width is known only once its text is
  // set. With the cursor at 100, a tip 40 wide and an x field 60 wide, the fields start at 159 and
  // 222.
  const int xLeft = screen.x + 16 + tipWidth + 3;
  const int xWidth = KvDynamicWindows::SetTextAndPos(m_windows[1], xLeft, screen.y + 20,
                                                     KvDynamicInputRules::NumberText(point.x), false, &defer);
  KvDynamicWindows::SetTextAndPos(m_windows[2], xLeft + xWidth + 3, screen.y + 20,
                                  KvDynamicInputRules::NumberText(point.y), false, &defer);
  KvDynamicWindows::EndDefer(defer);
  ShowWindows(true);
}

// Moves the y field along when the width of the x field has changed, keeping the same 3-pixel gap.
void KvDynamicInputXYCoord::LayoutWindows() {
  if (m_windows[1] == nullptr || m_windows[2] == nullptr) {
    return;
  }
  const RECT x = KvDynamicWindows::ScreenRect(m_windows[1]);
  KvDynamicWindows::MoveTo(m_windows[2], x.right + 3, x.top);
}

void KvDynamicInputXYCoord::SwitchField(const MSG* msg) {
  if (g_switchingCoordinates) {
    return;
  }
  g_switchingCoordinates = true;
  // While Switch runs, m_pCurrent still names the old field. A nested call made by its messages
  // returns at the guard, so only this assignment changes the current field.
  m_pCurrent = Switch(m_pCurrent, m_windows[1], m_windows[2], msg);
  g_switchingCoordinates = false;
}

// Sends the input on as if it had been typed at the command line. 0 leaves Enter to the caller
// when no field is being edited.
int KvDynamicInputXYCoord::OnEnter(int) {
  if (!IsEditingCurrent()) {
    return 0;
  }
  const CString text =
      KvDynamicInputRules::CoordinateEnterText(FieldText(m_windows[1]), FieldText(m_windows[2]), FieldText(m_pCurrent));
  m_pDoc->GetCmdFace()->SetCmdText(text);
  return 1;
}

// --- Distance and angle.

KvDynamicInputDistance::KvDynamicInputDistance(const KcGePoint3d& base) : m_basePoint(base), m_cursorPoint(base) {}

bool KvDynamicInputDistance::CreateWindows() {
  if (!Lend(0, false) || !Lend(1, true) || !Lend(2, true)) {
    return false;
  }
  KvDynamicWindows::SetActive(m_windows[1], true);
  m_pCurrent = m_windows[1];
  KcDbDatabase* db = m_pDoc != nullptr ? m_pDoc->DataBase() : nullptr;
  if (db != nullptr && db->GetImp() != nullptr) {
    KcDbObjectPointer<KcDbLinetypeTable> table(db->GetImp()->linetypeTableId(), KcDb::kForRead);
    KcDbObjectId id;
    // The dashed linetype is optional. If the table does not open or lacks the name, the id stays
    // null and worldDraw leaves the linetype as it is.
    if (table.openStatus() == Kcad::eOk && table->getAt(u"ACAD_ISO07W100", id) == Kcad::eOk) {
      m_dashLinetype = id;
    }
  }
  return true;
}

void KvDynamicInputDistance::UpdateAtCursor(const KcGePoint3d& point) {
  CPoint screen;
  if (!m_bVisible || m_windows[0] == nullptr || !KvDynamicWindows::Exists(m_windows[0]) || !ToScreen(point, screen)) {
    return;
  }
  // Kept for two later users: worldDraw draws to this point, and OnEnter takes the side of the X
  // axis from it.
  m_cursorPoint = point;
  const KcGePoint3d& b = m_basePoint;
  const KcGeVector3d o = KvDynamicInputRules::LabelOffset(b, point, kLabelPixels * PixelSize());
  const KcGePoint3d middle((b.x + point.x) / 2.0, (b.y + point.y) / 2.0, b.z);
  CPoint distanceAt;
  CPoint angleAt;
  // Both positions are worked out before any window is touched, so a failed conversion leaves the
  // windows where they were.
  if (!ToScreen(middle + o, distanceAt) || !ToScreen(KvDynamicInputRules::AngleLabelPoint(b, point), angleAt)) {
    return;
  }
  // Applied after the conversion, because the 20 and 25 of this rule are screen pixels and not
  // drawing units.
  distanceAt.y = KvDynamicInputRules::KeepOffCursor(distanceAt.y, screen.y);
  angleAt.y = KvDynamicInputRules::KeepOffCursor(angleAt.y, screen.y);
  void* defer = KvDynamicWindows::BeginDefer(3);
  KvDynamicWindows::SetTextAndPos(m_windows[0], screen.x + 32, screen.y + 20, m_prompt, false, &defer);
  KvDynamicWindows::SetTextAndPos(m_windows[1], distanceAt.x, distanceAt.y,
                                  KvDynamicInputRules::NumberText(b.distanceTo(point)), true, &defer);
  KvDynamicWindows::SetTextAndPos(m_windows[2], angleAt.x, angleAt.y, KvDynamicInputRules::AngleText(b, point), true,
                                  &defer);
  KvDynamicWindows::EndDefer(defer);
  ShowWindows(true);
}

void KvDynamicInputDistance::SwitchField(const MSG* msg) {
  if (g_switchingDistance) {
    return;
  }
  g_switchingDistance = true;
  m_pCurrent = Switch(m_pCurrent, m_windows[1], m_windows[2], msg);
  g_switchingDistance = false;
}

int KvDynamicInputDistance::OnEnter(int) {
  if (!IsEditingCurrent()) {
    return 0;
  }
  // The fields give length and angle, and the cursor of the last update gives the side, so a point
  // typed while the cursor is below the base ends up below it.
  const CString text = KvDynamicInputRules::DistanceEnterText(m_basePoint, m_cursorPoint, FieldText(m_windows[1]),
                                                              FieldText(m_windows[2]), FieldText(m_pCurrent));
  m_pDoc->GetCmdFace()->SetCmdText(text);
  return 1;
}

void KvDynamicInputDistance::DrawGraph(KcEdJigDynInputGraphData* graph, KcDbDatabase* database) {
  if (!m_bVisible || graph == nullptr) {
    return;
  }
  EntityWorldDrawOption option(graph, database, false, false, true, 1.0, kDynRegen, false);
  // The input passes itself as the object to draw; this calls worldDraw below, and what it draws
  // goes into `graph`.
  option.WorldDraw(this);
}

// Two vertices with bulge 1 make two half circles, so the closed outline is a circle of radius
// `pixel`. The line width of the same size thickens it into a small dot that keeps its size on
// screen.
void KvDynamicInputDistance::DrawDot(KcGiWorldDraw* worldDraw, const KcGePoint3d& centre, double pixel) const {
  KcDbPolyline dot;
  dot.addVertexAt(KcGePoint2d(centre.x - pixel, centre.y), 1.0);
  dot.addVertexAt(KcGePoint2d(centre.x + pixel, centre.y), 1.0);
  dot.setClosed(true);
  dot.setConstantWidth(pixel);
  dot.worldDraw(worldDraw);
}

// Draws the dimension at the same offset UpdateAtCursor uses for the distance label, so lines and
// label match. The traits are set before the shapes they apply to: the dots get the colour only,
// the lines and the arc also the dashes.
bool KvDynamicInputDistance::worldDraw(KcGiWorldDraw* worldDraw) {
  const KcGePoint3d& b = m_basePoint;
  const KcGePoint3d& p = m_cursorPoint;
  const double radius = b.distanceTo(p);
  const double pixel = PixelSize();
  const KcGeVector3d o = KvDynamicInputRules::LabelOffset(b, p, kLabelPixels * pixel);
  KcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
  KcCmColor grey;
  grey.setRGB(128, 128, 128);
  traits.setTrueColor(grey);
  DrawDot(worldDraw, b + o, pixel);
  DrawDot(worldDraw, p + o, pixel);
  DrawDot(worldDraw, b + kXAxis * radius, pixel);
  if (!m_dashLinetype.isNull()) {
    traits.setLineType(m_dashLinetype);
    double scale = pixel * 4.0 / 3.0;
    KcDbDatabase* db = m_pDoc != nullptr ? m_pDoc->DataBase() : nullptr;
    const double ltscale = db != nullptr ? db->ltscale() : 1.0;
    // The drawing's own linetype scale is applied on top, so it is divided out to keep the dashes
    // the same on screen: pixel 0.3 gives 0.4, and with a scale of 2 this becomes 0.2. A scale of
    // zero is left out of the division.
    if (!KvT::IsZero(ltscale, KvBase::kDblEpsilon)) {
      scale /= ltscale;
    }
    traits.setLineTypeScale(scale);
    traits.commitLinetype();
  }
  KcGiWorldGeometry& geometry = worldDraw->geometry();
  geometry.line(b + o, p + o);
  geometry.line(b, b + o);
  geometry.line(p, p + o);
  const double theta = AngleOfVector(p - b);
  const bool below = (p - b).dotProduct(kYAxis) < 0.0;
  // Arcs run counter-clockwise from start to end, so the ends are swapped for a cursor below the
  // base. At 300 degrees the arc goes from 300 to 0, a sweep of 60, which agrees with the unsigned
  // angle in the label.
  KcDbArc arc(b, radius, below ? theta : 0.0, below ? 0.0 : theta);
  arc.worldDraw(worldDraw);
  geometry.line(b, b + kXAxis * radius);
  return true;
}

// --- The tip.

bool KvDynamicTip::CreateWindows() { return Lend(0, false); }

// The tip is a single window and needs no collected move. Its CreateWindows sets no current field,
// as there is nothing to edit.
void KvDynamicTip::UpdateAtCursor(const KcGePoint3d& point) {
  CPoint screen;
  if (!m_bVisible || m_windows[0] == nullptr || !KvDynamicWindows::Exists(m_windows[0]) || !ToScreen(point, screen)) {
    return;
  }
  KvDynamicWindows::SetTextAndPos(m_windows[0], screen.x + 16, screen.y + 20, m_prompt, false, nullptr);
  ShowWindows(true);
}

// --- The pools.

KvDynamicWindowManager::~KvDynamicWindowManager() {
  // Only windows lying free are in the sets. One that is lent out belongs to its input until
  // GiveBack.
  for (KvDynamicWindow* window : m_freeInputs) {
    KvDynamicWindows::Destroy(window);
  }
  for (KvDynamicWindow* window : m_freeTips) {
    KvDynamicWindows::Destroy(window);
  }
}

// Prefers a free window, which is taken out of the set so that it cannot be lent twice, and is
// reset for its new owner. A new one is made only when none is free, and the result may be null.
KvDynamicWindow* KvDynamicWindowManager::GetInputWindow(KvDynamicInput* owner) {
  if (!m_freeInputs.empty()) {
    KvDynamicWindow* window = *m_freeInputs.begin();
    m_freeInputs.erase(m_freeInputs.begin());
    KvDynamicWindows::Reset(window, owner);
    return window;
  }
  return KvDynamicWindows::Make(m_pView, owner, true);
}

KvDynamicWindow* KvDynamicWindowManager::GetTipWindow(KvDynamicInput* owner) {
  if (!m_freeTips.empty()) {
    KvDynamicWindow* window = *m_freeTips.begin();
    m_freeTips.erase(m_freeTips.begin());
    KvDynamicWindows::Reset(window, owner);
    return window;
  }
  return KvDynamicWindows::Make(m_pView, owner, false);
}

// Takes the window over in either case: it is pooled for the next input or destroyed, so the
// caller must drop its pointer.
void KvDynamicWindowManager::GiveBack(KvDynamicWindow* window, bool destroy) {
  if (window == nullptr) {
    return;
  }
  KvDynamicWindows::EndEdit(window);
  // The owner is cleared because the input giving the window back is being destroyed, and a pooled
  // window must not keep pointing to it.
  KvDynamicWindows::Reset(window, nullptr);
  // A window that no longer exists on the platform is never pooled, even when the caller did not
  // ask for its destruction.
  if (destroy || !KvDynamicWindows::Exists(window)) {
    KvDynamicWindows::Destroy(window);
    return;
  }
  (KvDynamicWindows::IsField(window) ? m_freeInputs : m_freeTips).insert(window);
}

// --- The factory.

IKvJigDynamicInput* KvCreateDynamicInput(KcEdJig::DynamicInputType type, KvDocArx* doc, KvViewData* viewData,
                                         const KcGePoint3d* base, KcEdImpJig* jig) {
  KvDynamicInput* input = nullptr;
  switch (type) {
    case kKindAuto:
      // The jig hands LASTPOINT in as the base when there is one.
      input = base != nullptr ? static_cast<KvDynamicInput*>(new KvDynamicInputDistance(*base))
                              : new KvDynamicInputXYCoord();
      break;
    case kKindCoordinates:
      input = new KvDynamicInputXYCoord();
      break;
    case kKindDistance:
      // A distance cannot be measured without a base, so this kind gives no input then, whereas
      // the automatic kind falls back to coordinates.
      input = base != nullptr ? new KvDynamicInputDistance(*base) : nullptr;
      break;
    case kKindTip:
      input = new KvDynamicTip();
      break;
    default:
      break;
  }
  // Init runs on the finished object because it calls the overridden CreateWindows. On failure the
  // delete also returns the windows lent so far.
  if (input != nullptr && !input->Init(doc, viewData, jig)) {
    delete input;
    input = nullptr;
  }
  // The caller takes over the object and must expect null, for an unknown kind, a missing base or
  // a failed Init.
  return input;
}

namespace {

// The jig makes its dynamic input through this factory from the moment the library is loaded.
struct InstallAtLoad {
  InstallAtLoad() { KcEdImpJig::SetDynInputFactory(&KvCreateDynamicInput); }
};
// Nothing refers to this object; it exists for its constructor, which runs when the library's
// static objects are set up.
const InstallAtLoad g_installAtLoad;

}  // namespace
