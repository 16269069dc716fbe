// The control's own document reader and writer behind the facade's drawing-file members: installed
// into the facade's hooks when the library loads, so that Tarvo::ReadDwg and Tarvo::SaveDwg go through
// the same reader and writer as the control's open and save commands.
#pragma once

namespace TarvoDocumentHooks {

//! Installs the reader and writer into the facade's hooks (again: the same).
void Install();

}  // namespace TarvoDocumentHooks
