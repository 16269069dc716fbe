// A picture painted by the component and written as a PNG, BMP or JPEG file: natively through the class
// layer's raster canvas (cairo), written by libpng, libjpeg or as a 24-bit BMP; on Windows into a GDI DIB
// section written by GDI+'s encoders.
#pragma once

#include "tools/host/HostCommandLine.h"

#include "afx/core/afxstr.h"

#include <functional>

class CDC;

namespace HostPicture {

//! Paints a picture of width x height pixels with `paint` and writes it to `path` as `kind` (PNG, BMP or
//! JPEG). False with `error` set to one line when the picture cannot be made or written.
bool Paint(int width, int height, HostCommand::Output kind, const std::function<void(CDC*)>& paint, const CString& path,
           CString& error);
//! As PNG.
inline bool PaintPng(int width, int height, const std::function<void(CDC*)>& paint, const CString& path,
                     CString& error) {
  return Paint(width, height, HostCommand::Output::kPng, paint, path, error);
}

}  // namespace HostPicture
