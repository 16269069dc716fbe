// The DLL's two exports, which the drawing library looks up by name.
#include "kvdxf/KvDxfImp.h"

extern "C" {
__declspec(dllexport) bool Init() { return KvDxfModule::Init(); }
__declspec(dllexport) void Uninit() { KvDxfModule::Uninit(); }
}
