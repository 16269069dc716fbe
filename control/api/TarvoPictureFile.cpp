// BMP files from a pixel buffer: 24 bits a pixel, rows bottom-up, each padded to four bytes.
#include "control/api/TarvoPictureFile_p.h"

#include "kernel/core/KvRender.h"

#include "afx/core/afxfile.h"

#include <cstdint>
#include <string>

namespace {

// Builds the whole file in memory, headers first and then the pixel rows, and writes it to disk in
// one call. SaveBmp refuses an empty buffer before anything is created. The helpers emit integers
// low byte first, as BMP requires, whatever the machine's byte order.
void put16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void put32(std::string& out, std::uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

constexpr std::uint32_t kHeaderBytes = 14 + 40;

}  // namespace

namespace TarvoPictureFile {

bool SaveBmp(const KvDIBSectionDC& pixels, const CString& path) {
  const unsigned char* data = pixels.Data();
  const int width = pixels.Width(), height = pixels.Height();
  if (data == nullptr || width < 1 || height < 1) {
    return false;
  }
  // Rounds the row up to a multiple of four: width 5 gives (15 + 3) & ~3 = 16, one padding byte;
  // width 4 gives 12, none.
  const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
  const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(height);
  std::string file;
  file.reserve(kHeaderBytes + imageBytes);
  file += "BM";
  put32(file, kHeaderBytes + imageBytes);
  put32(file, 0);
  put32(file, kHeaderBytes);
  put32(file, 40);
  put32(file, static_cast<std::uint32_t>(width));
  put32(file, static_cast<std::uint32_t>(height));
  put16(file, 1);
  put16(file, 24);
  put32(file, 0);
  put32(file, imageBytes);
  put32(file, 2835);
  put32(file, 2835);
  put32(file, 0);
  put32(file, 0);
  // The positive height in the header means bottom row first, so the buffer's last row leads.
  // Source pixels take four bytes; the fourth is dropped.
  for (int y = height - 1; y >= 0; --y) {
    const unsigned char* row = data + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
    std::uint32_t written = 0;
    for (int x = 0; x < width; ++x, written += 3) {
      file.append(reinterpret_cast<const char*>(row + static_cast<size_t>(x) * 4), 3);
    }
    file.append(rowBytes - written, '\0');
  }
  // CFile throws when opening or writing fails; callers see only false.
  try {
    CFile out(path.GetString(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    out.Write(file.data(), static_cast<UINT>(file.size()));
    return true;
  } catch (const CException&) {
    return false;
  }
}

}  // namespace TarvoPictureFile
