// KvInteriorAssert: the drawing library's interior-operation switch and its scoped guard. While the
// switch is on the library is building or filling a database itself (initialising one, reading a
// drawing), and code that reacts to user edits may tell those changes apart.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

class KVARX52_API KvInteriorAssert {
 public:
  //! Turns the switch on for its scope; nests.
  KvInteriorAssert();
  ~KvInteriorAssert();
  KvInteriorAssert(const KvInteriorAssert&) = delete;
  KvInteriorAssert& operator=(const KvInteriorAssert&) = delete;

  //! True while any guard lives.
  static bool IsInterior();

 private:
  bool m_bSaved;
};
