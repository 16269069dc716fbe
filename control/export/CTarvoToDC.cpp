// CTarvoToDC, its implementation object and the host of the hidden control.
#include "control/export/CTarvoToDC.h"

#include "control/export/KvDrawToDCHost.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbViewportTable.h"
#include "drawing/database/KcDbViewportTableRecord.h"
#include "drawing/document/KvBlockRecordBound.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvDrawToDc.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// Replaces a width or height of exactly 0; other small values are used as given, so 3 stays 3.
constexpr int kSmallestSide = 10;

}  // namespace

// Owns the hidden host and holds the centre apart from it, so a centre set before OpenDwgFile, or
// between two files, stays in force. Copying is ruled out because two copies would delete the same
// host.
class CTarvoToDCImp {
 public:
  CTarvoToDCImp() = default;
  virtual ~CTarvoToDCImp() { KvDrawToDCHost::Delete(m_pHost); }
  CTarvoToDCImp(const CTarvoToDCImp&) = delete;
  CTarvoToDCImp& operator=(const CTarvoToDCImp&) = delete;
  CDrawToDCDialog* m_pHost = nullptr;
  KcGePoint3d m_centre{0, 0, 0};

  bool Opened() const { return KvDrawToDCHost::Opened(m_pHost); }
  // Null without a host document; drawWindow and setCurrentView both test for it before touching
  // the drawing.
  KcDbDatabase* Database() const {
    KvDocArx* document = KvDrawToDCHost::DocumentOf(m_pHost);
    return document != nullptr ? document->DataBase() : nullptr;
  }
};

namespace {

//! The entities of the current space in the window, painted into `dc` at the pixel size through a
//! display of their own (the control's display keeps its view).
bool drawWindow(KcDbDatabase* database, CDC* dc, int width, int height, double x1, double y1, double x2, double y2) {
  if (database == nullptr) {
    return false;
  }
  // The ids are gathered first and passed on in one call, in iteration order. If the space cannot
  // be opened the list stays empty and the iterator null, which delete accepts.
  KcArray<KcDbObjectId> ids;
  KcDbObjectPointer<KcDbBlockTableRecord> space(database->currentSpaceId(), KcDb::kForRead);
  KcDbBlockTableRecordIterator* it = nullptr;
  if (space.openStatus() == Kcad::eOk && space->newIterator(it) == Kcad::eOk && it) {
    for (; !it->done(); it->step()) {
      KcDbObjectId id;
      it->getEntityId(id);
      ids.append(id);
    }
  }
  delete it;
  // Draw2 passes its corners through as given, so they are sorted here; 50,0 and 0,30 become the
  // window from 0,0 to 50,30.
  return Kv::DrawEnitysToDcImp(dc, database, ids, width, height, nullptr, std::min(x1, x2), std::min(y1, y2),
                               std::max(x1, x2), std::max(y1, y2));
}

//! The current view ("*Active") takes the window: its size, centre and twist.
bool setCurrentView(KcDbDatabase* database, double width, double height, const KcGePoint3d& centre, double twist) {
  // The record is opened for writing and must be closed on the way out. The table serves the
  // lookup alone and is closed before the result is tested, so both outcomes release it.
  KcDbViewportTable* table = nullptr;
  if (database == nullptr || database->getSymbolTable(table, KcDb::kForRead) != Kcad::eOk || table == nullptr) {
    return false;
  }
  KcDbViewportTableRecord* record = nullptr;
  const bool found = table->getAt(u"*Active", record, KcDb::kForWrite, false) == Kcad::eOk && record != nullptr;
  table->close();
  if (!found) {
    return false;
  }
  record->setWidth(width);
  record->setHeight(height);
  record->setCenterPoint(KcGePoint2d(centre.x, centre.y));
  record->setViewTwist(twist);
  record->close();
  return true;
}

}  // namespace

CTarvoToDC::CTarvoToDC() : m_pImp(new CTarvoToDCImp) {}

CTarvoToDC::~CTarvoToDC() { delete m_pImp; }

// Pointers got earlier from GetOcxHandle are invalid after this call, even when it answers false.
// The new host is kept after a failed read, so GetBound, Draw and Draw2 go by Opened() rather than
// by a non-null host.
bool CTarvoToDC::OpenDwgFile(CString& path, CStatusBarInformationReactor* reactor, int readMode, int showModel) {
  // The previous control goes before the next one is made.
  KvDrawToDCHost::Delete(m_pImp->m_pHost);
  m_pImp->m_pHost = KvDrawToDCHost::Open(path, reactor, readMode, showModel);
  return m_pImp->Opened();
}

COcxDlg* CTarvoToDC::GetOcxHandle() { return KvDrawToDCHost::ControlOf(m_pImp->m_pHost); }

void CTarvoToDC::SetCenterPoint(KcGePoint3d& centre) { m_pImp->m_centre = centre; }

bool CTarvoToDC::GetBound(KcGePoint3d& lower, KcGePoint3d& upper) {
  if (!m_pImp->Opened()) {
    return false;
  }
  // Locals take the result first, so lower and upper stay untouched when there are no bounds.
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (!Kv::GetKcDbDatabaseBound(m_pImp->Database(), x1, y1, x2, y2, KcDbObjectId())) {
    return false;
  }
  lower.x = x1;
  lower.y = y1;
  upper.x = x2;
  upper.y = y2;
  return true;
}

bool CTarvoToDC::Draw(CDC* dc, int width, int height, double twist, double unitsPerPixel) {
  if (dc == nullptr) {
    return false;
  }
  width = width == 0 ? kSmallestSide : width;
  height = height == 0 ? kSmallestSide : height;
  unitsPerPixel = std::fabs(unitsPerPixel) < DBL_EPSILON ? 1.0 : unitsPerPixel;
  if (!m_pImp->Opened()) {
    return false;
  }
  // Pixels times units per pixel gives the window: 200 by 100 pixels at 0.5 is 100 by 50 units,
  // which around centre 10,20 runs from -40,-5 to 60,45 without twist.
  const double w = width * unitsPerPixel, h = height * unitsPerPixel;
  const KcGePoint3d& c = m_pImp->m_centre;
  // Written into the drawing's "*Active" record before drawing and left there afterwards, even if
  // the drawing step fails.
  if (!setCurrentView(m_pImp->Database(), w, h, c, twist)) {
    return false;
  }
  double x1 = c.x - w / 2, y1 = c.y - h / 2, x2 = c.x + w / 2, y2 = c.y + h / 2;
  if (twist != 0.0) {
    // Both corners turned about the centre.
    const double cs = std::cos(twist), sn = std::sin(twist);
    auto turn = [&](double& x, double& y) {
      const double dx = x - c.x, dy = y - c.y;
      x = c.x + dx * cs - dy * sn;
      y = c.y + dx * sn + dy * cs;
    };
    turn(x1, y1);
    turn(x2, y2);
  }
  return drawWindow(m_pImp->Database(), dc, width, height, x1, y1, x2, y2);
}

// Takes its window from the corners alone, so the point given to SetCenterPoint plays no part
// here.
bool CTarvoToDC::Draw2(CDC* dc, int width, int height, KcGePoint2d first, KcGePoint2d second) {
  if (dc == nullptr || !m_pImp->Opened()) {
    return false;
  }
  width = width == 0 ? kSmallestSide : width;
  height = height == 0 ? kSmallestSide : height;
  return drawWindow(m_pImp->Database(), dc, width, height, first.x, first.y, second.x, second.y);
}
