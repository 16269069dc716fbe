// The facade's members for the display and view settings of a control.
#include "control/api/TarvoViewApi.h"

#include "control/api/COcxDlg.h"
#include "control/api/KvDynamicDrawVectorLine.h"
#include "control/api/TarvoCorePlatform_p.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoText_p.h"
#include "control/api/TarvoViewAccess_p.h"
#include "control/api/TarvoViewHooks.h"
#include "control/api/TarvoWindowApi.h"
#include "control/window/CKvDwgBackGround.h"
#include "control/window/COcxDoc.h"
#include "control/window/KvBackGrounds.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbLayerTableIterator.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/editor/KvEditorFunctions.h"
#include "drawing/editor/KvObjectHelpers.h"
#include "drawing/runtime/KvDraftingSettings.h"

#include "base/KvConstants.h"
#include "geometry/KcGePoint3d.h"
#include "kernel/core/KvAnimationStatus.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

using namespace TarvoViewAccess;

//! Every buffer of the control's display is drawn again, and the view repainted.
void RedrawAll(const COcxDlg* control) {
  KvDisplay* display = DisplayOf(control);
  if (display != nullptr) {
    KvDisplay::InvalidateAllBufer(display);
    Repaint(DocumentOf(control), display);
  }
}

void RedrawTemporary(const COcxDlg* control, bool repaint) {
  KvDisplay* display = DisplayOf(control);
  if (display == nullptr) {
    return;
  }
  KvDisplay::InvalidateTempObjectBufer(display);
  if (repaint) {
    Repaint(DocumentOf(control), display);
  }
}

//! The display's coordinate icon; null without a display.
KvDrawCoordObject* CoordOf(const COcxDlg* control) {
  KvDisplay* display = DisplayOf(control);
  return display != nullptr ? KvDisplay::GetCoordObject(display) : nullptr;
}

void SetSystemVariable(const COcxDlg* control, const XCHAR* name, int value) {
  if (KcDbDatabase* database = DatabaseOf(control)) {
    database->GetImp()->SysVar()->SetSysVar(name, value);
  }
}

void SetSystemVariable(const COcxDlg* control, const XCHAR* name, double value) {
  if (KcDbDatabase* database = DatabaseOf(control)) {
    database->GetImp()->SysVar()->SetSysVar(name, value);
  }
}

//! The inner control of the background drawing when its window lives.
COcxDlg* BackgroundDrawingOf(const COcxDlg* control) {
  const CKvDwgBackGround* background = control->GetDwgBackGround();
  return background != nullptr && background->HasLiveWindow() ? background->GetInnerControl() : nullptr;
}

//! Brightness on the stored 0..255 scale of a value 0..100 (larger values count as 100).
std::uint8_t StoredBright(unsigned char bright) {
  const unsigned value = std::min<unsigned>(bright, 100);
  return static_cast<std::uint8_t>(value * 255 / 100);
}

bool SetLayerBright(KcDbDatabase* database, const CString& name, std::uint8_t stored) {
  KcDbSymbolTablePointer<KcDbLayerTable> table(database, KcDb::kForRead);
  if (table.openStatus() != Kcad::eOk) {
    return false;
  }
  if (!name.IsEmpty()) {
    KcDbLayerTableRecord* layer = nullptr;
    if (table->getAt(name.GetString(), layer, KcDb::kForWrite) != Kcad::eOk || layer == nullptr) {
      return false;
    }
    layer->setBright(stored);
    layer->close();
    return true;
  }
  KcDbLayerTableIterator* it = nullptr;
  if (table->newIterator(it, true, true) != Kcad::eOk || it == nullptr) {
    return false;
  }
  for (; !it->done(); it->step()) {
    KcDbObjectId id;
    it->getRecordId(id);
    KcDbObjectPointer<KcDbLayerTableRecord> layer(id, KcDb::kForWrite);
    if (layer.openStatus() == Kcad::eOk) {
      layer->setBright(stored);
    }
  }
  delete it;
  return true;
}

//! The point at `angle` and `distance` from `centre`, by the drawing library's polar function.
KcGePoint3d Polar(const KcGePoint3d& centre, double angle, double distance) {
  const double from[3] = {centre.x, centre.y, centre.z};
  double to[3] = {0, 0, 0};
  Kv::kcutPolar(from, angle, distance, to);
  return KcGePoint3d(to[0], to[1], to[2]);
}

