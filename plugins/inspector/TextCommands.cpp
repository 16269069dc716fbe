// The text commands and the custom function: the definitions of what TextCommands.h declares
// (described there).
#include "plugins/inspector/TextCommands.h"

#include "plugins/inspector/InspectorContainers.h"
#include "plugins/inspector/KvTextEditors.h"
#include "plugins/inspector/TextEditHelpers.h"

#include "control/api/ML.h"
#include "control/api/Tarvo.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbTextStyleTable.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/database/KvIdList.h"
#include "drawing/document/KcApDocManager.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/editor/KvCommandContext.h"
#include "drawing/editor/KvEditorFunctions.h"
#include "drawing/editor/KvPromptFunctions.h"
#include "drawing/editor/KvxDbgSelSet.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/Resbuf.h"

#include <cstdlib>
#include <memory>

namespace TextCommands {
namespace {

constexpr std::int16_t kObjectIdCode = -8000;
constexpr double kNewTextWidth = 1000.0;

//! The id an argument list's first item names: an id the drawing library handed out, else null.
KcDbObjectId FirstIdArgument(const resbuf* arguments) {
  if (arguments == nullptr || arguments->restype != kObjectIdCode || arguments->resval.rint64 == 0) {
    return KcDbObjectId();
  }
  return KvIdList::checkedId(arguments->resval.rint64);
}

KcDbDatabase* WorkingDatabase() {
  KcDbHostApplicationServices* services = Kv::kcdbHostApplicationServices();
  return services != nullptr ? services->workingDatabase() : nullptr;
}

double RememberedHeight() {
  const CString text = Tarvo::GetProfileStringW(kHeightEntry, u"3", kHeightSection);
  return std::strtod(text.ToUtf8().GetString(), nullptr);
}

//! A new text at `location` with the working database's current style, colour and layer.
std::unique_ptr<KcDbMText> NewText(KcDbDatabase& database, const KcGePoint3d& location) {
  auto text = std::make_unique<KcDbMText>();
  text->setLocation(location);
  text->setRotation(0.0);
  text->setWidth(kNewTextWidth);
  text->setAttachment(KcDbMText::kBottomLeft);
  text->setTextStyle(database.textstyle());
  text->setColor(database.cecolor());
  text->setLayer(database.clayer());
  text->setTextHeight(RememberedHeight());
  return text;
}

CString StyleName(const KcDbObjectId& style) {
  return style.isNull() ? CString() : KvxDbgUtils::getSymbolTableRecordName(style, true);
}

void AddAnswers(const KcDbMText& text, KvResbuf* result) {
  if (result == nullptr) {
    return;
  }
  result->AddString(text.contents().GetString());
  result->AddDouble(text.textHeight());
  result->AddLong(text.colorIndex());
  result->AddString(StyleName(text.textStyle()).GetString());
}

//! The text the list's items describe, with the single-height choice of its fifth item.
std::unique_ptr<KcDbMText> TextFromItems(const KvResbuf& items, KcDbDatabase& drawing, bool& singleHeight) {
  auto text = std::make_unique<KcDbMText>();
  CString contents;
  if (items.AtString(0, contents)) {
    text->setContents(contents.GetString());
  }
  double height = 0;
  if (items.AtDouble(1, height)) {
    text->setTextHeight(height);
  }
  bool found = false;
  const std::int32_t colour = items.AtLong(2, &found);
  if (found && colour >= 0 && colour <= 256) {
    text->setColorIndex(static_cast<std::uint16_t>(colour));
  }
  CString styleName;
  if (items.AtString(3, styleName)) {
    KcDbSymbolTableRecordPointer<KcDbTextStyleTableRecord> style(styleName.GetString(), &drawing, KcDb::kForRead);
    if (style.openStatus() == Kcad::eOk) {
      text->setTextStyle(style->objectId());
    }
  }
  const std::int32_t single = items.AtLong(4, &found);
  singleHeight = found && single != 0;
  return text;
}

}  // namespace

void DrawMText() {
  double picked[3] = {0, 0, 0};
  const CString prompt = ML::GetLanguageString("ID_INSERTBLK_TIP1", u"\n 点取文字插入点：", nullptr);
  if (Kv::kcedGetPoint(nullptr, prompt.GetString(), picked) != KvRb::kRtNorm) {
    return;
  }
  KcDbDatabase* database = WorkingDatabase();
  KvTextEditors* editors = KvTextEditors::Installed();
  if (database == nullptr || editors == nullptr) {
    return;
  }
  const KcGePoint3d location = KvxDbgUtils::ucsToWcs(KcGePoint3d(picked[0], picked[1], picked[2]), database);
  std::unique_ptr<KcDbMText> text = NewText(*database, location);
  KvTextEditors::MTextOptions options;
  options.setWidth = true;
  if (!editors->EditMText(*database, *text, options)) {
    return;
  }
  const double height = text->textHeight();
  // The space takes the text over (and closes it) once it is added.
  if (KvxDbgUtils::addToCurrentSpaceAndClose(text.get(), database) != 0) {
    return;
  }
  text.release();
  CString remembered;
  remembered.Format(u"%lf", height);
  Tarvo::SetProfileString(kHeightEntry, remembered.GetString(), kHeightSection);
}

void EditEntity(CObjectPropertyDialogContainer* palettes) {
  if (!Tarvo::IsEnablePropertyEditWindow()) {
    return;
  }
  const KcDbObjectId id = FirstIdArgument(Kv::kcedGetArgs());
  if (id.isNull()) {
    return;
  }
  Tarvo::ShowPropertyEditWindow(Tarvo::GetCurOcxHandle(), 1);
  KcApDocManager* documents = Kv::kcDocManager();
  CObjectPropertyDialog* palette = palettes != nullptr && documents != nullptr && documents->curDocument() != nullptr
                                       ? palettes->docData(documents->curDocument())
                                       : nullptr;
  if (palette != nullptr && palette->HasWindow()) {
    KcArray<KcDbObjectId> ids;
    ids.append(id);
    palette->SetSelection(ids);
  }
}

void EditText() {
  const resbuf* arguments = Kv::kcedGetArgs();
  KcDbObjectId id;
  if (arguments != nullptr && arguments->restype == kObjectIdCode) {
    id = FirstIdArgument(arguments);
  } else {
    KvxDbgSelSet first;
    KcArray<KcDbObjectId> ids;
    if (first.impliedSelect() == KvxDbgSelSet::kSelected) {
      first.asArray(ids);
    }
    id = ids.length() > 0 ? ids[0] : KcDbObjectId();
  }
  if (id.isNull()) {
    return;
  }
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
  if (entity.openStatus() != Kcad::eOk) {
    return;
  }
  if (KcDbText* text = KcDbText::cast(entity.object())) {
    if (entity->upgradeOpen() == Kcad::eOk) {
      EditSingleLineText(text);
    }
  } else if (KcDbMText* mtext = KcDbMText::cast(entity.object())) {
    if (entity->upgradeOpen() == Kcad::eOk) {
      EditMultiLineText(mtext);
    }
  }
}

bool ShowMTextDialog(KvResbuf* arguments, KvResbuf* result) {
  KvTextEditors* editors = KvTextEditors::Installed();
  if (arguments == nullptr || arguments->GetCount() == 0 || editors == nullptr) {
    return false;
  }
  if (arguments->ItemDataType(0) == kObjectIdCode) {
    KcDbObjectPointer<KcDbMText> text(KvIdList::checkedId(arguments->AtObjectId(0)), KcDb::kForWrite);
    KcDbDatabase* database = text.openStatus() == Kcad::eOk ? text->database() : nullptr;
    if (database == nullptr || !editors->EditMText(*database, *text.object(), KvTextEditors::MTextOptions{})) {
      return false;
    }
    AddAnswers(*text.object(), result);
    return true;
  }
  KcDbDatabase* drawing = Kv::kcdbCurDwg();
  if (drawing == nullptr) {
    return false;
  }
  KvTextEditors::MTextOptions options;
  const std::unique_ptr<KcDbMText> text = TextFromItems(*arguments, *drawing, options.singleHeight);
  if (!editors->EditMText(*drawing, *text, options)) {
    return false;
  }
  AddAnswers(*text, result);
  return true;
}

}  // namespace TextCommands
