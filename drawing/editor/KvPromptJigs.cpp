// The interactive getters: their entities, their jigs and the frame every prompt shares.
#include "drawing/editor/KvPromptJigs.h"

#include "drawing/document/KvDocArx.h"
#include "drawing/editor/KcEdImpJig.h"
#include "drawing/editor/KcEdJigGraphData.h"
#include "drawing/editor/KvEditorUtilities.h"
#include "drawing/editor/KvObjectHelpers.h"
#include "drawing/graphics/KcGiWorldDraw.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvCommandLinePrint.h"
#include "drawing/runtime/Resbuf.h"

#include "kernel/core/KvCursorDraw.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvKernelT.h"

#include "base/KvConstants.h"

#include <cmath>

namespace {

// Passed with the language id ID_ARX_PO8 and printed only between the two stages of an angle or
// distance prompt, never before the first one.
constexpr char16_t kSecondPoint[] = u"  指定第二点:";
constexpr char16_t kCornerPrompt[] = u"\n 输入矩形第二点:";

//! The prompt between the two picks of an angle or a distance, in the interface language.
void PrintSecondPointPrompt() { Kv::kcutPrintf(u"%s", Kv::GetLanguageString("ID_ARX_PO8", kSecondPoint).GetString()); }

// Dynamic-input kinds of the drags.
constexpr int kDynNone = 1;
// These kinds go straight to the drag as its dynamic-input type. The corner prompt uses the
// coordinate kind and the entity pick the tip kind. The second stage of a distance falls back to
// the distance kind.
constexpr int kDynCoordinates = 2;
constexpr int kDynDistance = 4;
constexpr int kDynTip = 5;

// Jig statuses.
constexpr int kNormal = KcEdJig::kNormal;
// Result of an empty answer. GetKeyword also substitutes it when a keyword status comes with an
// empty text.
constexpr int kNull = KcEdJig::kNull;
constexpr int kRefused = KcEdJig::kRefused;
constexpr int kCancel = KcEdJig::kCancel;
// Free text entered at a point prompt. GetPoint handles it before the common table is asked,
// because the text has to be fetched from the jig and stored as the input string.
constexpr int kAnyText = KcEdJig::kAnyText;
constexpr int kLastKeyword = 20;

// Result codes.
constexpr int kRtKeyword = -5005;

//! The counter-clockwise angle about +Z from `reference` to `to`, in [0, 2π).
double AngleFrom(const KcGeVector3d& reference, const KcGeVector3d& to) {
  // The explicit +Z axis is what makes the angle directed: from (1,0,0), the direction (0,-1,0)
  // gives 3π/2 and not π/2.
  return reference.angleTo(to, KcGeVector3d(0.0, 0.0, 1.0));
}

// The status doubles as the keyword's number, so status 3 is looked up with getInputKeyword(3).
// Statuses 1 to 20 count as keywords; 0 is a normal value and the negative ones are other endings.
bool IsKeyword(int status) { return status >= 1 && status <= kLastKeyword; }

//! A jig's keywords as the status interpretation asks for them.
class JigKeywords : public IKvJigKeywords {
 public:
  // Holds a reference and no copy, so the jig must outlive this adapter. ResultOf keeps both
  // within one call.
  explicit JigKeywords(const KcEdJig& jig) : m_jig(jig) {}
  CString inputKeyword(int number) const override { return m_jig.getInputKeyword(number); }

