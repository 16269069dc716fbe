// The edit helpers and the double-click's steps: the definitions of what TextEditHelpers.h declares
// (described there).
#include "plugins/inspector/TextEditHelpers.h"

#include "plugins/inspector/KvTextEditors.h"

#include "control/api/ML.h"
#include "control/api/Tarvo.h"

#include "drawing/complex/KcDbComment.h"
#include "drawing/complex/KcDbMText.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbText.h"

#include <memory>

int EditSingleLineText(KcDbText* text) {
  const XCHAR* old = text != nullptr ? text->textStringConst() : nullptr;
  if (old == nullptr || old[0] == 0) {
    return 0;
  }
  KvTextEditors* editors = KvTextEditors::Installed();
  CString edited(old);
  if (editors == nullptr || !editors->EditString(edited)) {
    return 1;
  }
  if (edited.IsEmpty()) {
    Tarvo::KvMessageBox(u"字符串内容不能为空", 0, nullptr);
  } else {
    text->setTextString(edited.GetString());
  }
  return 1;
}

int EditMultiLineText(KcDbMText* text) {
  KcDbDatabase* database = text != nullptr ? text->database() : nullptr;
  KvTextEditors* editors = KvTextEditors::Installed();
  if (database == nullptr || editors == nullptr) {
    return 0;
  }
  return editors->EditMText(*database, *text, KvTextEditors::MTextOptions{}) ? 1 : 0;
}

int EditComment(KcDbComment* comment) {
  KcDbDatabase* database = comment != nullptr ? comment->database() : nullptr;
  KvTextEditors* editors = KvTextEditors::Installed();
  if (database == nullptr || editors == nullptr) {
    return 0;
  }
  // The label is a text of its own, never added to the drawing.
  const std::unique_ptr<KcDbMText> label(comment->createDimText());
  if (label == nullptr) {
    return 0;
  }
  KvTextEditors::MTextOptions options;
  options.applyColor = true;
  if (!editors->EditMText(*database, *label, options)) {
    return 0;
  }
  comment->copyPropFromMText(label.get());
  return 1;
}

namespace TextEditing {
namespace {

KcDbObjectId LayerOf(const KcDbObjectId& id) {
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
  return entity.openStatus() == Kcad::eOk ? entity->layerId() : KcDbObjectId();
}

bool OnUsableLayer(const KcDbObjectId& id) {
  KcDbObjectPointer<KcDbLayerTableRecord> layer(LayerOf(id), KcDb::kForRead);
  return layer.openStatus() == Kcad::eOk && !layer->isLocked() && !layer->isFrozen() && !layer->isOff();
}

}  // namespace

KcDbObjectId FirstOnUsableLayer(const KcArray<KcDbObjectId>& ids) {
  for (int i = 0; i < ids.length(); ++i) {
    if (OnUsableLayer(ids[i])) {
      return ids[i];
    }
  }
  return KcDbObjectId();
}

namespace {

//! The helper of the entity's class run on it, open for write; whether the double-click is handled.
long EditOpened(KcDbEntity* entity, int& edited) {
  if (KcDbText* text = KcDbText::cast(entity)) {
    edited = entity->upgradeOpen() == Kcad::eOk ? EditSingleLineText(text) : 0;
    return 0;
  }
  if (KcDbMText* mtext = KcDbMText::cast(entity)) {
    edited = entity->upgradeOpen() == Kcad::eOk ? EditMultiLineText(mtext) : 0;
    return 1;
  }
  if (KcDbComment* comment = KcDbComment::cast(entity)) {
    edited = entity->upgradeOpen() == Kcad::eOk ? EditComment(comment) : 0;
    return 1;
  }
  return 0;
}

}  // namespace

long EditByClass(const KcDbObjectId& id, COcxDlg* control) {
  int edited = 0;
  long handled = 0;
  {
    // Closed at the end of this scope, before the redraw, so that the display shows the change.
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    if (entity.openStatus() != Kcad::eOk) {
      return 0;
    }
    handled = EditOpened(entity.object(), edited);
  }
  if (edited != 0) {
    Tarvo::UpdateDisplay(control);
  }
  return handled;
}

}  // namespace TextEditing
