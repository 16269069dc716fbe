// KcWaitMsgProcStrategy and KcRuningMsgProcStrategy: the keys of the idle command line.
#include "drawing/editor/KcWaitMsgProcStrategy.h"

#include "drawing/document/KcApDocManagerImp.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/editor/CCmdRun.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/IKvArx.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvResultList.h"

#include "kernel/core/KvKernelKv.h"

namespace {

// Handles the keys typed on the command line while no command runs. OnCmdEditMsg offers the
// message to the base class first, then picks an action by key code, and a non-zero result means
// the key was taken. Up and Down move the command runner's history position and show the entry
// there; Enter and Space send the line to the document. ShowHistoryEntry and RunCommandLine use
// the document without testing it, so they may be called only after OnCmdEditMsg has checked it.
constexpr unsigned kKeyEnter = 13;
constexpr unsigned kKeyEscape = 27;
constexpr unsigned kKeySpace = 32;
constexpr unsigned kKeyUp = 38;
constexpr unsigned kKeyDown = 40;

KvDocArx* arxDocument(KvDocBase* doc) {
  // The kind test makes the static_cast valid; a null document or one of another kind gives null.
  return doc && doc->IsKindOf(&KvDocArx::classKvDocArx) ? static_cast<KvDocArx*>(doc) : nullptr;
}

//! Tells the host what the command line runs ("Kv_CommandLineString"); the answer is not used.
void fireCommandLineEvent(KvDocArx* doc, const CString& text) {
  IKvArx* control = Kv::GetIKvArx();
  if (!control) {
    return;
  }
  KvResbuf parameters;
  parameters.AddString(text.GetString());
  resbuf* chain = parameters.GetResbuf();
  CString answer;
  control->FireCustomEvent(doc, u"Kv_CommandLineString", chain, answer);
  // The chain is released as soon as the event returns, so a handler must not keep it.
  Kv::kcutRelRb(chain);
}

}  // namespace

KcWaitMsgProcStrategy::~KcWaitMsgProcStrategy() = default;

long KcWaitMsgProcStrategy::OnViewMsg(MSG* msg) { return IMessage::OnViewMsg(msg); }

long KcWaitMsgProcStrategy::OnCmdEditMsg(MSG* msg) {
  if (const long taken = IMessage::OnCmdEditMsg(msg)) {
    return taken;
  }
  KvDocArx* doc = arxDocument(GetDoc());
  if (!msg || msg->message != WM_KEYDOWN || !doc) {
    return 0;
  }
  switch (static_cast<unsigned>(msg->wParam)) {
    case kKeyEscape:
      doc->GetCmdFace()->AcutPrintf(Kv::GetLanguageString("ID_CANCLE_COMMANDTIP2", u" *取消*\n命令:").GetString());
      // Escape only echoes its text and is reported as not taken.
      return 0;
    case kKeyUp:
      doc->CmdRun()->MoveUpKey();
      return ShowHistoryEntry();
    case kKeyDown:
      // Down shows an entry only when the move succeeded, whereas Up shows the current entry
      // whatever its move returned.
      return doc->CmdRun()->MoveDownKey() ? ShowHistoryEntry() : 0;
    case kKeyEnter:
    case kKeySpace:
      // With the switch off, both keys are left untaken.
      return ArxData::current()->switches().m_bEnterRunPreCmd ? RunCommandLine() : 0;
    default:
      return 0;
  }
}

long KcWaitMsgProcStrategy::ShowHistoryEntry() {
  KvDocArx* doc = arxDocument(GetDoc());
  const CString entry = doc->CmdRun()->GetListCommad();
  // Without an entry the typed text stays as it is.
  if (entry.IsEmpty()) {
    return 0;
  }
  doc->GetCmdFace()->SetCmdText(entry);
  doc->GetCmdFace()->Notify();
  return 1;
}

long KcWaitMsgProcStrategy::RunCommandLine() {
  KvDocArx* doc = arxDocument(GetDoc());
  CCmdFace* face = doc->GetCmdFace();
  CString text = face->GetCmdText();
  // An empty line repeats the previous command.
  if (text.IsEmpty()) {
    text = doc->CmdRun()->GetPrvCmd();
  }
  // The text is already held in a local. Clearing before the send means that anything execution
  // writes to the line is not wiped afterwards.
  face->SetCmdText(CString());
  // Only leading spaces go: "  LINE" is sent as "LINE".
  text.TrimLeft(u' ');
  fireCommandLineEvent(doc, text);
  Kv::kcDocManagerImp()->sendStringToExecute(doc->KcApDoc(), text.GetString(), true, false, true, nullptr, false,
                                             false);
  return 1;
}

KcRuningMsgProcStrategy::~KcRuningMsgProcStrategy() = default;

long KcRuningMsgProcStrategy::OnViewMsg(MSG* msg) { return IMessage::OnViewMsg(msg); }

long KcRuningMsgProcStrategy::OnCmdEditMsg(MSG* msg) { return IMessage::OnCmdEditMsg(msg); }
