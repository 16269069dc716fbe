// OdGiProxyGraphicsReader: replays the graphics a proxy entity carries (the binary command stream of
// DXF groups 92/310 and of DWG entity graphics data) through a world-draw context.
//
// The stream starts with its total size and command count (4-byte little-endian words); each command is
// its size (header included), its code and its data. Points are three little-endian doubles; strings are
// NUL-terminated and padded to a multiple of four bytes (two-byte characters for the Unicode texts).
// Layers and linetypes are named by their index in the drawing's table (order of appearance).
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdGiWorldDraw.h"
#include "kit/OdResult.h"

#include <cstddef>

class KVKITDB_API OdGiProxyGraphicsReader {
 public:
  //! The command codes the reader knows; other codes are skipped by their size.
  enum Command : OdUInt32 {
    kExtents = 1,
    kCircle = 2,
    kCircle3Points = 3,
    kCircularArc = 4,
    kCircularArc3Points = 5,
    kPolyline = 6,
    kPolygon = 7,
    kMesh = 8,
    kShell = 9,
    kText = 10,
    kText2 = 11,
    kXline = 12,
    kRay = 13,
    kColor = 14,
    kLayer = 16,
    kLinetype = 18,
    kMarker = 19,
    kFill = 20,
    kTrueColor = 22,
    kLineWeight = 23,
    kLinetypeScale = 24,
    kThickness = 25,
    kPlotStyleName = 26,
    kPushClip = 27,
    kPopClip = 28,
    kPushMatrix = 29,
    kPushMatrix2 = 30,
    kPopMatrix = 31,
    kPolylineWithNormal = 32,
    kLwPolyline = 33,
    kUnicodeText = 36,
    kUnicodeText2 = 38,
  };

  //! `database` (may be null) resolves layer and linetype indexes; `data` must outlive replay().
  OdGiProxyGraphicsReader(const OdUInt8* data, std::size_t size, OdDbDatabase* database = nullptr) noexcept
      : m_data(data), m_size(size), m_database(database) {}

  //! Replays every command. eOk; eInvalidInput for a stream that ends early, a size or count the stream
  //! cannot hold or a face list that names missing vertices: the commands before the faulty one are drawn,
  //! and every model transform pushed by the stream is popped again.
  OdResult replay(OdGiWorldDraw& worldDraw);
  //! Commands decoded by the last replay (skipped unknown ones included).
  OdUInt32 commandsRead() const noexcept { return m_commandsRead; }

 private:
  const OdUInt8* m_data;
  std::size_t m_size;
  OdDbDatabase* m_database;
  OdUInt32 m_commandsRead = 0;
};
