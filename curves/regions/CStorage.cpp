// Default answers of the fragmenter's receiving interface.
#include "curves/regions/CStorage.h"

#include "curves/CCurve.h"
#include "curves/CGeoStatus.h"

// Refuses each operation with kGeoNotSupported, so a receiver overrides just the ones it needs;
// the only default with a side effect is addLoopCurve.
CStorage::CStorage() = default;
CStorage::~CStorage() = default;

int32_t CStorage::storageSlot1() { return kGeoNotSupported; }
int32_t CStorage::storageSlot2() { return kGeoNotSupported; }
int32_t CStorage::storageSlot3() { return kGeoNotSupported; }
int32_t CStorage::storageSlot4() { return kGeoNotSupported; }
int32_t CStorage::storageSlot5() { return kGeoNotSupported; }
int32_t CStorage::storageSlot6() { return kGeoNotSupported; }
int32_t CStorage::storageSlot7() { return kGeoNotSupported; }
int32_t CStorage::storageSlot8() { return kGeoNotSupported; }
int32_t CStorage::storageSlot9() { return kGeoNotSupported; }
int32_t CStorage::addCandidate() { return kGeoNotSupported; }
int32_t CStorage::storageSlot10() { return kGeoNotSupported; }
int32_t CStorage::startLoop() { return kGeoNotSupported; }

// The curve changes hands before the status is known, so a caller must neither use nor delete it
// after the call, even on failure. An override has to keep to this on its own error paths.
int32_t CStorage::addLoopCurve(CCurve* curve, int32_t, int32_t) {
  delete curve;  // the receiver owns what it is handed, even when it has no use for it
  return kGeoNotSupported;
}

int32_t CStorage::endLoop() { return kGeoNotSupported; }
int32_t CStorage::endCandidate(int32_t, int32_t, int32_t, int32_t) { return kGeoNotSupported; }
