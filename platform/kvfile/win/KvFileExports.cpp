// The DLL's two exports, which the drawing library looks up by name.
#include "kvfile/KvFileImp.h"

extern "C" {
__declspec(dllexport) bool Init() { return KvFileModule::Init(); }
__declspec(dllexport) void Uninit() { KvFileModule::Uninit(); }
}