bool AddVectorLine(const COcxDlg* control, const KcGePoint3d& from, const KcGePoint3d& to, COLORREF colour) {
  KvDynamicDrawVectorLine* lines = KvDynamicDrawVectorLine::Ensure(DisplayOf(control));
  if (lines == nullptr) {
    return false;
  }
  lines->Add(from, to, colour);
  KvDisplay::InvalidateTempObjectBufer(DisplayOf(control));
  return true;
}

}  // namespace

int TarvoViewApi::SetIsShowWeight(COcxDlg* control, int on) {
  const bool show = on != 0;
  if (control == nullptr) {
    const bool old = Kv::IsShowWidth();
    Kv::SetIsShowWidth(show);
    return old ? 1 : 0;
  }
  if (KvViewArx* view = ViewOf(control)) {
    view->Settings().showWeight = show;
    view->Settings().hostSet |= KvViewSettings::kShowWeight;
  }
  SetSystemVariable(control, KvDabebaseSystemVariable::kLWDISPLAY, show ? 1 : 0);
  KvDisplay* display = DisplayOf(control);
  if (display == nullptr) {
    return 0;
  }
  const bool old = KvDisplay::SetIsShowWidth(display, show);
  RedrawAll(control);
  return old ? 1 : 0;
}

bool TarvoViewApi::GetIsShowWeight(COcxDlg* control) {
  if (control == nullptr) {
    return Kv::IsShowWidth();
  }
  if (KvDisplay* display = DisplayOf(control)) {
    return KvDisplay::GetIsShowWidth(display);
  }
  KvViewArx* view = ViewOf(control);
  return view != nullptr && view->Settings().showWeight;
}

double TarvoViewApi::SetShowWeightScale(COcxDlg* control, double scale) {
  if (control == nullptr) {
    const double old = Kv::ShowWidthScale();
    Kv::SetShowWidthScale(scale);
    return old;
  }
  if (KvViewArx* view = ViewOf(control)) {
    view->Settings().showWeightScale = scale;
    view->Settings().hostSet |= KvViewSettings::kShowWeightScale;
  }
  SetSystemVariable(control, KvDabebaseSystemVariable::kLWSCALE, scale);
  KvDisplay* display = DisplayOf(control);
  if (display == nullptr) {
    return scale;
  }
  const double old = KvDisplay::SetShowWidthScale(display, scale);
  RedrawAll(control);
  return old;
}

double TarvoViewApi::GetShowWeightScale(COcxDlg* control) {
  if (control == nullptr) {
    return Kv::ShowWidthScale();
  }
  if (KvDisplay* display = DisplayOf(control)) {
    return KvDisplay::GetShowWidthScale(display);
  }
  KvViewArx* view = ViewOf(control);
  return view != nullptr ? view->Settings().showWeightScale : 0.0;
}

COLORREF TarvoViewApi::SetViewColor(COcxDlg* control, COLORREF colour, int repaint) {
  if (control == nullptr) {
    const COLORREF old = Kv::GetDefBkColor();
    Kv::SetDefBkColor(colour);
    return old;
  }
  if (KvViewArx* view = ViewOf(control)) {
    view->Settings().bkColor = colour;
    view->Settings().hostSet |= KvViewSettings::kBkColor;
  }
  KvDisplay* display = DisplayOf(control);
  if (display == nullptr) {
    return 0;
  }
  COLORREF old = 0;
  if (KvDisplay::GetSpaceType(display) == KvDisplay::kModelSpace) {
    old = KvDisplay::SetBkColor(display, colour);
  }
  if (COcxDlg* background = BackgroundDrawingOf(control)) {
    SetViewColor(background, colour, 1);
  }
  if (repaint != 0) {
    RedrawAll(control);
  }
  return old;
}

COLORREF TarvoViewApi::GetViewColor(COcxDlg* control) {
  if (control == nullptr) {
    return Kv::GetDefBkColor();
  }
  if (KvDisplay* display = DisplayOf(control)) {
    return KvDisplay::GetBkColor(display);
  }
  KvViewArx* view = ViewOf(control);
  return view != nullptr ? view->Settings().bkColor : 0;
}

