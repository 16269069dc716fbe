// AsdkDataManager: one data object per document, kept in a map by document. The container joins the
// document manager's reactors when it is made: a new document gets its data (createData), a document
// about to go gives its data to destroyData. withdraw (and the destructor) leaves the document manager
// and destroys the data still held, so that nothing of a module outlives it; join listens again.
#pragma once

#include "drawing/document/KcApDocManager.h"
#include "drawing/document/KcApDocManagerReactor.h"
#include "drawing/runtime/KvArxServices.h"

#include <map>

class KcApDocument;

template <class T>
class AsdkDataManager : public KcApDocManagerReactor {
 public:
  AsdkDataManager() { join(); }
  // Derived containers call withdraw in their own destructors, while destroyData is still theirs.
  ~AsdkDataManager() override = default;
  AsdkDataManager(const AsdkDataManager&) = delete;
  AsdkDataManager& operator=(const AsdkDataManager&) = delete;

  void documentCreated(KcApDocument* document) override {
    if (document != nullptr && m_data.find(document) == m_data.end()) {
      m_data[document] = createData(document);
    }
  }
  void documentToBeDestroyed(KcApDocument* document) override {
    const auto found = m_data.find(document);
    if (found != m_data.end()) {
      T data = found->second;
      m_data.erase(found);
      destroyData(data);
    }
  }

  virtual void destroyData(T /*data*/) {}
  virtual T createData(KcApDocument* /*document*/) { return T(); }

  //! The data of `document`, made when it has none; null data for a null document.
  T docData(KcApDocument* document) {
    if (document == nullptr) {
      return T();
    }
    const auto found = m_data.find(document);
    if (found != m_data.end()) {
      return found->second;
    }
    T data = createData(document);
    m_data[document] = data;
    return data;
  }
  //! The data of the document the manager has now, if any (never made here).
  T find(const KcApDocument* document) const {
    const auto found = m_data.find(const_cast<KcApDocument*>(document));
    return found != m_data.end() ? found->second : T();
  }
  std::size_t size() const { return m_data.size(); }
  //! True while the container listens to the document manager.
  bool isListening() const { return m_manager != nullptr; }

  //! Joins the present document manager unless it listens already.
  void join() {
    if (m_manager == nullptr) {
      m_manager = Kv::kcDocManager();
      if (m_manager != nullptr) {
        m_manager->addReactor(this);
      }
    }
  }
  //! Leaves the document manager (when it is still the one joined) and destroys every data object.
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
  KcApDocManager* m_manager = nullptr;
  std::map<KcApDocument*, T> m_data;
};
