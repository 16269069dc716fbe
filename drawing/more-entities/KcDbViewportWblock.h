// A viewport's place in a wblock: it is not copied itself, what it shows is written in its place.
// The library's start-up installs this as the database copy's in-place writer.
#pragma once

class KcDbBlockTableRecord;
class KcDbDatabase;
class KcDbEntity;
class KcDbIdMapping;

//! For a viewport: writes what it shows into `destination` (a block of copies referenced from
//! `modelSpace` and clipped to the viewport's frame; nothing for a viewport that shows nothing) and
//! answers true. False for every other entity, which is copied as it is.
bool KvWriteViewportInWblock(const KcDbEntity* entity, KcDbDatabase* destination, KcDbBlockTableRecord* modelSpace,
                             KcDbIdMapping& mapping, KcDbIdMapping* idMap);
