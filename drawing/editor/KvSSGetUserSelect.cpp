// Interactive selection: the rubber-box jig and the selection loop over it.
#include "drawing/editor/KvSSGetUserSelect.h"

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/editor/CKvLogicTree.h"
#include "drawing/editor/KcEdImpJig.h"
#include "drawing/editor/KvSSRegionQuery_p.h"
#include "drawing/editor/KvSelectionSets.h"
#include "drawing/graphics/KcGiWorldDraw.h"
#include "drawing/runtime/IKvArx.h"
#include "drawing/runtime/KvArxSwitches.h"
#include "drawing/runtime/KvCommandLinePrint.h"
#include "drawing/runtime/Resbuf.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvKernelT.h"
#include "kernel/core/KvViewData.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {
constexpr int kNone = 5000;
constexpr int kKeyword = -5005;
constexpr int kDynCoordinates = 2;
constexpr int kDynTip = 5;
constexpr int kLastKeyword = 20;
constexpr int kEscapeExit = 1;

//! The options of the mode text.
struct Options {
  explicit Options(const CString& text)
      : keywords(text.Find(u":K") >= 0),
        prompts(text.Find(u":$") >= 0),
        clearOnEscape(text.Find(u":Q") >= 0),
        single(text.Find(u"+.:S") >= 0),
        currentFirst(text.Find(u"+L") >= 0),
        noCurrent(text.Find(u":NL") >= 0),
        endAfterOne(text.Find(u":NW") >= 0),
        noHighlight(text.Find(u":NH") >= 0),
        skipLocked(text.Find(u":L") >= 0) {}
  //! Whether the current selection is taken first.
  bool UsesCurrent() const { return single ? currentFirst : !noCurrent; }

  bool keywords;
  bool prompts;
  bool clearOnEscape;
  bool single;
  bool currentFirst;
  bool noCurrent;
  bool endAfterOne;
  bool noHighlight;
  bool skipLocked;
};

//! The sequence of the ordered selection: each member with the number of the step that took it.
class SelectionOrder {
 public:
  //! After a step: members that left are forgotten, new ones get this step's number.
  void Follow(const std::set<KcDbObjectId>& set) {
    std::erase_if(m_steps, [&](const auto& entry) { return !set.contains(entry.first); });
    for (const KcDbObjectId& id : set) {
      m_steps.emplace(id, m_nStep);
    }
    ++m_nStep;
  }
  void Clear() {
    m_steps.clear();
    ++m_nStep;
  }
  bool IsEmpty() const { return m_steps.empty(); }
  //! The members by step, those of one step in id order.
  KcArray<KcDbObjectId> Ordered() const {
    std::vector<std::pair<int, KcDbObjectId>> entries;
    for (const auto& [id, step] : m_steps) {
      entries.emplace_back(step, id);
    }
    std::sort(entries.begin(), entries.end());
    KcArray<KcDbObjectId> ids(static_cast<int>(entries.size()));
    for (const auto& entry : entries) {
      ids.append(entry.second);
    }
    return ids;
  }

 private:
  std::map<KcDbObjectId, int> m_steps;
  int m_nStep = 0;
};

KcArray<KcDbObjectId> ArrayOf(const std::set<KcDbObjectId>& set) {
  KcArray<KcDbObjectId> ids(static_cast<int>(set.size()));
  for (const KcDbObjectId& id : set) {
    ids.append(id);
  }
  return ids;
}

//! The twist of the active viewport; false when it does not open.
bool ViewportTwist(KvDocArx* doc, double* twist) {
  KcDbObjectPointer<KcDbObject> object(doc->GetAcitveViewportId(), KcDb::kForRead);
  if (object.openStatus() != Kcad::eOk) {
    return false;
  }
  const auto* view = KcDbAbstractViewTableRecord::cast(object.object());
  *twist = view ? view->viewTwist() : 0.0;
  return true;
}

