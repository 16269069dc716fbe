// Extended data between the program's resbuf chains and the kit's OdResBuf chains, both ways. Values go
// by the kit's value type of each group code; references become texts on their way into the program and
// do not come back as references.
#pragma once

#include "dwgbridge/KvDwg52Export.h"

#include "kit/OdResBuf.h"

struct resbuf;

//! Program to kit; null for a null chain. The program chain is left as it is.
KVDWG52_API OdResBufPtr KcResBuf2OdResBuf(const resbuf* chain);
//! At most 30 nodes from `position`, which moves to the first node not converted (null at the end).
KVDWG52_API OdResBufPtr KcResBuf2OdResBufSegment(const resbuf*& position);
//! As KcResBuf2OdResBuf for chains whose binary chunks carry 32-bit lengths; no diagnostics.
KVDWG52_API OdResBufPtr KcResBuf2OdResBufEx(const resbuf* chain);
//! Kit to program: a new chain (released with Kv::kcutRelRb), null when no node survives.
KVDWG52_API resbuf* OdResBuf2KcResBuf(const OdResBuf* chain);
