// Code-page decoding on Windows through the system converter.
#include "kit/core/OdCodePage_p.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

UINT windowsCodePage(OdCodePageId codePage) {
  switch (codePage) {
    case CP_ASCII:
      return 20127;
    case CP_8859_1:
      return 28591;
    case CP_8859_2:
      return 28592;
    case CP_8859_3:
      return 28593;
    case CP_8859_4:
      return 28594;
    case CP_8859_5:
      return 28595;
    case CP_8859_6:
      return 28596;
    case CP_8859_7:
      return 28597;
    case CP_8859_8:
      return 28598;
    case CP_8859_9:
      return 28599;
    case CP_DOS437:
      return 437;
    case CP_DOS850:
      return 850;
    case CP_DOS852:
      return 852;
    case CP_DOS855:
      return 855;
    case CP_DOS857:
      return 857;
    case CP_DOS860:
      return 860;
    case CP_DOS861:
      return 861;
    case CP_DOS863:
      return 863;
    case CP_DOS864:
      return 864;
    case CP_DOS865:
      return 865;
    case CP_DOS869:
      return 869;
    case CP_DOS866:
      return 866;
    case CP_DOS932:
    case CP_ANSI_932:
      return 932;
    case CP_MACINTOSH:
      return 10000;
    case CP_BIG5:
    case CP_ANSI_950:
      return 950;
    case CP_KSC5601:
    case CP_ANSI_949:
      return 949;
    case CP_JOHAB:
    case CP_ANSI_1361:
      return 1361;
    case CP_GB2312:
    case CP_ANSI_936:
      return 936;
    case CP_ANSI_874:
      return 874;
    case CP_ANSI_1250:
      return 1250;
    case CP_ANSI_1251:
      return 1251;
    case CP_ANSI_1252:
      return 1252;
    case CP_ANSI_1253:
      return 1253;
    case CP_ANSI_1254:
      return 1254;
    case CP_ANSI_1255:
      return 1255;
    case CP_ANSI_1256:
      return 1256;
    case CP_ANSI_1257:
      return 1257;
    case CP_ANSI_1258:
      return 1258;
    default:
      return 0;
  }
}

}  // namespace

bool kit::decodeWithPlatform(OdCodePageId codePage, std::string_view bytes, std::u16string& out) {
  const UINT page = windowsCodePage(codePage);
  if (page == 0 || bytes.size() > 0x7FFFFFFF) {
    return false;
  }
  const int length = static_cast<int>(bytes.size());
  const int units = MultiByteToWideChar(page, 0, bytes.data(), length, nullptr, 0);
  if (units <= 0) {
    return false;
  }
  const std::size_t start = out.size();
  out.resize(start + static_cast<std::size_t>(units));
  MultiByteToWideChar(page, 0, bytes.data(), length, reinterpret_cast<wchar_t*>(&out[start]), units);
  return true;
}

bool kit::decodePairWithPlatform(OdCodePageId codePage, unsigned char lead, unsigned char trail, char16_t& out) {
  const UINT page = windowsCodePage(codePage);
  const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  wchar_t unit = 0;
  if (page == 0 || MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, pair, 2, &unit, 1) != 1) {
    return false;
  }
  out = static_cast<char16_t>(unit);
  return true;
}

bool kit::encodeWithPlatform(OdCodePageId codePage, std::u16string_view text, std::string& out) {
  const UINT page = windowsCodePage(codePage);
  if (page == 0) {
    return false;
  }
  // One character at a time with no best-fit mapping, so a character the page lacks becomes its
  // escape instead of a look-alike or "?".
  for (std::size_t i = 0; i < text.size();) {
    const bool pair =
        text[i] >= 0xD800 && text[i] < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000;
    const int units = pair ? 2 : 1;
    char buffer[16];
    BOOL usedDefault = FALSE;
    const DWORD flags = page >= 50000 ? 0 : WC_NO_BEST_FIT_CHARS;
    const int length = WideCharToMultiByte(page, flags, reinterpret_cast<const wchar_t*>(text.data() + i), units,
                                           buffer, sizeof buffer, nullptr, flags ? &usedDefault : nullptr);
    if (length > 0 && !usedDefault) {
      out.append(buffer, static_cast<std::size_t>(length));
    } else {
      for (int k = 0; k < units; ++k) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\U+%04X", static_cast<unsigned>(text[i + static_cast<std::size_t>(k)]));
        out += escape;
      }
    }
    i += static_cast<std::size_t>(units);
  }
  return true;
}
