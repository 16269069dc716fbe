// GraphUnitPropertyManage: interns line properties so that units of equal appearance share one
// stored property; stored properties live as long as the manager (one per display).
#pragma once

#include "kernel/core/KvGraphRecords.h"
#include "kernel/core/KvKernelExport.h"

#include <memory>

class KVKERNEL52_API GraphUnitPropertyManage {
 public:
  GraphUnitPropertyManage();
  ~GraphUnitPropertyManage();
  GraphUnitPropertyManage(const GraphUnitPropertyManage&) = delete;
  GraphUnitPropertyManage& operator=(const GraphUnitPropertyManage&) = delete;

  //! The stored property equal to `prop` (every field; pointers compared as addresses), stored now
  //! when there is none.
  const Kv::stuLineGraphProperty* GetLineGraphProperty(const Kv::stuLineGraphProperty& prop);
  //! Number of distinct properties stored.
  int GetCount() const;

 private:
  struct Imp;
  std::unique_ptr<Imp> m_pImp;
};
