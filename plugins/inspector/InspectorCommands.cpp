// The commands of the plug-in: the definitions of what InspectorCommands.h declares (described there).
#include "plugins/inspector/InspectorCommands.h"

#include "plugins/inspector/CObjectPropertyData.h"
#include "plugins/inspector/InspectorContainers.h"
#include "plugins/inspector/KvGridWriteBack.h"
#include "plugins/inspector/TextCommands.h"

#include "control/api/ML.h"
#include "control/api/Tarvo.h"

#include "drawing/document/KcApDocManager.h"
#include "drawing/document/KvResbuf.h"

#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/editor/KvCommandContext.h"
#include "drawing/runtime/KvArxServices.h"

#include <cstdlib>
#include <iterator>

namespace InspectorCommands {
namespace {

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

CObjectPropertyDialogContainer* g_palettes = nullptr;

void EditEntity() { TextCommands::EditEntity(g_palettes); }

constexpr KcEdCommandFunc kHandlers[] = {
    TextCommands::DrawMText,          ToggleProperties,      ShowProperties, EditEntity, KvGridWriteBack::MProperties,
    KvGridWriteBack::CoordProperties, TextCommands::EditText};
static_assert(std::size(kHandlers) == std::size(kCommands));

bool g_functionAdded = false;

}  // namespace

CObjectPropertyDialog* CurrentPalette() {
  KcApDocManager* documents = Kv::kcDocManager();
  if (g_palettes == nullptr || documents == nullptr || documents->curDocument() == nullptr) {
    return nullptr;
  }
  CObjectPropertyDialog* palette = g_palettes->docData(documents->curDocument());
  return palette != nullptr && palette->HasWindow() ? palette : nullptr;
}

bool WriteRowValue(CObjectPropertyData& row, const CString& text) {
  // The entry that stands for differing values is no value.
  if (text == ML::GetLanguageString("ID_ARXOPE_MUILTTYPE", u"*多种*", nullptr)) {
    return false;
  }
  switch (row.kind()) {
    case 6:
    case 7:
    case 8:
    case 370:
    case 1000:
    case 1062:
    case 1063:
      row.setString(text);
      break;
    case 90:
      if (!Tarvo::IsNumerical(text.GetString())) {
        return false;
      }
      row.setInt(static_cast<std::int32_t>(std::strtol(text.ToUtf8().GetString(), nullptr, 10)));
      return true;
    case 1040:
      if (!Tarvo::IsNumerical(text.GetString())) {
        return false;
      }
      row.setReal(std::strtod(text.ToUtf8().GetString(), nullptr), -1);
      return true;
    default:
      return false;
  }
  if (row.kind() == 8) {
    KvGridWriteBack::TellHost(row, L"Kv_ObjectLayerModify");
  }
  return true;
}

void Register(CObjectPropertyDialogContainer* palettes) {
  if (palettes != nullptr) {
    g_palettes = palettes;
  }
  KcEdCommandStack* stack = Kv::kcedRegCmds();
  if (stack != nullptr) {
    for (std::size_t i = 0; i < std::size(kCommands); ++i) {
      stack->addCommand(kGroup, kCommands[i].name, kCommands[i].name, kCommands[i].flags, kHandlers[i]);
    }
  }
  // Added again when someone took it away meanwhile (a host may empty the group "Tarvo"); while it
  // is still registered the second add fails and it stays this module's to remove.
  if (Kv::AddCustomFunction(kFunctionGroup, kShowMTextDialog, TextCommands::ShowMTextDialog, 0) == Kcad::eOk) {
    g_functionAdded = true;
  }
}

void Remove() {
  if (KcEdCommandStack* stack = Kv::kcedRegCmds()) {
    stack->removeGroup(kGroup);
  }
  // A function of that name that another module registered first stays.
  g_palettes = nullptr;
  if (g_functionAdded) {
    Kv::RemoveCustomFunction(kFunctionGroup, kShowMTextDialog);
    g_functionAdded = false;
  }
}

}  // namespace InspectorCommands
