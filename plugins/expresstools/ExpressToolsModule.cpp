// ExpressToolsModule: the definitions of what ExpressToolsModule.h declares (described there).
#include "plugins/expresstools/ExpressToolsModule.h"

#include "plugins/expresstools/CommentCommands.h"
#include "plugins/expresstools/CommentFunctions.h"
#include "plugins/expresstools/DrawingQueries.h"
#include "plugins/expresstools/KvCommentEntity.h"
#include "plugins/expresstools/KvStampEntity.h"
#include "plugins/expresstools/MarkingCommands.h"
#include "plugins/expresstools/MeasureCommands.h"
#include "plugins/expresstools/PasswordDrawings.h"
#include "plugins/expresstools/StampFunctions.h"
#include "plugins/expresstools/StrokeCommands.h"

#include "drawing/editor/KvCommandContext.h"
#include "drawing/runtime/KcRxAppPacket.h"
#include "drawing/runtime/KvArxServices.h"

#include <iterator>

namespace ExpressTools {
namespace {

// Handles the module's load and unload messages from two constant tables, one of commands and one
// of custom functions. On load, Entry registers the two entity classes first, then adds the table
// rows to the command stack and the function registry. On unload it removes both groups by name
// and leaves the classes registered. Commands and Functions hand out the same tables, so what a
// caller lists is what Load registers.
constexpr const XCHAR* kCommandNames[] = {
    u"_KvMeasurementDistance", u"_Revcloud",     u"KvET_DrawComment", u"KvET_DrawCircleComment",
    u"KvET_DrawStamp",         u"KvET_CaleArea", u"KvET_Pencil",      u"KvET_SignName",
    u"Kv_ClearTouch",          u"Kv_SaveTouch",  u"KvET_SignName"};

// Each row takes its name by index from kCommandNames, so the two arrays must keep the same order.
// Rows 7 and 10 carry the same name and the same handler.
const CommandRow kCommands[] = {
    {kCommandNames[0], MeasureDistanceCommand}, {kCommandNames[1], RevcloudCommand},
    {kCommandNames[2], DrawCommentCommand},     {kCommandNames[3], DrawCircleCommentCommand},
    {kCommandNames[4], DrawStampCommand},       {kCommandNames[5], CaleAreaCommand},
    {kCommandNames[6], PencilCommand},          {kCommandNames[7], SignNameCommand},
    {kCommandNames[8], ClearTouchCommand},      {kCommandNames[9], SaveTouchCommand},
    {kCommandNames[10], SignNameCommand},
};
// Catches a name added without its row, or a row without its name; a changed order is not caught.
static_assert(std::size(kCommands) == std::size(kCommandNames));

const FunctionRow kFunctions[] = {
    {u"KvET_DrawComment", DrawComment},
    {u"KvET_DrawComment2", DrawComment2},
    {u"KvET_GetAllComment", GetAllComment},
    {u"KvET_DeleteAllComment", DeleteAllComment},
    {u"KvET_DeleteComment", DeleteComment},
    {u"KvET_SetCommentText", SetCommentText},
    {u"KvET_DrawStamp", DrawStamp},
    {u"KvET_GetAllStamp", GetAllStamp},
    {u"KvET_DeleteAllStamp", DeleteAllStamp},
    {u"KvET_SaveEncryptionDWG", SaveEncryptionDWG},
    {u"KvET_OpenEncryptionDWG", OpenEncryptionDWG},
    {u"KvET_GetBoundingBox", GetBoundingBox},
    {u"KvET_DrawStampEx", DrawStampEx},
    {u"KvET_IsHaveBarCode", IsHaveBarCode},
};

// Set by RegisterClasses and not cleared on unload, since the classes stay.
bool g_registeredClasses = false;

// A class pointer that is already set skips its registration, so a second load message does not
// register that class again.
void RegisterClasses() {
  if (KvCommentEntity::gpDesc == nullptr) {
    RegisterKvCommentEntityClass();
  }
  if (KvStampEntity::gpDesc == nullptr) {
    RegisterKvStampEntityClass();
  }
  g_registeredClasses = g_registeredClasses || KvCommentEntity::gpDesc != nullptr || KvStampEntity::gpDesc != nullptr;
}

void Load() {
  // The module is not unlocked: it registers entity classes, whose objects outlive any unload.
  RegisterClasses();
  // Without a command stack the commands are skipped, but the custom functions below are still
  // added.
  if (KcEdCommandStack* stack = Kv::kcedRegCmds()) {
    for (const CommandRow& row : kCommands) {
      stack->addCommand(kCommandGroup, row.name, row.name, kCommandFlags, row.handler);
    }
  }
  for (const FunctionRow& row : kFunctions) {
    Kv::AddCustomFunction(kFunctionGroup, row.name, row.function, 0);
  }
}

void Unload() {
  if (KcEdCommandStack* stack = Kv::kcedRegCmds()) {
    stack->removeGroup(kCommandGroup);
  }
  Kv::RemoveCustomFunction(kFunctionGroup, nullptr);
}

}  // namespace

const CommandRow* Commands(int& count) {
  count = static_cast<int>(std::size(kCommands));
  return kCommands;
}

const FunctionRow* Functions(int& count) {
  count = static_cast<int>(std::size(kFunctions));
  return kFunctions;
}

bool RegisteredEntityClasses() { return g_registeredClasses; }

// Messages other than load and unload are ignored, and 0 is returned even when a registration did
// not succeed.
std::int32_t Entry(std::int32_t message, void* /*appPacket*/) {
  if (message == kLoadModule) {
    Load();
  } else if (message == kUnloadModule) {
    Unload();
  }
  return 0;
}

}  // namespace ExpressTools
