// The receiving interface of the region fragmenter: regions arrive as candidates, loop by loop and
// curve by curve. Every operation answers kGeoNotSupported here; the hatch candidate list replaces the last five.
#pragma once

#include <cstdint>

#include "curves/CGeoObject.h"

class CCurve;

class CStorage : public CGeoObject {
 public:
  CStorage();
  ~CStorage() override;

  // ---- Virtual operations, in slot order. ----
  virtual int32_t storageSlot1();
  virtual int32_t storageSlot2();
  virtual int32_t storageSlot3();
  virtual int32_t storageSlot4();
  virtual int32_t storageSlot5();
  virtual int32_t storageSlot6();
  virtual int32_t storageSlot7();
  virtual int32_t storageSlot8();
  virtual int32_t storageSlot9();
  virtual int32_t addCandidate();
  virtual int32_t storageSlot10();
  virtual int32_t startLoop();
  // Takes ownership of the curve.
  virtual int32_t addLoopCurve(CCurve* curve, int32_t idLow, int32_t idHigh);
  virtual int32_t endLoop();
  virtual int32_t endCandidate(int32_t word1, int32_t word2, int32_t word3, int32_t word4);
};
