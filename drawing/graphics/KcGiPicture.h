// KcGiPicture: a picture file loaded once for the display and kept by whoever draws it again and again.
// Each drawing hands the display a copy of the loaded pixels (the display takes what it is given), so a
// regeneration does not read or decode the file anew.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afxstr.h"

#include <memory>

namespace Gdiplus {
class Image;
}

class KVARX52_API KcGiPicture {
 public:
  //! The picture of `fileName`; null when there is no such file, it is a ".tif" one (which the display
  //! does not load), it does not load or it loads with no pixels.
  static std::shared_ptr<const KcGiPicture> load(const CString& fileName);

  ~KcGiPicture();
  KcGiPicture(const KcGiPicture&) = delete;
  KcGiPicture& operator=(const KcGiPicture&) = delete;

  unsigned width() const { return m_width; }
  unsigned height() const { return m_height; }
  //! A copy of the loaded picture for the display (the caller owns it); null when copying fails.
  Gdiplus::Image* copy() const;

 private:
  KcGiPicture(Gdiplus::Image* image, unsigned width, unsigned height);

  Gdiplus::Image* m_image;
  unsigned m_width;
  unsigned m_height;
};
