// Compound documents for OLE tests, written through OLE's own data cache and structured storage.
#include "afx/test/win/OleTestObjects.h"

#include <cstring>

namespace kvtest {

namespace {

//! Runs `fill` on a new storage over an in-memory lock-bytes object and returns the storage's bytes.
template <class Fill>
std::vector<unsigned char> StorageBytes(Fill fill) {
  std::vector<unsigned char> out;
  ILockBytes* lockBytes = nullptr;
  // TRUE ties the memory block to the lock-bytes object: the last Release frees it, so the bytes
  // must be copied out before that.
  if (FAILED(::CreateILockBytesOnHGlobal(nullptr, TRUE, &lockBytes))) {
    return out;
  }
  IStorage* storage = nullptr;
  if (SUCCEEDED(::StgCreateDocfileOnILockBytes(lockBytes, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                               &storage))) {
    // The storage is committed and released before the memory is read, so that the block holds the
    // finished document.
    const bool filled = fill(storage) && SUCCEEDED(storage->Commit(STGC_DEFAULT));
    storage->Release();
    STATSTG stat{};
    HGLOBAL memory = nullptr;
    if (filled && SUCCEEDED(lockBytes->Stat(&stat, STATFLAG_NONAME)) &&
        SUCCEEDED(::GetHGlobalFromILockBytes(lockBytes, &memory))) {
      // The size comes from Stat because a global block can be larger than the data written to it.
      const auto size = static_cast<std::size_t>(stat.cbSize.QuadPart);
      if (const void* bytes = ::GlobalLock(memory)) {
        out.assign(static_cast<const unsigned char*>(bytes), static_cast<const unsigned char*>(bytes) + size);
        ::GlobalUnlock(memory);
      }
    }
  }
  lockBytes->Release();
  return out;
}

}  // namespace

std::vector<unsigned char> StaticPictureDocument(int width, int height, COLORREF colour) {
  if (width <= 0 || height <= 0) {
    return {};
  }
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  HGLOBAL dib = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(BITMAPINFOHEADER) + pixels * 4);
  auto* header = dib ? static_cast<BITMAPINFOHEADER*>(::GlobalLock(dib)) : nullptr;
  if (!header) {
    if (dib) ::GlobalFree(dib);
    return {};
  }
  // GlobalAlloc without GMEM_ZEROINIT leaves the memory undefined; this zeroes the header fields
  // that are not set below.
  std::memset(header, 0, sizeof(*header));
  header->biSize = sizeof(BITMAPINFOHEADER);
  header->biWidth = width;
  header->biHeight = height;
  header->biPlanes = 1;
  header->biBitCount = 32;
  header->biCompression = BI_RGB;
  auto* bits = reinterpret_cast<DWORD*>(header + 1);
  // COLORREF keeps red in the low byte, a 32-bit bitmap keeps blue there. RGB(0x11, 0x22, 0x33)
  // becomes 0x00112233, stored as the bytes 33 22 11 00.
  const DWORD bgrx =
      (static_cast<DWORD>(GetRValue(colour)) << 16) | (static_cast<DWORD>(GetGValue(colour)) << 8) | GetBValue(colour);
  // Rows of 32-bit pixels are already DWORD-aligned, so the picture can be filled as one run of
  // width * height values.
  for (std::size_t i = 0; i < pixels; ++i) bits[i] = bgrx;
  ::GlobalUnlock(dib);

  IPersistStorage* persist = nullptr;
  if (FAILED(::CreateDataCache(nullptr, CLSID_Picture_Dib, IID_IPersistStorage, reinterpret_cast<void**>(&persist)))) {
    ::GlobalFree(dib);
    return {};
  }
  IOleCache2* cache = nullptr;
  bool cached = false;
  if (SUCCEEDED(persist->QueryInterface(IID_IOleCache2, reinterpret_cast<void**>(&cache)))) {
    FORMATETC format{CF_DIB, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = dib;
    DWORD connection = 0;
    // SetData comes after Cache, which creates the entry that the bitmap goes into. TRUE hands the
    // bitmap over, so from here on it must not be freed by this function.
    cached = SUCCEEDED(cache->Cache(&format, ADVF_PRIMEFIRST, &connection)) &&
             SUCCEEDED(cache->SetData(&format, &medium, TRUE));  // the cache owns the bitmap now
    cache->Release();
  }
  // Ownership did not pass to the cache, so the bitmap is still this function's to free.
  if (!cached) {
    ::GlobalFree(dib);
  }
  std::vector<unsigned char> out;
  if (cached) {
    out = StorageBytes([&](IStorage* storage) {
      // WriteClassStg puts the class id into the storage, which a loader reads to choose the
      // object's handler.
      const bool saved =
          SUCCEEDED(::WriteClassStg(storage, CLSID_Picture_Dib)) && SUCCEEDED(persist->Save(storage, FALSE));
      // Save leaves the object unable to write to its storage until SaveCompleted is called, so
      // this runs whether or not the save worked.
      persist->SaveCompleted(nullptr);
      return saved;
    });
  }
  persist->Release();
  return out;
}

std::vector<unsigned char> EmptyDocumentOfClass(const CLSID& clsid) {
  // Only the class id is written, so the result is a valid compound document with no object data;
  // a failure gives an empty vector.
  return StorageBytes([&](IStorage* storage) { return SUCCEEDED(::WriteClassStg(storage, clsid)); });
}

}  // namespace kvtest
