// The prompt functions of the global API over the interactive getters.
#include "drawing/editor/KvPromptFunctions.h"

#include "drawing/database/CKvSysVar.h"
#include "drawing/document/KcApDocManager.h"
#include "drawing/editor/CCmdRunManager.h"
#include "drawing/editor/KcEdImpJigCyc.h"
#include "drawing/editor/KvObjectHelpers.h"
#include "drawing/editor/KvPromptJigs.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvResbufChain.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/Resbuf.h"

#include "kernel/core/KvDisplay.h"

#include <cstdarg>
#include <memory>

namespace {
constexpr int kRtNothingPicked = 5101;
constexpr int kRtNone = 5000;
constexpr int kRtKeyword = -5005;
constexpr int kRtNoCommand = 5014;

//! The result of a jig status whose keyword the getter stored already.
int StoredKeywordResult(int status) {
  if (status == KcEdJig::kNormal) {
    return KvRb::kRtNorm;
  }
  if (status >= 1 && status <= 20) {
    return kRtKeyword;
  }
  if (status == KcEdJig::kCancel) {
    return KvRb::kRtCancel;
  }
  return status == KcEdJig::kNull ? kRtNone : KvRb::kRtError;
}

//! The entity id of the first graph unit under `point` that belongs to an entity; 0 when none.
std::int64_t EntityAt(const KcGePoint3d& point, KvDisplay* display) {
  std::unique_ptr<SpaceDataForGet> found(KvDisplay::GetDataFromPoint(point.x, point.y, display, -1.0));
  for (const SpaceData::stuGraphUnit* unit = found ? found->Data : nullptr; unit != nullptr; unit = unit->m_pNext) {
    if (unit->m_nOldId != 0) {
      return unit->m_nOldId;
    }
  }
  return 0;
}

//! ORTHOMODE of `database` is 0 while this lives; then it is set back to the value read.
class OrthoModeOff {
 public:
  explicit OrthoModeOff(KcDbDatabase* database) : m_pDatabase(database) {
    CKvSysVar::kcedGetVar(u"ORTHOMODE", &m_saved, m_pDatabase);
    resbuf off{};
    off.restype = KvRb::kLong;
    off.resval.rlong = 0;
    CKvSysVar::kcedSetVar(u"ORTHOMODE", &off, m_pDatabase);
  }
  ~OrthoModeOff() { CKvSysVar::kcedSetVar(u"ORTHOMODE", &m_saved, m_pDatabase); }
  OrthoModeOff(const OrthoModeOff&) = delete;
  OrthoModeOff& operator=(const OrthoModeOff&) = delete;

 private:
  KcDbDatabase* m_pDatabase;
  resbuf m_saved{};
};

}  // namespace

