// Temporary display objects: drawings that are not part of the drawing (grips, markers, rubber bands,
// jig previews). Each display keeps two lists: the buffered objects, painted into the temporary-object
// buffer over the entities, and the direct ones, painted on the window after the buffer is shown.
// A list owns its objects; every change marks the display's temporary-object buffer stale.
#pragma once

#include "kernel/core/KvKernelExport.h"

#include "base/KvObj.h"

#include <vector>

class CDC;
class KvDisplay;

//! A buffered temporary object, drawn in view pixels. Slot order is part of the interface.
class KVKERNEL52_API KvTempDisplayObject : public KvObj {
 public:
  //! Bit 0 of m_nFlag: drawn after every object without the bit.
  enum Flag { kDrawLast = 0x1 };

  ~KvTempDisplayObject() override;
  KvDynCreate* GetRuntimeClass() const override;
  //! True when `other` shows the same thing; by default only the object itself.
  virtual bool IsEqual(const KvTempDisplayObject* other) const;
  virtual int Draw(CDC* dc);

  static KvDynCreate classKvTempDisplayObject;

  int m_nFlag = 0;
  //! The display whose list holds the object (set when appended).
  KvDisplay* m_pDisplay = nullptr;
};

//! A temporary object drawn straight on the window after the buffer is shown (XOR drawers draw
//! twice to erase). Slot order is part of the interface.
class KVKERNEL52_API KvTempDisplayObjectNoBuffer : public KvObj {
 public:
  ~KvTempDisplayObjectNoBuffer() override;
  KvDynCreate* GetRuntimeClass() const override;
  virtual int Draw(CDC* dc);
  virtual bool IsEqual(const KvTempDisplayObjectNoBuffer* other) const;

  static KvDynCreate classKvTempDisplayObjectNoBuffer;

  int m_nFlag = 0;
  KvDisplay* m_pDisplay = nullptr;
};

namespace kvkernel {
//! Marks the temporary-object buffer of `display` stale (null is ignored).
KVKERNEL52_API void TempObjectsChanged(KvDisplay* display);
}  // namespace kvkernel

//! One list of temporary objects of a display (header-only: the two lists below share it).
template <class T>
class KvTempDisplayObjectList {
 public:
  explicit KvTempDisplayObjectList(KvDisplay* display) : m_pDisplay(display) {}
  ~KvTempDisplayObjectList() { DeleteAll(); }
  KvTempDisplayObjectList(const KvTempDisplayObjectList&) = delete;
  KvTempDisplayObjectList& operator=(const KvTempDisplayObjectList&) = delete;

  KvDisplay* GetDisplay() const { return m_pDisplay; }

  //! Takes ownership, sets the object's display and appends. Null and an object already listed are
  //! ignored. `redraw` asks for a repaint; the buffer is marked stale either way.
  void Append(T* obj, bool redraw = false) {
    (void)redraw;
    if (obj == nullptr || IndexOf(obj) >= 0) {
      return;
    }
    obj->m_pDisplay = m_pDisplay;
    m_objects.push_back(obj);
    Changed();
  }
  //! The first object whose class record is `cls` (exactly, not a derived class), or null.
  T* Get(const KvDynCreate* cls) const {
    for (T* obj : m_objects) {
      if (obj->GetRuntimeClass() == cls) {
        return obj;
      }
    }
    return nullptr;
  }
  //! Every object of class `cls`, in list order.
  void GetAll(const KvDynCreate* cls, std::vector<T*>& out) const {
    out.clear();
    for (T* obj : m_objects) {
      if (obj->GetRuntimeClass() == cls) {
        out.push_back(obj);
      }
    }
  }
  int GetCount() const { return static_cast<int>(m_objects.size()); }
  T* GetAt(int i) const { return i >= 0 && i < GetCount() ? m_objects[static_cast<size_t>(i)] : nullptr; }
  //! Deletes every object of class `cls`.
  void Del(const KvDynCreate* cls) {
    std::vector<T*> doomed;
    GetAll(cls, doomed);
    for (T* obj : doomed) {
      m_objects.erase(m_objects.begin() + IndexOf(obj));
      delete obj;
    }
    if (!doomed.empty()) {
      Changed();
    }
  }
  //! Deletes `obj` when listed, else the first listed object equal to it. An `obj` that is not in
  //! the list stays the caller's: it is never deleted here.
  void Del(T* obj) {
    if (obj == nullptr) {
      return;
    }
    int i = IndexOf(obj);
    for (int j = 0; i < 0 && j < GetCount(); ++j) {
      if (m_objects[static_cast<size_t>(j)]->IsEqual(obj)) {
        i = j;
      }
    }
    if (i < 0) {
      return;
    }
    T* doomed = m_objects[static_cast<size_t>(i)];
    m_objects.erase(m_objects.begin() + i);
    delete doomed;
    Changed();
  }
  //! Takes `obj` out of the list without deleting it (its display is cleared); false when absent.
  bool Remove(T* obj) {
    const int i = IndexOf(obj);
    if (i < 0) {
      return false;
    }
    m_objects.erase(m_objects.begin() + i);
    obj->m_pDisplay = nullptr;
    Changed();
    return true;
  }
  //! Deletes every object.
  void RemoveAll() {
    if (!m_objects.empty()) {
      DeleteAll();
      Changed();
    }
  }
  //! Draws the objects in list order, those flagged kDrawLast after the others; the number drawn.
  //! An object drawing may not change the list.
  int DrawAll(CDC* dc) const {
    int drawn = 0;
    for (int pass = 0; pass < 2; ++pass) {
      for (T* obj : m_objects) {
        if (((obj->m_nFlag & KvTempDisplayObject::kDrawLast) != 0) == (pass == 1)) {
          obj->Draw(dc);
          ++drawn;
        }
      }
    }
    return drawn;
  }

 private:
  int IndexOf(const T* obj) const {
    for (size_t i = 0; i < m_objects.size(); ++i) {
      if (m_objects[i] == obj) {
        return static_cast<int>(i);
      }
    }
    return -1;
  }
  void DeleteAll() {
    // Deleting may run arbitrary destructors; the list is emptied first so none sees a dead entry.
    std::vector<T*> doomed;
    doomed.swap(m_objects);
    for (T* obj : doomed) {
      delete obj;
    }
  }
  void Changed() const { kvkernel::TempObjectsChanged(m_pDisplay); }

  KvDisplay* m_pDisplay;
  std::vector<T*> m_objects;
};

//! The buffered list of a display.
class KvTempDisplayObjectControl : public KvTempDisplayObjectList<KvTempDisplayObject> {
 public:
  using KvTempDisplayObjectList<KvTempDisplayObject>::KvTempDisplayObjectList;
};

//! The direct list of a display.
class KvTempDisplayObjectControlNoBuffer : public KvTempDisplayObjectList<KvTempDisplayObjectNoBuffer> {
 public:
  using KvTempDisplayObjectList<KvTempDisplayObjectNoBuffer>::KvTempDisplayObjectList;
};
