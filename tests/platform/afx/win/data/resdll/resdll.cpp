// Code part of the resource-only test library (a DLL needs at least one object file).
extern "C" __declspec(dllexport) int KvAfxWinTestResMarker() { return 1; }
