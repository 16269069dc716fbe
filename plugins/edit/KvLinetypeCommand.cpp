// The linetype command: loading through the control core's loading dialog and load procedure, and
// the three scales.
#include "plugins/edit/KvLinetypeCommand.h"

#include "plugins/edit/KvEditTexts.h"

#include "kvxdbg/KvxDbgUiPrDouble.h"
#include "kvxdbg/KvxDbgUiPrKeyWord.h"

#include "control/api/Tarvo.h"
#include "control/dialogs/KvLinetypeLoading.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/editor/KvEditorFunctions.h"
#include "drawing/editor/KvxDbgSelSet.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KvCommandLinePrint.h"

#include <set>

namespace {

using KvEditTexts::Text;

// Runs the linetype command as one prompt step that branches on a keyword. CTarvoLinetype::run
// shows the two drawing scales, asks for an option and hands over to loadFromFile, askDrawingScale
// or scaleEntities, whose result becomes its own. Both scale branches ask for their number through
// AskScale, and the drawing-wide settings are read from and written to the working database.
// Nothing is stored in the command object between steps.
constexpr unsigned kOkBox = 0;
constexpr unsigned kYesNoBox = 4;
constexpr int kYes = 6;
constexpr int kPositive = 3;
constexpr double kSameScale = 1e-10;

// Gives null when there are no host services. run tests for that before it offers the options, and
// askDrawingScale relies on this test.
KcDbDatabase* WorkingDatabase() {
  KcDbHostApplicationServices* services = Kv::kcdbHostApplicationServices();
  return services != nullptr ? services->workingDatabase() : nullptr;
}

CString ScaleText(double value) { return Kv::kcdbRToS(value, -1, -1, false); }

//! The number prompt "输入比例"/"输入线型比例" with `current` as its default; false unless a value came.
bool AskScale(const CString& prompt, double current, double& value) {
  // The current value goes in as the prompt's default, and kPositive restricts what the prompt
  // accepts. On any status but kNormal, value keeps what the caller put there.
  KvxDbgUiPrDoubleDef ask(prompt.GetString(), nullptr, kPositive, current);
  if (ask.go() != KvxDbgUiPrBase::kNormal) {
    return false;
  }
  value = ask.value();
  return true;
}

}  // namespace

CTarvoLinetype::~CTarvoLinetype() = default;

bool CTarvoLinetype::run() {
  KcDbDatabase* database = WorkingDatabase();
  if (database == nullptr) {
    return false;
  }
  CString current;
  current.Format(Text("ID_ARX_LINETYPE2", u"\n 当前全局线型比例:%s,默认线型比例:%s").GetString(),
                 ScaleText(database->ltscale()).GetString(), ScaleText(database->celtscale()).GetString());
  Kv::kcutPrompt(current.GetString());
  const CString options =
      Text("ID_ARX_LINETYPE1", u"[从文件加载线型(F)/设置全局比例(S)/设置默认比例(R)/修改对象比例(A)]");
  KvxDbgUiPrKeyWord option(options.GetString(), u"F S R A");
  if (option.go() != KvxDbgUiPrBase::kNormal) {
    return false;
  }
  if (option.isKeyWordPicked(u"F")) {
    return loadFromFile();
  }
  if (option.isKeyWordPicked(u"S") || option.isKeyWordPicked(u"R")) {
    // S and R share one function; the flag is true for S, so R arrives as false and works on
    // CELTSCALE.
    return askDrawingScale(option.isKeyWordPicked(u"S"));
  }
  return option.isKeyWordPicked(u"A") && scaleEntities();
}

bool CTarvoLinetype::loadFromFile() {
  CString name, description, definition;
  if (!Tarvo::ShowLoadLinetypeDialog(name, description, definition, nullptr)) {
    return false;
  }
  KcDbDatabase* database = WorkingDatabase();
  const KvLinetypeLoadResult result =
      KvLinetypeLoading::LoadEntry(database, name, description, definition, [](const CString& existing) {
        return Tarvo::KvMessageBox(KvLinetypeLoading::ReplaceQuestion(existing), kYesNoBox, nullptr) == kYes;
      });
  if (result.status == KvLinetypeLoadStatus::kBadDefinition) {
    Tarvo::KvMessageBox(Text("ID_ARX_LINETYPE4", u"文件中的线型数据不正确，加载失败"), kOkBox, nullptr);
    return false;
  }
  // Only an added or replaced linetype goes on to setCeltype; with any other status the current
  // linetype stays as it was.
  if (result.status != KvLinetypeLoadStatus::kAdded && result.status != KvLinetypeLoadStatus::kReplaced) {
    return false;
  }
  database->setCeltype(result.id);
  return true;
}

bool CTarvoLinetype::askDrawingScale(bool global) {
  KcDbDatabase* database = WorkingDatabase();
  const double current = global ? database->ltscale() : database->celtscale();
  double value = current;
  if (!AskScale(Text("ID_ARX_LINETYPE3", u"输入比例"), current, value)) {
    return false;
  }
  // Regenerating redraws the whole drawing, so it is done only after a real change. Accepting the
  // default 1.0 sets nothing and still returns true.
  if (!Tarvo::IsEqual(value, current, kSameScale)) {
    if (global) {
      database->setLtscale(value);
    } else {
      database->setCeltscale(value);
    }
    Kv::Regen(nullptr, KcDbObjectId(), true);
  }
  return true;
}

bool CTarvoLinetype::scaleEntities() {
  KvxDbgSelSet selection;
  const CString prompt = Text("ID_ARX_SampleCurve", u"选择修改线型比例的对象:");
  if (selection.userSelect(prompt.GetString(), nullptr, nullptr) != KvxDbgSelSet::kSelected) {
    return false;
  }
  KcArray<KcDbObjectId> ids;
  selection.asArray(ids);
  // The set is ordered, so its first and last elements are the smallest and largest scale. Scales
  // 1, 2 and 6 offer (1 + 6) / 2 = 3.5 as default.
  std::set<double> scales;
  for (int i = 0; i < ids.length(); ++i) {
    KcDbObjectPointer<KcDbEntity> entity(ids[i], KcDb::kForRead);
    if (entity.openStatus() == Kcad::eOk) {
      scales.insert(entity->linetypeScale());
    }
  }
  // An empty set means that no selected entity could be opened; begin and rbegin must not be
  // dereferenced then.
  if (scales.empty()) {
    return false;
  }
  double value = 0;
  if (!AskScale(Text("ID_ARX_LINETYPE3", u"输入线型比例"), (*scales.begin() + *scales.rbegin()) / 2, value)) {
    return false;
  }
  // The entities are opened a second time, now for writing, only after a value was given, so
  // cancelling the prompt leaves them untouched. One that does not open is passed over.
  for (int i = 0; i < ids.length(); ++i) {
    KcDbObjectPointer<KcDbEntity> entity(ids[i], KcDb::kForWrite);
    if (entity.openStatus() == Kcad::eOk) {
      entity->setLinetypeScale(value);
    }
  }
  return true;
}

namespace KvLinetypeCommand {

void Run() {
  CTarvoLinetype command;
  command.run();
}

}  // namespace KvLinetypeCommand
