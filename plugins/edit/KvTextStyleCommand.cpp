// The text-style command.
#include "plugins/edit/KvTextStyleCommand.h"

#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/editor/KvxDbgSelSet.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvxDbgRbList.h"
#include "drawing/runtime/Resbuf.h"

namespace KvTextStyleCommand {

namespace {

// Runs the dialog set through SetDialog and, when it reports true, has RefreshTexts reopen the
// drawing's texts for write. Without a dialog Run does nothing, so SetDialog must come first.
constexpr int kEntityType = 5020;

bool (*g_dialog)() = nullptr;

}  // namespace

void SetDialog(bool (*dialog)()) { g_dialog = dialog; }

int RefreshTexts() {
  const KvxDbgRbList filter(Kv::kcutBuildList(kEntityType, u"TEXT", 0));
  KvxDbgSelSet selection;
  // A selection that finds no text ends here too, with 0.
  if (selection.allSelect(filter) != KvxDbgSelSet::kSelected) {
    return 0;
  }
  KcArray<KcDbObjectId> ids;
  selection.asArray(ids);
  int opened = 0;
  for (int i = 0; i < ids.length(); ++i) {
    KcDbObjectPointer<KcDbEntity> text(ids[i], KcDb::kForWrite);
    // Texts that cannot be opened for write are passed over and not counted.
    if (text.openStatus() == Kcad::eOk) {
      text->assertWriteEnabled();
      ++opened;
    }
  }
  return opened;
}

void Run() {
  if (g_dialog != nullptr && g_dialog()) {
    RefreshTexts();
  }
}

}  // namespace KvTextStyleCommand
