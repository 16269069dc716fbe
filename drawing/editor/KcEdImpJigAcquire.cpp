// The acquire operations of a jig: each reads the current input event (the command line after an
// Enter, a pending script argument, the cursor point of a move or a pick) with its own mode, and
// turns the reading code into a drag status, printing the prompt's message for invalid input.
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/editor/CCmdRunManager.h"
#include "drawing/editor/KcEdImpJig.h"
#include "drawing/editor/KcEdImpJigCyc.h"
#include "drawing/editor/KcEdJigGraphData.h"
#include "drawing/editor/KvEditorSwitches.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KvResbufChain.h"
#include "drawing/runtime/Resbuf.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvFaces.h"
#include "kernel/core/KvViewData.h"

#include "afx/core/afxcrt.h"
#include "base/KvMath.h"
#include "base/KvTextHelpers.h"

namespace {

// The messages of invalid input.
constexpr char16_t kNeedPointOrKeyword[] = u"\n 需要点或选项关键字。 \n";
constexpr char16_t kNeedInteger[] = u"\n 需要整数或选项关键字。 \n";
constexpr char16_t kNeedText[] = u"\n 需要输入非空字符串。 \n";
constexpr char16_t kNeedKeyword[] = u"\n 需要输入关键字。 \n";
constexpr char16_t kPositiveNonZero[] = u"\n 值必须为正 且非零。 \n";
constexpr char16_t kNotZero[] = u"\n 值必不能为零。 \n";
constexpr char16_t kNotNegative[] = u"\n 值必不能为负。 \n";

// Reading modes.
constexpr int kModeText = 0x01;
constexpr int kModeKeyword = 0x02;
constexpr int kModeReal = 0x04;
constexpr int kModeCoordinate = 0x08;
constexpr int kModeInteger = 0x10;

bool IsPointItem(const resbuf* item) {
  const int type = Kv::DXFToType(item->restype);
  return type == KvRb::kPoint2d || type == KvRb::kPoint3d;
}

void DropFeed() {
  if (ArxData::current() != nullptr && ArxData::current()->cmdRunManager() != nullptr) {
    ArxData::current()->cmdRunManager()->setCommandFeed(nullptr);
  }
}

//! The counter-clockwise angle about Z from `reference` to `to`, in [0, 2π).
double AngleFrom(const KcGeVector3d& reference, const KcGeVector3d& to) {
  return reference.angleTo(to, KcGeVector3d(0.0, 0.0, 1.0));
}

}  // namespace

int KcEdImpJig::GetCommandLineContent(int mode, CString& text, int& keyword, double& real, int& integer,
                                      bool pointsAccepted) {
  keyword = -1;
  real = 0.0;
  integer = 0;
  text.Empty();
  if (m_pPending != nullptr) {
    if (m_pPending->restype == 1000 && m_pPending->resval.rstring != nullptr) {
      text = m_pPending->resval.rstring;
    }
    if (pointsAccepted && text.IsEmpty()) {
      return 0;
    }
  } else {
    if (!m_pCyc->IsEnter() || !KvDocBase::IsLiveDoc(m_pDocument)) {
      return 0;
    }
    text = m_pDocument->GetCmdFace()->GetCmdText();
  }
  if (text.IsEmpty()) {
    return (m_nControls & KcEdJig::kAcceptNullResponse) != 0 ? 1 : 7;
  }
  const std::int32_t anyText = Kv::GetEnterAnyKeyword();
  if ((mode & kModeKeyword) != 0 && !m_keywords.empty()) {
    CString upper = text;
    upper.MakeUpper();
    upper.Trim(u' ');
    const auto found = m_keywords.find(upper);
    if (found != m_keywords.end()) {
      keyword = found->second;
      text = upper;
      return 2;
    }
  }
  if ((mode & kModeReal) != 0) {
    if (anyText == 2) {
      return 11;
    }
    if (KvT::IsNumerical(text.GetString())) {
      const double value = afx::wtof(text.GetString());
      if ((m_nControls & KcEdJig::kDontAcceptZero) != 0 && KvT::IsZero(value, KvBase::kDblEpsilon)) {
        return 8;
      }
      if ((m_nControls & KcEdJig::kDontAcceptNegative) != 0 && value < 0.0) {
        return 9;
      }
      real = value;
      return 6;
    }
  }
  if ((mode & kModeInteger) != 0 && KvT::IsNumerical(text.GetString())) {
    const int value = static_cast<int>(afx::wcstol(text.GetString(), nullptr, 10));
    if ((m_nControls & KcEdJig::kDontAcceptZero) != 0 && value == 0) {
      return 8;
    }
    if ((m_nControls & KcEdJig::kDontAcceptNegative) != 0 && value < 0) {
      return 9;
    }
    integer = value;
    return 10;
  }
  if ((mode & kModeCoordinate) != 0) {
    if (anyText == 2) {
      return 11;
    }
    if (m_pCyc->SetStringToAcqurePoint(text)) {
      return 5;
    }
  }
  if ((mode & kModeText) != 0) {
    return 3;
  }
  return anyText != 0 ? 11 : 7;
}

