// The objects of a PDF file as the reader holds them: numbers, strings, names, arrays, dictionaries,
// references and streams. A stream keeps its dictionary and where its raw bytes lie in the buffer it
// was parsed from; the document decodes it on demand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kvpdf {

struct Ref {
  int number = 0;
  int generation = 0;
};

struct DictEntry;

struct Object {
  Object();
  ~Object();
  Object(const Object& other);
  Object(Object&& other) noexcept;
  Object& operator=(const Object& other);
  Object& operator=(Object&& other) noexcept;

  enum class Kind { kNull, kBool, kInt, kReal, kString, kName, kArray, kDict, kRef, kStream };

  Kind kind = Kind::kNull;
  bool boolean = false;
  double number = 0.0;
  //! The bytes of a string, the text of a name (escapes resolved).
  std::string text;
  std::vector<Object> items;
  //! A dictionary's entries in file order; a stream's dictionary.
  std::vector<DictEntry> entries;
  Ref ref;
  //! A stream's raw bytes within the buffer the object was parsed from.
  std::size_t streamOffset = 0;
  std::size_t streamLength = 0;

  bool isNull() const { return kind == Kind::kNull; }
  bool isNumber() const { return kind == Kind::kInt || kind == Kind::kReal; }
  bool isName(std::string_view name) const { return kind == Kind::kName && text == name; }
  bool isDict() const { return kind == Kind::kDict || kind == Kind::kStream; }
  //! The entry `key` of a dictionary or stream; null when there is none.
  const Object* get(std::string_view key) const;
  //! The number, or `fallback` when this is none.
  double numberOr(double fallback) const { return isNumber() ? number : fallback; }
};

struct DictEntry {
  DictEntry(std::string key, Object value) : first(std::move(key)), second(std::move(value)) {}
  std::string first;
  Object second;
};

//! A shared null object for lookups that find nothing.
const Object& nullObject();

}  // namespace kvpdf
