// Decoding in every code page the kit names, against the Windows conversion of the same bytes. The
// expected texts are a table made with MultiByteToWideChar (data/codepage_table.txt): natively the
// kit's converter must give them; under Wine the table itself is also checked against
// MultiByteToWideChar, and on a mismatch the table Windows gives is written beside it as *.out.
//
// Each case is a string "a" + the case's bytes, so every character is tried at the end of a string
// (where a converter's pending state must be flushed): every single byte, for double-byte pages a pair
// for every lead byte, and strings that end in composed and in combining characters.
#include "kit/OdCharMapper.h"
#include "kit/OdCodePage.h"
#include "kit/OdString.h"
#include "kit/core/OdCodePageWindows_p.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#if defined(_WIN32)
#  include <windows.h>
#endif

namespace {

const std::string kTablePath = std::string(KIT_CORE_TEST_DATA) + "/codepage_table.txt";

bool isDoubleByte(OdCodePageId page) {
  switch (page) {
    case CP_DOS932:
    case CP_ANSI_932:
    case CP_BIG5:
    case CP_ANSI_950:
    case CP_KSC5601:
    case CP_ANSI_949:
    case CP_JOHAB:
    case CP_ANSI_1361:
    case CP_GB2312:
    case CP_ANSI_936:
      return true;
    default:
      return false;
  }
}

//! The byte strings of one page's cases (each is decoded after an "a").
std::vector<std::string> casesOf(OdCodePageId page) {
  std::vector<std::string> cases;
  if (page == CP_UTF_8) {
    // Composed and combining endings, the other planes, and broken forms.
    for (const char* text : {"abc\xC3\xA9", "abce\xCC\x81", "\xE1\xBA\xBF", "e\xCC\x82\xCC\x81", "\xEA\xB0\x80",
                             "\xE1\x84\x80\xE1\x85\xA1", "\xF0\x9F\x98\x80", "\xD7\xA9\xD6\xB8", "\xC3", "\xE4\xB8",
                             "\xC0\xAF", "\xF8\x88\x80\x80\x80", "\xFF"}) {
      cases.emplace_back(text);
    }
    return cases;
  }
  if (page == CP_ANSI_1200) {
    // UTF-16 little-endian: an accented letter, a combining mark, a pair, a lone high half, an odd byte.
    return {std::string("\xE9\x00", 2), std::string("e\x00\x01\x03", 4), std::string("\x3D\xD8\x00\xDE", 4),
            std::string("\x3D\xD8", 2), std::string("e\x00\x01", 3)};
  }
  for (int b = 1; b < 256; ++b) {
    cases.emplace_back(1, static_cast<char>(b));
  }
  if (isDoubleByte(page)) {
    for (int lead = 0x81; lead < 0xFF; ++lead) {
      for (int trail : {0x40, 0x5C, 0x80, 0xA1, 0xFE}) {
        cases.push_back({static_cast<char>(lead), static_cast<char>(trail)});
      }
    }
    return cases;
  }
  // The whole upper half in one string, and endings after a base letter that a combining mark follows
  // in the Vietnamese and Hebrew pages (a converter that composes them changes the text).
  std::string upper;
  for (int b = 0x80; b < 0x100; ++b) {
    upper.push_back(static_cast<char>(b));
  }
  cases.push_back(upper);
  for (const char* text : {"abc\xE9", "e\xEC", "\xEA\xEC", "a\xD2", "\xE0\xC8", "\xF9\xD1\xE5", "\xE0\xE1\xE2"}) {
    cases.emplace_back(text);
  }
  return cases;
}

std::string hex(const std::string& bytes) {
  std::string out;
  char digits[4];
  for (unsigned char b : bytes) {
    std::snprintf(digits, sizeof digits, "%02X", b);
    out += digits;
  }
  return out;
}

std::string unitsText(std::u16string_view units) {
  std::string out;
  char digits[8];
  for (char16_t u : units) {
    std::snprintf(digits, sizeof digits, "%s%04X", out.empty() ? "" : ".", static_cast<unsigned>(u));
    out += digits;
  }
  return out;
}

std::string descOf(OdCodePageId page) {
  OdString desc;
  OdCharMapper::codepageIdToDesc(page, desc);
  return desc.toUtf8().c_str();
}

//! The "a" each case follows, in the page's form.
std::string prefix(OdCodePageId page) { return page == CP_ANSI_1200 ? std::string("a\0", 2) : std::string("a"); }

//! The kit's decoding of "a" + bytes, without the leading "a" (which must come out first).
std::string kitDecode(OdCodePageId page, const std::string& bytes) {
  const OdString text(OdAnsiString(std::string_view(prefix(page) + bytes)), page);
  const std::u16string_view units = text.view();
  if (units.empty() || units[0] != u'a') {
    return "lost the leading a: " + unitsText(units);
  }
  return unitsText(units.substr(1));
}

//! Whether the kit's text `kit` is what Windows gives. Natively a double-byte page may read the
//! private-use characters Windows gives for user-defined pairs and for bytes the page leaves open as
//! the page's default character (their meaning is private to the machine that defined them), and a
//! JOHAB pair of one lone jamo as its compatibility jamo where Windows gives the conjoining one.
bool sameAsWindows(OdCodePageId page, const std::string& kit, const std::string& windows) {
  if (kit == windows) {
    return true;
  }
#if defined(_WIN32)
  (void)page;
  return false;
#else
  if (!isDoubleByte(page) || kit.size() != windows.size()) {
    return false;
  }
  const unsigned fallback = page == CP_DOS932 || page == CP_ANSI_932 ? 0x30FB : 0x3F;
  const bool johab = page == CP_JOHAB || page == CP_ANSI_1361;
  for (std::size_t at = 0; at < windows.size(); at += 5) {
    const auto mine = static_cast<unsigned>(std::stoul(kit.substr(at, 4), nullptr, 16));
    const auto theirs = static_cast<unsigned>(std::stoul(windows.substr(at, 4), nullptr, 16));
    const bool privateUse = theirs >= 0xE000 && theirs <= 0xF8FF && mine == fallback;
    const bool loneJamo =
        johab && theirs >= 0x1100 && theirs <= 0x11FF && ((mine >= 0x3131 && mine <= 0x318E) || mine == fallback);
    if (mine != theirs && !privateUse && !loneJamo) {
      return false;
    }
  }
  return true;
#endif
}

//! page description -> (case bytes as hex -> expected units)
using Table = std::map<std::string, std::map<std::string, std::string>>;

Table readTable(const std::string& path) {
  Table table;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') {
      continue;
    }
    std::istringstream fields(line);
    std::string page;
    fields >> page;
    for (std::string item; fields >> item;) {
      const std::size_t equals = item.find('=');
      table[page][item.substr(0, equals)] = equals == std::string::npos ? "" : item.substr(equals + 1);
    }
  }
  return table;
}

