// Bit streams of DWG files: the reader and writer of every value kind the format packs into bits (bit
// codes, raw and compressed numbers, handles, texts, colours), the format's two CRCs and its sentinels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kitdwg {

//! A read beyond the end of its stream; the reader turns it into an error naming the section and offset.
struct BitOverrun {
  std::size_t bit;  //!< where the value started
};

//! A handle reference: the code (ownership kind or relative step) and the handle it leads to.
struct HandleRef {
  unsigned code = 0;
  std::uint64_t value = 0;  //!< as stored (a relative code's offset)
  //! The absolute handle, given the handle of the object holding the reference.
  std::uint64_t absolute(std::uint64_t holder) const noexcept;
};

struct Point2 {
  double x = 0.0, y = 0.0;
};
struct Point3 {
  double x = 0.0, y = 0.0, z = 0.0;
};

//! Reads values out of a run of bytes, bit by bit, most significant bit first. Every read checks the end
//! and throws BitOverrun past it.
class BitReader {
 public:
  BitReader() = default;
  BitReader(const std::uint8_t* data, std::size_t bytes) : m_data(data), m_endBit(bytes * 8) {}

  std::size_t bitPosition() const noexcept { return m_bit; }
  std::size_t endBit() const noexcept { return m_endBit; }
  std::size_t bitsLeft() const noexcept { return m_endBit - m_bit; }
  //! The bits left to texts: in the string stream when there is one.
  std::size_t textBitsLeft() const noexcept { return m_strings ? m_strings->bitsLeft() : bitsLeft(); }
  void setBitPosition(std::size_t bit);
  //! Stops reads at `bit` (not beyond the data).
  void setEndBit(std::size_t bit);
  const std::uint8_t* data() const noexcept { return m_data; }

  bool readB();
  unsigned readBB();
  unsigned read3B();
  std::uint8_t readRC();
  std::uint16_t readRS();
  std::uint32_t readRL();
  double readRD();
  std::int16_t readBS();
  std::int32_t readBL();
  std::uint64_t readBLL();
  double readBD();
  double readDD(double defaultValue);
  Point2 read2RD();
  Point2 read2BD();
  Point3 read3BD();
  Point3 read3DD(const Point3& defaults);
  double readBT();
  Point3 readBE();
  std::uint32_t readMC();  //!< unsigned modular char
  std::int32_t readSignedMC();
  std::uint32_t readMS();
  HandleRef readH();
  //! An 8-bit text: bit-short length then bytes (before AC1021).
  std::string readTV();
  //! A UTF-16 text: bit-short length in code units then the units (AC1021 on).
  std::u16string readTU();
  //! A colour: before AC1018 an index; from AC1018 an index, an RGB value with its method and optional
  //! colour and book names. Returns the index (256 by layer, 0 by block).
  std::int16_t readCMC();
  //! An entity's colour from AC1018: an index with flags, then RGB and transparency when flagged.
  struct EntityColor {
    std::int16_t index = 256;
    std::uint32_t rgb = 0, transparency = 0;
    bool hasBookReference = false;  //!< a colour object's handle is in the handle stream
  };
  EntityColor readENC();
  //! An object type: a bit short before AC1024, then a two-bit code with one or two bytes.
  std::uint16_t readOT();
  //! The version whose value kinds are read (1012 ... 1032); 1015 unless set.
  void setVersion(unsigned version) noexcept { m_version = version; }
  unsigned version() const noexcept { return m_version; }
  //! From AC1021 an object's texts are in a string stream of their own: readTV reads them from there,
  //! as UTF-8.
  void setStringStream(BitReader* strings) noexcept { m_strings = strings; }
  //! Finds the string stream of AC1021+ data ending at `endBit` (its last bit says whether there is one)
  //! and returns where it starts, or `endBit` when there is none. Throws BitOverrun on a size that
  //! does not fit.
  std::size_t stringStreamStart(std::size_t endBit) const;
  void readBytes(std::uint8_t* out, std::size_t count);
  //! Whether the next 16 bytes are `sentinel`; the position moves past them when they are.
  bool readSentinel(const std::uint8_t (&sentinel)[16]);
  //! How many doubles the reads met that were NaN or infinite (each read as 0), and the bit where the
  //! first began; the reader decides what they mean for the data they stood in.
  unsigned nonFinite() const noexcept { return m_nonFinite; }
  std::size_t firstNonFiniteBit() const noexcept { return m_firstNonFinite; }
  //! Counts `count` such doubles met by another reader of the same data, as if at `bit`.
  void addNonFinite(unsigned count, std::size_t bit) noexcept;

