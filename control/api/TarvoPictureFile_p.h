// Writing a painted pixel buffer as a picture file (private to the facade): BMP everywhere; PNG and
// JPEG through GDI+ on Windows, natively PNG through the raster canvas and JPEG through libjpeg.
#pragma once

#include "afx/core/afxstr.h"

class CBitmap;
class KvDIBSectionDC;

namespace TarvoPictureFile {

//! A 24-bit bottom-up BMP file of the buffer; false when it cannot be written.
bool SaveBmp(const KvDIBSectionDC& pixels, const CString& path);
//! PNG for `png`, else JPEG; false when the encoder is missing or the file cannot be written.
bool SaveEncoded(const KvDIBSectionDC& pixels, const CString& path, bool png);
//! Whether SaveEncoded has an encoder of that kind here (both kinds, on both platforms).
bool CanEncode(bool png);
//! The index of the encoder of `mime` here ("image/png", "image/jpeg", "image/bmp"; on Windows GDI+'s
//! list), -1 when there is none.
int EncoderIndex(const CString& mime);
//! The bitmap's pixels as a 24-bit BMP file, then the bitmap deleted; false when it has none or the
//! file cannot be written. Natively no bitmap is ever made (previews are Windows bitmaps): false.
bool SaveAndDeleteBitmap(CBitmap* bitmap, const CString& path);

}  // namespace TarvoPictureFile
