// The process-wide user object of the curve library; hosts may hang their own meaning on its address.
#pragma once

#include "curves/CGeoObject.h"

class CUser : public CGeoObject {
 public:
  constexpr CUser() = default;
  ~CUser() override;

  // The one instance, alive from library load to unload.
  static CUser* instance();
};
