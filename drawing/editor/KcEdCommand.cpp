// KcEdCommand: the entry record and its accessors.
#include "drawing/editor/KcEdCommand.h"

class KcEdCommandImp {
 public:
  bool undefined = false;
  std::int32_t flags = 3;
  KcEdCommandFunc function = nullptr;
  CString localName;
  CString globalName;
  CString groupName;
  CString* exData = nullptr;
};

KCRX_DEFINE_MEMBERS(KcEdCommand, KcRxObject, KcRxFamily::create<KcEdCommand>)

KcEdCommand::KcEdCommand() : m_pImp(new KcEdCommandImp()) {}

KcEdCommand::~KcEdCommand() { delete m_pImp; }

KcEdCommand::KcEdCommand(const KcEdCommand& other) : KcRxObject(other), m_pImp(new KcEdCommandImp(*other.m_pImp)) {}

KcEdCommand& KcEdCommand::operator=(const KcEdCommand& other) {
  if (this != &other) {
    *m_pImp = *other.m_pImp;
  }
  return *this;
}

PCXSTR KcEdCommand::globalName() const { return m_pImp->globalName.GetString(); }
void KcEdCommand::SetGlobalName(PCXSTR name) { m_pImp->globalName = name ? name : u""; }
PCXSTR KcEdCommand::localName() const { return m_pImp->localName.GetString(); }
void KcEdCommand::SetLocalName(PCXSTR name) { m_pImp->localName = name ? name : u""; }
PCXSTR KcEdCommand::groupName() const { return m_pImp->groupName.GetString(); }
void KcEdCommand::SetGroupName(PCXSTR name) { m_pImp->groupName = name ? name : u""; }
std::int32_t KcEdCommand::commandFlags() const { return m_pImp->flags; }
void KcEdCommand::SetCommandFlags(std::int32_t flags) { m_pImp->flags = flags; }
KcEdCommandFunc KcEdCommand::functionAddr() const { return m_pImp->function; }
void KcEdCommand::SetFunctionAddr(KcEdCommandFunc function) { m_pImp->function = function; }
CString* KcEdCommand::exData() const { return m_pImp->exData; }
void KcEdCommand::setExData(CString* data) { m_pImp->exData = data; }
bool KcEdCommand::commandUndef() const { return m_pImp->undefined; }
void KcEdCommand::SetCommandUndef(bool undefined) { m_pImp->undefined = undefined; }
