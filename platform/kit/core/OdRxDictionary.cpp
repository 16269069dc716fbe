// OdRxDictionary: entries in insertion order with a hash index by key.
#include "kit/OdRxDictionary.h"

#include "kit/OdRxClass.h"

#include <functional>
#include <string_view>

KIT_RX_DEFINE_CREATE_MEMBERS(OdRxDictionary, OdRxObject)
KIT_RX_DEFINE_MEMBERS(OdRxDictionaryIterator, OdRxObject)

std::size_t OdRxDictionary::KeyHash::operator()(const OdString& key) const noexcept {
  return std::hash<std::u16string_view>()(key.view());
}

OdRxDictionary::~OdRxDictionary() = default;

OdRxObjectPtr OdRxDictionary::putAt(const OdString& key, OdRxObject* object) {
  auto found = m_index.find(key);
  if (found != m_index.end()) {
    OdRxObjectPtr previous = std::move(m_entries[found->second].second);
    m_entries[found->second].second = object;
    return previous;
  }
  m_entries.emplace_back(key, OdRxObjectPtr(object));
  m_index.emplace(key, m_entries.size() - 1);
  return OdRxObjectPtr();
}

OdRxObjectPtr OdRxDictionary::getAt(const OdString& key) const {
  auto found = m_index.find(key);
  return found == m_index.end() ? OdRxObjectPtr() : m_entries[found->second].second;
}

OdRxObjectPtr OdRxDictionary::remove(const OdString& key) {
  auto found = m_index.find(key);
  if (found == m_index.end()) {
    return OdRxObjectPtr();
  }
  const std::size_t position = found->second;
  OdRxObjectPtr removed = std::move(m_entries[position].second);
  m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(position));
  m_index.erase(found);
  for (auto& entry : m_index) {
    if (entry.second > position) {
      --entry.second;
    }
  }
  return removed;
}

bool OdRxDictionary::has(const OdString& key) const { return m_index.find(key) != m_index.end(); }

OdRxDictionaryIteratorPtr OdRxDictionary::newIterator() const {
  OdRxDictionaryIteratorPtr it(new OdRxDictionaryIterator);
  it->m_entries = m_entries;
  return it;
}

OdRxDictionaryIterator::~OdRxDictionaryIterator() = default;

bool OdRxDictionaryIterator::next() noexcept {
  if (done()) {
    return false;
  }
  ++m_position;
  return !done();
}

const OdString& OdRxDictionaryIterator::getKey() const {
  if (done()) {
    odThrowError(eInvalidIndex);
  }
  return m_entries[m_position].first;
}

OdRxObjectPtr OdRxDictionaryIterator::object() const {
  if (done()) {
    odThrowError(eInvalidIndex);
  }
  return m_entries[m_position].second;
}
