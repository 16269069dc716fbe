// Preview images and the unsupported security service.
#include "kit/OdThumbnailImage.h"

#include "kit/OdDbDatabase.h"
#include "kit/OdError.h"
#include "kit/OdStreamBuf.h"
#include "kit/services/OdPngDecode_p.h"

#include <algorithm>
#include <vector>

void OdThumbnailImage::convPngToBmp() {
  bmp.clear();
  std::vector<std::uint8_t> dib;
  if (png.isEmpty() || !kitpng::pngToDib(png.asArrayPtr(), png.length(), dib)) {
    return;
  }
  bmp.resize(static_cast<OdBinaryData::size_type>(dib.size()));
  std::copy(dib.begin(), dib.end(), bmp.begin());
}

OdResult odDbGetPreviewBitmap(OdStreamBuf* stream, OdThumbnailImage* image) {
  if (!stream || !image) {
    return eNullObjectPointer;
  }
  return eNotImplementedYet;
}

OdWinNTCrypt::OdWinNTCrypt() = default;
OdWinNTCrypt::~OdWinNTCrypt() = default;
OdResult OdWinNTCrypt::initialize(const OdSecurityParams&) { return eNotImplementedYet; }
OdResult OdWinNTCrypt::encryptData(OdBinaryData&) { return eNotImplementedYet; }
OdResult OdWinNTCrypt::decryptData(OdBinaryData&) { return eNotImplementedYet; }

void odDbCheckWritableSecurity(const OdDbDatabase* db) {
  if (db && !db->securityParams().password.isEmpty()) {
    throw OdError(eNotImplementedYet, u"password-protected drawings are not supported");
  }
}
