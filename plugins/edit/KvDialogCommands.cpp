// The dialog commands and what they do after their dialogs.
#include "plugins/edit/KvDialogCommands.h"

#include "plugins/edit/CInsertBlock.h"
#include "plugins/edit/CMakeBlock.h"
#include "plugins/edit/KvArrayCommand.h"
#include "plugins/edit/KvEditResources.h"
#include "plugins/edit/KvEditTexts.h"

#include "kvxdbg/KvxDbgUiPrPoint.h"

#include "control/api/Tarvo.h"

#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/dimensions/KcDbDimension.h"
#include "drawing/editor/KvxDbgSelSet.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/runtime/KvCommandLinePrint.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvSwitchGuards.h"
#include "drawing/runtime/KvxDbgRbList.h"

namespace KvDialogCommands {

namespace {

using KvEditTexts::Text;

constexpr int kTypeCode = 5020;
constexpr int kDimensionRebuildStatus = 2;

// The unnamed pointer lives only until the end of the return expression, so the object is closed
// again before MarkChanged opens it a second time for write.
template <typename T>
bool IsA(const KcDbObjectId& id) {
  return KcDbObjectPointer<T>(id, KcDb::kForRead).openStatus() == Kcad::eOk;
}

//! Opens `id` for write when it is a T, marks it changed and closes it. The class is checked on a
//! read open, so nothing else gets opened for write.
template <typename T>
void MarkChanged(const KcDbObjectId& id) {
  if (!IsA<T>(id)) {
    return;
  }
  KcDbObjectPointer<T> object(id, KcDb::kForWrite);
  if (object.openStatus() == Kcad::eOk) {
    // Nothing on the entity is edited. The mark alone is what makes the closing at the end of this
    // function treat it as changed.
    object->assertWriteEnabled(true, true, true);
  }
}

// A null filter places no restriction on the selection. When the selection reports anything but
// kSelected the array stays empty, so callers test for emptiness and need no separate status.
KcArray<KcDbObjectId> AllEntities(const resbuf* filter) {
  KcArray<KcDbObjectId> ids;
  KvxDbgSelSet selection;
  if (selection.allSelect(filter) == KvxDbgSelSet::kSelected) {
    selection.asArray(ids);
  }
  return ids;
}

// Wrapped in a plain function so that RunArray can hand it on as a callback. The resources are
// pushed only when the dialog is really asked for, not for the argument form.
void ShowArrayWithResources() { KvEditResources::RunWithResources(&KvEditDialogs::ShowArray); }

}  // namespace

void RebuildDimensions() {
  const KcArray<KcDbObjectId> ids = AllEntities(nullptr);
  for (int i = 0; i < ids.length(); ++i) {
    // Drag status 2 is the builder's state while a style change is applied.
    const CSetDimDragStatus status(kDimensionRebuildStatus, 0);
    // MarkChanged closes the dimension before it returns, so the closing still happens while the
    // status guard above is alive. The guard ends with each turn of the loop and a new one is made
    // for the next entity.
    MarkChanged<KcDbDimension>(ids[i]);
  }
}

void RefreshTexts() {
  // The list is a named variable so that it outlives the selection that reads it. The final 0 ends
  // the argument list of the builder call.
  const KvxDbgRbList filter(Kv::kcutBuildList(kTypeCode, u"TEXT", 0));
  const KcArray<KcDbObjectId> ids = AllEntities(filter);
  for (int i = 0; i < ids.length(); ++i) {
    MarkChanged<KcDbText>(ids[i]);
  }
}

// The choice is taken by value: the objects and the base point picked on screen replace the fields
// of this copy, and the caller's choice stays as the dialog left it.
bool MakeBlockFrom(KvMakeBlockChoice choice) {
  if (choice.objectsOnScreen) {
    // Objects the dialog already held are dropped first, so a cancelled selection cannot fall back
    // on them.
    choice.ids.removeAll();
    KvxDbgSelSet selection;
    const CString prompt = Text("ID_USER_SELECT4", u"选择对象:");
    if (selection.userSelect(prompt.GetString(), nullptr, nullptr) == KvxDbgSelSet::kSelected) {
      selection.asArray(choice.ids);
    }
    // This one test covers both a cancelled selection and one that ended with no objects.
    if (choice.ids.isEmpty()) {
      Kv::kcutPrompt(Text("ID_NOT_SELECT", u"\n 未选定对象").GetString());
      return false;
    }
  } else if (choice.ids.isEmpty()) {
    return false;
  }
  if (choice.baseOnScreen) {
    const CString prompt = Text("ID_INSERT_POINT", u"指定插入基点");
    KvxDbgUiPrPoint point(prompt.GetString(), nullptr);
    point.setDynamicInputType(2);
    // Any result other than a normal point, a cancel included, leaves before the builder is
    // constructed, so no block is made.
    if (point.go() != KvxDbgUiPrBase::kNormal) {
      return false;
    }
    choice.basePoint = point.value();
  }
  return CMakeBlock(choice.name, choice.description, choice.mode, choice.basePoint, choice.ids).makeBlock();
}

void RunHatch() { KvEditResources::RunWithResources(&KvEditDialogs::ShowHatch); }

void RunLineWeight() { KvEditResources::RunWithResources(&KvEditDialogs::ShowLineWeight); }

void RunPointStyle() { KvEditResources::RunWithResources(&KvEditDialogs::ShowPointStyle); }

// The dialog's answer comes out through the captured flag, which starts as false. The rebuild
// waits until RunWithResources has returned, so the dialog is gone before the drawing's dimensions
// are touched.
void RunDimStyle() {
  bool changed = false;
  KvEditResources::RunWithResources([&changed] { changed = KvEditDialogs::ShowDimStyle(); });
  if (changed) {
    RebuildDimensions();
  }
}

void RunBlock() {
  // Declared first and therefore destroyed last: the prompts that MakeBlockFrom loads after the
  // dialog still find the resources pushed. RunInsert relies on the same order for its on-screen
  // steps.
  const KvEditResourceScope resources;
  KvMakeBlockChoice choice;
  if (KvEditDialogs::ShowMakeBlock(choice)) {
    MakeBlockFrom(choice);
  }
}

void RunInsert() {
  const KvEditResourceScope resources;
  KvInsertChoice c;
  if (!KvEditDialogs::ShowInsert(c)) {
    return;
  }
  CInsertBlock(c.path, c.name, c.position, c.scale, c.rotation, c.pointOnScreen, c.scaleOnScreen, c.rotationOnScreen,
               c.redefine, c.uniform, c.explode)
      .insertBlock();
}

void RunQuickSelect() {
  // The check uses no filter, so a single entity of whatever kind is enough to open the dialog. An
  // empty drawing gets the message instead.
  if (AllEntities(nullptr).isEmpty()) {
    Tarvo::KvMessageBox(Text("ID_ARX_QUICK_SELECT1", u"没有图元可以选择"), 0, nullptr);
    return;
  }
  KvEditResources::RunWithResources(&KvEditDialogs::ShowQuickSelect);
}

void RunArray() { runArrayCommand(&ShowArrayWithResources); }

// Works as RunDimStyle does: the texts are marked only after the dialog has closed, and only when
// it reports a saved style.
void RunTextStyle() {
  bool saved = false;
  KvEditResources::RunWithResources([&saved] { saved = KvEditDialogs::ShowTextStyle(); });
  if (saved) {
    RefreshTexts();
  }
}

void RunFindText() { KvEditDialogs::ShowOrHideFindText(); }

void RunSelectRange() { KvEditDialogs::PickFindTextRange(); }

}  // namespace KvDialogCommands
