// Checks of the pictures an OLE object from a drawing would be drawn from, before anything draws them:
// a device-independent bitmap, an enhanced metafile or a Windows metafile, each as the bytes it is
// stored in. They are outside input: every size and count they state must fit the bytes there are.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

#include <cstddef>

//! Largest width or height of a bitmap and largest pixel-data size accepted.
constexpr long long kKvOleMaxDibSide = 1 << 16;
constexpr long long kKvOleMaxDibBytes = 1LL << 30;

//! A packed bitmap (header, colour table, pixels): a known header size, one plane, 1, 4, 8, 16, 24 or
//! 32 bits per pixel, uncompressed or with bit masks, sides within kKvOleMaxDibSide, a colour table no
//! larger than the pixel depth allows (none beyond 8 bits per pixel), and header, table and pixel rows
//! all within `size` bytes. `pixelsAt` (optional) receives where the rows start.
KVARX52_API bool KvOleIsSoundDib(const unsigned char* bytes, std::size_t size, std::size_t* pixelsAt = nullptr);

//! An enhanced metafile: its header record first (signature, stated byte count equal to `size`), then
//! records of at least 8 bytes, 4-byte aligned, each within the bytes, up to an end record that is the
//! last; the record count the header states matches.
KVARX52_API bool KvOleIsSoundEnhMetafile(const unsigned char* bytes, std::size_t size);

//! A Windows metafile: the 18-byte header (memory or disk kind, header size 9 words, stated size in
//! words within `size`), then records of at least 3 words, each within the stated size, up to the end
//! record.
KVARX52_API bool KvOleIsSoundMetafile(const unsigned char* bytes, std::size_t size);

//! What the contents stream of a static picture object holds, by the object's class.
enum class KvOleContents { kDib, kMetafile, kEnhMetafile };

//! A presentation stream ("\2OlePres000" and on): its clipboard format (none, a standard format or a
//! terminated name, all within the bytes), the 32-byte presentation header, then the picture, which
//! takes the rest of the stream: a sound bitmap for CF_DIB, a sound metafile for CF_METAFILEPICT and
//! CF_ENHMETAFILE (kept as a metafile there); other formats are not drawn and pass.
KVARX52_API bool KvOleIsSoundPresentationStream(const unsigned char* bytes, std::size_t size);

//! The contents stream of a static picture: a bitmap file header and a sound bitmap whose stated
//! pixel offset is 0 or where its rows start; a placeable metafile header with a non-zero unit count
//! and a sound metafile; or a sound enhanced metafile after the 112 bytes that precede it there.
KVARX52_API bool KvOleIsSoundContentsStream(KvOleContents kind, const unsigned char* bytes, std::size_t size);

//! A compound document (the structured storage an OLE object is kept in), judged before the system's
//! storage reader walks it: the header (signature, version with its sector size, byte order, mini
//! sector size and cutoff), the sector allocation table reached through the header and its extension
//! chain, the directory chain and every directory entry the root reaches (kind, name length, links
//! within the directory, each entry linked once), and the sector chains of the mini stream, the mini
//! allocation table and every stream: each chain within the whole sectors there are, long enough for
//! its stream, ended, and sharing no sector with another chain (so no walk can loop).
KVARX52_API bool KvOleIsSoundCompoundFile(const unsigned char* bytes, std::size_t size);

//! A sound compound document (as KvOleIsSoundCompoundFile judges it) with a stream called `name` in its
//! root storage itself (names compared without regard to the case of ASCII letters).
KVARX52_API bool KvOleCompoundFileHasRootStream(const unsigned char* bytes, std::size_t size, const char16_t* name);
