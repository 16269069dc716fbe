// Preview images and the unsupported security service.
#include "kit/OdThumbnailImage.h"

#include "kit/OdDbDatabase.h"
#include "kit/OdError.h"
#include "kit/OdStreamBuf.h"
#include "kit/dxf/DxfTokens_p.h"
#include "kit/services/OdPngDecode_p.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

void OdThumbnailImage::convPngToBmp() {
  bmp.clear();
  std::vector<std::uint8_t> dib;
  if (png.isEmpty() || !kitpng::pngToDib(png.asArrayPtr(), png.length(), dib)) {
    return;
  }
  bmp.resize(static_cast<OdBinaryData::size_type>(dib.size()));
  std::copy(dib.begin(), dib.end(), bmp.begin());
}

namespace {

// A DWG file of any release keeps the address of its image data at byte 0x0D: a start sentinel, the
// overall size, a count and (code, start, size) entries whose starts are file offsets.
constexpr std::uint8_t kImageSentinel[16] = {0x1F, 0x25, 0x6D, 0x07, 0xD4, 0x36, 0x28, 0x28,
                                             0x9D, 0x57, 0xCA, 0x3F, 0x9D, 0x44, 0x10, 0x2B};
constexpr OdUInt64 kImageSeekerAt = 0x0D;
constexpr OdUInt64 kEntryBytes = 9;

std::uint32_t littleEndian32(const std::uint8_t* b) {
  return b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

void readAt(OdStreamBuf& stream, OdUInt64 at, void* buffer, OdUInt32 count) {
  stream.seek(static_cast<OdInt64>(at), OdDb::kSeekFromStart);
  stream.getBytes(buffer, count);
}

bool isDwg(OdStreamBuf& stream) {
  char signature[4] = {};
  return stream.length() >= 6 && (readAt(stream, 0, signature, 4), std::memcmp(signature, "AC10", 4) == 0);
}

OdBinaryData* slotOf(OdThumbnailImage& image, unsigned code) {
  switch (code) {
    case 1:
      return &image.header;
    case 2:
      return &image.bmp;
    case 3:
      return &image.wmf;
    case 6:
      return &image.png;
    default:
      return nullptr;
  }
}

OdResult readDwgImages(OdStreamBuf& stream, OdThumbnailImage& image) {
  const OdUInt64 length = stream.length();
  std::uint8_t bytes[21];
  if (length < kImageSeekerAt + 4) {
    return eInvalidInput;
  }
  readAt(stream, kImageSeekerAt, bytes, 4);
  const OdUInt64 at = littleEndian32(bytes);
  if (at == 0) {
    return eOk;  // no image data
  }
  if (at > length || length - at < sizeof(bytes)) {
    return eInvalidInput;
  }
  readAt(stream, at, bytes, sizeof(bytes));
  if (std::memcmp(bytes, kImageSentinel, sizeof(kImageSentinel)) != 0) {
    return eInvalidInput;
  }
  const unsigned count = bytes[20];
  if ((length - at - sizeof(bytes)) / kEntryBytes < count) {
    return eInvalidInput;
  }
  std::vector<std::uint8_t> entries(count * kEntryBytes);
  if (count > 0) {
    readAt(stream, at + sizeof(bytes), entries.data(), static_cast<OdUInt32>(entries.size()));
  }
  for (unsigned i = 0; i < count; ++i) {
    const std::uint8_t* entry = entries.data() + i * kEntryBytes;
    const OdUInt64 start = littleEndian32(entry + 1);
    const std::uint32_t size = littleEndian32(entry + 5);
    if (start > length || size > length - start) {
      return eInvalidInput;
    }
    if (OdBinaryData* slot = slotOf(image, entry[0]); slot != nullptr && size > 0) {
      slot->resize(size);
      readAt(stream, start, slot->asArrayPtr(), size);
    }
  }
  return eOk;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Binary data of a text DXF file: pairs of hexadecimal digits; false for anything else.
bool appendHex(std::string_view text, std::string& out) {
  if (text.size() % 2 != 0) return false;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = hexDigit(text[i]), low = hexDigit(text[i + 1]);
    if (high < 0 || low < 0) return false;
    out.push_back(static_cast<char>(high << 4 | low));
  }
  return true;
}

// The bitmap of the THUMBNAILIMAGE section; the other sections are passed over group by group.
OdResult readDxfBitmap(OdStreamBuf& stream, OdThumbnailImage& image) {
  const OdUInt64 length = stream.length();
  if (length == 0 || length > 0x7FFFFFFF) {
    return eInvalidInput;
  }
  std::string data(static_cast<std::size_t>(length), '\0');
  readAt(stream, 0, data.data(), static_cast<OdUInt32>(length));
  kitdxf::Tokenizer tokens(data);
  kitdxf::Group g;
  bool sawSection = false, inThumbnail = false, sectionName = false;
  std::string bitmap;
  while (tokens.next(g)) {
    if (g.code == 0) {
      sawSection = sawSection || g.text == "SECTION";
      sectionName = g.text == "SECTION";
      if (inThumbnail) break;  // ENDSEC, or damage
      continue;
    }
    if (sectionName && g.code == 2) {
      inThumbnail = g.text == "THUMBNAILIMAGE";
    } else if (inThumbnail && g.code == 310) {
      if (tokens.binary()) {
        bitmap.append(g.text);
      } else if (!appendHex(g.text, bitmap)) {
        return eInvalidInput;
      }
    }
    sectionName = false;
  }
  if (!sawSection) {
    return eInvalidInput;
  }
  image.bmp.resize(static_cast<OdBinaryData::size_type>(bitmap.size()));
  std::copy(bitmap.begin(), bitmap.end(), image.bmp.begin());
  return eOk;
}

}  // namespace

OdResult odDbGetPreviewBitmap(OdStreamBuf* stream, OdThumbnailImage* image) {
  if (!stream || !image) {
    return eNullObjectPointer;
  }
  *image = OdThumbnailImage();
  try {
    const OdResult result = isDwg(*stream) ? readDwgImages(*stream, *image) : readDxfBitmap(*stream, *image);
    if (result != eOk) {
      *image = OdThumbnailImage();
    }
    return result;
  } catch (const OdError&) {
    *image = OdThumbnailImage();
    return eInvalidInput;
  }
}

OdWinNTCrypt::OdWinNTCrypt() = default;
OdWinNTCrypt::~OdWinNTCrypt() = default;
OdResult OdWinNTCrypt::initialize(const OdSecurityParams&) { return eNotImplementedYet; }
OdResult OdWinNTCrypt::encryptData(OdBinaryData&) { return eNotImplementedYet; }
OdResult OdWinNTCrypt::decryptData(OdBinaryData&) { return eNotImplementedYet; }

void odDbCheckWritableSecurity(const OdDbDatabase* db) {
  if (db && !db->securityParams().password.isEmpty()) {
    throw OdError(eNotImplementedYet, u"password-protected drawings are not supported");
  }
}
