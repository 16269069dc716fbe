// The DWG writer for AC1015, AC1018, AC1024, AC1027 and AC1032 files: plans which objects the file holds
// (classes the version cannot carry are left out and reported), hands out handles for the markers the
// model does not keep (BLOCK, ENDBLK, SEQEND), then writes the header variables in the version's order,
// the classes, the objects in handle order and the object map in pages: for AC1015 behind a file header
// with section locators, with the preview; from AC1018 as the named sections of the paged container
// (DwgContainerWriterAC1018.cpp) with the summary information, the preview, the auxiliary header and the
// template. The whole file is built in memory and goes to the stream in one piece, so a failure writes
// nothing.
#include "kit/OdDwgWrite.h"

#include "kit/OdDbAuditInfo.h"
#include "kit/OdDbBlockReference.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbDatabaseSummaryInfo.h"
#include "kit/OdDbDictionary.h"
#include "kit/OdDbOpaqueEntities.h"
#include "kit/OdDbPolyline.h"
#include "kit/OdDbRegAppTableRecord.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdDbUnsupportedObject.h"
#include "kit/OdDbXrecord.h"
#include "kit/OdDiagnostics.h"
#include "kit/OdError.h"
#include "kit/OdRxClass.h"
#include "kit/OdStreamBuf.h"
#include "kit/core/OdOutOfMemory_p.h"
#include "kit/db/OdDbDatabaseImpl_p.h"
#include "kit/dwg/DwgContainer_p.h"
#include "kit/dwg/DwgHeaderAC1015_p.h"
#include "kit/dwg/DwgHeaderAC1018_p.h"
#include "kit/dwg/DwgWriter_p.h"
#include "kit/dxf/DxfSummaryInfo_p.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

using namespace kitdwg;

namespace {

//! One object of the file: a model object, or a marker the writer makes.
struct Item {
  enum class Kind { Object, BlockBegin, BlockEnd, SequenceEnd, ViewportEntityHeaders, Summary };
  std::uint64_t handle;
  Kind kind;
  OdDbObjectPtr object;  //!< the object, or the block record / insert of a marker
};

class Writer {
 public:
  Writer(OdDbDatabase* db, bool thumbnail, unsigned version) : m_db(db), m_thumbnail(thumbnail) {
    m_plan.db = db;
    m_plan.version = version;
    const OdCodePageId cp = db->getDWGCODEPAGE();
    m_plan.codePage = cp == CP_UNDEFINED ? CP_ANSI_1252 : cp;
  }

  std::vector<std::uint8_t> run() {
    plan();
    return m_plan.version == 1015 ? assemble() : assemblePaged();
  }

  //! Names each class left out with its count, in the audit and on the trace ("DWG writing: ..."), which
  //! reaches a caller that saved without an audit of its own.
  void report(OdDbAuditInfo* audit) const {
    for (const auto& [name, count] : m_leftOut) {
      const OdString line =
          OdString::fromUtf8("AC" + std::to_string(m_plan.version) + " DWG writing does not carry " + name + " (" +
                             std::to_string(count) + (count == 1 ? " object" : " objects") + "): left out");
      if (audit) audit->printInfo(line);
      odTrace(u"DWG writing: %ls\n", line.c_str());
    }
  }

 private:
  // ---- the plan ----
  void plan() {
    collect();
    handOutMarkers();
    linkEntities();
    for (const OdDbObjectId& id : tableRecords(m_db->getRegAppTableId())) {
      OdDbObjectPtr o = id.openObject();
      std::u16string name(OdDbSymbolTableRecord::cast(o)->getName().view());
      for (char16_t& c : name) c = (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
      m_plan.applications.emplace(std::move(name), id.getHandle().value());
    }
    std::sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) { return a.handle < b.handle; });
  }

  static std::vector<OdDbObjectId> tableRecords(const OdDbObjectId& table) {
    OdDbSymbolTablePtr t = OdDbSymbolTable::cast(table.openObject());
    return t ? t->recordIds() : std::vector<OdDbObjectId>();
  }

  //! Every live object of a written class whose owner the file holds too.
  void collect() {
    planClasses(m_plan);
    OdDbDatabaseImpl& impl = m_db->impl();
    std::vector<OdDbObjectPtr> candidates;
    candidates.reserve(impl.stubs.size());
    for (std::size_t i = 0; i < impl.stubs.size(); ++i) {
      const OdDbStub& stub = impl.stubs.at(i);
      if (!stub.object || (stub.flags & OdDbStub::kErased)) continue;
      OdDbObjectPtr o = impl.idOf(&stub).openObject();
      if (!o) continue;
      if (!m_plan.isWrittenClass(o->isA())) {
        ++m_leftOut[leftOutName(*o)];
        continue;
      }
      m_plan.written.insert(stub.handle);
      candidates.push_back(o);
    }
    // An object whose owner is left out (the attributes of a left-out insert, the extension dictionary of
    // a left-out object) goes with it.
    for (bool changed = true; changed;) {
      changed = false;
      for (const OdDbObjectPtr& o : candidates) {
        const std::uint64_t h = o->objectId().getHandle().value();
        if (!m_plan.written.count(h) || o->ownerId().isNull()) continue;
        if (!m_plan.isWritten(o->ownerId())) {
          m_plan.written.erase(h);
          ++m_leftOut[std::string(o->isA()->name().toUtf8().view()) + " owned by an object left out"];
          changed = true;
        }
      }
    }
    for (OdDbObjectPtr& o : candidates) {
      const std::uint64_t h = o->objectId().getHandle().value();
      if (m_plan.written.count(h)) m_items.push_back({h, Item::Kind::Object, std::move(o)});
    }
    m_plan.modelSpace = m_plan.handleOf(m_db->getModelSpaceId());
    m_plan.paperSpace = m_plan.handleOf(m_db->getPaperSpaceId());
    m_plan.byLayer = m_plan.handleOf(m_db->getLinetypeByLayerId());
    m_plan.byBlock = m_plan.handleOf(m_db->getLinetypeByBlockId());
    m_plan.continuous = m_plan.handleOf(m_db->getLinetypeContinuousId());
    m_plan.layerZero = m_plan.handleOf(m_db->getLayerZeroId());
  }