 private:
  const KcEdJig& m_jig;
};

// Null without an active document. Callers that convert coordinates either test it, as GetPoint
// with a base and GetCorner do, or pass it on to the conversion.
KcDbDatabase* ActiveDatabase() {
  KvDocArx* doc = Kv::ActiveArxDoc();
  return doc != nullptr ? doc->DataBase() : nullptr;
}

KcGePoint3d PointOf(const double p[3]) { return KcGePoint3d(p[0], p[1], p[2]); }

// The counterpart of Kv::wcsToUcs. Base points go through here before a drag, since the jigs
// sample and the entities draw in world coordinates; results are converted back afterwards where
// user coordinates are promised.
KcGePoint3d UcsToWcs(const KcGePoint3d& point, KcDbDatabase* db) {
  KcGeMatrix3d matrix;
  Kv::getUcsToWcsMatrix(matrix, db);
  return matrix * point;
}

void PrintPrompt(const XCHAR* prompt) {
  if (prompt != nullptr) {
    Kv::kcutPrintf(u"%s", prompt);
  }
}

//! Step 4 of every prompt: controls, keywords and the dash pen from the pending state.
void Configure(KcEdJig& jig, const CKvKcedInitGet& state, int extraControls = 0) {
  // The extra controls are added to the pending ones and replace none of them. GetString uses this
  // to let spaces belong to its text.
  jig.setUserInputControls(
      static_cast<KcEdJig::UserInputControls>(state.GetKcEdJigUserInputControls() | extraControls));
  const CString keywords = state.GetInitKeyWordList();
  jig.setKeywordList(keywords.GetString());
  jig.setUseDashPen(state.IsDash());
}

//! Step 5: the drag with no snap points or entities, the left-button-up pick off, the mouse on and
//! no double-click end.
int Drag(KcEdJig& jig, int xorDrag, int dynType, KcGePoint3d* base, bool touch, int osmode) {
  // The dynamic-input type, the base point, touch and the snap mode are what the prompts vary; a
  // null base means the drag has no anchor, as in the first stage of an angle or distance.
  return jig.GetImp()->drag(nullptr, nullptr, xorDrag, dynType, base, false, touch, true, false, osmode);
}

//! What one held-back acquire call gave: its status and whether a status 0 came from the acquire
//! call itself rather than from the point fallback.
struct HeldSample {
  // Callers need both fields: status 0 with fromAcquire means the value lies in the caller's local
  // variable, while status 0 without it means onPoint has already stored a point in the entity.
  KcEdJig::DragStatus status;
  bool fromAcquire;
};

//! Runs `acquire` with the jig's prompt texts held back: status 0 keeps it; a refused value prints
//! the held texts and changes nothing; anything else discards them and reads a point of mode 3
//! instead, handed to `onPoint` when it comes.
template <typename Acquire, typename OnPoint>
HeldSample HeldBackSample(KcEdJig& jig, Acquire acquire, OnPoint onPoint) {
  KcEdImpJig* imp = jig.GetImp();
  // Texts left from an earlier sample are cleared before the call, so that a refusal prints just
  // the messages of this attempt. The previous setting is restored before the branches, so the
  // point fallback below runs with normal error prompting.
  const int saved = imp->SetIsAutoErrorPrompt(0);
  imp->ClearWaitPrompt();
  const KcEdJig::DragStatus status = acquire();
  imp->SetIsAutoErrorPrompt(saved);
  if (status == kNormal) {
    imp->ClearWaitPrompt();
    return {status, true};
  }
  // A refusal is reported as no change: the samplers store a value only for a normal status, so
  // the entity keeps its last one.
  if (status == kRefused) {
    imp->PrintWaitPrompt();
    return {KcEdJig::kNoChange, false};
  }
  // The cursor simply moving over the drawing arrives here, since no value was typed. The held
  // messages are dropped so that such samples print nothing, and the position is read as a point
  // instead.
  imp->ClearWaitPrompt();
  KcGePoint3d point;
  const KcEdJig::DragStatus fallback = jig.acquirePoint(point, nullptr, 3);
  if (fallback == kNormal) {
    onPoint(point);
  }
  return {fallback, false};
}

// --- The jigs.

class CKvGetPointJig : public KcEdJig {
 public:
  CKvGetPointJig(CKvGetPointEntity* entity, int mode) : m_pEntity(entity), m_nMode(mode) {}
  DragStatus sampler() override {
    KcGePoint3d point;
    const DragStatus status = acquirePoint(point, nullptr, m_nMode);
    // For any other status the entity keeps its last point, so the rubber line stays where it was.
    if (status == kNormal) {
      m_pEntity->m_bCurValid = true;
      m_pEntity->m_curPoint = point;
      if (m_pEntity->m_pCallback != nullptr) {
        m_pEntity->m_pCallback->currentSamplerPoint(point);
      }
    }
    return status;
  }
  bool ApplySample() override { return true; }
  KcDbEntity* DragEntity() override { return m_pEntity; }

