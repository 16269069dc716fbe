// KcEdCommandStack: command registration and lookup, the iterator, the running command's context
// and the status record of the running command.
#include "drawing/editor/KcEdCommandStack.h"

#include "drawing/runtime/KvResultList.h"

#include "afx/core/afxhost.h"

#include <memory>

namespace {

CString upper(PCXSTR text) {
  CString out(text ? text : u"");
  out.MakeUpper();
  return out;
}

//! Every field of a registration but the command-undefined flag.
void fill(KcEdCommand& entry, PCXSTR group, const CString& globalName, PCXSTR localName, std::int32_t flags,
          KcEdCommandFunc handler, CString* exData) {
  entry.SetGroupName(group);
  entry.SetGlobalName(globalName.GetString());
  entry.SetLocalName(localName);
  entry.SetCommandFlags(flags);
  entry.SetFunctionAddr(handler);
  entry.setExData(exData);
}

}  // namespace

KcEdCommandStausData::~KcEdCommandStausData() { delete m_pCapture; }

void KcEdCommandStausData::setExtendedCapture(const stuExtendedCapture* capture) {
  if (!capture) {
    m_bPresent = false;
    return;
  }
  if (!m_pCapture) {
    m_pCapture = new stuExtendedCapture();
  }
  *m_pCapture = *capture;
  m_bPresent = true;
}

stuExtendedCapture* KcEdCommandStausData::getExtendedCaptuer() const { return m_bPresent ? m_pCapture : nullptr; }

// --- The stack's record.

KcEdCommandStackImp::KcEdCommandStackImp() : m_pStatus(new KcEdCommandStausData()) {}

KcEdCommandStackImp::~KcEdCommandStackImp() {
  Kv::kcutRelRb(m_pResult);
  Kv::kcutRelRb(m_pCommandArgs);
  Kv::kcutRelRb(m_pDirectArgs);
  for (auto& entry : m_commands) {
    delete entry.second;
  }
  delete m_pStatus;
}

void KcEdCommandStackImp::renewStatus() {
  KcEdCommandStausData* fresh = new KcEdCommandStausData();
  delete m_pStatus;
  m_pStatus = fresh;
}

void KcEdCommandStackImp::releaseResult() {
  Kv::kcutRelRb(m_pResult);
  m_pResult = nullptr;
}

void KcEdCommandStackImp::recordNewObject(const KcDbObjectId& id) {
  if (m_newObjects.size() > kNewObjectLimit) {
    AfxOutputDebugString(u"KvBug vecsize over size!!!");
    return;
  }
  m_newObjects.push_back(id);
}

void KcEdCommandStackImp::rollObjectLists() {
  if (m_newObjects.empty()) {
    return;
  }
  m_lastCommand = m_newObjects;
  m_newObjects.clear();
}

// --- The iterator.

class KcEdCommandIteratorImp {
 public:
  explicit KcEdCommandIteratorImp(const std::map<CString, KcEdCommand*>& commands)
      : map(commands), position(commands.begin()) {}
  const std::map<CString, KcEdCommand*>& map;
  std::map<CString, KcEdCommand*>::const_iterator position;
};

KcEdCommandIterator::KcEdCommandIterator(const std::map<CString, KcEdCommand*>& commands)
    : m_pImp(new KcEdCommandIteratorImp(commands)) {}

KcEdCommandIterator::~KcEdCommandIterator() { delete m_pImp; }

bool KcEdCommandIterator::done() const { return m_pImp->position == m_pImp->map.end(); }

bool KcEdCommandIterator::next() {
  if (done()) {
    return false;
  }
  ++m_pImp->position;
  return !done();
}

const KcEdCommand* KcEdCommandIterator::command() const { return done() ? nullptr : m_pImp->position->second; }

PCXSTR KcEdCommandIterator::commandGroup() const { return done() ? u"" : m_pImp->position->second->groupName(); }

// --- The stack.

KCRX_DEFINE_MEMBERS(KcEdCommandStack, KcRxObject, nullptr)

