// Preview images of drawings, and the security service of password-protected drawings (not supported:
// its operations answer eNotImplementedYet).
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdArray.h"
#include "kit/OdResult.h"
#include "kit/OdRxObject.h"
#include "kit/OdSecurityParams.h"

class OdStreamBuf;
class OdDbDatabase;

struct KVKITDB_API OdThumbnailImage {
  OdBinaryData header;
  OdBinaryData bmp;  //!< a packed DIB (BITMAPINFOHEADER and pixels, no file header)
  OdBinaryData wmf;
  OdBinaryData png;

  //! Decodes `png` (8-bit grey, RGB, palette, grey+alpha, RGBA; not interlaced) into a 24-bit packed DIB
  //! in `bmp`; alpha is dropped. Other kinds and damaged data leave `bmp` empty.
  void convPngToBmp();
};

//! Reads the preview of a drawing without loading it: of a DWG file (any release) the images its image
//! data lists (header, BMP, WMF, PNG), of a DXF file the bitmap of its THUMBNAILIMAGE section. eOk, also
//! when the drawing has no preview (the image then empty); eInvalidInput for data that is neither or is
//! damaged (the image empty); eNullObjectPointer for a null stream or image.
KVKITDB_API OdResult odDbGetPreviewBitmap(OdStreamBuf* stream, OdThumbnailImage* image);

//! The crypt service registered as "OdCrypt": password-protected drawings are not supported.
class KVKITDB_API OdWinNTCrypt : public OdRxObject {
 public:
  OdWinNTCrypt();
  ~OdWinNTCrypt() override;
  //! eNotImplementedYet.
  virtual OdResult initialize(const OdSecurityParams& params);
  //! eNotImplementedYet; `data` is left as it is.
  virtual OdResult encryptData(OdBinaryData& data);
  //! eNotImplementedYet; `data` is left as it is.
  virtual OdResult decryptData(OdBinaryData& data);
};

//! For writers: throws OdError(eNotImplementedYet) when the database's security parameters carry a
//! password (such drawings cannot be written), before anything is written.
KVKITDB_API void odDbCheckWritableSecurity(const OdDbDatabase* db);
