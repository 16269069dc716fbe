// What the kit reports while it reads a drawing past damage. When a plain read fails the bridge reads
// the file again in the kit's recovery mode, and the kit tells that, and each repair, through its trace
// handler ("DXF recovery: ...", "DWG recovery: ..."); a log collects those lines for its own life. The
// same handler carries the audit of a read or a save: what the bridge could not carry as it was
// ("Transfer: ...") and the classes the DWG writer left out ("DWG writing: ..."), each with its count.
#pragma once

#include "afx/core/afxstr.h"

#include <vector>

class HostRecoveryLog {
 public:
  //! Takes the kit's trace output (one log at a time); dropped again at the end, as the bridge has it.
  HostRecoveryLog();
  ~HostRecoveryLog();
  HostRecoveryLog(const HostRecoveryLog&) = delete;
  HostRecoveryLog& operator=(const HostRecoveryLog&) = delete;

  //! The recovery lines in order, without their line ends; empty when no read needed recovery.
  const std::vector<CString>& Lines() const { return m_lines; }
  //! The audit lines in order, without their line ends and leads.
  const std::vector<CString>& AuditLines() const { return m_audit; }

 private:
  std::vector<CString> m_lines;
  std::vector<CString> m_audit;
};