//! One interactive selection.
class UserSelection {
 public:
  UserSelection(const KvSSGetImp::InteractiveRequest& request, const Options& options)
      : m_request(request), m_options(options), m_state(request.doc) {}

  int Run(std::int32_t out[2]) {
    ReadArguments();
    if (m_options.UsesCurrent()) {
      const int taken = TakeCurrent(out);
      if (taken != 0) {
        return taken;
      }
    }
    double twist = 0.0;
    if (!ViewportTwist(m_request.doc, &twist)) {
      return KvRb::kRtCancel;
    }
    m_jig.Entity().m_dTwist = twist;
    m_jig.Entity().m_pDocument = m_request.doc;
    m_jig.setKeywordList(m_keywords.GetString());
    m_jig.setUserInputControls(static_cast<KcEdJig::UserInputControls>(m_state.GetKcEdJigUserInputControls()));
    const int status = Loop();
    EndHighlight();
    return Result(status, out);
  }

 private:
  void ReadArguments() {
    IKvArx* control = Kv::GetIKvArx();
    m_bSkipLocked = m_options.skipLocked || !control || !control->IsSelectLockLayer();
    m_bHighlight = !m_options.noHighlight;
    m_keywords = m_state.GetInitKeyWordList();
    const auto* keywordText = static_cast<const XCHAR*>(m_request.second);
    if (m_options.keywords && keywordText && keywordText[0] != 0) {
      m_keywords = keywordText;
    }
    if (m_options.prompts && m_request.first) {
      const auto* texts = static_cast<const XCHAR* const*>(m_request.first);
      m_prompt = texts[0] ? texts[0] : u"";
      m_secondText = texts[1] ? texts[1] : u"";
    }
  }

  //! The pre-selection: a result code when it made the set, else 0.
  int TakeCurrent(std::int32_t out[2]) {
    KcDbDatabaseImp* db = m_request.doc->DataBase()->GetImp();
    KcArray<KcDbObjectId> current;
    db->CurSelectEntId(current);
    KcArray<KcDbObjectId> taken;
    for (int i = 0; i < current.length(); ++i) {
      if (m_request.filter->Test(current[i])) {
        taken.append(current[i]);
      }
    }
    if (!current.isEmpty()) {
      KvT::ClearCurrentSelect(m_request.doc);
      if (!db->CurSelectEntId().empty()) {  // no control core cleared it
        db->ClearCurSelectEntId(false);
      }
    }
    if (taken.isEmpty()) {
      return 0;
    }
    Kv::MakeSelectionSet(taken, out);
    Kv::kcutPrintf(Kv::GetLanguageString("ID_ARX_SSGET1", u" 找到 %d 个，总计 %d 个").GetString(), taken.length(),
                   taken.length());
    return KvRb::kRtNorm;
  }

  int Drag(int dynType) {
    return m_jig.GetImp()->drag(nullptr, nullptr, 0, dynType, nullptr, false, false, true, false, 0);
  }

  void PrintPrompt() const {
    if (!m_prompt.IsEmpty()) {
      Kv::kcutPrintf(u"\n %s", m_prompt.GetString());
    } else {
      Kv::kcutPrintf(Kv::GetLanguageString("ID_ARX_selobj2", u"\n 选择对象: ").GetString());
    }
  }