  //! The class of an object left out; for objects kept raw also the kind the file gave them.
  static std::string leftOutName(const OdDbObject& o) {
    std::string name(o.isA()->name().toUtf8().view());
    OdString kind;
    if (const OdDbProxyEntity* p = OdDbProxyEntity::cast(&o).get())
      kind = p->originalDxfName();
    else if (const OdDbUnsupportedEntity* e = OdDbUnsupportedEntity::cast(&o).get())
      kind = e->dxfName();
    else if (const OdDbUnsupportedObject* u = OdDbUnsupportedObject::cast(&o).get())
      kind = u->dxfName();
    if (!kind.isEmpty()) name += " " + std::string(kind.toUtf8().view());
    return name;
  }

  std::uint64_t fresh() { return m_next++; }

  //! The handle a file read gave a marker (`kept`) when no other object of the drawing or marker of this
  //! file holds it, else a fresh one: a drawing read from a DWG file writes again with the same handles.
  std::uint64_t keptOrFresh(std::uint64_t kept) {
    if (kept && kept < m_firstFresh && !m_plan.written.count(kept) && m_markers.insert(kept).second &&
        m_db->getOdDbObjectId(OdDbHandle(kept)).isNull())
      return kept;
    return fresh();
  }

  void handOutMarkers() {
    m_next = std::max<std::uint64_t>(m_db->handseed().value(), 1);
    for (const Item& item : m_items) m_next = std::max(m_next, item.handle + 1);
    m_firstFresh = m_next;
    const OdDbDatabaseImpl& impl = m_db->impl();
    const auto keptFor = [&](std::uint64_t owner) {
      auto it = impl.dwgMarkers.find(owner);
      return it == impl.dwgMarkers.end() ? OdDbDatabaseImpl::DwgMarkers() : it->second;
    };
    // AC1015 files hold a control object of viewport entity headers; later ones do not.
    if (m_plan.version == 1015) {
      m_plan.viewportEntityHeaders = keptOrFresh(impl.dwgViewportEntityHeaders);
      m_items.push_back({m_plan.viewportEntityHeaders, Item::Kind::ViewportEntityHeaders, OdDbObjectPtr()});
      planSummary();
    }
    const std::size_t count = m_items.size();
    for (std::size_t i = 0; i < count; ++i) {
      OdDbObject* o = m_items[i].object.get();
      const OdDbDatabaseImpl::DwgMarkers kept = keptFor(m_items[i].handle);
      if (OdDbBlockTableRecord::cast(o)) {
        const std::uint64_t begin = keptOrFresh(kept.begin);
        WritePlan::Marks marks{begin, keptOrFresh(kept.end)};
        m_plan.blockMarks[m_items[i].handle] = marks;
        m_items.push_back({marks.begin, Item::Kind::BlockBegin, m_items[i].object});
        m_items.push_back({marks.end, Item::Kind::BlockEnd, m_items[i].object});
      } else if (OdDbBlockReference* r = OdDbBlockReference::cast(o).get()) {
        if (!anyWritten(r->attributeIds())) continue;
        const std::uint64_t h = keptOrFresh(kept.begin);
        m_plan.sequenceEnds[m_items[i].handle] = h;
        m_items.push_back({h, Item::Kind::SequenceEnd, m_items[i].object});
      } else if (OdDbVertexOwner* p = OdDbVertexOwner::cast(o).get()) {
        if (!anyWritten(p->vertexIds())) continue;
        const std::uint64_t h = keptOrFresh(kept.begin);
        m_plan.sequenceEnds[m_items[i].handle] = h;
        m_items.push_back({h, Item::Kind::SequenceEnd, m_items[i].object});
      }
    }
  }