KcEdJig::DragStatus KcEdImpJig::ProcCommandRetResult(int code, CString message) {
  const bool positive = (m_nControls & KcEdJig::kDontAcceptNegative) != 0;
  const bool nonZero = (m_nControls & KcEdJig::kDontAcceptZero) != 0;
  CString text;
  KcEdJig::DragStatus status = KcEdJig::kNoChange;
  switch (code) {
    case 7:
      text = message;
      break;
    case 8:
      text = positive ? kPositiveNonZero : kNotZero;
      status = KcEdJig::kRefused;
      break;
    case 9:
      text = nonZero ? kPositiveNonZero : kNotNegative;
      status = KcEdJig::kRefused;
      break;
    default:
      return KcEdJig::kNoChange;
  }
  Printf(text, 0);
  if (KvDocBase::IsLiveDoc(m_pDocument)) {
    Printf(m_pDocument->GetCmdFace()->GetCmdTip(), 0);
  }
  m_pCyc->m_nEndFlag = 0;
  return status;
}

KcEdImpJig::Reading KcEdImpJig::Read(int mode, bool pointsAccepted) {
  Reading r{0, CString(), -1, 0.0, 0};
  r.code = GetCommandLineContent(mode, r.text, r.keyword, r.real, r.integer, pointsAccepted);
  return r;
}

KcEdJig::DragStatus KcEdImpJig::Accept(KcEdJig::DragStatus status) {
  m_bAccepted = true;
  return status;
}

bool KcEdImpJig::CancelledAtStart(KcEdJig::UserInputEventType* event, KcEdJig::DragStatus& status) {
  if (event != nullptr) {
    *event = KcEdJig::kNoCursorEvent;
  }
  if (!m_pCyc->IsCancel()) {
    return false;
  }
  status = Accept(KcEdJig::kCancel);
  return true;
}

bool KcEdImpJig::CommonCodes(const Reading& reading, KcEdJig::DragStatus& status) {
  switch (reading.code) {
    case 1:
      status = Accept(KcEdJig::kNull);
      return true;
    case 2:
      status = Accept(static_cast<KcEdJig::DragStatus>(reading.keyword));
      return true;
    case 11:
      m_anyText = reading.text;
      status = Accept(KcEdJig::kAnyText);
      return true;
    default:
      return false;
  }
}

bool KcEdImpJig::PendingPoint(KcGePoint3d& point, KcEdJig::DragStatus& status) {
  if (m_pPending == nullptr) {
    return false;
  }
  if (IsPointItem(m_pPending)) {
    point.set(m_pPending->resval.rpoint[0], m_pPending->resval.rpoint[1], m_pPending->resval.rpoint[2]);
    m_pPending = nullptr;
    status = Accept(KcEdJig::kNormal);
    return true;
  }
  m_pPending = nullptr;
  DropFeed();
  status = Accept(KcEdJig::kCancel);
  return true;
}

KcEdJig::DragStatus KcEdImpJig::acquireInt(int& value, KcEdJig::UserInputEventType* event) {
  KcEdJig::DragStatus status = KcEdJig::kNoChange;
  if (CancelledAtStart(event, status)) {
    return status;
  }
  const Reading r = Read(kModeInteger | kModeKeyword, false);
  if (r.code == 10) {
    value = r.integer;
    return Accept(KcEdJig::kNormal);
  }
  return CommonCodes(r, status) ? status : ProcCommandRetResult(r.code, kNeedInteger);
}

