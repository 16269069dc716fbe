// "Kv_xline": one construction line through two points, horizontal, vertical, at an angle, or
// bisecting the angle of three points.
#pragma once

namespace KvXlineCommand {

void Run();

}  // namespace KvXlineCommand
