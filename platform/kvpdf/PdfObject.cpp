// Dictionary lookup of the reader's objects.
#include "kvpdf/PdfObject.h"

namespace kvpdf {

// Defines the special members of Object where DictEntry is complete, since each holds the other,
// and looks up dictionary entries by a linear scan in which the first of duplicate keys wins.
Object::Object() = default;
Object::~Object() = default;
Object::Object(const Object& other) = default;
Object::Object(Object&& other) noexcept = default;
Object& Object::operator=(const Object& other) = default;
Object& Object::operator=(Object&& other) noexcept = default;

const Object* Object::get(std::string_view key) const {
  if (!isDict()) {
    return nullptr;
  }
  for (const auto& entry : entries) {
    if (entry.first == key) {
      return &entry.second;
    }
  }
  return nullptr;
}

const Object& nullObject() {
  static const Object object;
  return object;
}

}  // namespace kvpdf
