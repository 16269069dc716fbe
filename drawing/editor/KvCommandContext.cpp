// The command stack's context and the custom functions as global functions.
#include "drawing/editor/KvCommandContext.h"

#include "drawing/database/KcDbBlockTableRecordImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvResultList.h"

#include "afx/core/afxhost.h"

#include <iterator>
#include <vector>

namespace {

// Gives global functions access to the command stack's arguments, results, recorded objects and
// custom functions. Each call looks the stack up anew and has its own answer for when there is
// none. Plain getters lend a list that stays in the stack's field, while kcedGetReleaseArgs and
// kcedGetRetArgsNeedFree take it out and leave the field null, so the caller then has to free it.
// Appended objects reach the stack through recordAppended, which works once
// InstallCommandStackRecorder has hooked it in.
KcEdCommandStackImp* stack() {
  KcEdCommandStack* commands = Kv::kcedRegCmds();
  return commands ? commands->imp() : nullptr;
}

//! The list that kcedGetArgs hands out: the direct-call arguments first.
resbuf*& argumentField(KcEdCommandStackImp& imp) {
  // Returns the field itself, not a copy of the pointer, so that a caller can empty the one that
  // was chosen.
  return imp.directArguments() ? imp.directArguments() : imp.commandArguments();
}

//! The ids of `list` that open for read as entities, into `ids`.
int entitiesOf(const std::vector<KcDbObjectId>& list, KcArray<KcDbObjectId>& ids) {
  // On this error `ids` keeps its old content; past this point it is emptied first.
  if (list.empty()) {
    return KvRb::kRtError;
  }
  ids.setLogicalLength(0);
  for (const KcDbObjectId& id : list) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    // Ids that do not open as entities are dropped without an error, so a normal return may still
    // come with an empty array.
    if (entity.openStatus() == Kcad::eOk) {
      ids.append(id);
    }
  }
  return KvRb::kRtNorm;
}

void recordAppended(const KcDbObjectId& id) {
  if (KcEdCommandStackImp* imp = stack()) {
    imp->recordNewObject(id);
  }
}

}  // namespace

namespace Kv {

resbuf* kcedGetArgs() {
  KcEdCommandStackImp* imp = stack();
  return imp ? argumentField(*imp) : nullptr;
}

resbuf* kcedGetReleaseArgs() {
  KcEdCommandStackImp* imp = stack();
  if (!imp) {
    return nullptr;
  }
  // Has to be a reference: clearing a copy would leave the stack pointing at a list the caller now
  // owns. Once a direct-call list is taken, the next call falls back to the command arguments.
  resbuf*& field = argumentField(*imp);
  resbuf* taken = field;
  field = nullptr;
  return taken;
}

resbuf* kcedGetRetArgs() {
  KcEdCommandStackImp* imp = stack();
  return imp ? imp->resultList() : nullptr;
}

resbuf* kcedGetRetArgsNeedFree() {
  KcEdCommandStackImp* imp = stack();
  if (!imp) {
    return nullptr;
  }
  resbuf* taken = imp->resultList();
  imp->resultList() = nullptr;
  return taken;
}

void kcedSetRetArgs(resbuf* list) {
  KcEdCommandStackImp* imp = stack();
  if (!imp) {
    // The list is taken over even without a stack, so the caller must not use it after this call.
    kcutRelRb(list);
    return;
  }
  // Setting the list already held must not release it, or the field would point at freed memory.
  // Passing null releases the old result and leaves none.
  if (list != imp->resultList()) {
    imp->releaseResult();
  }
  imp->resultList() = list;
}

CString kcedGetCommandName() {
  KcEdCommandStackImp* imp = stack();
  return imp ? imp->commandName() : CString();
}

int kcdbEntitysNewAddCmd(KcArray<KcDbObjectId>& ids) {
  KcEdCommandStackImp* imp = stack();
  return imp ? entitiesOf(imp->newObjects(), ids) : KvRb::kRtError;
}

int kcdbEntitysLastCmd(KcArray<KcDbObjectId>& ids) {
  KcEdCommandStackImp* imp = stack();
  return imp ? entitiesOf(imp->lastCommandObjects(), ids) : KvRb::kRtError;
}

int kcdbEntityLast(std::int32_t name[2]) {
  // Zeroed first, so a failed call leaves 0, 0 and no stale name.
  name[0] = 0;
  name[1] = 0;
  KcEdCommandStackImp* imp = stack();
  if (!imp || imp->lastCommandObjects().empty()) {
    return KvRb::kRtError;
  }
  // The 64-bit id is split with the low half first: 0x0000000100000002 gives name[0] = 2 and
  // name[1] = 1. A low half of 0x80000000 or more turns negative, so rejoining must go through
  // unsigned values.
  const std::uint64_t value = static_cast<std::uint64_t>(imp->lastCommandObjects().back().asOldId());
  name[0] = static_cast<std::int32_t>(value & 0xFFFFFFFFu);
  name[1] = static_cast<std::int32_t>(value >> 32);
  return KvRb::kRtNorm;
}

Kcad::ErrorStatus AddCustomFunction(const XCHAR* group, const XCHAR* name, KvCustomFunction function, long data) {
  KcEdCommandStackImp* imp = stack();
  if (!imp || !group || !*group || !name || !*name || !function) {
    return Kcad::eInvalidInput;
  }
  std::map<CString, KcEdCustomFunction>& functions = imp->functions();
  // The map is keyed by name alone, so a name already used in one group is refused in another.
  if (functions.count(CString(name)) != 0) {
    return Kcad::eInvalidInput;
  }
  functions.emplace(CString(name), KcEdCustomFunction{function, group, name, static_cast<std::int32_t>(data)});
  return Kcad::eOk;
}

Kcad::ErrorStatus RemoveCustomFunction(const XCHAR* group, const XCHAR* name) {
  KcEdCommandStackImp* imp = stack();
  if (!imp) {
    return Kcad::eOk;
  }
  const CString wantedGroup(group ? group : u"");
  std::map<CString, KcEdCustomFunction>& functions = imp->functions();
  for (auto it = functions.begin(); it != functions.end();) {
    // A null name matches every function of the group.
    const bool match = it->second.group == wantedGroup && (!name || it->second.name == CString(name));
    // erase returns the following entry; stepping on from an erased iterator would be invalid.
    it = match ? functions.erase(it) : std::next(it);
  }
  return Kcad::eOk;
}

bool CallCustomFunction(const CString& name, KvResbuf* arguments, KvResbuf* result) {
  KcEdCommandStackImp* imp = stack();
  const KcEdCustomFunction* function = nullptr;
  if (imp) {
    const auto found = imp->functions().find(name);
    function = found == imp->functions().end() ? nullptr : &found->second;
  }
  // A missing stack and an unknown name end alike, with a debug message and false.
  if (!function) {
    CString text;
    text.Format(u"自定义函数:%s,不存在....", name.GetString());
    AfxOutputDebugString(text.GetString());
    return false;
  }
  // The callee always gets two lists; stand-ins live for the call only.
  KvResbuf emptyArguments;
  KvResbuf emptyResult;
  return function->callback(arguments ? arguments : &emptyArguments, result ? result : &emptyResult);
}

// The recorder looks up the stack at each append, so it may be installed before a stack exists;
// appends made until then are not recorded.
void InstallCommandStackRecorder() { KcDbBlockTableRecordImp::SetAppendedEntityRecorder(&recordAppended); }

}  // namespace Kv
