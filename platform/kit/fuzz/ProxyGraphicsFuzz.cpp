// Fuzz entry: proxy graphics as a drawing file carries them, replayed through the recording world draw
// of a drawing with a few layers and linetypes. The replay never throws or crashes, reads no more
// commands than the stream can hold and leaves no model transform pushed.
#include "kit/OdDbDatabase.h"
#include "kit/OdDbHostAppServices.h"
#include "kit/OdGiProxyGraphicsReader.h"
#include "kit/OdRxInit.h"
#include "kit/OdStaticRxObject.h"
#include "kit/testing/KitWorldDrawRecorder.h"

#include <cstdint>
#include <cstdlib>

namespace {

struct Kit {
  Kit() { odrxInitialize(&system); }
  OdStaticRxObject<ExSystemServices> system;
  OdStaticRxObject<ExHostAppServices> host;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Kit kit;
  static OdDbDatabasePtr db = kit.host.createDatabase();
  RecordingWorldDraw draw(db.get());
  OdGiProxyGraphicsReader reader(data, size, db.get());
  const OdResult result = reader.replay(draw);
  if (result != eOk && result != eInvalidInput) std::abort();
  if (reader.commandsRead() > size / 8) std::abort();
  if (draw.transformDepth() != 0) std::abort();
  return 0;
}
