// Tarvo::ExprotPdf: the page defaults, the recolouring and the bridge's export.
#include "control/api/TarvoExportApi.h"

#include "control/api/TarvoApiDocs_p.h"
#include "control/commands/TempModifyBlackWhiteColor.h"

#include "drawing/database/KvFormatLibraries.h"
#include "drawing/runtime/KvArxSwitches.h"

#include <memory>

namespace {

//! Page values below this take the defaults (ten times the A4 size in millimetres).
constexpr double kSmallestPageValue = 10.0;
constexpr double kDefaultWidth = 2100.0;
constexpr double kDefaultHeight = 2970.0;

}  // namespace

int TarvoExportApi::ExprotPdf(COcxDlg* control, const XCHAR* path, double width, double height, const XCHAR* text,
                              int layouts, int blackWhite, std::vector<CString>* names,
                              std::vector<std::pair<int, int>>* sizes, const std::map<CString, CString>* options) {
  // `!(x >= 10)` also gives a value that is not a number the default.
  width = !(width >= kSmallestPageValue) ? kDefaultWidth : width;
  height = !(height >= kSmallestPageValue) ? kDefaultHeight : height;
  KcDbDatabase* database = control != nullptr ? TarvoApiDocs::DatabaseOf(control) : nullptr;
  std::unique_ptr<TempModifyBlackWhiteColor> recolour;
  if (blackWhite != 0 && database != nullptr) {
    recolour = std::make_unique<TempModifyBlackWhiteColor>();
    recolour->Apply(nullptr, database, true);
  }
  KvPdfExportOptions export_;
  export_.texts[3] = text != nullptr ? CString(text) : CString();
  export_.values[0] = width;
  export_.values[1] = height;
  export_.flag = layouts != 0;
  if (names != nullptr) {
    export_.list = *names;
  }
  if (sizes != nullptr) {
    export_.pairs = *sizes;
  }
  if (options != nullptr) {
    export_.map = *options;
  }
  const CString file = path != nullptr ? CString(path) : CString();
  bool exported = false;
  if (Kv::IsUseNewTeigha()) {
    exported = COdDbOptNew().ExportPdf(database, file.GetString(), export_);
  } else {
    exported = COdDbOpt().ExportPdf(database, file.GetString(), export_);
  }
  // The recolouring's destructor sets every changed colour back.
  recolour.reset();
  return exported ? 1 : 0;
}
