// AsdkDataManager: one value per document (here a pointer to a drawer), kept in a table by document.
// The container joins the document manager's reactors when it is made: a new document gets its value
// (createData), a document about to go hands its value to destroyData. docData gives the current
// document's value and makes it on first use, so a document that existed before the container gets one
// too. A null value (a document no control shows yet) is not stored: the next use tries again.
// withdraw (which the derived containers call in their destructors, while destroyData is still
// theirs) leaves the document manager and destroys every value still held.
#pragma once

#include "drawing/document/KcApDocManager.h"
#include "drawing/document/KcApDocManagerReactor.h"
#include "drawing/runtime/KvArxServices.h"

#include <cstddef>
#include <map>

class KcApDocument;

namespace Showcase {

template <class T>
class AsdkDataManager : public KcApDocManagerReactor {
 public:
  AsdkDataManager() : m_manager(Kv::kcDocManager()) {
    if (m_manager != nullptr) {
      m_manager->addReactor(this);
    }
  }
  ~AsdkDataManager() override = default;
  AsdkDataManager(const AsdkDataManager&) = delete;
  AsdkDataManager& operator=(const AsdkDataManager&) = delete;

  void documentCreated(KcApDocument* document) override {
    if (document != nullptr && m_data.find(document) == m_data.end()) {
      Store(document, createData(document));
    }
  }
  void documentToBeDestroyed(KcApDocument* document) override {
    const auto found = m_data.find(document);
    if (found == m_data.end()) {
      return;
    }
    T data = found->second;
    m_data.erase(found);
    destroyData(data);
  }

  virtual void destroyData(T /*data*/) {}
  virtual T createData(KcApDocument* /*document*/) { return T(); }

  //! The value of the document manager's current document, made when it has none; null without a
  //! current document or when none could be made.
  T docData() {
    KcApDocument* document = m_manager != nullptr ? m_manager->curDocument() : nullptr;
    if (document == nullptr) {
      return T();
    }
    const auto found = m_data.find(document);
    if (found != m_data.end()) {
      return found->second;
    }
    return Store(document, createData(document));
  }
  //! The value held for `document` (never made here).
  T find(const KcApDocument* document) const {
    const auto found = m_data.find(const_cast<KcApDocument*>(document));
    return found != m_data.end() ? found->second : T();
  }
  std::size_t size() const { return m_data.size(); }

  //! Leaves the document manager (when it is still the one joined) and destroys every value.
  void withdraw() {
    if (m_manager != nullptr && Kv::kcDocManager() == m_manager) {
      m_manager->removeReactor(this);
    }
    m_manager = nullptr;
    std::map<KcApDocument*, T> held;
    held.swap(m_data);
    for (auto& entry : held) {
      destroyData(entry.second);
    }
  }

 private:
  T Store(KcApDocument* document, T data) {
    if (data != T()) {
      m_data[document] = data;
    }
    return data;
  }

  KcApDocManager* m_manager;
  std::map<KcApDocument*, T> m_data;
};

}  // namespace Showcase
