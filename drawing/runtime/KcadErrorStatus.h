// Kcad::ErrorStatus: the status that the methods of the drawing library return (0 is success).
#pragma once

#include <cstdint>

namespace Kcad {

enum ErrorStatus : std::int32_t {
  eOk = 0,
  eNotImplementedYet = 1,
  eInvalidInput = 3,
  eOutOfMemory = 6,     //!< also: the class cannot create an instance
  eUnknownHandle = 13,  //!< handle not in the database, or close of an unlinked stub
  eNotOpenedYet = 15,
  eNullObjectId = 16,
  eNotAnEntity = 21,
  eInvalidIndex = 24,  //!< an index past the end of a list
  eKeyNotFound = 22,
  eDuplicateKey = 26,
  eObjectToBeOpenedFailed = 44,
  eWrongObjectType = 46,
  eWasErased = 80,
  eWasOpenedForWrite = 83,
  eMemberNotOpened = 93,  //!< an id held by a set does not open in the mode asked
  eNotInDatabase = 124,
  eIteratorDone = 129,
  eNoDatabase = 137,
  eCannotOffset = 157,
  eNothingDone = 291,
  eNoCurrentSpace = 430,
  eAlreadyCloned = 3001,
  eNotProvidedByBase = 20017,
  eNoOwnExtents = 20050,
  eSecondIterator = 20051,
};

}  // namespace Kcad
