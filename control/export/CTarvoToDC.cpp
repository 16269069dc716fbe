// CTarvoToDC, its implementation object and the host of the hidden control.
#include "control/export/CTarvoToDC.h"

#include "control/api/COcxDlg.h"
#include "control/api/Tarvo.h"
#include "control/window/COcxDoc.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbViewportTable.h"
#include "drawing/database/KcDbViewportTableRecord.h"
#include "drawing/document/KvBlockRecordBound.h"
#include "drawing/document/KvDrawToDc.h"

#include "kernel/core/KvDocBase.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

namespace {

constexpr int kSmallestSide = 10;

}  // namespace

//! The host of the hidden control: the control instance and its document, and what the read gave.
class CDrawToDCDialog {
 public:
  CDrawToDCDialog(const CString& path, int readMode, int showModel)
      : m_path(path), m_readMode(readMode), m_showModel(showModel), m_doc(&m_control) {
    m_control.SetDocument(&m_doc);
  }
  ~CDrawToDCDialog() { m_control.SetDocument(nullptr); }
  CDrawToDCDialog(const CDrawToDCDialog&) = delete;
  CDrawToDCDialog& operator=(const CDrawToDCDialog&) = delete;

  //! Reads the drawing as Tarvo::OpenWebDwg does; the active document stays the caller's.
  bool Open() {
    KvDocBase* active = Kv::ActiveDoc();
    m_doc.SetDefaultShowModel(m_showModel != 0);
    std::wstring wide;
    for (int i = 0; i < m_path.GetLength(); ++i) {
      wide += static_cast<wchar_t>(m_path[i]);
    }
    m_opened = Tarvo::OpenWebDwg(&m_control, wide.c_str(), m_readMode, nullptr, false) != 0;
    Kv::SetActiveDoc(active);
    return m_opened;
  }
  bool Opened() const { return m_opened; }
  COcxDlg* Control() { return &m_control; }
  COcxDoc& Document() { return m_doc; }

 private:
  CString m_path;
  int m_readMode;
  int m_showModel;
  bool m_opened = false;
  COcxDlg m_control;
  COcxDoc m_doc;
};

class CTarvoToDCImp {
 public:
  virtual ~CTarvoToDCImp() = default;
  std::unique_ptr<CDrawToDCDialog> m_pHost;
  KcGePoint3d m_centre{0, 0, 0};
};

namespace {

//! The entities of the current space in the window, painted into `dc` at the pixel size through a
//! display of their own (the control's display keeps its view).
bool drawWindow(CDrawToDCDialog& host, CDC* dc, int width, int height, double x1, double y1, double x2, double y2) {
  KcDbDatabase* database = host.Document().DataBase();
  if (database == nullptr) {
    return false;
  }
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
  return Kv::DrawEnitysToDcImp(dc, database, ids, width, height, nullptr, std::min(x1, x2), std::min(y1, y2),
                               std::max(x1, x2), std::max(y1, y2));
}

//! The current view ("*Active") takes the window: its size, centre and twist.
bool setCurrentView(KcDbDatabase* database, double width, double height, const KcGePoint3d& centre, double twist) {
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

bool CTarvoToDC::OpenDwgFile(CString& path, CStatusBarInformationReactor* /*reactor*/, int readMode, int showModel) {
  // The previous control goes before the next one is made.
  m_pImp->m_pHost.reset();
  m_pImp->m_pHost = std::make_unique<CDrawToDCDialog>(path, readMode, showModel);
  return m_pImp->m_pHost->Open();
}

COcxDlg* CTarvoToDC::GetOcxHandle() { return m_pImp->m_pHost ? m_pImp->m_pHost->Control() : nullptr; }

void CTarvoToDC::SetCenterPoint(KcGePoint3d& centre) { m_pImp->m_centre = centre; }

bool CTarvoToDC::GetBound(KcGePoint3d& lower, KcGePoint3d& upper) {
  if (!m_pImp->m_pHost || !m_pImp->m_pHost->Opened()) {
    return false;
  }
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (!Kv::GetKcDbDatabaseBound(m_pImp->m_pHost->Document().DataBase(), x1, y1, x2, y2, KcDbObjectId())) {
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
  if (!m_pImp->m_pHost || !m_pImp->m_pHost->Opened()) {
    return false;
  }
  const double w = width * unitsPerPixel, h = height * unitsPerPixel;
  const KcGePoint3d& c = m_pImp->m_centre;
  if (!setCurrentView(m_pImp->m_pHost->Document().DataBase(), w, h, c, twist)) {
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
  return drawWindow(*m_pImp->m_pHost, dc, width, height, x1, y1, x2, y2);
}

bool CTarvoToDC::Draw2(CDC* dc, int width, int height, KcGePoint2d first, KcGePoint2d second) {
  if (dc == nullptr || !m_pImp->m_pHost || !m_pImp->m_pHost->Opened()) {
    return false;
  }
  width = width == 0 ? kSmallestSide : width;
  height = height == 0 ? kSmallestSide : height;
  return drawWindow(*m_pImp->m_pHost, dc, width, height, first.x, first.y, second.x, second.y);
}
