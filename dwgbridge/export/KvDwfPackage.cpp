// The DWF package written and read.
#include "dwgbridge/export/KvDwfPackage.h"

#include "dwgbridge/export/KvPdfDocument.h"
#include "dwgbridge/export/KvZipPackage.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

// Wraps a page's graphics stream in a DWF package and finds the stream again when reading. Build
// derives the object ids and entry names from the CRC-32 of the graphics, so equal graphics give
// equal ids. The manifest leads to the descriptor and the descriptor to the graphics, which works
// only while all three share the same section and path strings. Read judges the header first, then
// passes either the whole file or one unpacked entry to KvW2dReadStream.
constexpr char kHeader[] = "(DWF V06.00)";
// The characters without the terminating zero; sizeof kHeader would give 13.
constexpr std::size_t kHeaderSize = 12;
constexpr char kSectionType[] = "com.autodesk.dwf.ePlot";

// NumberText keeps three decimals, which just holds a scale of 0.001; 0.0004 would come out as 0.
std::string number(double value) { return KvPdfDocument::NumberText(value); }

std::string xmlText(const CString& text) {
  std::string out;
  // The std::string copy lives as long as the loop, whereas the converted CString is gone once the
  // range is set up. The escaped characters are all ASCII, so the bytes of longer UTF-8 sequences
  // pass unchanged.
  for (char c : std::string(text.ToUtf8().GetString())) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

//! An object id of the package: a GUID's spelling from a checksum of the graphics and a serial.
std::string objectId(std::uint32_t seed, unsigned serial) {
  // Seed 0x1a2b3c4d with serial 6 gives 1a2b3c4d-0006-4006-8000-000000000006, 36 characters. Ids
  // within a package differ only by serial, so each use needs its own: 1 to 3 in the manifest, 4
  // and 5 in the descriptor, 6 and 7 in Build.
  char text[40];
  std::snprintf(text, sizeof text, "%08x-%04x-4%03x-8000-%012x", seed, serial & 0xFFFFu, serial & 0xFFFu, serial);
  return text;
}

// `title` goes in as it is and must already be escaped; descriptor, by contrast, escapes the page
// name itself.
std::string manifest(const std::string& section, const std::string& title, std::uint32_t seed) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
         "<dwf:Manifest xmlns:dwf=\"DWF-Manifest:6.0\" version=\"6.0\" objectId=\"" +
         objectId(seed, 1) +
         "\">"
         "<dwf:Interfaces><dwf:Interface name=\"ePlot\" href=\"http://www.autodesk.com/global/dwf/ePlot\" objectId=\"" +
         objectId(seed, 2) +
         "\"/></dwf:Interfaces>"
         "<dwf:Sections><dwf:Section name=\"" +
         section + "\" type=\"" + kSectionType + "\" title=\"" + title + "\" version=\"1.2\" objectId=\"" +
         objectId(seed, 3) + "\"><dwf:Resources><dwf:Resource role=\"descriptor\" mime=\"text/xml\" href=\"" + section +
         "/descriptor.xml\"/></dwf:Resources></dwf:Section></dwf:Sections></dwf:Manifest>\n";
}

std::string descriptor(const KvDwfPackage::Page& page, const std::string& graphics, std::uint32_t seed) {
  const std::string s = number(page.paperPerUnit);
  char colour[32];
  std::snprintf(colour, sizeof colour, "%d %d %d", GetRValue(page.paperColour), GetGValue(page.paperColour),
                GetBValue(page.paperColour));
  // The transform is a 4 by 4 matrix that scales x and y by `s` and leaves z alone: with 0.001,
  // grid x 720000 lands at 720 mm.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
         "<ePlot:Page xmlns:ePlot=\"DWF-ePlot:1.2\" version=\"1.2\" name=\"" +
         xmlText(page.name) + "\" objectId=\"" + objectId(seed, 4) + "\"><ePlot:Paper units=\"mm\" width=\"" +
         number(page.paperWidth) + "\" height=\"" + number(page.paperHeight) + "\" color=\"" + colour +
         "\"/><ePlot:Resources><ePlot:GraphicResource role=\"2d streaming graphics\" mime=\"application/x-w2d\" "
         "href=\"" +
         graphics + "\" objectId=\"" + objectId(seed, 5) + "\" zOrder=\"100\" transform=\"" + s + " 0 0 0 0 " + s +
         " 0 0 0 0 1 0 0 0 0 1\"/></ePlot:Resources></ePlot:Page>\n";
}

bool endsWithW2d(const std::string& name) {
  if (name.size() < 4) {
    return false;
  }
  std::string tail = name.substr(name.size() - 4);
  // The unsigned char parameter matters, because tolower is undefined for negative values, which
  // bytes above 127 can be as plain char.
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  return tail == ".w2d";
}

}  // namespace

std::string KvDwfPackage::Build(const Page& page) {
  const std::uint32_t seed = KvZipReader::Crc32(page.graphics);
  const std::string section = std::string(kSectionType) + "_" + objectId(seed, 6);
  const std::string graphics = section + "/" + objectId(seed, 7) + ".w2d";
  KvZipWriter zip(kHeader);
  zip.Add("manifest.xml", manifest(section, xmlText(page.name), seed));
  zip.Add(section + "/descriptor.xml", descriptor(page, graphics, seed));
  zip.Add(graphics, page.graphics);
  return zip.Finish();
}

bool KvDwfPackage::Read(std::string_view file, KvDwfPicture& picture, std::string& error) {
  picture = KvDwfPicture();
  // substr shortens the count for a short file instead of throwing; the size test below then
  // rejects it before any character is indexed.
  const std::string_view head = file.substr(0, kHeaderSize);
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (head.size() < kHeaderSize || head.substr(0, 6) != "(DWF V" || !digit(head[6]) || !digit(head[7]) ||
      head[8] != '.' || head[11] != ')') {
    error = "no DWF file";
    return false;
  }
  // "00.55" takes this branch, while "06.00" and "10.00" are opened as packages.
  if (head[6] == '0' && head[7] < '6') {
    // Before 6.0 the graphics stream follows the header directly.
    return KvW2dReadStream::Read(file, picture, error);
  }
  KvZipReader zip;
  if (!zip.Open(file)) {
    error = zip.Error();
    return false;
  }
  // Only the first match in the package's order is read; further graphics streams are ignored.
  const auto stream = std::find_if(zip.Names().begin(), zip.Names().end(), endsWithW2d);
  if (stream == zip.Names().end()) {
    error = "a DWF package without a 2D graphics stream";
    return false;
  }
  std::string graphics;
  if (!zip.Read(*stream, graphics)) {
    error = zip.Error();
    return false;
  }
  return KvW2dReadStream::Read(graphics, picture, error);
}