  //! Before AC1018 the summary information travels as the xrecord "DWGPROPS" of the named-objects
  //! dictionary, as the DXF writer puts it, unless the dictionary holds an entry of that key itself.
  void planSummary() {
    using Summary = kitdxf::DxfSummaryInfoObject;
    OdDbDatabaseSummaryInfoPtr info = oddbGetSummaryInfo(m_db);
    OdDbDictionaryPtr nod = OdDbDictionary::cast(m_db->getNamedObjectsDictionaryId().openObject());
    if (!Summary::holdsAny(*info) || nod.isNull() || !m_plan.isWritten(nod->objectId()) || nod->has(u"DWGPROPS"))
      return;
    OdDbXrecordPtr record = OdDbXrecord::createObject();
    record->adoptRbChain(Summary::chainOf(Summary::capture(*info, *m_db)));
    m_plan.summary = keptOrFresh(m_db->impl().dwgSummaryRecord);
    m_plan.summaryRecord = record;
    m_plan.written.insert(m_plan.summary);
    m_items.push_back({m_plan.summary, Item::Kind::Summary, OdDbObjectPtr()});
  }

  template <class Ids>
  bool anyWritten(const Ids& ids) const {
    return std::any_of(ids.begin(), ids.end(), [&](const OdDbObjectId& id) { return m_plan.isWritten(id); });
  }

  //! The R2000 entity links: each entity names its neighbours in its block, attributes in their insert,
  //! vertices in their polyline.
  void linkEntities() {
    auto chain = [&](const auto& ids) {
      std::uint64_t prev = 0;
      for (const OdDbObjectId& id : ids) {
        const std::uint64_t h = m_plan.handleOf(id);
        if (!h) continue;
        m_plan.links[h].prev = prev;
        if (prev) m_plan.links[prev].next = h;
        prev = h;
      }
    };
    m_plan.links.reserve(m_items.size());
    for (const Item& item : m_items) {
      if (item.kind != Item::Kind::Object) continue;
      if (OdDbBlockTableRecord* b = OdDbBlockTableRecord::cast(item.object).get()) {
        chain(b->entityIds());
      } else if (OdDbBlockReference* r = OdDbBlockReference::cast(item.object).get()) {
        const auto& attributes = r->attributeIds();
        chain(attributes);
      } else if (OdDbVertexOwner* p = OdDbVertexOwner::cast(item.object).get()) {
        chain(p->vertexIds());
      }
    }
  }

  // ---- the file ----
  std::vector<std::uint8_t> assemble() {
    static constexpr std::size_t kLocators = 5;
    static constexpr std::size_t kStart = 0x19 + kLocators * 9 + 2 + 16;
    std::vector<std::uint8_t> file(kStart, 0);
    file.reserve(kStart + m_items.size() * 64);  // most objects take fewer bytes: one growth at most
    struct Locator {
      std::uint32_t seeker = 0, size = 0;
    } loc[kLocators];
    auto place = [&](std::size_t number, const std::vector<std::uint8_t>& section) {
      loc[number] = {static_cast<std::uint32_t>(file.size()), static_cast<std::uint32_t>(section.size())};
      file.insert(file.end(), section.begin(), section.end());
    };
    place(0, sentinelSection(headerVariables(), kHeaderStart, kHeaderEnd));
    place(1, sentinelSection(classesSection(1015), kClassesStart, kClassesEnd));
    std::vector<std::pair<std::uint64_t, std::size_t>> map;
    map.reserve(m_items.size());
    for (const Item& item : m_items) {
      map.push_back({item.handle, file.size()});
      encode(item, file);
    }
    place(2, objectMap(map));
    // The template section holds MEASUREMENT after a short of zero; the second file header comes first,
    // naming where the template section follows it.
    const auto measurement = static_cast<std::uint16_t>(m_db->getMEASUREMENT());
    const std::vector<std::uint8_t> measurementSection = {0, 0, static_cast<std::uint8_t>(measurement & 0xFF),
                                                          static_cast<std::uint8_t>(measurement >> 8)};
    const std::vector<std::uint8_t> secondHeader = secondFileHeader(
        static_cast<std::uint32_t>(file.size()),
        [&](std::size_t i) { return std::make_pair(loc[i].seeker, loc[i].size); }, kLocators);
    file.insert(file.end(), secondHeader.begin(), secondHeader.end());
    place(4, measurementSection);
    const std::uint32_t preview = m_thumbnail ? appendPreview(file) : 0;
    if (file.size() > 0x7FFFFFFF) throw OdError(eFileAccessErr, u"The drawing is too large for a DWG file");
    fileHeader(
        file, preview, [&](std::size_t i) { return std::make_pair(loc[i].seeker, loc[i].size); }, kLocators);
    return file;
  }

  //! The classes section's data; from AC1021 with its texts in a string stream.
  std::vector<std::uint8_t> classesData() const {
    if (m_plan.version < 1021) return classesSection(m_plan.version);
    BitWriter strings;
    BitWriter values = classesStream(m_plan.version, &strings);
    return withStreams(values, strings, nullptr);
  }

