// Code-page decoding of the native build through iconv (glibc's converters cover every page of the kit).
#include "kit/core/OdCodePage_p.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace {

const char* iconvName(OdCodePageId codePage) {
  switch (codePage) {
    case CP_ASCII: return "ASCII";
    case CP_8859_1: return "ISO-8859-1";
    case CP_8859_2: return "ISO-8859-2";
    case CP_8859_3: return "ISO-8859-3";
    case CP_8859_4: return "ISO-8859-4";
    case CP_8859_5: return "ISO-8859-5";
    case CP_8859_6: return "ISO-8859-6";
    case CP_8859_7: return "ISO-8859-7";
    case CP_8859_8: return "ISO-8859-8";
    case CP_8859_9: return "ISO-8859-9";
    case CP_DOS437: return "CP437";
    case CP_DOS850: return "CP850";
    case CP_DOS852: return "CP852";
    case CP_DOS855: return "CP855";
    case CP_DOS857: return "CP857";
    case CP_DOS860: return "CP860";
    case CP_DOS861: return "CP861";
    case CP_DOS863: return "CP863";
    case CP_DOS864: return "CP864";
    case CP_DOS865: return "CP865";
    case CP_DOS869: return "CP869";
    case CP_DOS866: return "CP866";
    case CP_DOS932:
    case CP_ANSI_932: return "CP932";
    case CP_MACINTOSH: return "MACINTOSH";
    case CP_BIG5:
    case CP_ANSI_950: return "CP950";
    case CP_KSC5601:
    case CP_ANSI_949: return "CP949";
    case CP_JOHAB:
    case CP_ANSI_1361: return "JOHAB";
    case CP_GB2312:
    case CP_ANSI_936: return "CP936";
    case CP_ANSI_874: return "CP874";
    case CP_ANSI_1250: return "CP1250";
    case CP_ANSI_1251: return "CP1251";
    case CP_ANSI_1252: return "CP1252";
    case CP_ANSI_1253: return "CP1253";
    case CP_ANSI_1254: return "CP1254";
    case CP_ANSI_1255: return "CP1255";
    case CP_ANSI_1256: return "CP1256";
    case CP_ANSI_1257: return "CP1257";
    case CP_ANSI_1258: return "CP1258";
    default: return nullptr;
  }
}

}  // namespace

bool kit::decodeWithPlatform(OdCodePageId codePage, std::string_view bytes, std::u16string& out) {
  const char* name = iconvName(codePage);
  if (!name) {
    return false;
  }
  iconv_t converter = iconv_open("UTF-16LE", name);
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    return false;
  }
  std::vector<char> buffer(bytes.size() * 4 + 16);  // at most two units (4 bytes) per input byte
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char* outPtr = buffer.data();
  std::size_t outLeft = buffer.size();
  while (inLeft > 0) {
    if (iconv(converter, &in, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1)) {
      break;
    }
    if (errno != EILSEQ && errno != EINVAL) {
      break;
    }
    // An invalid or cut-off sequence: one replacement character, then go on after its first byte.
    outPtr[0] = static_cast<char>(0xFD);
    outPtr[1] = static_cast<char>(0xFF);
    outPtr += 2;
    outLeft -= 2;
    ++in;
    --inLeft;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(converter);
  const std::size_t units = static_cast<std::size_t>(outPtr - buffer.data()) / 2;
  for (std::size_t i = 0; i < units; ++i) {
    out.push_back(static_cast<char16_t>(static_cast<unsigned char>(buffer[2 * i]) |
                                        (static_cast<unsigned char>(buffer[2 * i + 1]) << 8)));
  }
  return true;
}

bool kit::encodeWithPlatform(OdCodePageId codePage, std::u16string_view text, std::string& out) {
  const char* name = iconvName(codePage);
  if (!name) {
    return false;
  }
  iconv_t converter = iconv_open(name, "UTF-16LE");
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    return false;
  }
  // One character at a time, so a character the page lacks becomes its escape and the rest go on.
  for (std::size_t i = 0; i < text.size();) {
    const bool pair = text[i] >= 0xD800 && text[i] < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                      text[i + 1] < 0xE000;
    const std::size_t units = pair ? 2 : 1;
    char in[4];
    for (std::size_t k = 0; k < units; ++k) {
      in[2 * k] = static_cast<char>(text[i + k] & 0xFF);
      in[2 * k + 1] = static_cast<char>(text[i + k] >> 8);
    }
    char buffer[16];
    char* inPtr = in;
    std::size_t inLeft = units * 2;
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) && inLeft == 0) {
      out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    } else {
      iconv(converter, nullptr, nullptr, nullptr, nullptr);
      for (std::size_t k = 0; k < units; ++k) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\U+%04X", static_cast<unsigned>(text[i + k]));
        out += escape;
      }
    }
    i += units;
  }
  iconv_close(converter);
  return true;
}
