// Stream filters, each bounded by its output budget.
#include "kvpdf/PdfFilters.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>

namespace kvpdf {

namespace {

// Undoes one stream filter per call, turning encoded bytes into a byte vector. decodeFilter clears
// the output and picks a decoder by name; Flate output then passes through unpredict, which
// reverses the row predictor. The decoders append to the shared output and test the budget before
// they do, so it does not grow past the limit. When the result is not kOk, the output may still
// hold the part decoded so far.
FilterResult inflate(const std::uint8_t* data, std::size_t size, std::size_t budget, std::vector<std::uint8_t>& out) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) {
    return FilterResult::kDamaged;
  }
  // zlib declares next_in without const but does not write through it. The length field is
  // narrower than size_t on 64-bit platforms, hence the cap on the next line; input beyond it is
  // not read.
  stream.next_in = const_cast<Bytef*>(data);
  stream.avail_in = static_cast<uInt>(std::min<std::size_t>(size, 0x7FFFFFFF));
  std::uint8_t chunk[16384];
  int status = Z_OK;
  FilterResult result = FilterResult::kOk;
  // Each turn hands zlib an empty chunk. Once the input has run out, a call that can make no
  // progress returns Z_BUF_ERROR, which ends the loop for data that was cut short.
  while (status == Z_OK) {
    stream.next_out = chunk;
    stream.avail_out = sizeof chunk;
    status = ::inflate(&stream, Z_NO_FLUSH);
    const std::size_t produced = sizeof chunk - stream.avail_out;
    if (out.size() + produced > budget) {
      result = FilterResult::kTooLarge;
      break;
    }
    out.insert(out.end(), chunk, chunk + produced);
    if (status == Z_BUF_ERROR && stream.avail_in == 0) {
      break;  // a stream cut short keeps what it gave, as viewers show it
    }
  }
  // An error counts as damage only when nothing was decoded. A stream that turns bad after 5000
  // bytes returns kOk with what came before; one that is bad from its header returns kDamaged.
  if (result == FilterResult::kOk && status != Z_STREAM_END && status != Z_BUF_ERROR && out.empty()) {
    result = FilterResult::kDamaged;
  }
  // The loop leaves by break, not return, so that this runs on each path and frees zlib's internal
  // state.
  inflateEnd(&stream);
  return result;
}

// Picks whichever neighbour lies closest to a + b - c, preferring a, then b, on a tie. The encoder
// uses the same order, so changing it would corrupt rows. With a = 10, b = 20, c = 15 the estimate
// is 15 and c wins.
int paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a);
  const int pb = std::abs(p - b);
  const int pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
}

FilterResult unpredict(const Object* params, std::vector<std::uint8_t>& data) {
  const int predictor =
      params && params->get("Predictor") ? static_cast<int>(params->get("Predictor")->numberOr(1)) : 1;
  if (predictor <= 1) {
    return FilterResult::kOk;
  }
  // params cannot be null here, since a null gives predictor 1 and has already returned.
  const auto param = [&](const char* key, double fallback) {
    const Object* value = params->get(key);
    return value ? value->numberOr(fallback) : fallback;
  };
  const double colors = param("Colors", 1);
  const double bits = param("BitsPerComponent", 8);
  const double columns = param("Columns", 1);
  // These ranges are tested before the values are cast to integers and multiplied into a row size.
  if (colors < 1 || colors > 32 || (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16) || columns < 1 ||
      columns > 1 << 24) {
    return FilterResult::kDamaged;
  }
  const std::size_t pixelBytes = std::max<std::size_t>(1, static_cast<std::size_t>(colors * bits) / 8);
  // Rows are padded to whole bytes: 10 columns of one 1-bit component make 10 bits, so 2 bytes.
  const std::size_t rowBytes = (static_cast<std::size_t>(colors * bits * columns) + 7) / 8;
  if (predictor == 2) {
    if (bits != 8) {
      return FilterResult::kUnsupported;
    }
    // Works in place from left to right, so each byte is added to a neighbour that is already
    // restored: with one component, 10, 5, 5 becomes 10, 15, 20. The first pixel of a row is
    // stored as it is, and an incomplete last row is left alone.
    for (std::size_t row = 0; row + rowBytes <= data.size(); row += rowBytes) {
      for (std::size_t i = pixelBytes; i < rowBytes; ++i) {
        data[row + i] = static_cast<std::uint8_t>(data[row + i] + data[row + i - pixelBytes]);
      }
    }
    return FilterResult::kOk;
  }
  // PNG predictors: each row starts with its filter type byte.
  std::vector<std::uint8_t> out;
  out.reserve(data.size());
  // The zeros stand in for the row above the first one.
  std::vector<std::uint8_t> previous(rowBytes, 0);
  std::vector<std::uint8_t> current(rowBytes, 0);
  // A row takes rowBytes plus its type byte, and an incomplete last row is dropped. The type byte
  // alone chooses the filter, whichever PNG predictor number the parameters gave.
  for (std::size_t at = 0; at + 1 + rowBytes <= data.size(); at += 1 + rowBytes) {
    const int type = data[at];
    for (std::size_t i = 0; i < rowBytes; ++i) {
      const int raw = data[at + 1 + i];
      // Taken from the decoded row, not from the raw data, because the filter refers to restored
      // bytes.
      const int left = i >= pixelBytes ? current[i - pixelBytes] : 0;
      const int up = previous[i];
      const int upLeft = i >= pixelBytes ? previous[i - pixelBytes] : 0;
      int value = raw;
      switch (type) {
        case 0:
          break;
        case 1:
          value = raw + left;
          break;
        case 2:
          value = raw + up;
          break;
        case 3:
          value = raw + (left + up) / 2;
          break;
        case 4:
          value = raw + paeth(left, up, upLeft);
          break;
        default:
          return FilterResult::kDamaged;
      }
      // The cast wraps modulo 256, as the filters require: raw 200 plus left 100 is 300, stored as
      // 44.
      current[i] = static_cast<std::uint8_t>(value);
    }
    out.insert(out.end(), current.begin(), current.end());
    // The old row left in current does no harm: it is overwritten from the start, and left only
    // looks at bytes already written for this row.
    previous.swap(current);
  }
  // Needs no budget test, as the result is shorter than the input by at least a byte per row.
  data.swap(out);
  return FilterResult::kOk;
}

