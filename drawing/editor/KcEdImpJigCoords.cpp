// Typed coordinates and ortho of the jig's message cycle, the scopes that switch ortho or object
// snap off for a while, and the command-start reactor that marks LASTPOINT and LASTMOVEPOINT missing.
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/editor/KcEdImpJigCyc.h"

#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvKernelT.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/core/KvViewData.h"

#include "afx/core/afxcrt.h"
#include "base/KvMath.h"
#include "base/KvTextHelpers.h"
#include "geometry/KcGeMatrix3d.h"

#include <cmath>
#include <vector>

namespace {

KvDabebaseSystemVariable* VarsOf(KcDbDatabase* db) {
  return db != nullptr && db->GetImp() != nullptr ? db->GetImp()->SysVar() : nullptr;
}

std::int32_t PointStatus(KvDabebaseSystemVariable* vars) {
  std::int32_t status = 0;
  vars->GetSysVar(u"GETPOINTESTATUS", status);
  return status;
}

bool AllNumerical(const CString& x, const CString& y, const CString& z) {
  return KvT::IsNumerical(x.GetString()) && KvT::IsNumerical(y.GetString()) && KvT::IsNumerical(z.GetString());
}

double Number(const CString& text) { return afx::wtof(text.GetString()); }

}  // namespace

// --- Ortho.

void KcEdImpJigOrtho::Update(double x, double y, bool shiftDown) {
  m_bActive = false;
  KvDabebaseSystemVariable* vars = VarsOf(m_pCycle->Database());
  KvViewData* view = m_pCycle->ViewData();
  if (vars == nullptr || view == nullptr) {
    return;
  }
  std::int32_t orthoMode = 0;
  vars->GetSysVar(KvDabebaseSystemVariable::kORTHOMODE, orthoMode);
  const std::int32_t status = PointStatus(vars);
  const bool wanted = shiftDown || orthoMode != 0;
  if (!wanted || (status & (KvJigPointStatus::kNoLastPoint | KvJigPointStatus::kOrthoOff)) != 0) {
    return;
  }
  KcGePoint3d last;
  vars->GetSysVar(u"LASTPOINT", last);
  const KcGePoint2d l = view->DpointToVpoint(KcGePoint2d(last.x, last.y));
  m_point = std::fabs(y - l.y) < std::fabs(x - l.x) ? KcGePoint2d(x, l.y) : KcGePoint2d(l.x, y);
  m_bActive = true;
}

// --- Typed coordinates.

bool KcEdImpJigCyc::SetStringToAcqurePoint(const CString& text) {
  std::vector<CString> items;
  const bool split = KvT::AnalyzeString(text, CString(u","), items);
  KcGePoint3d point;
  bool ok = false;
  if (split && items.size() >= 2) {
    const CString z = items.size() >= 3 ? items[2] : CString(u"0");
    const CString& x = items[0];
    if (!x.IsEmpty() && x[0] == u'@') {
      ok = ParseRelative(x.Mid(1), items[1], z, point);
    } else {
      ok = ParseAbsolute(x, items[1], z, point);
    }
  } else {
    ok = ParseDistance(text, point);
  }
  if (!ok) {
    return false;
  }
  m_acquire.point = point;
  m_acquire.kind = 2;
  m_acquire.view = false;
  return true;
}

bool KcEdImpJigCyc::ParseAbsolute(const CString& x, const CString& y, const CString& z, KcGePoint3d& out) const {
  if (!AllNumerical(x, y, z)) {
    return false;
  }
  out.set(Number(x), Number(y), Number(z));
  if (KcDbDatabase* db = Database(); db != nullptr && db->GetImp() != nullptr) {
    out.transformBy(db->GetImp()->getUcsMatrix());
  }
  return true;
}

bool KcEdImpJigCyc::ParseRelative(CString x, const CString& y, const CString& z, KcGePoint3d& out) const {
  KcDbDatabase* db = Database();
  KvDabebaseSystemVariable* vars = VarsOf(db);
  if (!AllNumerical(x, y, z) || vars == nullptr || (PointStatus(vars) & KvJigPointStatus::kNoLastPoint) != 0) {
    return false;
  }
  const KcGeMatrix3d ucs = db->GetImp()->getUcsMatrix();
  KcGePoint3d last;
  vars->GetSysVar(u"LASTPOINT", last);
  last.transformBy(ucs.inverse());
  out.set(last.x + Number(x), last.y + Number(y), last.z + Number(z));
  out.transformBy(ucs);
  return true;
}