void TarvoViewApi::SetViewGradientColor(COcxDlg* control, COLORREF colour, int mode, int repaint) {
  if (control == nullptr) {
    Kv::SetDefBkGradientColor(colour, mode);
    return;
  }
  if (KvViewArx* view = ViewOf(control)) {
    view->Settings().gradientColor = colour;
    view->Settings().gradientMode = mode;
    view->Settings().hostSet |= KvViewSettings::kGradient;
  }
  KvDisplay* display = DisplayOf(control);
  if (display == nullptr) {
    return;
  }
  KvDisplay::SetBkGradientColor(display, colour, mode);
  if (COcxDlg* background = BackgroundDrawingOf(control)) {
    SetViewGradientColor(background, colour, mode, 1);
  }
  if (repaint != 0) {
    RedrawAll(control);
  }
}

COLORREF TarvoViewApi::GetViewGradientColor(COcxDlg* control, int& mode) {
  COLORREF colour = 0;
  mode = 0;
  if (control == nullptr) {
    Kv::GetDefBkGradientColor(colour, mode);
  } else if (KvDisplay* display = DisplayOf(control)) {
    KvDisplay::GetBkGradientColor(display, colour, mode);
  } else if (KvViewArx* view = ViewOf(control)) {
    colour = view->Settings().gradientColor;
    mode = view->Settings().gradientMode;
  }
  return colour;
}

void TarvoViewApi::SetLayoutViewColor(COLORREF colour, int repaint) {
  Kv::SetLayoutBkColor(colour);
  if (repaint != 0) {
    TarvoWindowApi::UpdateDisplay(nullptr);
  }
}

void TarvoViewApi::SetAutoActive(COcxDlg* control, bool on) {
  if (control == nullptr) {
    Kv::SetAutoActive(on);
  } else if (KvViewArx* view = ViewOf(control)) {
    view->Settings().autoActive = on;
  }
}

bool TarvoViewApi::SetDrawCoord(COcxDlg* control, bool on) {
  if (control == nullptr) {
    const bool old = Kv::IsDrawCoord();
    Kv::SetDrawCoord(on);
    return old;
  }
  KvDrawCoordObject* coord = CoordOf(control);
  if (coord == nullptr) {
    return Kv::IsDrawCoord();
  }
  KvViewArx* view = ViewOf(control);
  const bool old = view != nullptr ? std::exchange(view->Settings().drawCoord, on) : coord->IsDrawCoord();
  if (coord->SetIsDrawCoord(on) != on) {
    RedrawAll(control);
  }
  return old;
}

void TarvoViewApi::SetFixedPosDrawCoord(COcxDlg* control, bool fixed) {
  const bool atOrigin = !fixed;
  if (control == nullptr) {
    Kv::SetDrawCoordOriginPoint(atOrigin);
    return;
  }
  KvDrawCoordObject* coord = CoordOf(control);
  if (coord == nullptr) {
    return;
  }
  if (KvViewArx* view = ViewOf(control)) {
    view->Settings().drawOriginPoint = atOrigin;
  }
  if (coord->IsDrawOriginPoint() != atOrigin) {
    coord->SetIsDrawOriginPoint(atOrigin);
    RedrawAll(control);
  }
}

void TarvoViewApi::SetReverseDrawCoordText(COcxDlg* control, bool on) {
  if (control == nullptr) {
    Kv::SetReverseDrawCoordXY(on);
    return;
  }
  KvDrawCoordObject* coord = CoordOf(control);
  if (coord == nullptr) {
    return;
  }
  if (KvViewArx* view = ViewOf(control)) {
    view->Settings().reverseCoordText = on;
  }
  if (coord->IsReverseDrawXY() != on) {
    coord->SetIsReverseDrawXY(on);
    RedrawAll(control);
  }
}

bool TarvoViewApi::SetDrawScaleBar(COcxDlg* control, bool on) {
  if (control == nullptr) {
    const bool old = Kv::IsDrawScaleBar();
    Kv::SetDrawScaleBar(on);
    return old;
  }
  KvDrawCoordObject* coord = CoordOf(control);
  if (coord == nullptr) {
    return Kv::IsDrawScaleBar();
  }
  KvViewArx* view = ViewOf(control);
  const bool old = view != nullptr ? std::exchange(view->Settings().drawScaleBar, on) : coord->IsDrawScaleBar();
  if (coord->IsDrawScaleBar() != on) {
    coord->SetIsDrawScaleBar(on);
    RedrawAll(control);
  }
  return old;
}