FilterResult asciiHex(const std::uint8_t* data, std::size_t size, std::size_t budget, std::vector<std::uint8_t>& out) {
  // Holds the first digit of a pair; -1 means that none is waiting. White space between the two
  // leaves it alone, so "4 1" still gives 0x41.
  int high = -1;
  for (std::size_t i = 0; i < size && data[i] != '>'; ++i) {
    const std::uint8_t c = data[i];
    int value = -1;
    if (c >= '0' && c <= '9') {
      value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      value = c - 'A' + 10;
    } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == 0) {
      continue;
    } else {
      return FilterResult::kDamaged;
    }
    if (high < 0) {
      high = value;
      continue;
    }
    if (out.size() >= budget) {
      return FilterResult::kTooLarge;
    }
    out.push_back(static_cast<std::uint8_t>(high * 16 + value));
    high = -1;
  }
  // An odd last digit counts as if a 0 followed: "7>" gives 0x70.
  if (high >= 0 && out.size() < budget) {
    out.push_back(static_cast<std::uint8_t>(high * 16));
  }
  return FilterResult::kOk;
}

FilterResult ascii85(const std::uint8_t* data, std::size_t size, std::size_t budget, std::vector<std::uint8_t>& out) {
  std::uint32_t group[5];
  int count = 0;
  // Turns n digits into n - 1 bytes, filling the missing digits with 84, the highest. That makes
  // up for the low part the encoder cut off: digits 24 and 63 give byte 77, where filling with
  // zeros would give 76.
  const auto flush = [&](int n) {
    std::uint64_t value = 0;
    for (int i = 0; i < 5; ++i) {
      value = value * 85 + (i < n ? group[i] : 84);
    }
    // Five digits can reach 85^5 - 1 = 4437053124, more than 32 bits hold, hence the 64-bit sum.
    if (value > 0xFFFFFFFFull) {
      return false;
    }
    for (int i = 0; i < n - 1; ++i) {
      out.push_back(static_cast<std::uint8_t>(value >> (24 - 8 * i)));
    }
    return true;
  };
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t c = data[i];
    if (c == '~') {
      break;
    }
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == 0) {
      continue;
    }
    // Asks for room for a whole group at each character, so neither the flush below nor the one
    // after the loop needs a test of its own.
    if (out.size() + 4 > budget) {
      return FilterResult::kTooLarge;
    }
    // The shorthand for four zero bytes is valid only between groups. Inside a group, 'z' fails
    // the range test below and counts as damage.
    if (c == 'z' && count == 0) {
      out.insert(out.end(), 4, 0);
      continue;
    }
    if (c < '!' || c > 'u') {
      return FilterResult::kDamaged;
    }
    group[count++] = c - '!';
    if (count == 5) {
      if (!flush(5)) {
        return FilterResult::kDamaged;
      }
      count = 0;
    }
  }
  // A single left-over digit cannot make up a byte.
  if (count == 1) {
    return FilterResult::kDamaged;
  }
  if (count > 1 && !flush(count)) {
    return FilterResult::kDamaged;
  }
  return FilterResult::kOk;
}

FilterResult runLength(const std::uint8_t* data, std::size_t size, std::size_t budget, std::vector<std::uint8_t>& out) {
  std::size_t at = 0;
  while (at < size) {
    const int length = data[at++];
    // 128 marks the end of the data, but input that simply stops after a full run is accepted too.
    if (length == 128) {
      break;
    }
    // Lengths 0 to 127 copy the next length + 1 bytes; 129 to 255 repeat one byte 257 - length
    // times, so 254 repeats it 3 times.
    const std::size_t count =
        length < 128 ? static_cast<std::size_t>(length) + 1 : 257 - static_cast<std::size_t>(length);
    if (out.size() + count > budget) {
      return FilterResult::kTooLarge;
    }
    if (length < 128) {
      // Compares with what is left instead of adding to at, which cannot overflow because at never
      // exceeds size.
      if (size - at < count) {
        return FilterResult::kDamaged;
      }
      out.insert(out.end(), data + at, data + at + count);
      at += count;
    } else {
      if (at >= size) {
        return FilterResult::kDamaged;
      }
      out.insert(out.end(), count, data[at++]);
    }
  }
  return FilterResult::kOk;
}

}  // namespace

FilterResult decodeFilter(const std::string& name, const Object* params, const std::uint8_t* data, std::size_t size,
                          std::size_t budget, std::vector<std::uint8_t>& out) {
  // data must not point into out, since its contents are dropped before anything is read.
  out.clear();
  if (name == "FlateDecode" || name == "Fl") {
    const FilterResult result = inflate(data, size, budget, out);
    return result == FilterResult::kOk ? unpredict(params && params->isDict() ? params : nullptr, out) : result;
  }
  if (name == "ASCIIHexDecode" || name == "AHx") {
    return asciiHex(data, size, budget, out);
  }
  if (name == "ASCII85Decode" || name == "A85") {
    return ascii85(data, size, budget, out);
  }
  if (name == "RunLengthDecode" || name == "RL") {
    return runLength(data, size, budget, out);
  }
  return FilterResult::kUnsupported;
}

}  // namespace kvpdf