KcEdCommandStack::KcEdCommandStack() : m_pImp(new KcEdCommandStackImp()) {}

KcEdCommandStack::~KcEdCommandStack() { delete m_pImp; }

Kcad::ErrorStatus KcEdCommandStack::addCommand(PCXSTR group, PCXSTR globalName, PCXSTR localName, std::int32_t flags,
                                               KcEdCommandFunc handler, KcEdCommand** entry, CString* exData) {
  const CString key = upper(globalName);
  std::map<CString, KcEdCommand*>& commands = m_pImp->commands();
  auto found = commands.find(key);
  if (found == commands.end()) {
    auto made = std::make_unique<KcEdCommand>();
    fill(*made, group, key, localName, flags, handler, exData);
    found = commands.emplace(key, made.release()).first;
  } else {
    fill(*found->second, group, key, localName, flags, handler, exData);
  }
  if (entry) {
    *entry = found->second;
  }
  return Kcad::eOk;
}

const KcEdCommand* KcEdCommandStack::lookupGlobalCmd(PCXSTR name) const {
  const auto found = m_pImp->commands().find(upper(name));
  return found == m_pImp->commands().end() ? nullptr : found->second;
}

const KcEdCommand* KcEdCommandStack::lookupLocalCmd(PCXSTR name) const {
  const CString wanted(name ? name : u"");
  for (const auto& entry : m_pImp->commands()) {
    if (CString(entry.second->localName()) == wanted) {
      return entry.second;
    }
  }
  return nullptr;
}

Kcad::ErrorStatus KcEdCommandStack::removeCmd(PCXSTR group, PCXSTR globalName) {
  std::map<CString, KcEdCommand*>& commands = m_pImp->commands();
  const CString key = upper(globalName);
  if (!key.IsEmpty()) {
    const auto found = commands.find(key);
    if (found != commands.end()) {
      delete found->second;
      commands.erase(found);
    }
    return Kcad::eOk;
  }
  const CString wanted(group ? group : u"");
  for (auto it = commands.begin(); it != commands.end();) {
    if (CString(it->second->groupName()) == wanted) {
      delete it->second;
      it = commands.erase(it);
    } else {
      ++it;
    }
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcEdCommandStack::removeGroup(PCXSTR group) { return removeCmd(group, u""); }

KcEdCommandIterator* KcEdCommandStack::iterator() const { return new KcEdCommandIterator(m_pImp->commands()); }

// --- The guards of the running command's context. A guard keeps what it replaces and puts it back,
// so a direct call made from inside a direct call leaves the outer call's arguments alive.

KcEdCommandStackImpSetCommandParam::KcEdCommandStackImpSetCommandParam(KcEdCommandStackImp* stack, resbuf* arguments,
                                                                       const CString& name)
    : m_pStack(stack) {
  if (!m_pStack) {
    Kv::kcutRelRb(arguments);
    return;
  }
  m_pSavedArgs = m_pStack->commandArguments();
  m_savedName = m_pStack->commandName();
  m_pStack->commandArguments() = arguments;
  m_pStack->commandName() = name;
}

KcEdCommandStackImpSetCommandParam::~KcEdCommandStackImpSetCommandParam() {
  if (m_pStack) {
    Kv::kcutRelRb(m_pStack->commandArguments());
    m_pStack->commandArguments() = m_pSavedArgs;
    m_pStack->commandName() = m_savedName;
  }
}

KcEdCommandStackImpSetCommandFunParam::KcEdCommandStackImpSetCommandFunParam(KcEdCommandStackImp* stack,
                                                                             resbuf* arguments)
    : m_pStack(stack) {
  if (!m_pStack) {
    Kv::kcutRelRb(arguments);
    return;
  }
  m_pSavedArgs = m_pStack->directArguments();
  m_pStack->directArguments() = arguments;
}

KcEdCommandStackImpSetCommandFunParam::~KcEdCommandStackImpSetCommandFunParam() {
  if (m_pStack) {
    Kv::kcutRelRb(m_pStack->directArguments());
    m_pStack->directArguments() = m_pSavedArgs;
  }
}