 private:
  CKvGetPointEntity* m_pEntity;
  std::int32_t m_nMode;
};

class CKvGetAngleJig : public KcEdJig {
 public:
  explicit CKvGetAngleJig(CKvGetAngleEntity* entity) : m_pEntity(entity) {}
  DragStatus sampler() override {
    CKvGetAngleEntity* e = m_pEntity;
    double angle = 0.0;
    auto acquire = [&] {
      // Without a base the one-argument form can only yield an angle as such; a click then comes
      // through the point fallback and becomes the base of the second stage.
      return e->m_bHasBase ? acquireAngle(angle, e->m_basePoint, nullptr, &e->m_reference) : acquireAngle(angle);
    };
    // Clearing m_bFromAcquire with each fallback point makes the flag describe the last sample.
    // AngleFirstStage relies on it to tell a picked point from a typed angle.
    const HeldSample sample = HeldBackSample(*this, acquire, [&](const KcGePoint3d& point) {
      e->setCurrentPoint(point);
      e->m_bFromAcquire = false;
    });
    if (sample.status == kNormal && sample.fromAcquire) {
      e->m_dAngle = angle;
      e->m_bFromAcquire = true;
    }
    return sample.status;
  }
  bool ApplySample() override { return true; }
  KcDbEntity* DragEntity() override { return m_pEntity; }

 private:
  CKvGetAngleEntity* m_pEntity;
};

class CKvGetDistJig : public KcEdJig {
 public:
  explicit CKvGetDistJig(CKvGetDistEntity* entity) : m_pEntity(entity) {}
  DragStatus sampler() override {
    CKvGetDistEntity* e = m_pEntity;
    double dist = 0.0;
    // Starts as true because the form without a base does not report how the distance was given; a
    // distance from it counts as typed.
    bool typed = true;
    auto acquire = [&] {
      if (!e->m_bHasBase) {
        return acquireDist(dist);
      }
      typed = true;
      return acquireDist(dist, e->m_basePoint, nullptr, &typed);
    };
    // A fallback point marks the distance as not typed. In the first stage this is the sign that
    // the user picked the first point, and the distance computed along the way from the default
    // base is ignored.
    const HeldSample sample = HeldBackSample(*this, acquire, [&](const KcGePoint3d& point) {
      e->setCurrentPoint(point);
      e->m_bTyped = false;
    });
    if (sample.status == kNormal && sample.fromAcquire) {
      TakeAcquired(dist, !e->m_bHasBase || typed);
    }
    return sample.status;
  }
  bool ApplySample() override { return true; }
  KcDbEntity* DragEntity() override { return m_pEntity; }

 private:
  //! A typed distance is stored as it is; a measured one through the clicked point when the cycle
  //! has one (a pending point argument leaves only the distance).
  void TakeAcquired(double dist, bool typed) {
    m_pEntity->m_bTyped = typed;
    KcGePoint3d clicked;
    // Going through setCurrentPoint recomputes the distance from the base and marks the point
    // valid, so the rubber line and the callback agree with the result. With base (0,0,0) and a
    // click at (3,4,0) the stored distance is 5.
    if (!typed && GetImp()->GetAcqurePoint(clicked, nullptr) == 3) {
      m_pEntity->setCurrentPoint(clicked);
      return;
    }
    m_pEntity->m_dDist = dist;
  }

  CKvGetDistEntity* m_pEntity;
};

class CKvGetKeywordJig : public KcEdJig {
 public:
  explicit CKvGetKeywordJig(CKvGetKeywordEntity* entity) : m_pEntity(entity) {}
  DragStatus sampler() override { return acquireKeyword(); }
  // The entity draws nothing, so there is no sample to show; the answer comes back in the status
  // alone.
  bool ApplySample() override { return false; }
  KcDbEntity* DragEntity() override { return m_pEntity; }

 private:
  CKvGetKeywordEntity* m_pEntity;
};

class CKvGetStringJig : public KcEdJig {
 public:
  explicit CKvGetStringJig(CKvGetStringEntity* entity) : m_pEntity(entity) {}
  DragStatus sampler() override {
    // The acquire call gets no size, so the buffer has the 512 characters agreed for the prompt
    // functions. It is zeroed first and thus holds an empty text until something is written.
    XCHAR buffer[KvPromptGetters::kMaxText] = {};
    const DragStatus status = acquireString(buffer);
    if (status == kNormal) {
      m_pEntity->m_text = buffer;
    }
    return status;
  }
  bool ApplySample() override { return false; }
  KcDbEntity* DragEntity() override { return m_pEntity; }

