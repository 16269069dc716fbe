// The ZIP container of a DWF package. KvZipWriter stores its entries as they are (no compression),
// each with its CRC-32, behind whatever the file holds before the container (the DWF's version
// header); the offsets count from the start of the file. KvZipReader reads the container of a file
// it is given whole: the end record, the central directory and each entry's local header are checked
// against the bytes there are, entries are stored or deflated, and each one's CRC-32 and size must
// match what the directory says.
#pragma once

#include "dwgbridge/KvDwg52Export.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class KVDWG52_API KvZipWriter {
 public:
  //! `prefix`: the bytes before the container.
  explicit KvZipWriter(std::string prefix);
  void Add(const std::string& name, std::string_view data);
  //! The whole file.
  std::string Finish();

 private:
  struct Entry {
    std::string name;
    std::uint32_t crc, size, offset;
  };
  std::string m_out;
  std::vector<Entry> m_entries;
};

class KVDWG52_API KvZipReader {
 public:
  //! The largest entry read (bytes once inflated).
  static constexpr std::size_t kLargestEntry = std::size_t{256} << 20;

  //! False with the reason in Error() when `file` holds no readable container.
  bool Open(std::string_view file);
  const std::vector<std::string>& Names() const { return m_names; }
  //! The data of the entry `name` (exact name); false with the reason in Error() when it is missing,
  //! damaged or of an unknown compression.
  bool Read(const std::string& name, std::string& data);
  const std::string& Error() const { return m_error; }

  static std::uint32_t Crc32(std::string_view data);

 private:
  struct Entry {
    std::uint16_t method;
    std::uint32_t crc, packed, size;
    std::uint64_t local;
  };
  bool Fail(const char* reason);
  std::string_view m_file;
  std::vector<std::string> m_names;
  std::vector<Entry> m_entries;
  std::string m_error;
};
