// KvConverted: the holder of a program object a converter is making. Until the converter hands the
// object on, an error that unwinds frees it; but once the converter has appended it, the database owns
// it, so it is erased and closed there instead of deleted (the database frees it in its time).
#pragma once

#include "dwgbridge/KvDwg52Export.h"

#include <memory>
#include <utility>

class KcDbObject;

struct KVDWG52_API KvConvertedDelete {
  void operator()(KcDbObject* object) const;
};

template <class T>
using KvConverted = std::unique_ptr<T, KvConvertedDelete>;

template <class T, class... Args>
KvConverted<T> MakeConverted(Args&&... args) {
  return KvConverted<T>(new T(std::forward<Args>(args)...));
}
