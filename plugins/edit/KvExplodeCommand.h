// "Kv_Explode": selected block references, proxies, lightweight polylines, texts, multi-line texts
// and dimensions are replaced by their parts in the current space, on the source's layer. A
// single-line text becomes the curves that outline its glyphs.
#pragma once

namespace KvExplodeCommand {

void Run();

}  // namespace KvExplodeCommand