void TarvoViewApi::SetHightQualityDraw(COcxDlg* control, bool on) {
  if (control == nullptr) {
    Kv::SetIsHighQualityDraw(on);
    return;
  }
  KvDisplay* display = DisplayOf(control);
  if (display == nullptr) {
    return;
  }
  if (KvViewArx* view = ViewOf(control)) {
    view->Settings().highQuality = on;
  }
  if (KvDisplay::GetHighQualityDraw(display) != on) {
    KvDisplay::SetHighQualityDraw(display, on);
    RedrawAll(control);
  }
}

void TarvoViewApi::SetHighQualityTTf(bool on) { Kv::SetHighQualityTTf(on); }

void TarvoViewApi::SetEnableDrawOrder(bool on) { Kv::SetEnableDrawOrder(on); }

void TarvoViewApi::EnablePermanentGrid(bool on) { Kv::EnablePermanentGrid(on); }

bool TarvoViewApi::IsEnablePermanentGrid() { return Kv::IsEnablePermanentGrid(); }

void TarvoViewApi::SetUseOpenGL(bool on) { Kv::SetUseOpenGL(on); }

bool TarvoViewApi::isSupUseOpenGL(COcxDlg* /*control*/) { return false; }

int TarvoViewApi::SetDisplayPrecision(int density) {
  const double old = Kv::GetArcDisplayDensity();
  Kv::SetArcDisplayDensity(density);
  return static_cast<int>(old);
}

int TarvoViewApi::CoordDisplayPrecision() { return TarvoDataFields::Get().m_coordPrecision; }

void TarvoViewApi::SetCoordDisplayPrecision(int precision) { TarvoDataFields::Get().m_coordPrecision = precision; }

void TarvoViewApi::SetMagnifyingClassScale(double scale) {
  if (!std::isnan(scale)) {
    TarvoDataFields::Get().m_magnifierScale = std::clamp(scale, 1.0, 12.0);
  }
}

void TarvoViewApi::SetEntityDrawOrder(KcDbEntity* entity, long order) {
  if (entity != nullptr) {
    Kv::SetEnityDrawOrder(entity, order);
  }
}

long TarvoViewApi::GetEntityDrawOrder(KcDbEntity* entity) {
  return entity != nullptr ? Kv::GetEnityDrawOrder(entity) : 0;
}

unsigned char TarvoViewApi::GetDisplayBright(const wchar_t* layer, COcxDlg* control) {
  constexpr unsigned char kFull = 100;
  KcDbDatabase* database = DatabaseOf(OrCurrent(control));
  const CString name = TarvoText::FromWide(layer);
  if (database == nullptr || name.IsEmpty()) {
    return kFull;
  }
  KcDbSymbolTablePointer<KcDbLayerTable> table(database, KcDb::kForRead);
  KcDbLayerTableRecord* record = nullptr;
  if (table.openStatus() != Kcad::eOk || table->getAt(name.GetString(), record, KcDb::kForRead) != Kcad::eOk ||
      record == nullptr) {
    return kFull;
  }
  const auto bright = static_cast<unsigned char>(unsigned{record->bright()} * 100 / 255);
  record->close();
  return bright;
}

bool TarvoViewApi::SetDisplayBright(unsigned char bright, const wchar_t* layer, COcxDlg* control, bool repaint) {
  if (control == nullptr && IsSystemLeaving()) {
    return false;
  }
  control = OrCurrent(control);
  KvDisplay* display = DisplayOf(control);
  KcDbDatabase* database = DatabaseOf(control);
  if (control == nullptr || IsExitingFast(control) || display == nullptr || database == nullptr) {
    return false;
  }
  if (!SetLayerBright(database, TarvoText::FromWide(layer), StoredBright(bright))) {
    return false;
  }
  KvDisplay::InvalidateAllBufer(display);
  if (repaint) {
    Repaint(DocumentOf(control), display);
  }
  return true;
}

void TarvoViewApi::ClearTempObjectDisplayBuffer(COcxDlg* control) {
  if (control == nullptr && IsSystemLeaving()) {
    return;
  }
  control = OrCurrent(control);
  if (control != nullptr && !IsExitingFast(control) && DisplayOf(control) != nullptr) {
    KvDisplay::InvalidateTempObjectBufer(DisplayOf(control));
  }
}