bool KcEdImpJigCyc::ParseDistance(const CString& text, KcGePoint3d& out) {
  KvDabebaseSystemVariable* vars = VarsOf(Database());
  if (text.IsEmpty() || !KvT::IsNumerical(text.GetString()) || vars == nullptr) {
    return false;
  }
  const double d = Number(text);
  const std::int32_t missing = KvJigPointStatus::kNoLastPoint | KvJigPointStatus::kNoLastMovePoint;
  if (KvT::IsZero(d, KvBase::kDblEpsilon) || (PointStatus(vars) & missing) != 0) {
    return false;
  }
  KcGePoint3d last;
  KcGePoint3d moved;
  vars->GetSysVar(u"LASTPOINT", last);
  vars->GetSysVar(u"LASTMOVEPOINT", moved);
  const KcGeVector3d toward = moved - last;
  if (toward.isZeroLength()) {
    return false;
  }
  const KcGeVector3d u = toward.normal();
  out = last + u * d;
  // The cursor stays ahead on the same line, so a further distance keeps the direction.
  vars->SetSysVar(u"LASTMOVEPOINT", out + u * 10.0, false);
  return true;
}

// --- Temporary disabling.

KcEdImpJigOrthoTmpDisable::KcEdImpJigOrthoTmpDisable(KcDbDatabase* database) : m_pDatabase(database) {
  if (KvDabebaseSystemVariable* vars = VarsOf(m_pDatabase)) {
    m_nSaved = PointStatus(vars);
    vars->SetSysVar(u"GETPOINTESTATUS", m_nSaved | KvJigPointStatus::kOrthoOff, true);
  }
}

KcEdImpJigOrthoTmpDisable::~KcEdImpJigOrthoTmpDisable() {
  if (KvDabebaseSystemVariable* vars = VarsOf(m_pDatabase)) {
    vars->SetSysVar(u"GETPOINTESTATUS", m_nSaved, true);
  }
}

KcEdImpJigOsnapTmpDisable::KcEdImpJigOsnapTmpDisable(KcDbDatabase* database) : m_pDatabase(database) {
  if (KvDabebaseSystemVariable* vars = VarsOf(m_pDatabase)) {
    m_nSaved = PointStatus(vars);
    vars->SetSysVar(u"GETPOINTESTATUS", m_nSaved | KvJigPointStatus::kOsnapOff, true);
  }
}

KcEdImpJigOsnapTmpDisable::~KcEdImpJigOsnapTmpDisable() {
  if (KvDabebaseSystemVariable* vars = VarsOf(m_pDatabase)) {
    vars->SetSysVar(u"GETPOINTESTATUS", m_nSaved, true);
  }
}

// --- Command start.

void KcEdImpJigOsnapSysSystemEvent::StartRunCommand(KvDocBase* doc, PCXSTR, void*) {
  if (doc == nullptr || !KvDocBase::IsLiveDoc(doc) || !doc->IsKindOf(&KvDocArx::classKvDocArx)) {
    return;
  }
  if (KvDabebaseSystemVariable* vars = VarsOf(static_cast<KvDocArx*>(doc)->DataBase())) {
    const std::int32_t missing = KvJigPointStatus::kNoLastPoint | KvJigPointStatus::kNoLastMovePoint;
    vars->SetSysVar(u"GETPOINTESTATUS", PointStatus(vars) | missing, true);
  }
}

KcEdImpJigOsnapSysSystemEvent* KcEdImpJigOsnapSysSystemEvent::Instance() {
  // Never destroyed: the kernel's event manager outlives the static objects and fires at exit.
  static auto* s_reactor = new KcEdImpJigOsnapSysSystemEvent();
  return s_reactor;
}

namespace {

// Registered when the library loads, like the other reactors of the library's static objects.
struct RegisterAtLoad {
  RegisterAtLoad() { Kv::SystemEventManager()->RegisterReactor(KcEdImpJigOsnapSysSystemEvent::Instance()); }
};
const RegisterAtLoad g_registerAtLoad;

}  // namespace
