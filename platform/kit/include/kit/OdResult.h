// Result and error codes of the kit. 236, 255 and 313 are fixed by the callers; the others are ours.
#pragma once

enum OdResult : int {
  eOk = 0,
  eNotImplementedYet = 1,  //!< a feature of a later phase
  eNotApplicable = 2,      //!< the operation means nothing for this class
  eInvalidInput = 3,       //!< refused geometry or argument
  eNullObjectPointer = 4,  //!< `->` on a null smart pointer, a missing runtime object
  eNullObjectId = 5,
  eWasErased = 6,
  eNotThatKindOfClass = 7,  //!< type-testing cast, missing protocol extension
  eInvalidIndex = 8,        //!< index out of range
  eOutOfRange = 9,          //!< value outside the range of a variable or property
  eDuplicateRecordName = 10,
  eHandleInUse = 11,
  eInvalidSymbolTableName = 12,
  eRegappIdNotFound = 13,
  eInvalidSysvarName = 14,
  eInvalidResBuf = 15,
  eCantOpenFile = 16,
  eFileAccessErr = 17,
  eBadDxfSequence = 18,
  eDwgCRCError = 19,
  eDwgObjectImproperlyRead = 20,
  eUnsupportedVersion = 21,
  eDecryptionError = 22,
  eUserBreak = 23,
  eSingularMatrix = 24,
  eInvalidLayoutName = 236,
  eKeyNotFound = 255,
  eDuplicateKey = 313,
};
