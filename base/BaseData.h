// BaseData: the holder of the process's debug and error objects (one static instance, made ready
// by Kv::InitBaseDll).
#pragma once

#include "base/KvBaseExport.h"

#include <memory>

class KvDebug;
class KvError;

class KVBASE52_API BaseData {
 public:
  constexpr BaseData() noexcept = default;
  //! Deletes both objects.
  virtual ~BaseData();
  BaseData(const BaseData&) = delete;
  BaseData& operator=(const BaseData&) = delete;

  std::unique_ptr<KvDebug> m_pDebug;  //!< null until Kv::InitBaseDll
  std::unique_ptr<KvError> m_pError;  //!< null until Kv::InitBaseDll
};