 private:
  CKvGetStringEntity* m_pEntity;
};

class CKvGetIntJig : public KcEdJig {
 public:
  explicit CKvGetIntJig(CKvGetIntEntity* entity) : m_pEntity(entity) {}
  DragStatus sampler() override {
    int value = 0;
    const DragStatus status = acquireInt(value);
    if (status == kNormal) {
      m_pEntity->m_nValue = value;
    }
    return status;
  }
  bool ApplySample() override { return false; }
  KcDbEntity* DragEntity() override { return m_pEntity; }

 private:
  CKvGetIntEntity* m_pEntity;
};

class CRectSelJig : public KcEdJig {
 public:
  DragStatus sampler() override {
    KcGePoint3d point;
    const DragStatus status = acquirePoint(point, nullptr, 3);
    if (status == kNormal) {
      // Moves the second corner, because GetCorner has left first-corner mode before the drag
      // starts.
      m_entity.setCorner(point);
    }
    return status;
  }
  bool ApplySample() override { return true; }
  KcDbEntity* DragEntity() override { return &m_entity; }

  CRectSelEnt m_entity;
};

class CEntSelJig : public KcEdJig {
 public:
  DragStatus sampler() override {
    // Set again with each sample, before the point is read.
    setSpecialCursorType(8);
    KcGePoint3d point;
    const DragStatus status = acquirePoint(point, nullptr, 3);
    if (status == kNormal) {
      m_entity.m_point = point;
    }
    return status;
  }
  bool ApplySample() override { return true; }
  KcDbEntity* DragEntity() override { return &m_entity; }

