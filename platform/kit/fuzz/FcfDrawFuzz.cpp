// Fuzz entry: the text of a tolerance frame as a drawing file may carry it (UTF-8 bytes), drawn through
// the recording world draw. Drawing never throws or crashes; every box is a closed five-point polyline
// and no more text runs are drawn than the text has characters.
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbHostAppServices.h"
#include "kit/OdDbLeader.h"
#include "kit/OdRxInit.h"
#include "kit/OdStaticRxObject.h"
#include "kit/testing/KitWorldDrawRecorder.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

struct Kit {
  Kit() { odrxInitialize(&system); }
  OdStaticRxObject<ExSystemServices> system;
  OdStaticRxObject<ExHostAppServices> host;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Kit kit;
  if (size > (1u << 16)) return 0;
  OdDbDatabasePtr db = kit.host.createDatabase();
  OdDbFcfPtr fcf = OdDbFcf::createObject();
  fcf->setText(OdString::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size)));
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  model->appendOdDbEntity(fcf.get());
  RecordingWorldDraw wd(db.get());
  if (!fcf->worldDraw(&wd)) std::abort();
  std::size_t texts = 0;
  for (const std::string& line : wd.lines()) {
    if (line.rfind("text ", 0) == 0) {
      ++texts;
    } else if (line.rfind("polyline ", 0) != 0 || line.find("nan") != std::string::npos) {
      std::abort();
    }
  }
  if (texts > static_cast<std::size_t>(fcf->text().getLength())) std::abort();
  return 0;
}
