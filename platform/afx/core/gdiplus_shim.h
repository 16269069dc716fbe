// Native stand-in for the part of GDI+ that portable code uses: an image's pixel size, read from the
// headers of BMP, PNG, JPEG and GIF files (no pixels are decoded, nothing is drawn). Windows code uses
// the real <gdiplus.h>.
#pragma once

#if defined(_WIN32)
#  error "gdiplus_shim.h is for the native build; Windows code includes <gdiplus.h>"
#endif

#include "afx/core/afx.h"

namespace Gdiplus {

//! The values of GDI+'s Status that the shim reports.
enum Status {
  Ok = 0,
  GenericError = 1,  //!< a known format whose header is truncated or invalid
  InvalidParameter = 2,
  OutOfMemory = 3,
  FileNotFound = 10,       //!< no such file, or not a regular file
  UnknownImageFormat = 13  //!< not BMP, PNG, JPEG or GIF
};
typedef Status GpStatus;

//! An image file opened by path: only its size is known.
class AFX_EXT_CLASS Image {
 public:
  //! Reads the header now; the outcome is GetLastStatus(). `useEmbeddedColorManagement` is ignored.
  explicit Image(const char16_t* path, BOOL useEmbeddedColorManagement = FALSE);
  virtual ~Image();
  Image& operator=(const Image&) = delete;

  //! A copy (its status and size), as GDI+'s Clone gives one; the caller deletes it.
  Image* Clone() const { return new Image(*this); }
  //! Ok when the size was read.
  Status GetLastStatus() const { return m_status; }
  //! Pixel size; 0 unless GetLastStatus() is Ok.
  UINT GetWidth() { return m_width; }
  UINT GetHeight() { return m_height; }

 private:
  Image(const Image&) = default;

  Status m_status;
  UINT m_width = 0;
  UINT m_height = 0;
};

typedef Image GpImage;

//! The flat calls: InvalidParameter for a null argument or an image that did not load.
AFX_EXT_API Status GdipGetImageWidth(GpImage* image, UINT* width);
AFX_EXT_API Status GdipGetImageHeight(GpImage* image, UINT* height);

//! Where the Windows headers declare the flat calls.
namespace DllExports {
using Gdiplus::GdipGetImageHeight;
using Gdiplus::GdipGetImageWidth;
}  // namespace DllExports

}  // namespace Gdiplus