  CEntSelEntity m_entity;
};

//! The result code of a getter whose jig status is interpreted by the common table.
int ResultOf(int status, CKvKcedInitGet& state, const KcEdJig& jig) {
  // The keyword texts are read from the jig, so this must run while the jig of the drag still
  // exists. The state is passed as well and may take the input string from the interpretation.
  const JigKeywords keywords(jig);
  return Kv::ProceKcEdJigResult(status, &state, &keywords);
}

//! The corner and entity pick keep an entered keyword themselves; an empty one cancels.
int StoreKeyword(int status, CKvKcedInitGet& state, const KcEdJig& jig) {
  // Unlike ResultOf this returns a jig status and not a result code, so GetCorner and
  // GetEntityPoint leave the translation to their callers. Statuses that are no keyword pass
  // through unchanged.
  if (!IsKeyword(status)) {
    return status;
  }
  const CString keyword = jig.getInputKeyword(status);
  if (keyword.IsEmpty()) {
    return kCancel;
  }
  state.SetInputString(keyword);
  return status;
}

//! How the first stage of a two-stage prompt ended: with its result code, or with a picked point
//! for the second stage.
struct FirstStage {
  // While done is false, picked holds the first point in world coordinates and code is not read;
  // once done is true, picked is just a default point.
  bool done;
  int code;
  KcGePoint3d picked;
};

//! A typed angle ends the prompt; a picked point goes on to the second stage.
FirstStage AngleFirstStage(CKvKcedInitGet& state, const KcGeVector3d& from, double* result) {
  CKvGetAngleEntity first;
  first.m_reference = from;
  CKvGetAngleJig jig(&first);
  // Both stages are configured from the same pending state, so keywords and input controls apply
  // to the first point as well as to the second.
  Configure(jig, state);
  const int status = Drag(jig, state.IsXorDrag(), kDynNone, nullptr, false, 0);
  if (status != kNormal) {
    return {true, ResultOf(status, state, jig), KcGePoint3d()};
  }
  // A click ends the first drag normally too; the flag decides whether there is already an answer
  // or just a first point.
  if (!first.m_bFromAcquire) {
    return {false, KvRb::kRtNorm, first.m_curPoint};
  }
  if (result != nullptr) {
    *result = first.m_dAngle;
  }
  return {true, KvRb::kRtNorm, KcGePoint3d()};
}

//! The angle from `base` (world coordinates) to the cursor.
int AngleSecondStage(CKvKcedInitGet& state, const KcGePoint3d& base, const KcGeVector3d& from,
                     KcEdGetPointWorldDraw* callback, double* result) {
  CKvGetAngleEntity second;
  second.m_basePoint = base;
  // Starting the current point at the base gives the rubber line zero length until the first
  // sample, instead of running to the default point.
  second.m_curPoint = base;
  second.m_bHasBase = true;
  second.m_reference = from;
  second.m_pCallback = callback;
  CKvGetAngleJig jig(&second);
  Configure(jig, state);
  // The drag takes a pointer to a non-const point, so it gets a copy and the caller's base stays
  // as it is.
  KcGePoint3d dragBase = base;
  const int status = Drag(jig, state.IsXorDrag(), kDynNone, &dragBase, false, 0);
  if (status != kNormal) {
    return ResultOf(status, state, jig);
  }
  if (result != nullptr) {
    *result = second.m_dAngle;
  }
  // The callback hears of the final point only if one was sampled. A typed angle without any
  // cursor sample before it has no point to report.
  if (second.m_bCurValid && callback != nullptr) {
    callback->setCurrentPoint(second.m_curPoint);
  }
  return KvRb::kRtNorm;
}

//! A typed distance ends the prompt; a picked point goes on to the second stage.
FirstStage DistFirstStage(CKvKcedInitGet& state, bool* typed, double* result) {
  CKvGetDistEntity first;
  CKvGetDistJig jig(&first);
  Configure(jig, state);
  const int status = Drag(jig, state.IsXorDrag(), kDynNone, nullptr, false, 0);
  if (status != kNormal) {
    return {true, ResultOf(status, state, jig), KcGePoint3d()};
  }
  // Same decision as for the angle: a distance not typed here means a point was picked, which
  // becomes the base of the second stage.
  if (!first.m_bTyped) {
    return {false, KvRb::kRtNorm, first.m_curPoint};
  }
  if (result != nullptr) {
    *result = first.m_dDist;
  }
  if (typed != nullptr) {
    *typed = true;
  }
  return {true, KvRb::kRtNorm, KcGePoint3d()};
}

//! The distance from `base` (world coordinates), typed or to the cursor; the dynamic input shows
//! coordinates for flag 0x400, none for 0x800, else distance and angle.
int DistSecondStage(CKvKcedInitGet& state, const KcGePoint3d& base, bool drawLine, KcEdGetPointWorldDraw* callback,
                    bool* typed, double* result) {
  CKvGetDistEntity second;
  second.m_basePoint = base;
  second.m_curPoint = base;
  second.m_bHasBase = true;
  second.m_bDrawLine = drawLine;
  second.m_pCallback = callback;
  CKvGetDistJig jig(&second);
  Configure(jig, state);
  // Types 2 and 3 are passed on unchanged; any other, such as 1, becomes the distance kind 4.
  const int dynType = state.GetDynInputType();
  KcGePoint3d dragBase = base;
  const int status =
      Drag(jig, state.IsXorDrag(), dynType == 2 || dynType == 3 ? dynType : kDynDistance, &dragBase, false, 0);
  if (status != kNormal) {
    return ResultOf(status, state, jig);
  }
  if (result != nullptr) {
    *result = second.m_dDist;
  }
  // Only ever sets true. GetDist cleared the flag at the start, so a measured distance leaves it
  // false.
  if (typed != nullptr && second.m_bTyped) {
    *typed = true;
  }
  if (second.m_bCurValid && callback != nullptr) {
    callback->setCurrentPoint(second.m_curPoint);
  }
  return KvRb::kRtNorm;
}

// Both ends are put at z 0, so the cross and the rectangle are drawn in that plane whatever z the
// corners carry.
void DrawLine(KcGiWorldDraw* worldDraw, double x1, double y1, double x2, double y2) {
  worldDraw->geometry().line(KcGePoint3d(x1, y1, 0.0), KcGePoint3d(x2, y2, 0.0));
}

}  // namespace

// --- The entities.

bool CKvGetPointEntity::worldDraw(KcGiWorldDraw* worldDraw) {
  // Needs no valid current point, because GetPoint sets it to the base beforehand. The caller's
  // drawing below does wait for a real sample.
  if (m_bHasBase) {
    worldDraw->geometry().line(m_basePoint, m_curPoint);
  }
  if (m_bCurValid && m_pCallback != nullptr) {
    m_pCallback->draw(worldDraw, m_curPoint);
  }
  return true;
}

