// The module's entry point and the table it registers, in registration order: 86 custom functions of
// group "SampleShowcase" and three commands of group "Showcase" (rows 73 to 75, between the functions
// of rows 72 and 76). Rows whose work is not built yet answer false (functions) or say so on the
// command line (commands).
//
// Message 1 registers the table, then the three entity classes (each while its class pointer is null);
// the registry refuses a name it knows, so a second message 1 keeps the first registrations. A module
// that registered entity classes stays locked: drawings keep objects whose class, creation function and
// drawing code live here, so it must not be freed while the drawing library lives; the Windows module
// also pins itself. Message 2 therefore removes the function group and the command group only; the
// entities still draw and save, and the removed names answer false.
#pragma once

#include "drawing/editor/KcEdCommand.h"
#include "drawing/editor/KcEdCommandStack.h"

#include "afx/core/afxstr.h"

#include <cstdint>

namespace Showcase {

inline constexpr XCHAR kFunctionGroup[] = u"SampleShowcase";
inline constexpr XCHAR kCommandGroup[] = u"Showcase";
//! Every command's flags.
inline constexpr std::int32_t kCommandFlags = 1;

//! One row: a custom function (command null) or a command (function null).
struct Row {
  const XCHAR* name;
  KvCustomFunction function;
  KcEdCommandFunc command;
};

//! The rows in registration order (count in `count`).
const Row* Rows(int& count);

//! What kcrxEntryPoint does with `message` and the module's packet; always 0.
std::int32_t Entry(std::int32_t message, void* appPacket);
//! True once message 1 registered an entity class of the module (the module must stay loaded).
bool RegisteredEntityClasses();

}  // namespace Showcase
