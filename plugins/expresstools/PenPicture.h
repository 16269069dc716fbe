// The signature's pen picture ("pen.png" beside the control): drawn 40 by 40 pixels with its top left
// corner 20 pixels left of and above the pen point, the whole picture scaled into that square. Loaded
// and drawn with GDI+ on Windows (win/); natively there is no picture (native/).
#pragma once

#include "afx/core/afxstr.h"
#include "afx/core/afxtypes.h"

#include <memory>

class CDC;

namespace ExpressTools {

class PenPicture {
 public:
  //! The picture of the file; null when it does not load (the signature then goes without it).
  static std::unique_ptr<PenPicture> Load(const CString& path);
  virtual ~PenPicture() = default;
  virtual void Draw(CDC* dc, int x, int y) const = 0;

  static constexpr int kSize = 40;
  static constexpr int kOffset = 20;
};

}  // namespace ExpressTools