bool CKvGetAngleEntity::worldDraw(KcGiWorldDraw* worldDraw) {
  // Here a callback replaces the rubber line, while the point and distance entities draw both.
  if (m_pCallback != nullptr) {
    if (m_bCurValid) {
      m_pCallback->draw(worldDraw, m_curPoint);
    }
  } else if (m_bHasBase) {
    worldDraw->geometry().line(m_basePoint, m_curPoint);
  }
  return true;
}

void CKvGetAngleEntity::setCurrentPoint(KcGePoint3d point) {
  m_curPoint = point;
  m_bCurValid = true;
  // Meaningful once the base point is set. In the first stage it is measured from a default base
  // and not used.
  m_dAngle = AngleFrom(m_reference, point - m_basePoint);
}

bool CKvGetDistEntity::worldDraw(KcGiWorldDraw* worldDraw) {
  if (m_bHasBase && m_bDrawLine) {
    worldDraw->geometry().line(m_basePoint, m_curPoint);
  }
  if (m_bCurValid && m_pCallback != nullptr) {
    m_pCallback->draw(worldDraw, m_curPoint);
  }
  return true;
}

void CKvGetDistEntity::setCurrentPoint(KcGePoint3d point) {
  m_curPoint = point;
  m_bCurValid = true;
  m_dDist = m_basePoint.distanceTo(point);
}

bool CKvGetKeywordEntity::worldDraw(KcGiWorldDraw*) { return true; }

void CRectSelEnt::setCorner(const KcGePoint3d& point) {
  if (m_bFirstMode) {
    m_firstCorner = point;
    return;
  }
  // A ratio this near zero means a free rectangle; it also keeps the division below from producing
  // huge sides.
  if (std::fabs(m_dRatio) < 0.001) {
    m_secondCorner = point;
    return;
  }
  const double dx = std::fabs(point.x - m_firstCorner.x);
  const double dy = std::fabs(point.y - m_firstCorner.y);
  // The larger offset rules and the other side follows from the ratio. With ratio 2, first corner
  // (0,0) and cursor (10,-4), dx 10 beats dy 4, so the height is 10/2 and the corner becomes
  // (10,-5), on the cursor's side.
  if (dy < dx) {
    const double sign = point.y < m_firstCorner.y ? -1.0 : 1.0;
    m_secondCorner.set(point.x, m_firstCorner.y + sign * dx / m_dRatio, point.z);
  } else {
    // Taken also when both offsets are equal. With ratio 2 and first corner (0,0), the cursor
    // (-3,8) gives a width of 8*2 and the corner (-16,8).
    const double sign = point.x < m_firstCorner.x ? -1.0 : 1.0;
    m_secondCorner.set(m_firstCorner.x + sign * dy * m_dRatio, point.y, point.z);
  }
}

bool CRectSelEnt::worldDraw(KcGiWorldDraw* worldDraw) {
  if (m_bFirstMode) {
    // The cross reaches 5 drawing units from the corner in x and y, so its size on screen follows
    // the zoom.
    const double x = m_firstCorner.x;
    const double y = m_firstCorner.y;
    DrawLine(worldDraw, x - 5.0, y + 5.0, x + 5.0, y - 5.0);
    DrawLine(worldDraw, x + 5.0, y + 5.0, x - 5.0, y - 5.0);
    return true;
  }
  // The corners may lie in any order, as the second one can be left of or below the first; sorting
  // gives the four sides.
  const double left = std::fmin(m_firstCorner.x, m_secondCorner.x);
  const double right = std::fmax(m_firstCorner.x, m_secondCorner.x);
  const double bottom = std::fmin(m_firstCorner.y, m_secondCorner.y);
  const double top = std::fmax(m_firstCorner.y, m_secondCorner.y);
  DrawLine(worldDraw, left, top, right, top);
  DrawLine(worldDraw, right, top, right, bottom);
  DrawLine(worldDraw, right, bottom, left, bottom);
  DrawLine(worldDraw, left, bottom, left, top);
  return true;
}

// --- The getters.

