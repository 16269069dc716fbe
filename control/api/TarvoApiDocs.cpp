// The control, document and database a facade member works on.
#include "control/api/TarvoApiDocs_p.h"

#include "control/api/COcxDlg.h"
#include "control/api/TarvoCallbacks_p.h"

#include "drawing/document/KvDocArx.h"

#include "kernel/core/KvDocBase.h"

namespace TarvoApiDocs {

COcxDlg* ControlOrActive(COcxDlg* control) {
  return control != nullptr ? control : TarvoCallbacks::ControlOf(Kv::ActiveDoc());
}

KvDocArx* DocumentOf(const COcxDlg* control) {
  return control != nullptr ? dynamic_cast<KvDocArx*>(control->GetDocument()) : nullptr;
}

KcDbDatabase* DatabaseOf(const COcxDlg* control) {
  KvDocArx* doc = DocumentOf(control);
  return doc != nullptr ? doc->DataBase() : nullptr;
}

}  // namespace TarvoApiDocs
