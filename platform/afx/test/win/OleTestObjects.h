// Compound documents made in tests: a static picture object (a device-independent bitmap of one
// colour held in an OLE data cache) saved into a storage in memory, and storages naming other classes.
#pragma once

#include <windows.h>

#include <ole2.h>

#include <vector>

namespace kvtest {

//! The bytes of a compound document holding a static picture of `width` x `height` pixels, all
//! `colour`, as an OLE data cache saves it; empty when OLE refuses (OLE must be initialised).
std::vector<unsigned char> StaticPictureDocument(int width, int height, COLORREF colour);

//! The bytes of a compound document that names `clsid` and holds nothing else.
std::vector<unsigned char> EmptyDocumentOfClass(const CLSID& clsid);

}  // namespace kvtest