  //! The loop of prompts, picks and boxes; the status it ended with.
  int Loop() {
    CKvSSGetUserSelectEntity& entity = m_jig.Entity();
    for (;;) {
      PrintPrompt();
      entity.m_bFirstCorner = true;
      int status = Drag(kDynTip);
      if (status != KcEdJig::kNormal) {
        if (ClearedOnEscape()) {
          continue;
        }
        return EndStatus(status);
      }
      bool changed = Query(PickRequest(entity.m_firstCorner));
      if (changed) {
        SetPickPoints(entity.m_firstCorner, entity.m_firstCorner);
        Kv::kcedUpdateDisplay();
        if (m_options.single || m_options.endAfterOne) {
          return m_set.empty() ? KcEdJig::kNull : KcEdJig::kNormal;
        }
        continue;
      }
      if (m_options.single) {
        continue;
      }
      Kv::kcutPrintf(Kv::GetLanguageString("ID_II_FISTPOINT", u"\n 指定对角点:").GetString());
      entity.m_bFirstCorner = false;
      entity.m_curCorner = entity.m_firstCorner;
      status = Drag(kDynCoordinates);
      if (status != KcEdJig::kNormal) {
        if (ClearedOnEscape()) {
          continue;
        }
        return EndStatus(status);
      }
      changed = Query(BoxRequest(entity.m_firstCorner, entity.m_curCorner));
      if (changed) {
        SetPickPoints(entity.m_firstCorner, entity.m_curCorner);
        Kv::kcedUpdateDisplay();
        if (m_options.endAfterOne) {
          return m_set.empty() ? KcEdJig::kNull : KcEdJig::kNormal;
        }
      }
    }
  }

  int EndStatus(int status) const { return status == KcEdJig::kNull && !m_set.empty() ? KcEdJig::kNormal : status; }

  //! With ":Q", Escape on a non-empty set empties it: true when it did.
  bool ClearedOnEscape() {
    if (!m_options.clearOnEscape || m_set.empty() || m_request.doc->getKcEdJigExitStatus() != kEscapeExit) {
      return false;
    }
    Unhighlight();
    m_set.clear();
    m_order.Clear();
    return true;
  }

  KvSSGetImp::RegionRequest BaseRequest() const {
    KvSSGetImp::RegionRequest request;
    request.db = m_request.doc->DataBase();
    request.display = m_request.doc->DisplayHandle();
    request.filter = m_request.filter;
    request.subEntities = m_request.subEntities;
    request.highlight = m_bHighlight;
    request.removalAllowed = true;
    request.skipLocked = m_bSkipLocked;
    request.expandGroups = true;
    request.highlightFun = m_state.GetHighlightFun();
    request.highlightData = m_state.GetHighlightData();
    return request;
  }

  KvSSGetImp::RegionRequest PickRequest(const KcGePoint3d& point) const {
    KvSSGetImp::RegionRequest request = BaseRequest();
    request.kind = KvSSGetImp::kCrossing;
    request.stopAfterFirst = true;
    KvSSGetImp::ApertureBox(request.db, request.display, point, request.box);
    return request;
  }

  KvSSGetImp::RegionRequest BoxRequest(const KcGePoint3d& first, const KcGePoint3d& second) const {
    KvSSGetImp::RegionRequest request = BaseRequest();
    request.kind = first.x > second.x ? KvSSGetImp::kCrossing : KvSSGetImp::kWindow;
    request.messages = true;
    request.secondText = m_secondText;
    request.box[0] = std::min(first.x, second.x);
    request.box[1] = std::min(first.y, second.y);
    request.box[2] = std::max(first.x, second.x);
    request.box[3] = std::max(first.y, second.y);
    return request;
  }

  bool Query(const KvSSGetImp::RegionRequest& request) {
    bool changed = false;
    KvSSGetImp::RegionQuery(request, m_set, &changed);
    if (Kv::IsEnableOrderSelect()) {
      m_order.Follow(m_set);
    }
    return changed;
  }

  void SetPickPoints(const KcGePoint3d& first, const KcGePoint3d& second) const {
    if (m_request.pickFirst) {
      *m_request.pickFirst = first;
    }
    if (m_request.pickSecond) {
      *m_request.pickSecond = second;
    }
  }

  void Unhighlight() const {
    for (const KcDbObjectId& id : m_set) {
      KvSSGetImp::SetHighlight(id, false, m_state.GetHighlightFun(), m_state.GetHighlightData());
    }
    Kv::kcedUpdateDisplay();
  }