namespace KvPromptGetters {

void CopyText(const CString& text, XCHAR* buffer) {
  if (buffer == nullptr) {
    return;
  }
  // A text of 511 characters fits whole; one of 512 or more is cut to 511, which leaves index 511
  // for the terminator.
  const int count = text.GetLength() < kMaxText ? text.GetLength() : kMaxText - 1;
  for (int i = 0; i < count; ++i) {
    buffer[i] = text[i];
  }
  buffer[count] = 0;
}

int GetPoint(const double* base, const XCHAR* prompt, double result[3], KcEdGetPointWorldDraw* callback, bool inWorld) {
  CKvKcedInitGet state;
  KcDbDatabase* db = ActiveDatabase();
  CKvGetPointEntity entity;
  entity.m_pCallback = callback;
  KcGePoint3d worldBase;
  if (base != nullptr) {
    // A base cannot be converted without the document's database, so the prompt ends as cancelled
    // before anything is printed.
    if (Kv::ActiveArxDoc() == nullptr || db == nullptr) {
      return KvRb::kRtCancel;
    }
    worldBase = UcsToWcs(PointOf(base), db);
    entity.m_basePoint = worldBase;
    entity.m_curPoint = worldBase;
    entity.m_bHasBase = true;
  }
  PrintPrompt(prompt);
  CKvGetPointJig jig(&entity, state.GetTouchType());
  Configure(jig, state);
  // Unlike the other getters, this one also honours the pending touch mode and temporary snap
  // mode.
  const int status = Drag(jig, state.IsXorDrag(), state.GetDynInputType(), base != nullptr ? &worldBase : nullptr,
                          state.GetTouchType() != 0, state.GetValue2());
  if (status == kNormal) {
    KcGePoint3d point = entity.m_curPoint;
    if (!inWorld) {
      point = Kv::wcsToUcs(point, db);
    }
    // The result is written on success only; after a keyword, a cancel or an empty answer the
    // caller's array is unchanged.
    result[0] = point.x;
    result[1] = point.y;
    result[2] = 0.0;
    return KvRb::kRtNorm;
  }
  if (status == kAnyText) {
    const CString text = jig.getInputAnyKeyWord();
    if (text.IsEmpty()) {
      return KvRb::kRtError;
    }
    // The text is stored before the keyword code is returned, so that the caller can fetch it with
    // kcedGetInput.
    state.SetInputString(text);
    return kRtKeyword;
  }
  return ResultOf(status, state, jig);
}

int GetAngle(const double* base, const XCHAR* prompt, double* result, KcEdGetPointWorldDraw* callback,
             const KcGeVector3d* reference) {
  CKvKcedInitGet state;
  if (result != nullptr) {
    *result = 0.0;
  }
  const KcGeVector3d from = reference != nullptr ? *reference : KcGeVector3d(1.0, 0.0, 0.0);
  PrintPrompt(prompt);
  KcGePoint3d worldBase;
  if (base != nullptr) {
    worldBase = UcsToWcs(PointOf(base), ActiveDatabase());
  } else {
    // The first stage either finishes the prompt with a typed angle or yields the base. Its point
    // is already in world coordinates and needs no conversion.
    const FirstStage first = AngleFirstStage(state, from, result);
    if (first.done) {
      return first.code;
    }
    worldBase = first.picked;
    PrintSecondPointPrompt();
  }
  return AngleSecondStage(state, worldBase, from, callback, result);
}

int GetDist(bool* typed, const double* base, const XCHAR* prompt, double* result, KcEdGetPointWorldDraw* callback,
            bool drawLine) {
  CKvKcedInitGet state;
  if (typed != nullptr) {
    *typed = false;
  }
  if (result != nullptr) {
    *result = 0.0;
  }
  PrintPrompt(prompt);
  KcGePoint3d worldBase;
  if (base != nullptr) {
    worldBase = UcsToWcs(PointOf(base), ActiveDatabase());
  } else {
    // The first stage may write the typed flag and the distance itself, in which case its code is
    // final.
    const FirstStage first = DistFirstStage(state, typed, result);
    if (first.done) {
      return first.code;
    }
    worldBase = first.picked;
    PrintSecondPointPrompt();
  }
  return DistSecondStage(state, worldBase, drawLine, callback, typed, result);
}

int GetKeyword(const XCHAR* prompt, XCHAR* buffer) {
  CKvKcedInitGet state;
  CKvGetKeywordEntity entity;
  PrintPrompt(prompt);
  CKvGetKeywordJig jig(&entity);
  Configure(jig, state);
  int status = Drag(jig, state.IsXorDrag(), kDynNone, nullptr, false, 0);
  if (IsKeyword(status)) {
    const CString keyword = jig.getInputKeyword(status);
    // An empty keyword is turned into an empty answer before the interpretation, and the buffer
    // stays untouched.
    if (keyword.IsEmpty()) {
      status = kNull;
    } else {
      CopyText(keyword, buffer);
    }
  }
  const int result = ResultOf(status, state, jig);
  // A keyword is the value asked for here, so the code that other prompts use for a keyword in
  // place of a value becomes plain success.
  return result == kRtKeyword ? KvRb::kRtNorm : result;
}

int GetString(int spaces, const XCHAR* prompt, XCHAR* buffer) {
  CKvKcedInitGet state;
  CKvGetStringEntity entity;
  PrintPrompt(prompt);
  CKvGetStringJig jig(&entity);
  Configure(jig, state, spaces == 1 ? KcEdJig::kKernelInputOption : 0);
  const int status = Drag(jig, state.IsXorDrag(), kDynNone, nullptr, false, 0);
  // Copied for a normal end only. If a keyword ends the prompt, the buffer is left alone.
  if (status == kNormal) {
    CopyText(entity.m_text, buffer);
  }
  return ResultOf(status, state, jig);
}

int GetInt(const XCHAR* prompt, std::int32_t* result) {
  CKvKcedInitGet state;
  CKvGetIntEntity entity;
  PrintPrompt(prompt);
  CKvGetIntJig jig(&entity);
  Configure(jig, state);
  const int status = Drag(jig, state.IsXorDrag(), kDynNone, nullptr, false, 0);
  if (status == kNormal && result != nullptr) {
    *result = entity.m_nValue;
  }
  return ResultOf(status, state, jig);
}

int GetCorner(const double first[3], const XCHAR* prompt, double result[3], double ratio) {
  CKvKcedInitGet state;
  KcDbDatabase* db = ActiveDatabase();
  CRectSelJig jig;
  CRectSelEnt& entity = jig.m_entity;
  KcGePoint3d corner = PointOf(first);
  // Without a database both conversions are skipped, here and after the drag, so input and result
  // stay in the same system.
  if (db != nullptr) {
    corner = UcsToWcs(corner, db);
  }
  // Must come while the entity is still in first-corner mode; after the switch below the same call
  // would set the second corner.
  entity.setCorner(corner);
  // The sign is dropped because setCorner takes the direction from the cursor; a negative ratio
  // would put the corner on the opposite side.
  entity.m_dRatio = std::fabs(ratio);
  // A null or empty prompt gives the built-in text, whereas the other getters print nothing for
  // null.
  Kv::kcutPrintf(u"%s", prompt != nullptr && prompt[0] != 0 ? prompt : kCornerPrompt);
  entity.m_secondCorner = entity.m_firstCorner;
  entity.m_bFirstMode = false;
  Configure(jig, state);
  const int status = Drag(jig, state.IsXorDrag(), kDynCoordinates, nullptr, false, 0);
  if (status == kNormal) {
    KcGePoint3d second = entity.m_secondCorner;
    if (db != nullptr) {
      second = Kv::wcsToUcs(second, db);
    }
    result[0] = second.x;
    result[1] = second.y;
    result[2] = second.z;
  }
  return StoreKeyword(status, state, jig);
}

int GetEntityPoint(KcGePoint3d& result, KvDisplay* display, const XCHAR* prompt) {
  CKvKcedInitGet state;
  CEntSelJig jig;
  jig.setUserInputControls(static_cast<KcEdJig::UserInputControls>(state.GetKcEdJigUserInputControls()));
  const CString keywords = state.GetInitKeyWordList();
  jig.setKeywordList(keywords.GetString());
  PrintPrompt(prompt);
  if (Kv::ActiveDoc() == nullptr) {
    return kNormal;
  }
  // Declared before the drag and alive until the function returns, so it covers the whole pick.
  KvSpecialCursor cursor(display, 2);
  // The XOR drag is fixed at 1 and the dash pen is not set, as this entity has no rubber band; of
  // the pending state just the controls and keywords are used.
  const int status = Drag(jig, 1, kDynTip, nullptr, false, 0);
  if (status == kNormal) {
    result = jig.m_entity.m_point;
  }
  return StoreKeyword(status, state, jig);
}

}  // namespace KvPromptGetters
