// Windows picture loading through GDI+, started once for the process on first use (never inside
// the library's load, where starting GDI+ is not allowed).
#include "drawing/graphics/KvRasterImageLoad_p.h"

#include <windows.h>
// <gdiplus.h> needs PROPID and IStream from <objidl.h> under WIN32_LEAN_AND_MEAN, so the order stays.
#include <objidl.h>
// (after <objidl.h>)
#include <gdiplus.h>

#include <mutex>

namespace {

bool startGdiplus() {
  static std::once_flag once;
  static bool started = false;
  std::call_once(once, [] {
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    started = Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
  });
  return started;
}

//! The whole file in a stream of memory (which owns it), or null.
IStream* fileStream(const CString& path) {
  const HANDLE file = ::CreateFileW(reinterpret_cast<const WCHAR*>(path.GetString()), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return nullptr;
  }
  LARGE_INTEGER size{};
  HGLOBAL memory = nullptr;
  if (::GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart <= MAXDWORD) {
    memory = ::GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(size.QuadPart));
  }
  bool read = false;
  if (memory != nullptr) {
    void* bytes = ::GlobalLock(memory);
    DWORD got = 0;
    read = bytes != nullptr && ::ReadFile(file, bytes, static_cast<DWORD>(size.QuadPart), &got, nullptr) &&
           got == static_cast<DWORD>(size.QuadPart);
    ::GlobalUnlock(memory);
  }
  ::CloseHandle(file);
  IStream* stream = nullptr;
  if (!read || ::CreateStreamOnHGlobal(memory, TRUE, &stream) != S_OK) {
    if (memory != nullptr) {
      ::GlobalFree(memory);
    }
    return nullptr;
  }
  return stream;
}

}  // namespace

// The picture is decoded from a copy of the file's bytes into a bitmap of its own: one decoded straight
// from its file keeps the file open (and locked) for as long as it is shown.
Gdiplus::Image* KvLoadRasterImage(const CString& path, unsigned& width, unsigned& height, bool* noPixels) {
  width = height = 0;
  if (noPixels) {
    *noPixels = false;
  }
  if (!startGdiplus()) {
    return nullptr;
  }
  IStream* stream = fileStream(path);
  if (stream == nullptr) {
    return nullptr;
  }
  Gdiplus::Bitmap* copy = nullptr;
  {
    Gdiplus::Bitmap decoded(stream);
    if (decoded.GetLastStatus() == Gdiplus::Ok) {
      width = decoded.GetWidth();
      height = decoded.GetHeight();
      if (width == 0 || height == 0) {
        if (noPixels) {
          *noPixels = true;
        }
      } else {
        copy = new Gdiplus::Bitmap(static_cast<INT>(width), static_cast<INT>(height), PixelFormat32bppARGB);
        bool drawn = copy->GetLastStatus() == Gdiplus::Ok;
        if (drawn) {
          Gdiplus::Graphics graphics(copy);
          drawn = graphics.DrawImage(&decoded, 0, 0, static_cast<INT>(width), static_cast<INT>(height)) == Gdiplus::Ok;
        }
        if (!drawn) {
          delete copy;
          copy = nullptr;
        }
      }
    }
  }
  stream->Release();
  if (copy == nullptr) {
    width = height = 0;
  }
  return copy;
}

// The copy is a bitmap of its own (GDI+ copies a bitmap's pixels when it clones it).
Gdiplus::Image* KvCopyRasterImage(Gdiplus::Image* image) {
  if (image == nullptr) {
    return nullptr;
  }
  Gdiplus::Image* copy = image->Clone();
  if (copy != nullptr && copy->GetLastStatus() != Gdiplus::Ok) {
    delete copy;
    copy = nullptr;
  }
  return copy;
}

void KvFreeRasterImage(Gdiplus::Image* image) { delete image; }
