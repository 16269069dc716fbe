// Audit of a database: what each check found is reported through printError, and fixed when the audit
// was asked to fix errors; printInfo receives one summary line at the end.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdString.h"

class OdDbDatabase;

class KVKITDB_API OdDbAuditInfo {
 public:
  enum PrintDest { kNone = 0, kCmdLine = 1, kFile = 2, kBoth = 3 };

  OdDbAuditInfo();
  virtual ~OdDbAuditInfo();

  void setFixErrors(bool fix) noexcept { m_fix = fix; }
  bool fixErrors() const noexcept { return m_fix; }
  void setPrintDest(PrintDest dest) noexcept { m_dest = dest; }
  PrintDest getPrintDest() const noexcept { return m_dest; }
  //! One finding: the object, the value found, what was expected, and what it was set to (or would be).
  virtual void printError(const OdString& name, const OdString& value, const OdString& validation,
                          const OdString& defaultValue);
  virtual void printInfo(const OdString& info);
  int numErrors() const noexcept { return m_errors; }
  int numFixes() const noexcept { return m_fixes; }
  void errorsFound(int count) noexcept { m_errors += count; }
  void errorsFixed(int count) noexcept { m_fixes += count; }

 private:
  bool m_fix = false;
  PrintDest m_dest = kNone;
  int m_errors = 0;
  int m_fixes = 0;
};

//! The audit of `db` (OdDbDatabase::auditDatabase).
KVKITDB_API void odDbAuditDatabase(OdDbDatabase* db, OdDbAuditInfo* info);
