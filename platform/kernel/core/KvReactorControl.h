// CReactorControl<T>: the list of listeners (reactors) of one event source, in registration order.
// Header-only, so every library that keeps reactor lists (the kernel, the drawing library, plug-ins)
// compiles the same definition. The list never owns its reactors.
#pragma once

#include <algorithm>
#include <cstddef>
#include <list>
#include <type_traits>
#include <vector>

template <class T>
class CReactorControl {
 public:
  typedef typename std::list<T*>::iterator Iterator;
  typedef typename std::list<T*>::const_iterator ConstIterator;
  typedef typename std::list<T*>::reverse_iterator ReverseIterator;
  typedef typename std::list<T*>::const_reverse_iterator ConstReverseIterator;

  CReactorControl() = default;
  CReactorControl(const CReactorControl&) = default;
  CReactorControl& operator=(const CReactorControl&) = default;
  virtual ~CReactorControl() = default;

  //! Appends `reactor` unless it is listed already (pointer comparison); null is ignored.
  void RegisterReactor(T* reactor) {
    if (reactor == nullptr || IsRegistered(reactor)) {
      return;
    }
    m_reactors.push_back(reactor);
  }
  //! Removes every occurrence; an absent pointer is ignored.
  void RemoveReactor(T* reactor) { m_reactors.remove(reactor); }
  void RemoveAll() { m_reactors.clear(); }
  bool IsRegistered(const T* reactor) const {
    return std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end();
  }
  int GetCount() const { return static_cast<int>(m_reactors.size()); }

  Iterator Begin() { return m_reactors.begin(); }
  Iterator End() { return m_reactors.end(); }
  ConstIterator Begin() const { return m_reactors.begin(); }
  ConstIterator End() const { return m_reactors.end(); }
  //! Last registered first.
  ReverseIterator RBegin() { return m_reactors.rbegin(); }
  ReverseIterator REnd() { return m_reactors.rend(); }
  ConstReverseIterator RBegin() const { return m_reactors.rbegin(); }
  ConstReverseIterator REnd() const { return m_reactors.rend(); }

  //! Calls `f(reactor)` for each reactor in registration order. Handlers may register and remove
  //! reactors (many remove themselves): the walk goes over a copy of the list taken at the start and
  //! skips a reactor removed before its turn; reactors added meanwhile wait for the next event.
  //! `f` returns void, or bool where true stops the walk.
  template <class F>
  void ForEachReactor(F f) {
    const std::vector<T*> snapshot(m_reactors.begin(), m_reactors.end());
    for (T* reactor : snapshot) {
      if (!IsRegistered(reactor)) {
        continue;
      }
      if constexpr (std::is_same_v<decltype(f(reactor)), bool>) {
        if (f(reactor)) {
          return;
        }
      } else {
        f(reactor);
      }
    }
  }

 private:
  std::list<T*> m_reactors;
};
