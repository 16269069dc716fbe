// The paged containers of AC1018 and later DWG files: the encrypted (AC1021: Reed-Solomon coded) file
// header, the page and section maps, the formats' LZ77 variants, and the named sections put back together
// as plain bytes for the object decoding that all versions share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kitdwg {

//! A fault of the container: the section (or map) it was found in, the byte offset within the file or
//! the section's data, and what is wrong.
struct ContainerFault {
  std::string section;
  std::size_t offset;
  std::string what;
};

//! A password-protected drawing: its sections are enciphered.
struct EncryptedDrawing {};

//! The named sections of a drawing, decompressed. A section the file does not have is empty.
struct DwgSections {
  std::string version;  //!< the tag, "AC1018" ...
  unsigned maintenance = 0;
  std::uint16_t codePage = 0;
  std::uint32_t previewAddress = 0;  //!< the preview's places are counted from here
  std::vector<std::uint8_t> header, classes, handles, objects, summaryInfo, preview, appInfo, templ;
  bool handlesIncomplete = false;  //!< recovery lost the object map or one of its pages
};

//! The format's LZ77 variant (AC1018 on): decompresses `src` into `out`, which holds the page's
//! decompressed size; returns the bytes written. A code that reaches before the start of the output,
//! past its end or past the end of the input throws ContainerFault (offset within `src`).
std::size_t decompressAC1018(const std::uint8_t* src, std::size_t srcSize, std::uint8_t* out, std::size_t outSize);

//! The format's LZ77 variant, compressing: appends the compressed form of `size` bytes at `src` to `out`,
//! which decompressAC1018 gives back (data shorter than 4 bytes comes back padded with zeros to 4).
void compressAC1018(const std::uint8_t* src, std::size_t size, std::vector<std::uint8_t>& out);

//! The checksum of the container's pages (an Adler-like sum in 0x15B0-byte runs), continuing `seed`.
std::uint32_t pageChecksum(const std::uint8_t* data, std::size_t size, std::uint32_t seed);

//! The LZ77 variant of AC1021: decompresses `src` into `out`, which holds the page's decompressed size;
//! returns the bytes written. A code that reaches before the start of the output, past its end or past
//! the end of the input throws ContainerFault (offset within `src`).
std::size_t decompressAC1021(const std::uint8_t* src, std::size_t srcSize, std::uint8_t* out, std::size_t outSize);
//! As decompressAC1021, but a fault ends the work: returns the bytes written before the end of `src` or
//! the first code that does not decode (what recovery keeps of a damaged page).
std::size_t decompressAC1021Prefix(const std::uint8_t* src, std::size_t srcSize, std::uint8_t* out,
                                   std::size_t outSize);

//! The two Reed-Solomon codes of AC1021 files (255-byte words): the file header's and system pages'
//! (239 data bytes), and data pages' (251 data bytes).
enum class RsCode { kSystem, kData };
//! Data bytes per word of `code`.
std::size_t rsDataBytes(RsCode code);
//! Gathers the data bytes of `words` interleaved code words at `src` (words x 255 bytes) into `out`,
//! at most `size` of them; false when a word's parity does not check (damaged data). `intactWords`, when
//! given, gets each word's verdict (word i holds the data bytes from i x rsDataBytes(code)).
bool rsDeinterleave(const std::uint8_t* src, std::size_t words, RsCode code, std::size_t size,
                    std::vector<std::uint8_t>& out, std::vector<bool>* intactWords = nullptr);
//! Whether word `word` of `words` interleaved ones at `src` checks (a cheap test of a place).
bool rsWordChecks(const std::uint8_t* src, std::size_t words, RsCode code, std::size_t word);

//! Reads the container of an AC1018, AC1024, AC1027 or AC1032 file. A strict read (`recover` false)
//! refuses any checksum mismatch; every read refuses sizes and places outside the file. The sum of the
//! decompressed sections is bounded by a multiple of the file's size. Recovery keeps the whole pages of
//! a cut or damaged file: lost maps are replaced by the pages found in the file (and the sections the
//! drawing needs told by their content), a page that does not read leaves its bytes zero, a lost
//! section is left empty, and each loss is named on the trace; a file without objects is refused.
DwgSections readContainerAC1018(const std::uint8_t* data, std::size_t size, bool recover);

//! A named section to write: its data, cut into pages of `pageSize` bytes, compressed or stored.
struct PagedSection {
  std::string name;
  std::vector<std::uint8_t> data;
  bool compressed = true;
  std::uint32_t pageSize = 0x7400;
};

//! What an AC1018-form container holds: the version's tag and numbers, the code page and the sections in
//! the file's order. The first page starts at 0x100; a stored section first in the list has its data at
//! kFirstPageData (the preview's images are placed by file address).
struct PagedFile {
  std::string version;  //!< "AC1018", "AC1024", "AC1027" or "AC1032"
  unsigned maintenance = 0;
  unsigned appVersion = 0;  //!< the saving application's release number (the version's OdDb value)
  std::uint16_t codePage = 0;
  std::vector<PagedSection> sections;
};
inline constexpr std::uint32_t kFirstPageData = 0x120;

//! The file of `file`'s sections in the container of AC1018 (also AC1024, AC1027 and AC1032), which
//! readContainerAC1018 reads back.
std::vector<std::uint8_t> writeContainerAC1018(const PagedFile& file);

//! Reads the container of an AC1021 file: the same sections from Reed-Solomon coded pages. A strict read
//! refuses a code word whose parity does not check; every read refuses sizes and places outside the file
//! and bounds the decompressed sections as readContainerAC1018 does. Recovery takes the copies the file
//! keeps of its second header and maps when the first do not check, finds a lost map's copy by its code
//! words, tells the sections the drawing needs by their content without a section map, keeps what the
//! whole code words of a damaged page hold, and names each loss on the trace; a file without objects is
//! refused.
DwgSections readContainerAC1021(const std::uint8_t* data, std::size_t size, bool recover);

}  // namespace kitdwg

namespace kitdwg {

//! The summary information section of AC1018+ files: eight texts, editing time and dates (kept by the
//! header's variables), and "key=value" properties. Texts are code-page bytes before AC1021 and UTF-8
//! (read from UTF-16) from AC1021.
struct SummaryTexts {
  std::string title, subject, author, keywords, comments, lastSavedBy, revision, hyperlinkBase;
  std::vector<std::pair<std::string, std::string>> custom;
};
//! Throws ContainerFault naming "AcDb:SummaryInfo" and the offset when a text runs past the section.
SummaryTexts parseSummaryInfo(const std::vector<std::uint8_t>& section, bool wide);

//! An image of the preview section: its code (1 header, 2 bitmap, 3 metafile, 6 PNG) and its bytes'
//! place within the section.
struct PreviewImage {
  unsigned code = 0;
  std::size_t offset = 0, size = 0;
};
//! The preview section's images; their places are stored as file addresses counted from `base` (the
//! preview's address in the file header). Throws ContainerFault naming "AcDb:Preview" when the list or
//! an image runs past the section.
std::vector<PreviewImage> parsePreview(const std::vector<std::uint8_t>& section, std::uint32_t base);

}  // namespace kitdwg
