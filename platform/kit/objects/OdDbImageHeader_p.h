// Reading the pixel size (and resolution, where the file states one) from the header of an image file:
// BMP, PNG, JPEG, GIF and TIFF. The bytes come from outside: every read is bounded by the source's
// length, every offset a header names is checked, and walks over segments, chunks and directory
// entries have a fixed limit. Standard C++ only, so the fuzz target builds it on its own.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kitimage {

//! Random access to the file's bytes: copies up to `size` bytes at `offset` and answers how many it
//! copied (fewer at the end of the file, 0 past it).
class Source {
 public:
  virtual ~Source() = default;
  virtual std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t size) = 0;
  virtual std::uint64_t length() const = 0;
};

//! A source over bytes in memory.
class MemorySource : public Source {
 public:
  MemorySource(const void* data, std::size_t size) : m_data(static_cast<const std::uint8_t*>(data)), m_size(size) {}
  std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t size) override;
  std::uint64_t length() const override { return m_size; }

 private:
  const std::uint8_t* m_data;
  std::size_t m_size;
};

enum class Format { kUnknown, kBmp, kPng, kJpeg, kGif, kTiff };

struct Header {
  Format format = Format::kUnknown;
  std::uint32_t width = 0;  //!< pixels, > 0 when read
  std::uint32_t height = 0;
  double xPixelsPerMetre = 0.0;  //!< 0 when the file states no resolution
  double yPixelsPerMetre = 0.0;
};

//! True with the header filled when the bytes start a supported image whose header holds a positive
//! size; false (header.format may still name the format) otherwise.
bool readHeader(Source& source, Header& header);

}  // namespace kitimage
