// LZMA-alone writer on liblzma's raw LZMA1 encoder: the header is written here, the stream without
// an end marker by the encoder, which is fed exactly the number of bytes the header announces.
#include "base/Kv7Z.h"

#include "afx/core/afxfile.h"

#include <lzma.h>

#include <cstdint>
#include <memory>
#include <vector>

Kv7Z::~Kv7Z() = default;

namespace {

// Result codes of the classic LZMA SDK, which callers of Kv7ZEncode know.
enum : int {
  kOk = 0,
  kErrorMem = 2,
  kErrorParam = 5,
  kErrorRead = 8,
  kErrorWrite = 9,
  kErrorFail = 11,
  kErrorOpenInput = 30,
  kErrorCreateOutput = 31,
};

constexpr std::uint64_t kUnknownSize = UINT64_MAX;
constexpr std::size_t kChunk = 1 << 16;

int FromLzmaResult(lzma_ret ret) {
  switch (ret) {
    case LZMA_OK:
    case LZMA_STREAM_END:
      return kOk;
    case LZMA_MEM_ERROR:
      return kErrorMem;
    case LZMA_OPTIONS_ERROR:
      return kErrorParam;
    default:
      return kErrorFail;
  }
}

// The settings of the two modes: level 0 or 6 as the LZMA SDK defines them, with lc 3, lp 0, pb 2.
lzma_options_lzma ModeOptions(int mode) {
  lzma_options_lzma opt{};
  const bool fast = mode == 1;
  opt.dict_size = fast ? (1u << 14) : (1u << 25);
  opt.lc = 3;
  opt.lp = 0;
  opt.pb = 2;
  opt.mode = fast ? LZMA_MODE_FAST : LZMA_MODE_NORMAL;
  opt.nice_len = fast ? 8 : 32;
  opt.mf = fast ? LZMA_MF_HC4 : LZMA_MF_BT4;
  opt.depth = fast ? 10 : 32;
  return opt;
}

// The 13-byte header: properties byte, dictionary size, uncompressed size.
std::vector<std::uint8_t> Header(const lzma_options_lzma& opt, std::uint64_t size) {
  std::vector<std::uint8_t> header(13);
  header[0] = static_cast<std::uint8_t>((opt.pb * 5 + opt.lp) * 9 + opt.lc);
  for (int i = 0; i < 4; ++i) header[1 + i] = static_cast<std::uint8_t>(opt.dict_size >> (8 * i));
  for (int i = 0; i < 8; ++i) header[5 + i] = static_cast<std::uint8_t>(size >> (8 * i));
  return header;
}

// Releases the encoder's memory on every way out.
struct LzmaStream {
  lzma_stream strm = LZMA_STREAM_INIT;
  ~LzmaStream() { lzma_end(&strm); }
};

// Feeds `size` bytes of `in` (or everything up to the end when the size is unknown) through the
// encoder into `out`.
int Encode(lzma_stream& strm, CFile& in, CFile& out, std::uint64_t size) {
  std::vector<std::uint8_t> inBuf(kChunk), outBuf(kChunk);
  std::uint64_t remaining = size;
  bool inputDone = false;
  strm.next_out = outBuf.data();
  strm.avail_out = outBuf.size();
  for (;;) {
    if (strm.avail_in == 0 && !inputDone) {
      const std::size_t want =
          size == kUnknownSize || remaining > kChunk ? kChunk : static_cast<std::size_t>(remaining);
      UINT got = 0;
      if (want > 0) {
        try {
          got = in.Read(inBuf.data(), static_cast<UINT>(want));
        } catch (const CFileException&) {
          return kErrorRead;
        }
      }
      if (size != kUnknownSize) {
        // A file that shrank after its size was taken would leave the header announcing bytes
        // the stream does not hold.
        if (got == 0 && remaining > 0) return kErrorRead;
        remaining -= got;
        inputDone = remaining == 0;
      } else {
        inputDone = got == 0;
      }
      strm.next_in = inBuf.data();
      strm.avail_in = got;
    }
    const lzma_ret ret = lzma_code(&strm, inputDone ? LZMA_FINISH : LZMA_RUN);
    if (strm.avail_out == 0 || ret == LZMA_STREAM_END) {
      const std::size_t pending = outBuf.size() - strm.avail_out;
      try {
        if (pending > 0) out.Write(outBuf.data(), static_cast<UINT>(pending));
      } catch (const CFileException&) {
        return kErrorWrite;
      }
      strm.next_out = outBuf.data();
      strm.avail_out = outBuf.size();
    }
    if (ret == LZMA_STREAM_END) return kOk;
    if (ret != LZMA_OK) return FromLzmaResult(ret);
  }
}

}  // namespace

namespace KvT {

int Kv7ZEncode(const CString& inPath, const CString& outPath, int mode) {
  // The paths stay UTF-16 all the way to the system, so names outside the ANSI code page work too.
  CFile in;
  if (!in.Open(inPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) return kErrorOpenInput;
  CFile out;
  if (!out.Open(outPath, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite | CFile::typeBinary))
    return kErrorCreateOutput;

  std::uint64_t size = kUnknownSize;
  try {
    size = in.GetLength();
  } catch (const CFileException&) {
  }

  const lzma_options_lzma header = ModeOptions(mode);
  lzma_options_lzma opt = header;
  if (size == kUnknownSize) {
    // Without a size the header says "unknown" and the stream carries the end marker instead, so
    // that a decoder stops at the right byte.
    opt.ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
  } else if (size < opt.dict_size) {
    // A window larger than the input finds nothing more; the decoder's window (from the header)
    // still covers this one. This keeps a 32 MiB match finder from being built for a small file.
    std::uint32_t dict = LZMA_DICT_SIZE_MIN;
    while (dict < size) dict <<= 1;
    opt.dict_size = dict;
  }

  int result = kOk;
  {
    LzmaStream stream;
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &opt}, {LZMA_VLI_UNKNOWN, nullptr}};
    const lzma_ret init = lzma_raw_encoder(&stream.strm, filters);
    if (init != LZMA_OK) {
      result = FromLzmaResult(init);
    } else {
      const std::vector<std::uint8_t> bytes = Header(header, size);
      try {
        out.Write(bytes.data(), static_cast<UINT>(bytes.size()));
      } catch (const CFileException&) {
        result = kErrorWrite;
      }
      if (result == kOk) result = Encode(stream.strm, in, out, size);
    }
  }
  in.Abort();
  try {
    out.Close();
  } catch (const CFileException&) {
    // Data that did not reach the disk makes the file incomplete.
    if (result == kOk) result = kErrorWrite;
  }
  return result;
}

}  // namespace KvT
