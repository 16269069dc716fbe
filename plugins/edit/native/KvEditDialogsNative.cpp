// The dialog commands' windows natively, where there are none: each answers as its Cancel does.
#include "plugins/edit/KvEditDialogs.h"

namespace KvEditDialogs {

void ShowHatch() {}

void ShowLineWeight() {}

void ShowPointStyle() {}

bool ShowDimStyle() { return false; }

bool ShowMakeBlock(KvMakeBlockChoice& /*choice*/) { return false; }

bool ShowInsert(KvInsertChoice& /*choice*/) { return false; }

void ShowQuickSelect() {}

void ShowArray() {}

bool ShowTextStyle() { return false; }

void ShowOrHideFindText() {}

void PickFindTextRange() {}

bool AskColor(std::uint32_t& /*rgb*/) { return false; }

CString AskFile(const KvFileQuestion& /*question*/) { return CString(); }

}  // namespace KvEditDialogs
