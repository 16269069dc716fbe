// Natively a control has no device context to draw tiles into, and no timer delivers tiles.
#include "map/KvMapLayer.h"

void KvMapBlit(CDC*, const KvMapPicture&, int, int, int, int) {}

void KvMapWatchArrivals() {}
