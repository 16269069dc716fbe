// What the kit's file-reading fuzz entries share: the kit started quietly (recovery reports every repair
// and every object it leaves out on the trace output), and one read of file bytes from memory.
#pragma once

#include "kit/OdDbDatabase.h"
#include "kit/OdDbHostAppServices.h"
#include "kit/OdDiagnostics.h"
#include "kit/OdError.h"
#include "kit/OdRxInit.h"
#include "kit/OdStaticRxObject.h"
#include "kit/OdStreamBuf.h"
#include "kit/OdThumbnailImage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace kitfuzz {

struct Kit {
  Kit() {
    odrxInitialize(&system);
    odSetTraceFunc([](const OdChar*) {});
  }
  OdStaticRxObject<ExSystemServices> system;
  OdStaticRxObject<ExHostAppServices> host;
};

//! Bytes that open with a DWG version string ("AC10..."), which the reader reads as DWG (its strict
//! refusal is then the DWG read error).
inline bool looksLikeDwg(const std::uint8_t* data, std::size_t size) {
  return size >= 4 && data[0] == 'A' && data[1] == 'C' && data[2] == '1' && data[3] == '0';
}

//! Reads the bytes as a drawing file (strictly, or in recovery mode). True when the drawing read; false
//! when the reader refused it with an OdError that `refusalAllowed(error)` accepts. Anything else (a
//! read answering null, a refusal the entry does not allow) stops the fuzzer.
//! `read` (may be null) receives the drawing.
template <typename RefusalAllowed>
bool readDrawing(Kit& kit, const std::uint8_t* data, std::size_t size, bool recover, RefusalAllowed refusalAllowed,
                 OdDbDatabasePtr* read = nullptr) {
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  if (size) stream->putBytes(data, static_cast<OdUInt32>(size));
  stream->seek(0, OdDb::kSeekFromStart);
  try {
    OdDbDatabasePtr db = kit.host.readFile(stream.get(), false, recover);
    if (!db) std::abort();
    if (read) *read = db;
    return true;
  } catch (const OdError& error) {
    if (!refusalAllowed(error)) std::abort();
    return false;
  }
}

//! Reads the preview of the bytes without the drawing: it answers or refuses them as damaged, nothing
//! else.
inline void readPreview(const std::uint8_t* data, std::size_t size) {
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  if (size) stream->putBytes(data, static_cast<OdUInt32>(size));
  stream->seek(0, OdDb::kSeekFromStart);
  OdThumbnailImage image;
  const OdResult result = odDbGetPreviewBitmap(stream.get(), &image);
  if (result != eOk && result != eInvalidInput) std::abort();
}

}  // namespace kitfuzz
