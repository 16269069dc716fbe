// OdError: the one exception type of the kit (a code and an English description). Thrown by value and
// caught by reference, also across the kit's DLLs; it is a std::exception, so generic handlers see it.
#pragma once

#include "kit/KitExport.h"
#include "kit/OdResult.h"
#include "kit/OdString.h"

#include <exception>
#include <string>

class KVKITCORE_API OdError : public std::exception {
 public:
  //! The standard description of `code` (odResultDescription).
  explicit OdError(OdResult code);
  //! A specific description, e.g. one that names a file position.
  OdError(OdResult code, const OdString& description);
  ~OdError() override;

  OdResult code() const noexcept { return m_code; }
  const OdString& description() const noexcept { return m_description; }
  //! The description as UTF-8.
  const char* what() const noexcept override;

 private:
  OdResult m_code;
  OdString m_description;
  std::string m_what;
};

//! The English text of a result code (the same text the host services report); unknown codes give
//! "Unknown error <n>".
KVKITCORE_API OdString odResultDescription(OdResult code);

//! Throw helpers for inline code of the kit headers (the templates cannot see OdError's users).
[[noreturn]] KVKITCORE_API void odThrowError(OdResult code);
