// The DWG writer's shared parts: the plan of the file being written (which objects it holds, the
// handles of the markers the model does not keep as objects, the entity links) and the encoders of the
// objects, each of which writes one object as the objects section stores it.
#pragma once

#include "kit/OdCodePage.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbObject.h"
#include "kit/dwg/DwgBits_p.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class OdDbObject;
class OdRxClass;

namespace kitdwg {

//! What every encoder needs to know of the whole file.
struct WritePlan {
  OdDbDatabase* db = nullptr;
  //! The release written: 1015, 1018, 1024, 1027 or 1032.
  unsigned version = 1015;
  OdCodePageId codePage = CP_ANSI_1252;
  //! Handles of the objects the file holds: references to anything else are written as null handles.
  std::unordered_set<std::uint64_t> written;
  std::uint64_t modelSpace = 0, paperSpace = 0, byLayer = 0, byBlock = 0, continuous = 0, layerZero = 0;
  std::uint64_t viewportEntityHeaders = 0;  //!< the control object the model does not keep
  //! Before AC1018 the xrecord "DWGPROPS" of the named-objects dictionary, made from the summary
  //! information (the version has no summary section of its own), and its handle; 0 when the summary is
  //! empty, the dictionary names an entry of that key itself or the file has a summary section.
  std::uint64_t summary = 0;
  OdDbObjectPtr summaryRecord;
  //! BLOCK and ENDBLK entities of each block record (by the record's handle).
  struct Marks {
    std::uint64_t begin = 0, end = 0;
  };
  std::unordered_map<std::uint64_t, Marks> blockMarks;
  //! The SEQEND entity closing the attributes of an insert or the vertices of a polyline (by its handle).
  std::unordered_map<std::uint64_t, std::uint64_t> sequenceEnds;
  //! An entity's neighbours in its block (or, for attributes, in its insert), the entity links before
  //! AC1018.
  struct Links {
    std::uint64_t prev = 0, next = 0;
  };
  std::unordered_map<std::uint64_t, Links> links;
  //! The written classes: the row of each in the encoders' table (see planClasses).
  std::unordered_map<const OdRxClass*, std::size_t> classes;
  //! Storage the encoders reuse from one object to the next (the writer runs on one thread).
  struct Scratch {
    BitWriter data, handles, strings, object;
  };
  mutable Scratch scratch;
  //! Registered applications by name (upper case), for the extended data.
  std::unordered_map<std::u16string, std::uint64_t> applications;

  //! Whether objects of `cls` (exactly this class) are written.
  bool isWrittenClass(const OdRxClass* cls) const { return classes.count(cls) != 0; }
  bool isWritten(const OdDbObjectId& id) const { return !id.isNull() && written.count(id.getHandle().value()) != 0; }
  //! The handle of `id` when the file holds it, else 0.
  std::uint64_t handleOf(const OdDbObjectId& id) const { return isWritten(id) ? id.getHandle().value() : 0; }
  //! Text in the drawing's code page (from AC1021 UTF-8, which the string stream stores as UTF-16).
  std::string bytes(const OdString& text) const;
};

//! Fills the plan's table of written classes.
void planClasses(WritePlan& plan);

//! Appends `object` to `out` as the objects section stores it: size, data with the handle stream, CRC.
void encodeObject(const WritePlan& plan, const OdDbObject& object, std::vector<std::uint8_t>& out);
//! The classes section's data: the classes the writer numbers from 500 (from AC1018 after the highest
//! number, each with its count of objects and release numbers).
std::vector<std::uint8_t> classesSection(unsigned version);
//! The same as a bit stream, with its texts in `strings` when given (AC1021 on).
BitWriter classesStream(unsigned version, BitWriter* strings);

// The named sections of AC1018 on that hold no objects (DwgWriteSections.cpp).
std::vector<std::uint8_t> summaryInfoSection(const WritePlan& plan);
//! The preview with the drawing's thumbnail as a bitmap (none unless `thumbnail`); its image is placed by
//! file address, the section's data starting at `base`.
std::vector<std::uint8_t> previewSection(const OdDbDatabase& db, std::uint32_t base, bool thumbnail);
std::vector<std::uint8_t> auxHeaderSection(const WritePlan& plan, std::uint64_t handseed);
std::vector<std::uint8_t> templateSection(const WritePlan& plan);
std::vector<std::uint8_t> freeSpaceSection(unsigned version, std::size_t objects, std::size_t objectsSize);
//! The application that saved the file.
std::vector<std::uint8_t> appInfoSection(unsigned version);
//! The release number files of `version` (1015 ... 1032) carry in their headers (23 ... 33).
unsigned dwgReleaseNumber(unsigned version);
//! The BLOCK or ENDBLK entity of the block record `block` (which the model does not keep as objects).
void encodeBlockMark(const WritePlan& plan, const OdDbObject& block, bool begin, std::vector<std::uint8_t>& out);
//! The SEQEND entity closing the attributes of an insert or the vertices of a polyline.
void encodeSequenceEnd(const WritePlan& plan, const OdDbObject& insert, std::vector<std::uint8_t>& out);
//! The summary's xrecord (plan.summaryRecord under plan.summary), owned by the named-objects dictionary.
void encodeSummary(const WritePlan& plan, std::vector<std::uint8_t>& out);
//! The control object of viewport entity headers: an empty table the format requires.
void encodeViewportEntityHeaders(const WritePlan& plan, std::vector<std::uint8_t>& out);

//! The index of a line weight in the format's list (29 by layer, 30 by block, 31 default).
unsigned lineWeightIndex(int weight);

}  // namespace kitdwg