  void EndHighlight() const {
    if (m_bHighlight && !m_set.empty()) {
      Unhighlight();
    }
  }

  int Result(int status, std::int32_t out[2]) {
    if (status == KcEdJig::kNormal) {
      if (m_set.empty()) {
        return KvRb::kRtError;
      }
      Kv::MakeSelectionSet(m_order.IsEmpty() ? ArrayOf(m_set) : m_order.Ordered(), out);
      return KvRb::kRtNorm;
    }
    if (status >= 1 && status <= kLastKeyword) {
      const CString keyword = m_jig.getInputKeyword(status);
      if (keyword.IsEmpty()) {
        return KvRb::kRtError;
      }
      m_state.SetInputString(keyword);
      if (m_options.keywords && m_state.GetKwordCallback()) {
        m_state.GetKwordCallback()(keyword.GetString());
      }
      return kKeyword;
    }
    if (status == KcEdJig::kCancel) {
      return KvRb::kRtCancel;
    }
    return status == KcEdJig::kNull ? kNone : KvRb::kRtError;
  }

  const KvSSGetImp::InteractiveRequest& m_request;
  const Options& m_options;
  CKvKcedInitGet m_state;
  CKvSSGetUserSelectJig m_jig;
  std::set<KcDbObjectId> m_set;
  SelectionOrder m_order;
  CString m_keywords;
  CString m_prompt;
  CString m_secondText;
  bool m_bSkipLocked = true;
  bool m_bHighlight = true;
};

}  // namespace

// --- The box.

bool CKvSSGetUserSelectEntity::IsCrossing() const {
  const KvViewData* view = m_pDocument ? KvDisplay::GetViewData(m_pDocument->DisplayHandle()) : nullptr;
  if (!view) {
    return m_firstCorner.x > m_curCorner.x;
  }
  return view->DpointToVpoint(m_firstCorner).x > view->DpointToVpoint(m_curCorner).x;
}

bool CKvSSGetUserSelectEntity::worldDraw(KcGiWorldDraw* worldDraw) {
  if (m_bFirstCorner) {
    return true;
  }
  // The box is aligned with the view: its corners are found untwisted about the first corner.
  const KcGeVector3d axis = KcGeVector3d::kZAxis;
  KcGePoint3d opposite = m_curCorner;
  opposite.rotateBy(-m_dTwist, axis, m_firstCorner);
  KcGePoint3d corners[4] = {m_firstCorner, KcGePoint3d(opposite.x, m_firstCorner.y, 0), opposite,
                            KcGePoint3d(m_firstCorner.x, opposite.y, 0)};
  for (KcGePoint3d& corner : corners) {
    corner.z = 0;
    corner.rotateBy(m_dTwist, axis, m_firstCorner);
  }
  if (m_pJig) {
    m_pJig->setUseDashPen(IsCrossing());
  }
  worldDraw->subEntityTraits().setColor(7);
  for (int i = 0; i < 4; ++i) {
    worldDraw->geometry().line(corners[i], corners[(i + 1) % 4]);
  }
  return true;
}

// --- The jig.

CKvSSGetUserSelectJig::CKvSSGetUserSelectJig() { m_entity.m_pJig = this; }

KcEdJig::DragStatus CKvSSGetUserSelectJig::sampler() {
  setUserInputControls(kAcceptNullResponse);
  setSpecialCursorType(m_entity.m_bFirstCorner ? 8 : 13);
  KcGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, 3);
  if (status == kNormal) {
    (m_entity.m_bFirstCorner ? m_entity.m_firstCorner : m_entity.m_curCorner) = point;
  }
  return status;
}

namespace KvSSGetImp {

int InteractiveSelect(const InteractiveRequest& request, std::int32_t out[2]) {
  const Options options{CString(request.options)};
  UserSelection selection(request, options);
  return selection.Run(out);
}

}  // namespace KvSSGetImp
