// The facade's members that work on a control's document: the host's user parameters, the document's
// own interaction switches and the threaded task run as a command of the document.
#include "control/api/COcxDlg.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoCallbacks_p.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoText_p.h"
#include "control/api/TarvoThreadTask.h"
#include "control/window/COcxDoc.h"
#include "control/window/KvIeRuningMessageProc.h"

#include "drawing/editor/KvEditorUtilities.h"

#include "kernel/core/KvDocBase.h"

#include <utility>

CString TarvoCoreApi::GetUserParam(COcxDlg* control, CString key) {
  control = control != nullptr ? control : TarvoCallbacks::ControlOf(Kv::ActiveDoc());
  const COcxDoc* doc = control != nullptr ? control->GetOcxDoc() : nullptr;
  return doc != nullptr ? doc->GetUserParam(key) : CString();
}

bool TarvoCoreApi::SetCorelDRAWMode(COcxDlg* control, bool on) {
  COcxDoc* doc = control != nullptr ? control->GetOcxDoc() : nullptr;
  bool& mode = Tarvo52::Data().m_corelDrawMode;
  const bool before = doc != nullptr ? doc->IsCorelDRAWMode() : mode;
  if (doc != nullptr) {
    doc->SetCorelDRAWMode(on);
  } else if (control == nullptr) {
    mode = on;
  }
  return before;
}

void TarvoCoreApi::ExecuteThreadedTask(COcxDlg* control, unsigned long (*task)(void* userData, int phase),
                                       const wchar_t* title, void* userData, bool now) {
  if (Kv::IsRuningCommand() != 0) {
    KvIeRuningMessageProc::StopAllCommands();
  }
  if (control != nullptr) {
    if (control->GetDocument() == nullptr) {
      return;
    }
    Kv::SetActiveDoc(control->GetDocument());
  }
  const CString text = title != nullptr ? TarvoText::FromWide(title) : CString();
  TarvoThreadTask::Queue(task, text.GetString(), userData, now);
}