  //! AC1018 on: the named sections, the preview first (its image is placed by file address).
  std::vector<std::uint8_t> assemblePaged() {
    std::vector<std::uint8_t> objects = {0xCA, 0x0D, 0, 0};  // the section opens with RL 0x0DCA
    objects.reserve(4 + m_items.size() * 64);
    std::vector<std::pair<std::uint64_t, std::size_t>> map;
    map.reserve(m_items.size());
    for (const Item& item : m_items) {
      map.push_back({item.handle, objects.size()});
      encode(item, objects);
    }
    PagedFile f;
    f.version = "AC" + std::to_string(m_plan.version);
    f.maintenance = maintenanceOf(m_plan.version);
    f.appVersion = dwgReleaseNumber(m_plan.version);
    f.codePage = static_cast<std::uint16_t>(m_plan.codePage);
    // The preview is stored in one page where the version allows a page of its size, so that its image
    // lies at the file address it names; else it is compressed in pages of the largest size allowed.
    const std::vector<std::uint8_t> preview = previewSection(*m_db, kFirstPageData, m_thumbnail);
    const std::uint32_t previewPage = m_plan.version >= 1027 ? 0x1800 : m_plan.version >= 1021 ? 0x4A000 : 0x144400;
    if (preview.size() <= previewPage)
      f.sections.push_back({"AcDb:Preview", preview, false, static_cast<std::uint32_t>(preview.size())});
    else
      f.sections.push_back({"AcDb:Preview", preview, true, previewPage});
    f.sections.push_back({"AcDb:SummaryInfo", summaryInfoSection(m_plan), true, 0x100});
    f.sections.push_back({"AcDb:Header", pagedSection(headerVariables(), kHeaderStart, kHeaderEnd)});
    f.sections.push_back({"AcDb:Classes", pagedSection(classesData(), kClassesStart, kClassesEnd)});
    f.sections.push_back({"AcDb:ObjFreeSpace", freeSpaceSection(m_plan.version, m_items.size(), objects.size())});
    const std::vector<std::uint8_t> appInfo = appInfoSection(m_plan.version);
    f.sections.push_back({"AcDb:AppInfo", appInfo, false, static_cast<std::uint32_t>(appInfo.size())});
    f.sections.push_back({"AcDb:Template", templateSection(m_plan)});
    f.sections.push_back({"AcDb:Handles", objectMap(map)});
    f.sections.push_back({"AcDb:AcDbObjects", std::move(objects)});
    f.sections.push_back({"AcDb:AuxHeader", auxHeaderSection(m_plan, m_next)});
    std::vector<std::uint8_t> file = writeContainerAC1018(f);
    if (file.size() > 0x7FFFFFFF) throw OdError(eFileAccessErr, u"The drawing is too large for a DWG file");
    return file;
  }

  //! Data of a section of AC1021 on: its size in bits up to the handles (counted from that size on), the
  //! values, their string stream, then the handle stream (if any).
  static std::vector<std::uint8_t> withStreams(const BitWriter& values, const BitWriter& strings,
                                               const BitWriter* handles) {
    BitWriter out;
    out.writeRL(0);
    out.append(values);
    out.writeStringStream(strings);
    const auto endBit = static_cast<std::uint32_t>(out.bitPosition());
    if (handles) out.append(*handles);
    std::vector<std::uint8_t> bytes = out.bytes();
    for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(endBit >> (8 * i));
    return bytes;
  }

  //! The maintenance release written: AC1024 on with the high half of a section's size.
  static unsigned maintenanceOf(unsigned version) { return version >= 1024 ? 6 : 0; }

  //! A section between sentinels as the paged files hold it: RL size (from AC1024 with its high half), the
  //! data, RS CRC of size and data.
  std::vector<std::uint8_t> pagedSection(const std::vector<std::uint8_t>& data, const std::uint8_t (&start)[16],
                                         const std::uint8_t (&end)[16]) const {
    std::vector<std::uint8_t> out(start, start + 16);
    const auto size = static_cast<std::uint32_t>(data.size());
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
    if (m_plan.version >= 1024) out.insert(out.end(), 4, 0);
    out.insert(out.end(), data.begin(), data.end());
    const std::uint16_t crc = crc16(out.data() + 16, out.size() - 16, 0xC0C1);
    out.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    out.push_back(static_cast<std::uint8_t>(crc >> 8));
    out.insert(out.end(), end, end + 16);
    return out;
  }

  void encode(const Item& item, std::vector<std::uint8_t>& out) {
    switch (item.kind) {
      case Item::Kind::Object:
        encodeObject(m_plan, *item.object, out);
        break;
      case Item::Kind::BlockBegin:
      case Item::Kind::BlockEnd:
        encodeBlockMark(m_plan, *item.object, item.kind == Item::Kind::BlockBegin, out);
        break;
      case Item::Kind::SequenceEnd:
        encodeSequenceEnd(m_plan, *item.object, out);
        break;
      case Item::Kind::ViewportEntityHeaders:
        encodeViewportEntityHeaders(m_plan, out);
        break;
      case Item::Kind::Summary:
        encodeSummary(m_plan, out);
        break;
    }
  }

  template <class Locators>
  void fileHeader(std::vector<std::uint8_t>& file, std::uint32_t preview, Locators locators, std::size_t count) {
    BitWriter w;
    static constexpr std::uint8_t kHead[] = {'A', 'C', '1', '0', '1', '5', 0, 0, 0, 0, 0, 15, 1};
    w.writeBytes(kHead, sizeof kHead);
    w.writeRL(preview);
    w.writeRC(0x1F);  // the saving release's marks
    w.writeRC(0x08);
    w.writeRS(static_cast<std::uint16_t>(m_plan.codePage));
    w.writeRL(static_cast<std::uint32_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
      const auto [seeker, size] = locators(i);
      w.writeRC(static_cast<std::uint8_t>(i));
      w.writeRL(seeker);
      w.writeRL(size);
    }
    static constexpr std::uint16_t kXor[] = {0, 0, 0, 0xA598, 0x8101, 0x3CC4, 0x8461};
    w.writeRS(crc16(w.bytes().data(), w.bytes().size(), 0) ^ kXor[count]);
    w.writeSentinel(kFileHeaderEnd);
    std::memcpy(file.data(), w.bytes().data(), w.bytes().size());
  }