KcEdJig::DragStatus KcEdImpJig::acquireString(XCHAR* buffer, KcEdJig::UserInputEventType* event) {
  KcEdJig::DragStatus status = KcEdJig::kNoChange;
  if (CancelledAtStart(event, status)) {
    return status;
  }
  const Reading r = Read(kModeText | kModeKeyword, false);
  if (r.code == 1 || r.code == 2) {
    CommonCodes(r, status);
    return status;
  }
  if (r.code != 3) {
    return ProcCommandRetResult(r.code, kNeedText);
  }
  constexpr int kMaxCopy = 509;
  const int count = r.text.GetLength() < 510 ? r.text.GetLength() : kMaxCopy;
  if (buffer != nullptr) {
    for (int i = 0; i < count; ++i) {
      buffer[i] = r.text[i];
    }
    buffer[count] = 0;
  }
  return Accept(KcEdJig::kNormal);
}

KcEdJig::DragStatus KcEdImpJig::acquireKeyword(KcEdJig::UserInputEventType* event) {
  KcEdJig::DragStatus status = KcEdJig::kNoChange;
  if (CancelledAtStart(event, status)) {
    return status;
  }
  const Reading r = Read(kModeKeyword, false);
  if (r.code == 1 || r.code == 2) {
    CommonCodes(r, status);
    return status;
  }
  return ProcCommandRetResult(r.code, kNeedKeyword);
}

KcEdJig::DragStatus KcEdImpJig::acquireDist(double& dist, KcEdJig::UserInputEventType* event) {
  KcEdJig::DragStatus status = KcEdJig::kNoChange;
  if (CancelledAtStart(event, status)) {
    return status;
  }
  const Reading r = Read(kModeReal | kModeKeyword, false);
  if (r.code == 6) {
    dist = r.real;
    return Accept(KcEdJig::kNormal);
  }
  return CommonCodes(r, status) ? status : ProcCommandRetResult(r.code, kNeedPointOrKeyword);
}

KcEdJig::DragStatus KcEdImpJig::acquireAngle(double& angle, KcEdJig::UserInputEventType* event) {
  double degrees = 0.0;
  const KcEdJig::DragStatus status = acquireDist(degrees, event);
  if (status == KcEdJig::kNormal) {
    angle = degrees * KvBase::kPIDiv180;
  }
  return status;
}

KcEdJig::DragStatus KcEdImpJig::acquirePoint(KcGePoint3d& point, KcEdJig::UserInputEventType* event, int mode) {
  KcEdJig::DragStatus status = KcEdJig::kNoChange;
  if (CancelledAtStart(event, status)) {
    return status;
  }
  const Reading r = Read(kModeCoordinate | kModeKeyword, true);
  if (CommonCodes(r, status)) {
    return status;
  }
  ProcCommandRetResult(r.code, kNeedPointOrKeyword);
  if (PendingPoint(point, status)) {
    if (status == KcEdJig::kNormal && event != nullptr) {
      *event = KcEdJig::kPicked;
    }
    return status;
  }
  KcEdJig::UserInputEventType cycleEvent = KcEdJig::kNoCursorEvent;
  KcGePoint3d at;
  switch (GetAcqurePoint(at, &cycleEvent)) {
    case 2:
      point = at;
      if (event != nullptr) {
        *event = cycleEvent == KcEdJig::kMarkedMove ? KcEdJig::kMarkedMove : KcEdJig::kCursorMove;
      }
      if (cycleEvent == KcEdJig::kMarkedMove && (mode & 0x4) != 0) {
        m_bAccepted = true;
      }
      return KcEdJig::kNormal;
    case 3: {
      point = at;
      const bool marked = cycleEvent == KcEdJig::kMarkedPick1 || cycleEvent == KcEdJig::kMarkedPick2;
      if (event != nullptr) {
        *event = marked ? cycleEvent : KcEdJig::kPicked;
      }
      const bool refused = (cycleEvent == KcEdJig::kMarkedPick1 && (mode & 0x1) == 0) ||
                           (cycleEvent == KcEdJig::kMarkedPick2 && (mode & 0x2) == 0);
      if (!refused) {
        m_bAccepted = true;
      }
      return KcEdJig::kNormal;
    }
    default:
      return KcEdJig::kNoChange;
  }
}

