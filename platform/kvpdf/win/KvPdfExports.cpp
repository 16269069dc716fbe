// The DLL's two exports, which the drawing library looks up by name.
#include "kvpdf/KvPdfImp.h"

extern "C" {
__declspec(dllexport) bool Init() { return KvPdfModule::Init(); }
__declspec(dllexport) void Uninit() { KvPdfModule::Uninit(); }
}