void TarvoViewApi::ClearDisplayBuffer(COcxDlg* control) {
  if (control == nullptr && IsSystemLeaving()) {
    return;
  }
  control = OrCurrent(control);
  if (control == nullptr || IsExitingFast(control) || DisplayOf(control) == nullptr) {
    return;
  }
  KvDisplay::InvalidateAllBufer(DisplayOf(control));
  CKvCDCBackGroud* background = control->GetCDCBackGround();
  if (background != nullptr && background->HasReactors()) {
    background->ClearDisplayBuffer();
  }
}

void TarvoViewApi::SetMaxGridNum(COcxDlg* control, long count) {
  const auto value = static_cast<std::int32_t>(
      std::clamp<long>(count, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  if (control == nullptr) {
    Tarvo52::Data().m_maxGridNum = value;
  } else if (auto* doc = dynamic_cast<COcxDoc*>(control->GetDocument())) {
    doc->SetMaxGridNum(value);
  }
}

void TarvoViewApi::SetGridMode(COcxDlg* control, bool on) {
  if (control == nullptr) {
    return;
  }
  SetSystemVariable(control, KvDabebaseSystemVariable::kGRIDMODE, on ? 1 : 0);
  Kv::SetGridMode(on);
  if (auto regenerate = TarvoViewHooks::Installed().regenerateGrid) {
    regenerate(control);
  }
}

void TarvoViewApi::SetDrawGridLine(bool on) { Tarvo52::Data().m_drawGridLine = on; }

void TarvoViewApi::DrawVectorLine(COcxDlg* control, const KcGePoint3d& from, const KcGePoint3d& to, COLORREF colour,
                                  int repaint) {
  if (control == nullptr || !AddVectorLine(control, from, to, colour)) {
    return;
  }
  if (repaint != 0) {
    Repaint(DocumentOf(control), DisplayOf(control));
  }
}

void TarvoViewApi::DrawVectorCircle(COcxDlg* control, const KcGePoint3d& centre, double radius, COLORREF colour,
                                    int repaint) {
  if (control == nullptr || DisplayOf(control) == nullptr) {
    return;
  }
  const KcGePoint3d c(centre.x, centre.y, 0);
  AddVectorLine(control, c, Polar(c, KvConst::kPi / 4, radius), colour);
  AddVectorLine(control, c, Polar(c, 0.34557519189487723, radius * 0.18), colour);
  AddVectorLine(control, c, Polar(c, 1.2220795422464295, radius * 0.18), colour);
  constexpr double kStep = 0.3141592653589793;
  KcGePoint3d previous = Polar(c, 0, radius);
  for (double angle = kStep; angle <= 6.293185307179586; angle += kStep) {
    const KcGePoint3d next = Polar(c, angle, radius);
    AddVectorLine(control, previous, next, colour);
    previous = next;
  }
  if (repaint != 0) {
    Repaint(DocumentOf(control), DisplayOf(control));
  }
}

void TarvoViewApi::ClearVectorLine(COcxDlg* control, int repaint) {
  control = OrCurrent(control);
  KvDisplay* display = DisplayOf(control);
  if (display == nullptr) {
    return;
  }
  KvDynamicDrawVectorLine* lines = KvDynamicDrawVectorLine::Find(display);
  if (lines == nullptr) {
    return;
  }
  lines->Clear();
  RedrawTemporary(control, repaint != 0);
}

void TarvoViewApi::CreateDsView(COcxDlg* control, CRect rect, CWnd* parent) {
  auto create = TarvoViewHooks::Installed().createAerialView;
  if (control != nullptr && create != nullptr) {
    TarvoCorePlatform::ResourceScope resources;
    create(control, rect, parent);
  }
}

void TarvoViewApi::HideDsView(COcxDlg* control, bool hide) {
  if (auto hideView = TarvoViewHooks::Installed().hideAerialView; control != nullptr && hideView != nullptr) {
    hideView(control, hide);
  }
}

void TarvoViewApi::UpdateDisplayDsView(COcxDlg* control) {
  auto update = TarvoViewHooks::Installed().updateAerialView;
  if (control != nullptr && !IsExitingFast(control) && update != nullptr) {
    update(control);
  }
}

void TarvoViewApi::MoveDsView(COcxDlg* control, CRect rect) {
  auto move = TarvoViewHooks::Installed().moveAerialView;
  if (control != nullptr && !IsExitingFast(control) && move != nullptr) {
    move(control, rect);
  }
}

void TarvoViewApi::IintAnimation() { KvAnimationStatus::Instance()->IintAnimation(); }