namespace Kv {

int kcedInitGet(int flags, const XCHAR* keywords, int touchMode, int osmode) {
  KvDocArx* doc = ActiveArxDoc();
  return doc != nullptr ? doc->KcedInitGet(flags, keywords, touchMode, osmode) : KvRb::kRtError;
}

int kcedGetInput(XCHAR* buffer) {
  KvDocArx* doc = ActiveArxDoc();
  if (doc == nullptr) {
    return KvRb::kRtError;
  }
  KvPromptGetters::CopyText(doc->KcedGetInput(), buffer);
  return KvRb::kRtNorm;
}

int kcedSSSetKwordCallbackPtr(KvSSKwordCallback callback) {
  KvDocArx* doc = ActiveArxDoc();
  return doc != nullptr ? doc->KcedSSGetKwordCallbackPtr(callback) : KvRb::kRtError;
}

int kcedSSGetHighlightFunPtr(KvSSHighlightFun function, void* data) {
  KvDocArx* doc = ActiveArxDoc();
  return doc != nullptr ? doc->KcedSSGetHighlightFunPtr(function, data) : KvRb::kRtError;
}

int kcedGetPoint(const double* base, const XCHAR* prompt, double result[3], KcEdGetPointWorldDraw* callback,
                 bool inWorld) {
  return KvPromptGetters::GetPoint(base, prompt, result, callback, inWorld);
}

int kcedGetDist(const double* base, const XCHAR* prompt, double* result, KcEdGetPointWorldDraw* callback, bool* typed,
                bool drawLine) {
  return KvPromptGetters::GetDist(typed, base, prompt, result, callback, drawLine);
}

int kcedGetReal(const XCHAR* prompt, double* result) {
  return KvPromptGetters::GetDist(nullptr, nullptr, prompt, result, nullptr, true);
}

int kcedGetAngle(const double* base, const XCHAR* prompt, double* result, KcEdGetPointWorldDraw* callback,
                 const KcGeVector3d* reference) {
  return KvPromptGetters::GetAngle(base, prompt, result, callback, reference);
}

int kcedGetCorner(const double base[3], const XCHAR* prompt, double result[3], double ratio) {
  KvDocArx* doc = ActiveArxDoc();
  KcDbDatabase* db = doc != nullptr ? doc->DataBase() : nullptr;
  if (db == nullptr || base == nullptr || result == nullptr) {
    return KvRb::kRtError;
  }
  const OrthoModeOff ortho(db);
  return StoredKeywordResult(KvPromptGetters::GetCorner(base, prompt, result, ratio));
}

int kcedGetInt(const XCHAR* prompt, std::int32_t* result) { return KvPromptGetters::GetInt(prompt, result); }

int kcedGetString(int spaces, const XCHAR* prompt, XCHAR* buffer) {
  return KvPromptGetters::GetString(spaces, prompt, buffer);
}

int kcedGetKword(const XCHAR* prompt, XCHAR* buffer) { return KvPromptGetters::GetKeyword(prompt, buffer); }

int kcedEntSel(const XCHAR* prompt, std::int32_t name[2], double point[3]) {
  KvDocArx* doc = ActiveArxDoc();
  KvDisplay* display = doc != nullptr ? doc->DisplayHandle() : nullptr;
  if (display == nullptr) {
    return KvRb::kRtError;
  }
  KcDbDatabase* db = doc->DataBase();
  const KcEdImpJigOsnapTmpDisable osnap(db);
  const KcEdImpJigOrthoTmpDisable ortho(db);
  KcGePoint3d picked;
  const int status = KvPromptGetters::GetEntityPoint(picked, display, prompt);
  if (status != KcEdJig::kNormal) {
    return StoredKeywordResult(status);
  }
  const std::int64_t id = EntityAt(picked, display);
  const KcGePoint3d user = wcsToUcs(picked, db);
  if (point != nullptr) {
    point[0] = user.x;
    point[1] = user.y;
    point[2] = user.z;
  }
  if (id == 0) {
    return kRtNothingPicked;
  }
  if (name != nullptr) {
    const auto value = static_cast<std::uint64_t>(id);
    name[0] = static_cast<std::int32_t>(value & 0xFFFFFFFFu);
    name[1] = static_cast<std::int32_t>(value >> 32);
  }
  return KvRb::kRtNorm;
}

int kcedCommand(resbuf*& list) {
  resbuf* taken = list;
  list = nullptr;
  if (taken == nullptr) {
    return kRtNoCommand;
  }
  if (DXFToType(taken->restype) != KvRb::kString || taken->resval.rstring == nullptr || taken->resval.rstring[0] == 0) {
    kcutRelRb(taken);
    return kRtNoCommand;
  }
  CCmdRunManager* runs = ArxData::current() != nullptr ? ArxData::current()->cmdRunManager() : nullptr;
  KcApDocManager* documents = kcDocManager();
  if (runs == nullptr || documents == nullptr) {
    kcutRelRb(taken);
    return KvRb::kRtError;
  }
  const CString command = taken->resval.rstring;
  runs->setCommandFeed(taken);
  runs->takeFeedItem();  // the command's name
  const Kcad::ErrorStatus sent =
      documents->sendStringToExecute(nullptr, command.GetString(), false, false, false, nullptr, true, false);
  runs->setCommandFeed(nullptr);
  return sent == Kcad::eOk ? KvRb::kRtNorm : KvRb::kRtError;
}

int kcedCommand(int type, ...) {
  va_list args;
  va_start(args, type);
  va_list* cursor = &args;
  resbuf* list = kcutBuildListImp(type, cursor);
  va_end(args);
  return kcedCommand(list);
}

int kcedSetVar(const XCHAR* name, const resbuf* value, KcDbDatabase* database) {
  return CKvSysVar::kcedSetVar(name, value, database);
}

int kcedSSGetFirst(resbuf**, resbuf**) { return kRtNone; }

}  // namespace Kv
