// A PDF document read from a byte buffer: the cross-reference sections (tables and streams, their
// /Prev chain, hybrid files), objects loaded on demand (object streams included), decoded streams and
// the page tree. A damaged cross-reference is rebuilt by scanning the file for object headers. The
// buffer must outlive the document. Every count and offset taken from the file is checked against its
// size, decoded streams share one output budget, and lookups guard against reference cycles.
#pragma once

#include "kvpdf/PdfObject.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace kvpdf {

enum class ReadError { kNone, kNotPdf, kDamaged, kEncrypted, kNoPage };

struct PageInfo {
  //! The page object (its dictionary; resources and box inherited from the tree are below).
  const Object* page = nullptr;
  const Object* resources = nullptr;
  //! The media box, normalised (x0 <= x1, y0 <= y1).
  double box[4] = {0, 0, 612, 792};
  //! Clockwise rotation when shown: 0, 90, 180 or 270.
  int rotate = 0;
};

class Document {
 public:
  //! At most this many pages are taken from the tree.
  static constexpr std::size_t kMaxPages = 100000;

  ReadError open(const std::uint8_t* data, std::size_t size);

  //! The object a reference names (null for a missing one), or `object` itself.
  const Object& resolve(const Object& object);
  //! The entry `key` of a dictionary, resolved; null when missing.
  const Object& lookup(const Object& dict, const char* key);
  //! A stream's decoded bytes; false when a filter is not supported, the data is damaged or the
  //! output budget is spent.
  bool streamData(const Object& stream, std::vector<std::uint8_t>& out);

  std::size_t pageCount() const { return m_pages.size(); }
  const PageInfo& page(std::size_t index) const { return m_pages[index]; }

 private:
  struct XrefEntry {
    int type = 0;  // 1 in the file at `offset`, 2 in object stream `offset` at `index`
    std::uint64_t offset = 0;
    std::uint32_t index = 0;
  };
  struct ObjectStream {
    std::vector<std::uint8_t> data;
    std::vector<std::pair<int, std::size_t>> offsets;
  };

  bool readXrefChain(std::size_t offset, Object& trailer);
  bool readXrefSection(std::size_t offset, Object& trailer);
  bool readXrefTable(std::size_t offset, Object& trailer);
  bool readXrefStream(std::size_t offset, Object& trailer);
  void addEntry(int number, const XrefEntry& entry);
  void scanObjects();
  void rebuildByScan(Object& trailer);
  const Object* load(int number);
  bool loadFromFile(int number, std::uint64_t offset, Object& object);
  bool loadFromObjectStream(int streamNumber, std::uint32_t index, int number, Object& object);
  bool rawStream(const Object& stream, const std::uint8_t*& bytes, std::size_t& size);
  void collectPages(const Object& node, const Object* resources, const double* box, int rotate, int depth);

  const std::uint8_t* m_data = nullptr;
  std::size_t m_size = 0;
  std::size_t m_budget = 0;
  std::size_t m_parseBudget = 0;
  std::size_t m_parsed = 0;
  bool m_scanned = false;
  std::map<int, XrefEntry> m_xref;
  std::map<int, std::uint64_t> m_scan;
  std::map<int, Object> m_objects;
  std::set<int> m_loading;
  std::map<int, ObjectStream> m_objectStreams;
  std::set<const Object*> m_visitedNodes;
  std::vector<PageInfo> m_pages;
  Object m_trailer;
};

}  // namespace kvpdf
