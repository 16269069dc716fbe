// The observer pattern of the document's faces: a subject keeps a list of observers (not owned) and
// tells them when its state changed. The faces never notify on their own; callers decide when a batch
// of changes is complete and call Notify.
#pragma once

#include <algorithm>
#include <vector>

namespace ObserverPattern {

//! An observer of subjects of type S.
template <class S>
class CObserver {
 public:
  virtual ~CObserver() = default;
  virtual void Update(S* subject) = 0;
};

}  // namespace ObserverPattern

//! A subject observed by objects of type T. The subject calls each observer through UpdateObserver,
//! which the concrete face implements with its own type.
template <class T>
class CSubject {
 public:
  CSubject() = default;
  CSubject(const CSubject&) = delete;
  CSubject& operator=(const CSubject&) = delete;
  virtual ~CSubject() = default;

  //! Appends `observer` unless it is attached already; null is ignored.
  void Attach(T* observer) {
    if (observer != nullptr && !IsAttached(observer)) {
      m_observers.push_back(observer);
    }
  }
  void Detach(T* observer) {
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
  }
  bool IsAttached(const T* observer) const {
    return std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end();
  }
  int GetObserverCount() const { return static_cast<int>(m_observers.size()); }
  T* GetObserver(int i) const {
    return i >= 0 && i < GetObserverCount() ? m_observers[static_cast<size_t>(i)] : nullptr;
  }

  //! Updates every attached observer except `sender` (the observer whose own change is reported, so
  //! that it does not refresh itself from the state it just wrote). Observers may detach themselves
  //! or others while being updated: the walk goes over a copy and skips observers detached meanwhile.
  void Notify(T* sender = nullptr) {
    const std::vector<T*> snapshot = m_observers;
    for (T* observer : snapshot) {
      if (observer != sender && IsAttached(observer)) {
        UpdateObserver(observer);
      }
    }
  }

 protected:
  virtual void UpdateObserver(T* observer) = 0;

 private:
  std::vector<T*> m_observers;
};