KcEdJig::DragStatus KcEdImpJig::acquireDist(double& dist, const KcGePoint3d& base, KcEdJig::UserInputEventType* event,
                                            bool* typed) {
  if (typed != nullptr) {
    *typed = false;
  }
  KcEdJig::DragStatus status = KcEdJig::kNoChange;
  if (CancelledAtStart(event, status)) {
    return status;
  }
  const Reading r = Read(kModeReal | kModeCoordinate | kModeKeyword, true);
  if (CommonCodes(r, status)) {
    return status;
  }
  ProcCommandRetResult(r.code, kNeedPointOrKeyword);
  if (r.code == 6) {
    dist = r.real;
    if (typed != nullptr) {
      *typed = true;
    }
    return Accept(KcEdJig::kNormal);
  }
  if (r.code == 8 || r.code == 9) {
    return KcEdJig::kRefused;
  }
  KcGePoint3d at;
  if (PendingPoint(at, status)) {
    if (status == KcEdJig::kNormal) {
      dist = at.distanceTo(base);
      if (event != nullptr) {
        *event = KcEdJig::kPicked;
      }
    }
    return status;
  }
  if (GetAcqurePoint(at, nullptr) != 3) {
    return KcEdJig::kNoChange;
  }
  const double measured = at.distanceTo(base);
  if ((m_nControls & KcEdJig::kDontAcceptZero) != 0 && KvT::IsZero(measured, KvBase::kDblEpsilon)) {
    ProcCommandRetResult(8, kNeedPointOrKeyword);
    return KcEdJig::kRefused;
  }
  dist = measured;
  if (event != nullptr) {
    *event = KcEdJig::kPicked;
  }
  return Accept(KcEdJig::kNormal);
}

KcEdJig::DragStatus KcEdImpJig::acquireAngle(double& angle, const KcGePoint3d& base, KcEdJig::UserInputEventType* event,
                                             KcGeVector3d* reference) {
  KcEdJig::DragStatus status = KcEdJig::kNoChange;
  if (CancelledAtStart(event, status)) {
    return status;
  }
  const KcGeVector3d from = reference != nullptr ? *reference : KcGeVector3d(1.0, 0.0, 0.0);
  const Reading r = Read(kModeReal | kModeCoordinate | kModeKeyword, true);
  if (CommonCodes(r, status)) {
    return status;
  }
  ProcCommandRetResult(r.code, kNeedPointOrKeyword);
  if (r.code == 6) {
    angle = r.real * KvBase::kPIDiv180;
    return Accept(KcEdJig::kNormal);
  }
  if (r.code == 8 || r.code == 9) {
    return KcEdJig::kRefused;
  }
  KcGePoint3d at;
  if (PendingPoint(at, status)) {
    if (status == KcEdJig::kNormal) {
      angle = AngleFrom(from, at - base);
      if (event != nullptr) {
        *event = KcEdJig::kPicked;
      }
    }
    return status;
  }
  if (GetAcqurePoint(at, nullptr) != 3) {
    return KcEdJig::kNoChange;
  }
  const double measured = AngleFrom(from, at - base);
  if ((m_nControls & KcEdJig::kDontAcceptZero) != 0 && KvT::IsZero(measured, KvBase::kDblEpsilon)) {
    ProcCommandRetResult(8, kNeedPointOrKeyword);
    return KcEdJig::kRefused;
  }
  angle = measured;
  if (event != nullptr) {
    *event = KcEdJig::kPicked;
  }
  return Accept(KcEdJig::kNormal);
}

int KcEdImpJig::GetAcqurePoint(KcGePoint3d& point, KcEdJig::UserInputEventType* event) {
  const KcEdImpJigCyc::stuAcquirePoint& acquired = m_pCyc->AcqurePoint();
  if (event != nullptr) {
    *event = acquired.eventType;
  }
  if (acquired.kind != 1 && acquired.kind != 2) {
    return 1;
  }
  point = CyclePointInDrawing();
  if (acquired.kind == 1) {
    return 2;
  }
  if (KcDbDatabase* db = m_pCyc->Database(); db != nullptr && db->GetImp() != nullptr) {
    KvDabebaseSystemVariable* vars = db->GetImp()->SysVar();
    vars->SetSysVar(u"LASTPOINT", point, true);
    std::int32_t status = 0;
    vars->GetSysVar(u"GETPOINTESTATUS", status);
    vars->SetSysVar(u"GETPOINTESTATUS", status & ~KvJigPointStatus::kNoLastPoint, true);
  }
  return 3;
}
