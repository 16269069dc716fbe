// KvRunTime: the process-wide section timer, with labels that carry the source location.
#pragma once

#include "base/KvBaseExport.h"

#include "afx/core/afx.h"

#include <memory>

struct KvRunTimeCounter;

class KVBASE52_API KvRunTime {
 public:
  KvRunTime();
  virtual ~KvRunTime();
  KvRunTime(const KvRunTime&) = delete;
  KvRunTime& operator=(const KvRunTime&) = delete;

  //! The process-wide instance, made on the first call; null only when that fails.
  static KvRunTime* getInstance();
  //! Deletes the instance; the next getInstance makes a new one.
  static void destroyInstance();

  //! Starts both measurements again.
  void ReInit();
  //! Writes the time since the previous section under `label`, then starts the next section.
  void OutTime(PCXSTR label);
  //! As above with the label "label,(file.ext.line)" built from an 8-bit label and source path.
  void OutTime(const char* label, const char* sourcePath, int line);
  //! Writes the time since the previous total (or the start) under the same kind of label, then
  //! starts the next total.
  void OutAllTime(const char* label, const char* sourcePath, int line);

 private:
  static CString LocationLabel(const char* label, const char* sourcePath, int line);

  std::unique_ptr<KvRunTimeCounter> m_pCounter;
};
