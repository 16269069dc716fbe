// The commands of the plug-in: the definitions of what InspectorCommands.h declares (described there).
#include "plugins/inspector/InspectorCommands.h"

#include "control/api/Tarvo.h"

#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/editor/KvCommandContext.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvCommandLinePrint.h"

#include <iterator>

namespace InspectorCommands {
namespace {

template <std::size_t I>
void NotBuiltYet() {
  Kv::kcutPrintf(u"\n%s: not built yet", kCommands[I].name);
}

//! "Kv_Properties": the current control's palette shown when hidden and hidden when shown, while the
//! palette is enabled.
void ToggleProperties() {
  if (Tarvo::IsEnablePropertyEditWindow()) {
    COcxDlg* control = Tarvo::GetCurOcxHandle();
    Tarvo::ShowPropertyEditWindow(control, Tarvo::IsShowPropertyEditWindow(control) ? 0 : 1);
  }
}

//! "Kv_ShowProperties": the current control's palette shown, while the palette is enabled.
void ShowProperties() {
  if (Tarvo::IsEnablePropertyEditWindow()) {
    Tarvo::ShowPropertyEditWindow(Tarvo::GetCurOcxHandle(), 1);
  }
}

constexpr KcEdCommandFunc kHandlers[] = {NotBuiltYet<0>, ToggleProperties, ShowProperties, NotBuiltYet<3>,
                                         NotBuiltYet<4>, NotBuiltYet<5>,   NotBuiltYet<6>};
static_assert(std::size(kHandlers) == std::size(kCommands));

bool g_functionAdded = false;

bool ShowMTextDialog(KvResbuf* /*arguments*/, KvResbuf* /*result*/) {
  Kv::kcutPrintf(u"\n%s: not built yet", kShowMTextDialog);
  return false;
}

}  // namespace

void Register() {
  KcEdCommandStack* stack = Kv::kcedRegCmds();
  if (stack != nullptr) {
    for (std::size_t i = 0; i < std::size(kCommands); ++i) {
      stack->addCommand(kGroup, kCommands[i].name, kCommands[i].name, kCommands[i].flags, kHandlers[i]);
    }
  }
  // Registered again on a later load, the function is still this module's to remove.
  if (!g_functionAdded) {
    g_functionAdded = Kv::AddCustomFunction(kFunctionGroup, kShowMTextDialog, ShowMTextDialog, 0) == Kcad::eOk;
  }
}

void Remove() {
  if (KcEdCommandStack* stack = Kv::kcedRegCmds()) {
    stack->removeGroup(kGroup);
  }
  // A function of that name that another module registered first stays.
  if (g_functionAdded) {
    Kv::RemoveCustomFunction(kFunctionGroup, kShowMTextDialog);
    g_functionAdded = false;
  }
}

}  // namespace InspectorCommands
