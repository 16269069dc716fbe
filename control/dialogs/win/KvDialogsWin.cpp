// The dialogs' entries on Windows.
#include "control/dialogs/KvDialogs.h"

#include "control/dialogs/win/CLayerManagerDialog.h"

bool KvShowLayerManager() {
  KvRunLayerManager();
  return true;
}
