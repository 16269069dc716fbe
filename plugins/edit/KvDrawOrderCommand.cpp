// The draw-order commands over the draw-order operations; a cancelled prompt or an empty selection
// ends a command without a change.
#include "plugins/edit/KvDrawOrderCommand.h"

#include "plugins/edit/KvDrawOrder.h"
#include "plugins/edit/KvEditTexts.h"

#include "kvxdbg/KvxDbgUiPrEntity.h"
#include "kvxdbg/KvxDbgUiPrKeyWord.h"

#include "drawing/editor/KvxDbgSelSet.h"

namespace KvDrawOrderCommand {

namespace {

using KvEditTexts::Text;

//! The entities chosen at "选择对象:" (shown under `key`); false when none came.
bool SelectEntities(const char* key, KcArray<KcDbObjectId>& ids) {
  KvxDbgSelSet selection;
  const CString prompt = Text(key, u"选择对象:");
  if (selection.userSelect(prompt.GetString(), nullptr, nullptr) != KvxDbgSelSet::kSelected) {
    return false;
  }
  selection.asArray(ids);
  return !ids.isEmpty();
}

//! One picked entity (on a locked layer too); false for anything but a pick.
bool PickReference(const char* key, KcDbObjectId& reference) {
  const CString prompt = Text(key, u"选择参照对象");
  KvxDbgUiPrEntity pick(prompt.GetString(), nullptr);
  pick.setAllowNone(false);
  pick.setFilterLockedLayers(false);
  if (pick.go() != KvxDbgUiPrBase::kNormal) {
    return false;
  }
  reference = pick.objectId();
  return true;
}

void NextTo(const KcArray<KcDbObjectId>& ids, const char* referenceKey, bool above) {
  KcDbObjectId reference;
  if (!PickReference(referenceKey, reference)) {
    return;
  }
  if (above) {
    drawOrderTop(ids, reference);
  } else {
    drawOrderButtom(ids, reference);
  }
}

}  // namespace

void RunDrawOrder() {
  KcArray<KcDbObjectId> ids;
  if (!SelectEntities("ID_USER_SELECT3", ids)) {
    return;
  }
  const CString message = Text("ID_INPUT_SORT", u"输入对象排序选项 [对象上(A)/对象下(U)/最前(F)/最后(B)]");
  const CString behind = Text("ID_BEHIND", u"最后");
  KvxDbgUiPrKeyWordDef option(message.GetString(), u"A U F B", u"B", behind.GetString());
  if (option.go() != KvxDbgUiPrBase::kNormal) {
    return;
  }
  if (option.isKeyWordPicked(u"A")) {
    NextTo(ids, "ID_SELECT_REFERENCE2", true);
  } else if (option.isKeyWordPicked(u"U")) {
    NextTo(ids, "ID_SELECT_REFERENCE3", false);
  } else if (option.isKeyWordPicked(u"F")) {
    drawOrderTopmost(ids);
  } else if (option.isKeyWordPicked(u"B")) {
    drawOrderButtomost(ids);
  }
}

void RunTop() {
  KcArray<KcDbObjectId> ids;
  if (SelectEntities("ID_USER_SELECT", ids)) {
    NextTo(ids, "ID_SELECT_REFERENCE", true);
  }
}

void RunButtom() {
  KcArray<KcDbObjectId> ids;
  if (SelectEntities("ID_USER_SELECT2", ids)) {
    NextTo(ids, "ID_SELECT_REFERENCE1", false);
  }
}

void RunTopmost() {
  KcArray<KcDbObjectId> ids;
  if (SelectEntities("ID_USER_SELECT", ids)) {
    drawOrderTopmost(ids);
  }
}

void RunButtomost() {
  KcArray<KcDbObjectId> ids;
  if (SelectEntities("ID_USER_SELECT1", ids)) {
    drawOrderButtomost(ids);
  }
}

}  // namespace KvDrawOrderCommand
