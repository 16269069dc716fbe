// "Kv_Line": a chain of separate lines from picked points, each appended as soon as its end point is
// given, with keywords to exit, to close back to the first point and to take back the last line.
#pragma once

namespace KvLineCommand {

void Run();

}  // namespace KvLineCommand
