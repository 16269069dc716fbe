// Root of every curve-library object: owners delete library objects through this base.
#pragma once

class CGeoObject {
 public:
  constexpr CGeoObject() = default;
  CGeoObject(const CGeoObject&) = default;
  CGeoObject& operator=(const CGeoObject&) = default;
  virtual ~CGeoObject();
};