 private:
  void need(std::size_t bits) const;
  unsigned readBits(unsigned count);
  //! `v`, or 0 counted as non-finite when it is NaN or infinite (read from `bit`).
  double finite(double v, std::size_t bit) noexcept;

  const std::uint8_t* m_data = nullptr;
  std::size_t m_bit = 0;
  std::size_t m_endBit = 0;
  unsigned m_version = 1015;
  BitReader* m_strings = nullptr;
  unsigned m_nonFinite = 0;
  std::size_t m_firstNonFinite = 0;
};

//! UTF-16 to UTF-8 (unpaired surrogates become U+FFFD).
std::string utf8Of(std::u16string_view text);
//! UTF-8 to UTF-16 (bytes that are no UTF-8 become U+FFFD).
std::u16string utf16Of(std::string_view text);

//! Writes values as BitReader reads them; the twin of every read.
class BitWriter {
 public:
  std::size_t bitPosition() const noexcept { return m_bit; }
  const std::vector<std::uint8_t>& bytes() const noexcept { return m_bytes; }
  //! Empties the writer, keeping its storage for the next use.
  void clear() noexcept {
    m_bytes.clear();
    m_bit = 0;
  }

  void writeB(bool v);
  void writeBB(unsigned v);
  void write3B(unsigned v);
  void writeRC(std::uint8_t v);
  void writeRS(std::uint16_t v);
  void writeRL(std::uint32_t v);
  void writeRD(double v);
  void writeBS(std::int16_t v);
  void writeBL(std::int32_t v);
  void writeBLL(std::uint64_t v);
  void writeBD(double v);
  void writeDD(double v, double defaultValue);
  void write2RD(const Point2& p);
  void write2BD(const Point2& p);
  void write3BD(const Point3& p);
  void write3DD(const Point3& p, const Point3& defaults);
  void writeBT(double v);
  void writeBE(const Point3& v);
  void writeMC(std::uint32_t v);
  void writeSignedMC(std::int32_t v);
  void writeMS(std::uint32_t v);
  void writeH(unsigned code, std::uint64_t value);
  //! An 8-bit text; with a string stream (AC1021 on) the UTF-8 `text` goes there as UTF-16.
  void writeTV(std::string_view text);
  void writeTU(std::u16string_view text);
  void writeCMC(std::int16_t index) { writeBS(index); }
  //! An object type: a bit short before AC1024, then a two-bit code with one or two bytes.
  void writeOT(std::uint16_t type);
  //! The version whose value kinds are written (1015 unless set).
  void setVersion(unsigned version) noexcept { m_version = version; }
  //! Where writeTV puts texts from AC1021 (null: in this stream).
  void setStringStream(BitWriter* strings) noexcept { m_strings = strings; }
  //! Closes data of AC1021 on with the string stream `strings`: its bits, their count (one or two
  //! shorts, the high part first) and a set bit; an empty stream is a clear bit alone.
  void writeStringStream(const BitWriter& strings);
  //! Appends the bits of `from`.
  void append(const BitWriter& from);
  void writeBytes(const std::uint8_t* data, std::size_t count);
  void writeSentinel(const std::uint8_t (&sentinel)[16]);

 private:
  void writeBits(std::uint32_t value, unsigned count);

  std::vector<std::uint8_t> m_bytes;
  std::size_t m_bit = 0;
  unsigned m_version = 1015;
  BitWriter* m_strings = nullptr;
};

//! The format's 16-bit CRC (called CRC-8 in its description: an 8-bit table step), from `seed`.
std::uint16_t crc16(const std::uint8_t* data, std::size_t size, std::uint16_t seed);
//! The CRC-32 of the newer containers (reflected, polynomial 0xEDB88320), continuing from `seed`.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t seed = 0);

//! Sentinels (16 bytes) that open and close the sections of AC1012-AC1015 files.
extern const std::uint8_t kFileHeaderEnd[16];
extern const std::uint8_t kHeaderStart[16];
extern const std::uint8_t kHeaderEnd[16];
extern const std::uint8_t kClassesStart[16];
extern const std::uint8_t kClassesEnd[16];
extern const std::uint8_t kPreviewStart[16];
extern const std::uint8_t kPreviewEnd[16];
extern const std::uint8_t kSecondHeaderStart[16];
extern const std::uint8_t kSecondHeaderEnd[16];

}  // namespace kitdwg
