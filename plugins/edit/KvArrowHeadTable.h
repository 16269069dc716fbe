// The twenty arrowhead kinds of the arrowhead picker, without a window: each with its text key and
// default texts, the name of the block the dimension style stores and its picture's bitmap resource;
// and the lookups by block name that the picker selects and reads back with.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "afx/core/afxstr.h"

#include <span>

namespace KvArrowHeadTable {

struct Entry {
  const char* key;
  PCXSTR chinese;
  PCXSTR english;
  PCXSTR block;
  int bitmap;
};

//! The entries in index order.
KVEDIT52_API std::span<const Entry> Entries();
//! The index of the entry whose block name equals `name` lower-cased (case-sensitive after that);
//! the empty name stands for "_closefilled"; -1 for a name outside the table.
KVEDIT52_API int IndexOf(const CString& name);
//! The block name of entry `index`, or the empty string for no such entry.
KVEDIT52_API CString BlockOf(int index);

}  // namespace KvArrowHeadTable
