// The draw-order commands: the selected entities go just above or just below a picked reference
// entity, or above or below everything else in the current space; "Kv_DrawOrder" asks which.
#pragma once

namespace KvDrawOrderCommand {

void RunDrawOrder();
void RunTop();
void RunButtom();
void RunTopmost();
void RunButtomost();

}  // namespace KvDrawOrderCommand
