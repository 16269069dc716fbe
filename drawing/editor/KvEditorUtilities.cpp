// Editor-side functions of the global API.
#include "drawing/editor/KvEditorUtilities.h"

#include "drawing/document/KvDocArx.h"
#include "drawing/editor/CCmdRunManager.h"
#include "drawing/runtime/ArxData.h"

#include "afx/core/afxhost.h"
#include "base/KvBaseDll.h"
#include "drawing/runtime/Resbuf.h"

namespace {
constexpr int kResultNone = 5000;
constexpr int kResultKeyword = -5005;

constexpr int kDragNormal = 0;
constexpr int kDragCancel = -4;
constexpr int kDragNull = -1;
constexpr int kLastKeyword = 20;

}  // namespace

namespace Kv {

int kcedAlert(const XCHAR* text) {
  if (!Kv::isServerMode()) {
    AfxMessageBox(text ? text : u"", MB_OK);
  }
  return 1;
}

int kcedXformSS(const std::int32_t name[2], const double matrix[4][4]) {
  IKvEditorServices* editor = GetEditorServices();
  if (!editor || !name || !matrix) {
    return KvRb::kRtError;
  }
  return editor->transformSelectionSet(name, matrix);
}

int kcedDragGen(const std::int32_t name[2], const XCHAR* prompt, int cursor, KvDragTransformFunc callback,
                double point[3]) {
  IKvArx* control = GetIKvArx();
  if (!control) {
    return KvRb::kRtCancel;
  }
  return control->DragGen(name, prompt, cursor, callback, point);
}

bool oddbGetCustomSummaryInfo(const XCHAR* path, KvSummaryPairs& pairs) {
  COdDbOpt bridge;
  return path && bridge.isLoaded() && bridge.getCustomSummaryInfo(path, pairs);
}

bool oddbPutCustomSummaryInfo(const XCHAR* path, const KvSummaryPairs& pairs) {
  COdDbOpt bridge;
  return path && bridge.isLoaded() && bridge.setCustomSummaryInfo(path, pairs);
}

int SSGet(const XCHAR* mode, const KcGePoint3d* point1, const KcGePoint3d* point2, const resbuf* filter,
          KcArray<KcDbObjectId>& ids) {
  IKvEditorServices* editor = GetEditorServices();
  if (!editor) {
    return 0;
  }
  std::vector<KcDbObjectId> members;
  if (editor->selectionSetGet(mode, point1, point2, filter, members) != KvRb::kRtNorm) {
    return 0;
  }
  for (const KcDbObjectId& id : members) {
    ids.append(id);
  }
  return ids.isEmpty() ? 0 : 1;
}

int ProceKcEdJigResult(int dragStatus, CKvKcedInitGet* input, const IKvJigKeywords* jig) {
  if (dragStatus == kDragNormal) {
    return KvRb::kRtNorm;
  }
  if (dragStatus >= 1 && dragStatus <= kLastKeyword) {
    const CString keyword = jig ? jig->inputKeyword(dragStatus) : CString();
    if (keyword.IsEmpty()) {
      return KvRb::kRtError;
    }
    if (input) {
      input->SetInputString(keyword);
    }
    return kResultKeyword;
  }
  if (dragStatus == kDragCancel) {
    return KvRb::kRtCancel;
  }
  if (dragStatus == kDragNull) {
    return kResultNone;
  }
  return KvRb::kRtError;
}

int IsRuningCommand() {
  const CCmdRunManager* runs = ArxData::current()->cmdRunManager();
  return runs ? runs->RunningCommandFlag() : 0;
}

}  // namespace Kv
