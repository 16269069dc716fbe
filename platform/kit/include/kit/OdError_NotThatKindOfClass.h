// The error of a type-testing cast or of a missing protocol extension: names both classes.
#pragma once

#include "kit/OdError.h"

class OdRxClass;

class KVKITCORE_API OdError_NotThatKindOfClass : public OdError {
 public:
  //! Either class may be null (an object without a class, a class not registered).
  OdError_NotThatKindOfClass(const OdRxClass* fromClass, const OdRxClass* toClass);
  ~OdError_NotThatKindOfClass() override;

  //! The classes as they were when the error was raised; not owned, and they may be deleted since.
  const OdRxClass* fromClass() const noexcept { return m_from; }
  const OdRxClass* toClass() const noexcept { return m_to; }

 private:
  const OdRxClass* m_from;
  const OdRxClass* m_to;
};
