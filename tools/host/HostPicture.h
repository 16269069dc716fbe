// A picture painted by the component and written as a PNG file: natively through the class layer's
// raster canvas (cairo), on Windows into a GDI DIB section written by GDI+.
#pragma once

#include "afx/core/afxstr.h"

#include <functional>

class CDC;

namespace HostPicture {

//! Paints a picture of width x height pixels with `paint` and writes it to `path` as PNG. False with
//! `error` set to one line when the picture cannot be made or written.
bool PaintPng(int width, int height, const std::function<void(CDC*)>& paint, const CString& path, CString& error);

}  // namespace HostPicture