std::vector<OdCodePageId> kitPages() {
  std::vector<OdCodePageId> pages;
  for (int id = CP_UNDEFINED; id <= CP_UTF_8; ++id) {
    pages.push_back(static_cast<OdCodePageId>(id));
  }
  return pages;
}

TEST(CodePageTableTest, EveryPageDecodesAsWindowsDoes) {
  const Table table = readTable(kTablePath);
  ASSERT_FALSE(table.empty()) << kTablePath;
  int checked = 0;
  for (OdCodePageId page : kitPages()) {
    const std::string desc = descOf(page);
    SCOPED_TRACE(desc);
    const auto found = table.find(desc);
    ASSERT_NE(found, table.end()) << "no cases for this page";
    const std::vector<std::string> cases = casesOf(page);
    EXPECT_EQ(found->second.size(), cases.size()) << "the table and the case list differ";
    for (const std::string& bytes : cases) {
      const auto expected = found->second.find(hex(bytes));
      ASSERT_NE(expected, found->second.end()) << hex(bytes);
      const std::string kit = kitDecode(page, bytes);
      EXPECT_TRUE(sameAsWindows(page, kit, expected->second))
          << "bytes a+" << hex(bytes) << ": the kit reads " << kit << ", Windows " << expected->second;
      ++checked;
    }
  }
  EXPECT_GT(checked, 10000);
}

#if defined(_WIN32)

UINT windowsPage(OdCodePageId page) {
  // The kit decodes the first four itself; they are compared with their Windows pages all the same.
  switch (page) {
    case CP_UNDEFINED:
    case CP_8859_1:
      return 28591;
    case CP_UTF_8:
      return CP_UTF8;
    case CP_ANSI_1200:
      return 1200;
    default:
      return kit::windowsCodePageOf(page);
  }
}

//! MultiByteToWideChar's text for "a" + bytes, without the "a"; UTF-16 read as it stands.
std::string windowsDecode(OdCodePageId page, const std::string& bytes) {
  const std::string input = prefix(page) + bytes;
  std::u16string units;
  if (page == CP_ANSI_1200) {
    units.push_back(u'a');
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
      units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                            (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    }
    if (bytes.size() % 2) {
      units.push_back(0xFFFD);
    }
  } else {
    const UINT cp = windowsPage(page);
    const int n = MultiByteToWideChar(cp, 0, input.data(), static_cast<int>(input.size()), nullptr, 0);
    units.resize(static_cast<std::size_t>(n > 0 ? n : 0));
    MultiByteToWideChar(cp, 0, input.data(), static_cast<int>(input.size()), reinterpret_cast<wchar_t*>(units.data()),
                        n);
  }
  return unitsText(std::u16string_view(units).substr(units.empty() ? 0 : 1));
}

TEST(CodePageTableTest, TableIsWhatWindowsGives) {
  std::string text =
      "# Windows' decoding (MultiByteToWideChar) of \"a\" + each case's bytes, without the \"a\":\n"
      "# <page> <bytes in hex>=<UTF-16 units>... (written by CodePageTableTest under Wine)\n";
  for (OdCodePageId page : kitPages()) {
    const std::vector<std::string> cases = casesOf(page);
    for (std::size_t i = 0; i < cases.size(); i += 16) {
      text += descOf(page);
      for (std::size_t k = i; k < cases.size() && k < i + 16; ++k) {
        text += " " + hex(cases[k]) + "=" + windowsDecode(page, cases[k]);
      }
      text += "\n";
    }
  }
  std::ifstream in(kTablePath, std::ios::binary);
  const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (stored != text) {
    std::ofstream(kTablePath + ".out", std::ios::binary) << text;
  }
  EXPECT_TRUE(stored == text) << "see " << kTablePath << ".out";
}

#endif

}  // namespace
