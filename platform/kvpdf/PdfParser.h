// The PDF lexer and object parser over a byte buffer: tokens, direct objects, indirect object headers
// and stream bodies. Every read stays inside the buffer; nesting is bounded, so a hostile file can
// neither run past its end nor exhaust the stack.
#pragma once

#include "kvpdf/PdfObject.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace kvpdf {

class Parser {
 public:
  //! Arrays and dictionaries nest at most this deep.
  static constexpr int kMaxDepth = 64;

  Parser(const std::uint8_t* data, std::size_t size, std::size_t at = 0) : m_data(data), m_size(size), m_at(at) {}

  std::size_t position() const { return m_at; }
  void seek(std::size_t at) { m_at = at < m_size ? at : m_size; }
  bool atEnd();

  //! One direct object (references "n g R" included); false at the end, on a keyword that is no
  //! object (the keyword is left in `keyword`) or on malformed input.
  bool parseObject(Object& object, std::string* keyword = nullptr);
  //! "n g obj" followed by the object; a stream's dictionary is followed by its body, whose length the
  //! caller settles (`streamOffset` is set, `streamLength` is the /Length when it is a direct integer,
  //! else the distance to "endstream").
  //! With `expected` (0 and up), an object of another number is refused before its value is read.
  bool parseIndirect(Ref& ref, Object& object, int expected = -1);
  //! The next token if it is the keyword `word` (consumed); otherwise nothing is consumed.
  bool acceptKeyword(const char* word);
  //! Skips white space and comments.
  void skipSpace();
  //! Reads an unsigned integer token; false (nothing consumed) when there is none.
  bool readUnsigned(std::uint64_t& value);

  static bool isSpace(std::uint8_t c) { return c == 0 || c == 9 || c == 10 || c == 12 || c == 13 || c == 32; }
  static bool isDelimiter(std::uint8_t c);

 private:
  bool parseValue(Object& object, std::string* keyword, int depth);
  bool parseNumberOrRef(Object& object);
  bool parseNumber(Object& object);
  bool parseLiteralString(Object& object);
  bool parseHexString(Object& object);
  bool parseName(std::string& name);
  bool parseArray(Object& object, int depth);
  bool parseDict(Object& object, int depth);
  std::string readKeyword();
  void settleStream(Object& object);

  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_at;
};

//! The offset of the last occurrence of `word` in [0, size), or size when there is none.
std::size_t findLast(const std::uint8_t* data, std::size_t size, const char* word);
//! The offset of the first occurrence of `word` in [from, size), or size when there is none.
std::size_t findNext(const std::uint8_t* data, std::size_t size, std::size_t from, const char* word);

}  // namespace kvpdf