  //! The second file header, at `at`: between its sentinels the RL size, its own address, the version
  //! and the marks of the first header, the code page, the section locators again (the free-space and
  //! template entries empty, as files of other writers have them), and the handles of the handle seed, the
  //! control objects and the main dictionaries as records of (byte count, number, big-endian bytes); then
  //! the CRC of the whole bytes before it and eight bytes of padding.
  template <class Locators>
  std::vector<std::uint8_t> secondFileHeader(std::uint32_t at, Locators locators, std::size_t count) const {
    BitWriter w;
    w.writeRL(0);  // the size, set below
    w.writeBL(static_cast<std::int32_t>(at));
    static constexpr std::uint8_t kVersion[] = {'A', 'C', '1', '0', '1', '5', 0, 0, 0, 0, 0, 15, 1};
    w.writeBytes(kVersion, sizeof kVersion);
    w.writeBS(0x081F);  // the saving release's marks, as in the first header
    w.writeRS(static_cast<std::uint16_t>(m_plan.codePage));
    w.writeBS(static_cast<std::int16_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
      const auto [seeker, size] = i < 3 ? locators(i) : std::make_pair(std::uint32_t(0), std::uint32_t(0));
      w.writeRC(static_cast<std::uint8_t>(i));
      w.writeBL(static_cast<std::int32_t>(seeker));
      w.writeBL(static_cast<std::int32_t>(size));
    }
    const std::uint64_t handles[] = {m_next,
                                     m_plan.handleOf(m_db->getBlockTableId()),
                                     m_plan.handleOf(m_db->getLayerTableId()),
                                     m_plan.handleOf(m_db->getTextStyleTableId()),
                                     m_plan.handleOf(m_db->getLinetypeTableId()),
                                     m_plan.handleOf(m_db->getViewTableId()),
                                     m_plan.handleOf(m_db->getUCSTableId()),
                                     m_plan.handleOf(m_db->getViewportTableId()),
                                     m_plan.handleOf(m_db->getRegAppTableId()),
                                     m_plan.handleOf(m_db->getDimStyleTableId()),
                                     m_plan.viewportEntityHeaders,
                                     m_plan.handleOf(m_db->getNamedObjectsDictionaryId()),
                                     namedDictionary(u"ACAD_MLINESTYLE"),
                                     namedDictionary(u"ACAD_GROUP")};
    w.writeBS(static_cast<std::int16_t>(std::size(handles)));
    for (std::size_t i = 0; i < std::size(handles); ++i) {
      unsigned bytes = 1;
      while (bytes < 8 && (handles[i] >> (8 * bytes)) != 0) ++bytes;
      w.writeRC(static_cast<std::uint8_t>(bytes));
      w.writeRC(static_cast<std::uint8_t>(i));
      for (unsigned k = bytes; k-- > 0;) w.writeRC(static_cast<std::uint8_t>(handles[i] >> (8 * k)));
    }
    // The CRC starts on the next whole byte and covers every byte before it from the size on; the size
    // counts from itself to the end sentinel: these bytes, the CRC and the padding.
    while (w.bitPosition() % 8) w.writeB(false);
    const auto size = static_cast<std::uint32_t>(w.bitPosition() / 8 + 2 + 8);
    std::vector<std::uint8_t> head = w.bytes();
    for (int i = 0; i < 4; ++i) head[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(size >> (8 * i));
    w.writeRS(crc16(head.data(), head.size(), 0xC0C1));
    for (int i = 0; i < 8; ++i) w.writeRC(0);
    std::vector<std::uint8_t> out(kSecondHeaderStart, kSecondHeaderStart + 16);
    const std::vector<std::uint8_t>& body = w.bytes();
    out.insert(out.end(), body.begin(), body.end());
    for (int i = 0; i < 4; ++i) out[16 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(size >> (8 * i));
    out.insert(out.end(), kSecondHeaderEnd, kSecondHeaderEnd + 16);
    return out;
  }

  //! A section between sentinels: RL size, the data, RS CRC of size and data.
  static std::vector<std::uint8_t> sentinelSection(const std::vector<std::uint8_t>& data,
                                                   const std::uint8_t (&start)[16], const std::uint8_t (&end)[16]) {
    std::vector<std::uint8_t> out(start, start + 16);
    const auto size = static_cast<std::uint32_t>(data.size());
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
    out.insert(out.end(), data.begin(), data.end());
    const std::uint16_t crc = crc16(out.data() + 16, out.size() - 16, 0xC0C1);
    out.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    out.push_back(static_cast<std::uint8_t>(crc >> 8));
    out.insert(out.end(), end, end + 16);
    return out;
  }

  static std::string hexHandle(std::uint64_t handle) {
    char text[24];
    std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(handle));
    return text;
  }

  //! The object map: pages of at most 2032 bytes of (handle, offset) steps from the page's start, each
  //! with its big-endian size and CRC, closed by an empty page.
  static std::vector<std::uint8_t> objectMap(const std::vector<std::pair<std::uint64_t, std::size_t>>& map) {
    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> page;
    auto flush = [&]() {
      const std::size_t size = page.size() + 2;
      const std::size_t at = out.size();
      out.push_back(static_cast<std::uint8_t>(size >> 8));
      out.push_back(static_cast<std::uint8_t>(size & 0xFF));
      out.insert(out.end(), page.begin(), page.end());
      const std::uint16_t crc = crc16(out.data() + at, size, 0xC0C1);
      out.push_back(static_cast<std::uint8_t>(crc >> 8));
      out.push_back(static_cast<std::uint8_t>(crc & 0xFF));
      page.clear();
    };
    std::uint64_t lastHandle = 0;
    std::int64_t lastOffset = 0;
    for (const auto& [handle, offset] : map) {
      // Every step is stored in 32 bits, and a page starts from handle 0: a handle past them cannot be
      // found in the file.
      if (handle > 0xFFFFFFFFu) {
        throw OdError(eInvalidInput, OdString::fromUtf8("The DWG object map cannot hold handle " + hexHandle(handle) +
                                                        " (more than 32 bits)"));
      }
      BitWriter entry;
      entry.writeMC(static_cast<std::uint32_t>(handle - lastHandle));
      entry.writeSignedMC(static_cast<std::int32_t>(static_cast<std::int64_t>(offset) - lastOffset));
      if (page.size() + entry.bytes().size() > 2030) {
        flush();
        lastHandle = 0;
        lastOffset = 0;
        entry = BitWriter();
        entry.writeMC(static_cast<std::uint32_t>(handle));
        entry.writeSignedMC(static_cast<std::int32_t>(offset));
      }
      page.insert(page.end(), entry.bytes().begin(), entry.bytes().end());
      lastHandle = handle;
      lastOffset = static_cast<std::int64_t>(offset);
    }
    if (!page.empty()) flush();
    flush();  // the empty page that ends the map
    return out;
  }

  //! The preview: the drawing's thumbnail as a device-independent bitmap; returns where it starts.
  std::uint32_t appendPreview(std::vector<std::uint8_t>& file) {
    std::size_t size = 0;
    const auto* dib = static_cast<const std::uint8_t*>(m_db->thumbnailBitmap(size));
    if (!dib || !size) return 0;
    const auto at = static_cast<std::uint32_t>(file.size());
    BitWriter w;
    w.writeSentinel(kPreviewStart);
    w.writeRL(static_cast<std::uint32_t>(1 + 9 + size));
    w.writeRC(1);
    w.writeRC(2);  // a bitmap
    w.writeRL(static_cast<std::uint32_t>(at + 16 + 4 + 1 + 9));
    w.writeRL(static_cast<std::uint32_t>(size));
    w.writeBytes(dib, size);
    w.writeSentinel(kPreviewEnd);
    file.insert(file.end(), w.bytes().begin(), w.bytes().end());
    return at;
  }

  // ---- header variables ----
  enum class Kind { B, BS, BL, BD, TV, H, CMC, P3, P2, DATE, RC, BLL };

  template <class T>
  static std::int64_t integer(const T& v) {
    if constexpr (std::is_same_v<T, OdCmColor>)
      return v.colorIndex();
    else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
      return static_cast<std::int64_t>(v);
    else
      return 0;
  }

  template <class T>
  void put(BitWriter& w, Kind kind, const T& v) {
    switch (kind) {
      case Kind::B:
        w.writeB(integer(v) != 0);
        return;
      case Kind::BS:
        w.writeBS(static_cast<std::int16_t>(integer(v)));
        return;
      case Kind::CMC:
        w.writeBS(static_cast<std::int16_t>(integer(v)));
        if (m_plan.version >= 1018) {
          // A colour value by index, no names.
          w.writeBL(static_cast<std::int32_t>(0xC3000000u | (static_cast<unsigned>(std::abs(integer(v))) & 0xFF)));
          w.writeRC(0);
        }
        return;
      case Kind::RC:
        w.writeRC(static_cast<std::uint8_t>(integer(v)));
        return;
      case Kind::BLL:
        w.writeBLL(static_cast<std::uint64_t>(integer(v)));
        return;
      case Kind::BL:
        w.writeBL(static_cast<std::int32_t>(integer(v)));
        return;
      case Kind::BD:
        if constexpr (std::is_arithmetic_v<T>)
          w.writeBD(static_cast<double>(v));
        else
          w.writeBD(0.0);
        return;
      case Kind::TV:
        if constexpr (std::is_same_v<T, OdString>)
          w.writeTV(m_plan.bytes(v));
        else
          w.writeTV("");
        return;
      case Kind::H:
        if constexpr (std::is_same_v<T, OdDbObjectId>)
          w.writeH(5, m_plan.handleOf(v));
        else
          w.writeH(5, 0);
        return;
      case Kind::P3:
        if constexpr (std::is_same_v<T, OdGePoint3d> || std::is_same_v<T, OdGeVector3d>)
          w.write3BD(Point3{v.x, v.y, v.z});
        else
          w.write3BD(Point3{});
        return;
      case Kind::P2:
        if constexpr (std::is_same_v<T, OdGePoint2d>)
          w.write2RD(Point2{v.x, v.y});
        else
          w.write2RD(Point2{});
        return;
      case Kind::DATE:
        w.writeBL(0);
        w.writeBL(0);
        return;
    }
  }

  //! Writes a variable of the kit's table by name; false when the name is not one.
  bool putVariable(BitWriter& w, Kind kind, const std::string& name) {
    using Getter = std::function<void(Writer&, BitWriter&, Kind)>;
    static const std::unordered_map<std::string, Getter> kGetters = [] {
      std::unordered_map<std::string, Getter> map;
#define KIT_DWG_HEADER_GET(NAME, T, code, version, check, english, metric) \
  map.emplace(#NAME, [](Writer& wr, BitWriter& b, Kind k) { wr.put<T>(b, k, wr.m_db->get##NAME()); });
#define KIT_DWG_HEADER_DIMGET(NAME, lower, Camel, T, code, recordCode, version, check, english, metric) \
  KIT_DWG_HEADER_GET(NAME, T, code, version, check, english, metric)
      KIT_HEADER_VARS(KIT_DWG_HEADER_GET)
      KIT_DIM_VARS(KIT_DWG_HEADER_DIMGET)
#undef KIT_DWG_HEADER_GET
#undef KIT_DWG_HEADER_DIMGET
      return map;
    }();
    auto it = kGetters.find(name);
    if (it == kGetters.end()) return false;
    it->second(*this, w, kind);
    return true;
  }

  static void putDate(BitWriter& w, const OdDbDate& date) {
    const double jf = date.julianFraction();
    const double days = std::floor(jf);
    w.writeBL(static_cast<std::int32_t>(days));
    w.writeBL(static_cast<std::int32_t>(std::llround((jf - days) * 86400000.0)));
  }

  std::uint64_t namedDictionary(const char16_t* key) const {
    OdDbDictionaryPtr nod = OdDbDictionary::cast(m_db->getNamedObjectsDictionaryId().openObject());
    return nod ? m_plan.handleOf(nod->getAt(key)) : 0;
  }

  //! The bit flags of line weights and other switches.
  std::int32_t flags() const {
    std::int32_t f = static_cast<std::int32_t>(lineWeightIndex(m_db->getCELWEIGHT()) & 0x1F);
    f |= (static_cast<std::int32_t>(m_db->getENDCAPS()) & 3) << 5;
    f |= (static_cast<std::int32_t>(m_db->getJOINSTYLE()) & 3) << 7;
    if (!m_db->getLWDISPLAY()) f |= 0x200;
    if (!m_db->getXEDIT()) f |= 0x400;
    if (m_db->getEXTNAMES()) f |= 0x800;
    if (m_db->getPSTYLEMODE()) f |= 0x2000;
    return f;
  }

  //! The values the kit does not keep as header variables, by name; false for a name it does not know.
  bool putSpecial(BitWriter& w, Kind kind, const std::string& name) {
    static const std::map<std::string, OdDbObjectId (OdDbDatabase::*)() const> kTables = {
        {"_BLOCK_CONTROL", &OdDbDatabase::getBlockTableId},
        {"_LAYER_CONTROL", &OdDbDatabase::getLayerTableId},
        {"_STYLE_CONTROL", &OdDbDatabase::getTextStyleTableId},
        {"_LINETYPE_CONTROL", &OdDbDatabase::getLinetypeTableId},
        {"_VIEW_CONTROL", &OdDbDatabase::getViewTableId},
        {"_UCS_CONTROL", &OdDbDatabase::getUCSTableId},
        {"_VPORT_CONTROL", &OdDbDatabase::getViewportTableId},
        {"_APPID_CONTROL", &OdDbDatabase::getRegAppTableId},
        {"_DIMSTYLE_CONTROL", &OdDbDatabase::getDimStyleTableId},
        {"_DICT_NAMED_OBJECTS", &OdDbDatabase::getNamedObjectsDictionaryId},
        {"_PAPER_SPACE", &OdDbDatabase::getPaperSpaceId},
        {"_MODEL_SPACE", &OdDbDatabase::getModelSpaceId},
        {"_BYLAYER", &OdDbDatabase::getLinetypeByLayerId},
        {"_BYBLOCK", &OdDbDatabase::getLinetypeByBlockId},
        {"_CONTINUOUS", &OdDbDatabase::getLinetypeContinuousId},
    };
    static const std::map<std::string, const char16_t*> kDictionaries = {
        {"_DICT_GROUP", u"ACAD_GROUP"},
        {"_DICT_MLINESTYLE", u"ACAD_MLINESTYLE"},
        {"_DICT_LAYOUTS", u"ACAD_LAYOUT"},
        {"_DICT_PLOTSETTINGS", u"ACAD_PLOTSETTINGS"},
        {"_DICT_PLOTSTYLES", u"ACAD_PLOTSTYLENAME"},
        {"_DICT_MATERIALS", u"ACAD_MATERIAL"},
        {"_DICT_COLORS", u"ACAD_COLOR"},
        {"_DICT_VISUALSTYLE", u"ACAD_VISUALSTYLE"},
    };
    if (auto t = kTables.find(name); t != kTables.end()) {
      w.writeH(5, m_plan.handleOf((m_db->*(t->second))()));
    } else if (auto d = kDictionaries.find(name); d != kDictionaries.end()) {
      w.writeH(5, namedDictionary(d->second));
    } else if (name == "_VPENTHDR_CONTROL") {
      w.writeH(5, m_plan.viewportEntityHeaders);
    } else if (name == "_HANDSEED") {
      w.writeH(0, m_next);
    } else if (name == "_FLAGS") {
      w.writeBL(flags());
    } else if (name == "_HYPERLINKBASE") {
      w.writeTV(m_plan.bytes(oddbGetSummaryInfo(m_db)->getHyperlinkBase()));
    } else if (name == "TDCREATE") {
      putDate(w, m_db->getTDCREATE());
    } else if (name == "TDUPDATE") {
      putDate(w, m_db->getTDUPDATE());
    } else if (name == "TDINDWG") {
      putDate(w, m_db->getTDINDWG());
    } else if (name == "TDUSRTIMER") {
      putDate(w, m_db->getTDUSRTIMER());
    } else if (name == "_UNKNOWN1") {
      w.writeBD(412148564080.0);
    } else if (name == "_UNKNOWN9") {
      w.writeBL(24);
    } else if (kind == Kind::BD && name.rfind("_UNKNOWN", 0) == 0) {
      w.writeBD(1.0);
    } else {
      return false;
    }
    return true;
  }

  std::vector<std::uint8_t> headerVariables() {
    struct Row {
      Kind kind;
      const char* name;
      unsigned first = 0, last = ~0u;
    };
    static const Row kRows[] = {
#define KIT_DWG_ROW(kind, NAME) {Kind::kind, #NAME},
        KIT_DWG_AC1015_HEADER(KIT_DWG_ROW)
#undef KIT_DWG_ROW
    };
    static const Row kNewerRows[] = {
#define KIT_DWG_ROW(kind, NAME, first, last) {Kind::kind, #NAME, first, last},
        KIT_DWG_AC1018_HEADER(KIT_DWG_ROW)
#undef KIT_DWG_ROW
    };
    const std::span<const Row> rows = m_plan.version == 1015 ? std::span<const Row>(kRows) : kNewerRows;
    // From AC1021 texts go into the section's string stream and handles, but for the handle seed, into its
    // handle stream.
    const bool streams = m_plan.version >= 1021;
    BitWriter w, strings, handles;
    if (streams) w.setStringStream(&strings);
    for (const Row& row : rows) {
      if (m_plan.version < row.first || m_plan.version > row.last) continue;
      const std::string name = row.name;
      BitWriter& to = streams && row.kind == Kind::H && name != "_HANDSEED" ? handles : w;
      if (putSpecial(to, row.kind, name) || (name[0] != '_' && putVariable(to, row.kind, name))) continue;
      put(to, row.kind, 0);  // a value the kit does not keep: zero (or null) of its kind
    }
    if (!streams) return w.bytes();
    return withStreams(w, strings, &handles);
  }

  OdDbDatabase* m_db;
  bool m_thumbnail;
  WritePlan m_plan;
  std::vector<Item> m_items;
  std::uint64_t m_next = 1;
  std::uint64_t m_firstFresh = 1;               //!< the first handle handed out fresh
  std::unordered_set<std::uint64_t> m_markers;  //!< handles given to markers
  std::map<std::string, std::size_t> m_leftOut;
};

}  // namespace

namespace {

//! The release number of the versions written (1015 ...); 0 for the others.
unsigned writtenVersion(OdDb::DwgVersion version) {
  switch (version) {
    case OdDb::vAC1015:
      return 1015;
    case OdDb::vAC1018:
      return 1018;
    case OdDb::vAC1024:
      return 1024;
    case OdDb::vAC1027:
      return 1027;
    case OdDb::vAC1032:
      return 1032;
    default:
      return 0;
  }
}

}  // namespace

void odDwgWrite(OdDbDatabase* db, OdStreamBuf* stream, OdDb::DwgVersion version, bool saveThumbnail,
                OdDbAuditInfo* audit) {
  if (!db || !stream) throw OdError(eNullObjectPointer);
  const unsigned release = writtenVersion(version);
  if (version == OdDb::vAC1021) {
    throw OdError(eNotImplementedYet,
                  u"DWG files of version AC1021 are not written (its Reed-Solomon coded pages cannot be checked "
                  u"here): save as AC1018");
  }
  if (!release)
    throw OdError(eNotImplementedYet,
                  u"DWG files are written in versions AC1015, AC1018, AC1024, AC1027 and AC1032 only");
  kitmem::orOutOfMemory(u"write the drawing", [&] {
    Writer writer(db, saveThumbnail, release);
    const std::vector<std::uint8_t> file = writer.run();
    stream->putBytes(file.data(), static_cast<OdUInt32>(file.size()));
    writer.report(audit);
  });
}
