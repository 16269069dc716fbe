// The module's entry point and the two tables it registers: the ten commands of group
// "KvExpressTools" (eleven rows: the signature command comes twice, the second replacing the first)
// and the fourteen custom functions of group "KvExpressTolls" (spelt so), each in registration order.
// Rows whose work is not built yet say so on the command line (commands) or answer false (functions).
//
// Message 1 registers the comment entity class once (while the module's class pointer is null), then
// the commands and the functions. A module that registered an entity class stays locked: drawings
// keep objects whose class, creation function and drawing code live in this module, so it must not
// be freed while the drawing library lives; the Windows module also pins itself in memory. Message 2
// therefore removes the command group and the function group only; the entity classes stay.
#pragma once

#include "drawing/editor/KcEdCommand.h"
#include "drawing/editor/KcEdCommandStack.h"

#include "afx/core/afxstr.h"

#include <cstdint>

namespace ExpressTools {

inline constexpr XCHAR kCommandGroup[] = u"KvExpressTools";
inline constexpr XCHAR kFunctionGroup[] = u"KvExpressTolls";
//! Every command's flags.
inline constexpr std::int32_t kCommandFlags = 1;

struct CommandRow {
  const XCHAR* name;
  KcEdCommandFunc handler;
};

struct FunctionRow {
  const XCHAR* name;
  KvCustomFunction function;
};

//! The command rows in registration order (count in `count`).
const CommandRow* Commands(int& count);
//! The custom-function rows in registration order (count in `count`).
const FunctionRow* Functions(int& count);

//! What kcrxEntryPoint does with `message` and the module's packet; always 0.
std::int32_t Entry(std::int32_t message, void* appPacket);
//! True once message 1 registered an entity class of the module (the module must stay loaded).
bool RegisteredEntityClasses();

}  // namespace ExpressTools
