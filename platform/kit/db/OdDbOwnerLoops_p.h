// Loops of owners that damaged files leave (an object owning itself, or a chain of owners coming back to
// its start), found and cut the same way by every reader of drawing files.
#pragma once

#include "kit/OdDbObjectId.h"
#include "kit/OdString.h"

#include <vector>

namespace kitdb {

//! One loop of owners: its objects in the order a walk up the owners met them, from where it entered.
using OwnerLoop = std::vector<OdDbObjectId>;

//! Every loop of owners reached by walking up from each of `starts`, each loop once however long it is.
//! Every object has one owner, so a walk that meets its own trail has closed a loop and one that meets an
//! earlier walk's trail stops there: each object is passed once.
std::vector<OwnerLoop> findOwnerLoops(const std::vector<OdDbObjectId>& starts);

//! Where a loop is cut: at `root` (the named-objects dictionary, which owns nothing above it) when it is
//! in the loop, else where the walk entered it.
OdDbObjectId ownerLoopCut(const OwnerLoop& loop, const OdDbObjectId& root);

//! What cutting a loop changed: the object that lost its owner, that owner, and the entry through which
//! the owner (a dictionary) listed it ("" when it listed it through none).
struct OwnerLoopCut {
  OdDbObjectId object;
  OdDbObjectId owner;
  OdString key;
};

//! Cuts the loop at ownerLoopCut: the object loses its owner and the dictionary entry that listed it
//! there, so that neither owners nor dictionary entries go round any more.
OwnerLoopCut cutOwnerLoop(const OwnerLoop& loop, const OdDbObjectId& root);

}  // namespace kitdb
