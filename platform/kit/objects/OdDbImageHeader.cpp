// Image header reading: the size and resolution fields of BMP, PNG, JPEG, GIF and TIFF files.
#include "OdDbImageHeader_p.h"

#include <cstring>

namespace kitimage {

// Recognises an image format by its first bytes and pulls the pixel size, and sometimes the
// resolution, from the fixed places where that format keeps them. readHeader resets the result,
// names the format and hands over to one reader per format. The readers fetch their bytes through
// readExact, so a truncated field counts as missing, and they store the size through setSize,
// which refuses zero and oversized values. Resolution is optional: its absence leaves 0.0 and does
// not fail the read.
std::size_t MemorySource::readAt(std::uint64_t offset, void* buffer, std::size_t size) {
  // This test has to come before the subtraction, which would wrap for an offset past the end.
  // With 100 bytes, offset 96 and size 8, the copy is 4 bytes.
  if (offset >= m_size) {
    return 0;
  }
  const std::size_t available = m_size - static_cast<std::size_t>(offset);
  const std::size_t count = size < available ? size : available;
  std::memcpy(buffer, m_data + offset, count);
  return count;
}

namespace {

constexpr std::uint32_t kMaxDimension = 0x7FFFFFFF;
constexpr int kMaxJpegSegments = 4096;
constexpr int kMaxPngChunks = 256;
constexpr int kMaxTiffEntries = 4096;

//! Reads exactly `size` bytes at `offset`; false when the file is shorter.
bool readExact(Source& source, std::uint64_t offset, void* buffer, std::size_t size) {
  return source.readAt(offset, buffer, size) == size;
}

std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t le32(const std::uint8_t* p) {
  // Each byte is widened before the shift; as a plain int, a top byte of 0x80 or more shifted by
  // 24 would reach the sign bit.
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t be16(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }
std::uint32_t be32(const std::uint8_t* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
         (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

bool setSize(Header& header, std::uint32_t width, std::uint32_t height) {
  // Both values are checked before either is stored, so a refusal leaves the header's size as it
  // was.
  if (width == 0 || height == 0 || width > kMaxDimension || height > kMaxDimension) {
    return false;
  }
  header.width = width;
  header.height = height;
  return true;
}

bool readBmp(Source& source, Header& header) {
  std::uint8_t h[54];
  if (!readExact(source, 0, h, 18)) {
    return false;
  }
  const std::uint32_t infoSize = le32(h + 14);
  if (infoSize == 12) {  // the old core header: 16-bit sizes
    return readExact(source, 18, h + 18, 4) && setSize(header, le16(h + 18), le16(h + 20));
  }
  // Longer info headers begin with the same 40 bytes, so 18 + 36 = 54 bytes are enough for them
  // too.
  if (infoSize < 40 || !readExact(source, 18, h + 18, 36)) {
    return false;
  }
  const auto width = static_cast<std::int32_t>(le32(h + 18));
  const auto height = static_cast<std::int32_t>(le32(h + 22));
  // INT32_MIN has no positive counterpart in 32 bits, so it must be refused before the negation
  // below.
  if (width <= 0 || height == 0 || height == INT32_MIN) {
    return false;
  }
  // A negative height marks rows stored top-down.
  const std::uint32_t rows = static_cast<std::uint32_t>(height < 0 ? -height : height);
  const auto xppm = static_cast<std::int32_t>(le32(h + 38));
  const auto yppm = static_cast<std::int32_t>(le32(h + 42));
  if (xppm > 0 && yppm > 0) {
    header.xPixelsPerMetre = xppm;
    header.yPixelsPerMetre = yppm;
  }
  return setSize(header, static_cast<std::uint32_t>(width), rows);
}

bool readPng(Source& source, Header& header) {
  std::uint8_t h[24];
  if (!readExact(source, 0, h, 24) || be32(h + 8) != 13 || std::memcmp(h + 12, "IHDR", 4) != 0) {
    return false;
  }
  // From here on the read has succeeded: the chunk walk looks for the resolution, and a file that
  // ends early just stops it.
  if (!setSize(header, be32(h + 16), be32(h + 20))) {
    return false;
  }
  // A pHYs chunk, where present, comes before the image data.
  std::uint64_t offset = 8 + 8 + 13 + 4;
  for (int i = 0; i < kMaxPngChunks; ++i) {
    std::uint8_t chunk[8];
    if (!readExact(source, offset, chunk, 8)) {
      break;
    }
    const std::uint32_t length = be32(chunk);
    if (length > kMaxDimension || std::memcmp(chunk + 4, "IDAT", 4) == 0 || std::memcmp(chunk + 4, "IEND", 4) == 0) {
      break;
    }
    // Unit 1 means pixels per metre. With unit 0 the two numbers give just an aspect ratio, so
    // they are not stored.
    if (std::memcmp(chunk + 4, "pHYs", 4) == 0 && length == 9) {
      std::uint8_t phys[9];
      if (readExact(source, offset + 8, phys, 9) && phys[8] == 1 && be32(phys) > 0 && be32(phys + 4) > 0) {
        header.xPixelsPerMetre = be32(phys);
        header.yPixelsPerMetre = be32(phys + 4);
      }
      break;
    }
    // The sum is 64-bit and cannot wrap here. A chunk at offset 33 with 4 data bytes puts the next
    // one at 33 + 12 + 4 = 49.
    offset += 12ull + length;  // length, type, data, CRC
  }
  return true;
}

bool isJpegFrameMarker(std::uint8_t marker) {
  // SOF0–SOF15 except DHT (C4), JPG (C8) and DAC (CC).
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool readJpeg(Source& source, Header& header) {
  const std::uint64_t end = source.length();
  std::uint64_t offset = 2;
  for (int i = 0; i < kMaxJpegSegments && offset < end; ++i) {
    std::uint8_t byte = 0;
    if (!readExact(source, offset, &byte, 1) || byte != 0xFF) {
      return false;
    }
    // Fill bytes: any number of 0xFF before the marker.
    std::uint8_t marker = 0xFF;
    // For FF FF C0 at offset 2 the loop reads FF at 3 and C0 at 4; the increment after it leaves
    // offset 5, where the length field starts.
    while (marker == 0xFF) {
      if (!readExact(source, ++offset, &marker, 1)) {
        return false;
      }
    }
    ++offset;
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      continue;  // markers without a length
    }
    if (marker == 0xD9 || marker == 0xDA) {
      return false;  // end of image or scan data before a frame header
    }
    std::uint8_t segment[16];
    if (!readExact(source, offset, segment, 2)) {
      return false;
    }
    const std::uint16_t length = be16(segment);
    // The length counts its own two bytes, so a smaller value could not step past the field.
    if (length < 2) {
      return false;
    }
    if (isJpegFrameMarker(marker)) {
      if (length < 8 || !readExact(source, offset + 2, segment + 2, 5)) {
        return false;
      }
      // A frame header holds length, precision, height, then width, so the height at 3 comes
      // before the width at 5.
      return setSize(header, be16(segment + 5), be16(segment + 3));
    }
    if (marker == 0xE0 && length >= 16 && readExact(source, offset + 2, segment + 2, 12) &&
        std::memcmp(segment + 2, "JFIF\0", 5) == 0) {
      const std::uint8_t units = segment[9];
      const double x = be16(segment + 10);
      const double y = be16(segment + 12);
      if ((units == 1 || units == 2) && x > 0 && y > 0) {
        // 72 dots per inch become 72 * 1000 / 25.4, about 2834.6 per metre.
        const double perMetre = units == 1 ? 1000.0 / 25.4 : 100.0;  // per inch, per centimetre
        header.xPixelsPerMetre = x * perMetre;
        header.yPixelsPerMetre = y * perMetre;
      }
    }
    offset += length;
  }
  return false;
}

bool readGif(Source& source, Header& header) {
  std::uint8_t h[10];
  return readExact(source, 0, h, 10) && setSize(header, le16(h + 6), le16(h + 8));
}

bool readTiff(Source& source, Header& header, bool bigEndian) {
  auto u16 = [bigEndian](const std::uint8_t* p) { return bigEndian ? be16(p) : le16(p); };
  auto u32 = [bigEndian](const std::uint8_t* p) { return bigEndian ? be32(p) : le32(p); };
  std::uint8_t h[8];
  if (!readExact(source, 0, h, 8)) {
    return false;
  }
  const std::uint32_t ifd = u32(h + 4);
  std::uint8_t count[2];
  if (ifd < 8 || !readExact(source, ifd, count, 2)) {
    return false;
  }
  const int entries = u16(count) < kMaxTiffEntries ? u16(count) : kMaxTiffEntries;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  for (int i = 0; i < entries; ++i) {
    std::uint8_t entry[12];
    // The 64-bit constants keep a directory near the 4 GB mark from wrapping round to the start of
    // the file.
    if (!readExact(source, ifd + 2ull + 12ull * static_cast<std::uint64_t>(i), entry, 12)) {
      return false;
    }
    const std::uint16_t tag = u16(entry);
    const std::uint16_t type = u16(entry + 2);
    if (tag != 256 && tag != 257) {
      continue;
    }
    std::uint32_t value = 0;
    if (type == 3) {
      // In a big-endian file, reading all four bytes would turn a SHORT 640 into 640 * 65536.
      value = u16(entry + 8);  // SHORT, left-justified in the value field
    } else if (type == 4) {
      value = u32(entry + 8);
    } else {
      return false;
    }
    (tag == 256 ? width : height) = value;
  }
  // A tag that was not found leaves 0, which setSize refuses.
  return setSize(header, width, height);
}

}  // namespace

bool readHeader(Source& source, Header& header) {
  header = Header();
  std::uint8_t magic[8] = {};
  // The read may be short, so each test below checks the count first. A file of just "BM" is named
  // BMP and then fails in readBmp.
  const std::size_t got = source.readAt(0, magic, sizeof magic);
  if (got >= 2 && magic[0] == 'B' && magic[1] == 'M') {
    header.format = Format::kBmp;
    return readBmp(source, header);
  }
  if (got >= 8 && std::memcmp(magic, "\x89PNG\r\n\x1a\n", 8) == 0) {
    header.format = Format::kPng;
    return readPng(source, header);
  }
  if (got >= 3 && magic[0] == 0xFF && magic[1] == 0xD8 && magic[2] == 0xFF) {
    header.format = Format::kJpeg;
    return readJpeg(source, header);
  }
  if (got >= 6 && (std::memcmp(magic, "GIF87a", 6) == 0 || std::memcmp(magic, "GIF89a", 6) == 0)) {
    header.format = Format::kGif;
    return readGif(source, header);
  }
  if (got >= 4 && (std::memcmp(magic, "II*\0", 4) == 0 || std::memcmp(magic, "MM\0*", 4) == 0)) {
    header.format = Format::kTiff;
    return readTiff(source, header, magic[0] == 'M');
  }
  return false;
}

}  // namespace kitimage
