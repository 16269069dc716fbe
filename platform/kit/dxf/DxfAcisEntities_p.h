// The DXF description of the entities that carry modeller data: regions, solids and bodies (REGION,
// 3DSOLID, BODY). Their record, their fixed groups in the writer's order and the conversions to and from
// the kit entity. Up to AC1024 the data follows as the class's repeated groups (the modeller's text, each
// line in 1 and its continuations in 3, every printable character but the space coded as 159 − c); from
// AC1027 on the entity names its record of the ACDSDATA section by an id (290, 2) and the data goes
// there (`DxfAcdsRecord`). The reader keeps the data; the format (70) and the id are written only.
#pragma once

#include "kit/OdDbOpaqueEntities.h"
#include "kit/dxf/DxfClass_p.h"
#include "kit/dxf/DxfRaw_p.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace kitdxf {

struct DxfAcisEntity {
  using Entity = OdDbAcisEntity;
  static constexpr const char* kSubclass = "AcDbModelerGeometry";
  static constexpr const char* kSolidSubclass = "AcDb3dSolid";
  struct Data {
    OdDb::DwgVersion version = OdDb::vAC1015;  //!< (written) of the file: from AC1027 the data goes apart
    int format = 1;                            //!< 70: the data's format
    int apart = 1;                             //!< 290: the data is in the ACDSDATA section
    OdString id;                               //!< 2: the id of its record there
    std::string sat;                           //!< the modeller's text, lines ended by '\n'
    int solid = 0;                             //!< a solid: its own subclass with its history (none)
    std::uint64_t history = 0;

    static bool inFile(const Data& d) { return d.version < OdDb::vAC1027; }
    static bool inRecord(const Data& d) { return !inFile(d); }
    static bool isSolid(const Data& d) { return d.solid != 0; }
  };

  //! The text, one 1 group a line and 3 groups for every further 255 bytes of it (in the file's versions
  //! up to AC1024).
  static void writeSat(DxfGroupWriter& out, const Data& d) {
    if (!Data::inFile(d)) return;
    const char* p = d.sat.data();
    const char* end = p + d.sat.size();
    while (p < end) {
      const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
      const char* stop = nl ? nl : end;
      std::string line;
      for (const char* q = p; q < stop; ++q) {
        const unsigned char c = static_cast<unsigned char>(*q);
        line.push_back(c > 32 && c < 127 ? static_cast<char>(159 - c) : static_cast<char>(c));
        if (c == 'A') line.push_back(' ');  // the code of 'A' is followed by a space
      }
      for (std::size_t at = 0; at == 0 || at < line.size(); at += 255) {
        out.raw(at == 0 ? 1 : 3, std::string_view(line).substr(at, 255));
      }
      p = nl ? nl + 1 : end;
    }
  }

  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>(kSubclass),
      dxfWhen(&Data::inRecord, dxfInt(290, &Data::apart)),
      dxfWhen(&Data::inRecord, dxfText(2, &Data::id)),
      dxfWhen(&Data::inFile, dxfInt(70, &Data::format)),
      dxfHook<Data>(&writeSat),
      dxfWhen(&Data::isSolid, dxfMarker<Data>(kSolidSubclass)),
      dxfWhen(&Data::isSolid, dxfHandle(350, &Data::history)),
  };

  //! A line (1) or its continuation (3) of the text into `d`, decoded; false for other codes.
  static bool readEntry(Data& d, int code, std::string_view text) {
    if (code != 1 && code != 3) return false;
    if (code == 1 && !d.sat.empty()) d.sat.push_back('\n');
    for (std::size_t i = 0; i < text.size(); ++i) {
      const unsigned char u = static_cast<unsigned char>(text[i]);
      d.sat.push_back(u > 32 && u < 127 ? static_cast<char>(159 - u) : text[i]);
      // The code of 'A' is followed by a space.
      if (u == 159 - 'A' && i + 1 < text.size() && text[i + 1] == ' ') ++i;
    }
    return true;
  }

  //! The text read, its last line ended.
  static void apply(OdDbAcisEntity& e, const Data& d) {
    std::string sat = d.sat;
    if (!sat.empty()) sat.push_back('\n');
    e.setAcisData(toBinaryData(sat));
  }
  //! For a file of `version`; the record's id is made of the entity's handle.
  static Data capture(const OdDbAcisEntity& e, bool solid, OdDb::DwgVersion version) {
    Data d;
    d.version = version;
    const OdBinaryData& data = e.acisData();
    d.sat.assign(reinterpret_cast<const char*>(data.asArrayPtr()), data.size());
    char id[40];
    std::snprintf(id, sizeof id, "{00000000-0000-0000-0000-%012llX}",
                  static_cast<unsigned long long>(e.objectId().getHandle().value()));
    d.id = OdString::fromUtf8(id);
    d.solid = solid ? 1 : 0;
    return d;
  }
};

//! A record of the ACDSDATA section that holds an entity's modeller data (from AC1027 on): the entity's
//! handle in the field "AcDbDs::ID", the data in "ASM_Data". A record's groups belong to the field its last
//! 2 names, so the reader takes them through `readEntry`.
struct DxfAcdsRecord {
  static constexpr const char* kIdField = "AcDbDs::ID";
  static constexpr const char* kDataField = "ASM_Data";
  struct Data {
    int schema = 1;  //!< the modeller data's schema
    OdString idField = u"AcDbDs::ID";
    int idKind = 10;
    std::uint64_t entity = 0;
    OdString dataField = u"ASM_Data";
    int dataKind = 15;
    int size = 0;
    std::string data;
    std::string field;     //!< (read) the field the groups belong to
    bool hasData = false;  //!< (read) the record has the data field
  };
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfInt(90, &Data::schema, DxfOut::Constant),    dxfText(2, &Data::idField, DxfOut::Constant),
      dxfInt(280, &Data::idKind, DxfOut::Constant),   dxfHandle(320, &Data::entity),
      dxfText(2, &Data::dataField, DxfOut::Constant), dxfInt(280, &Data::dataKind, DxfOut::Constant),
      dxfInt(94, &Data::size, DxfOut::WrittenOnly),   dxfBytes(310, &Data::data),
  };
  //! A group of a record into `d`: 2 names the field, 320 of the id field is the entity's handle
  //! (`v.handle()`), 310 of the data field a chunk of the data (`v.appendBytes`). False for other groups.
  template <class Value>
  static bool readEntry(Data& d, int code, const Value& v) {
    if (code == 2) {
      d.field.assign(v.bytes());
      if (d.field == kDataField) d.hasData = true;
    } else if (code == 320 && d.field == kIdField) {
      d.entity = v.handle();
    } else if (code == 310 && d.field == kDataField) {
      v.appendBytes(d.data);
    } else {
      return false;
    }
    return true;
  }
  //! Whether the record read gives an entity its data.
  static bool complete(const Data& d) { return d.hasData && d.entity != 0; }
  static Data of(std::uint64_t entity, const OdBinaryData& data) {
    Data d;
    d.entity = entity;
    d.size = static_cast<int>(data.size());
    d.data.assign(reinterpret_cast<const char*>(data.asArrayPtr()), data.size());
    return d;
  }
};

//! An attribute record of a schema of the ACDSDATA section (after 101 "ACDSRECORD"): the schema it
//! belongs to (95) or the field it applies to (1), its id, name and kind, and its flag (282 for the handle
//! attribute, 291 for the others).
struct DxfAcdsAttribute {
  struct Data {
    OdString target;  //!< the field it applies to; empty: it names its schema
    int schema = 0;
    int id = 0;
    OdString name;
    int kind = 1;
    int flag = 1;

    static bool named(const Data& d) { return !d.target.isEmpty(); }
    static bool ofSchema(const Data& d) { return d.target.isEmpty(); }
    static bool handleKind(const Data& d) { return d.kind == 7; }
    static bool otherKind(const Data& d) { return d.kind != 7; }
  };
  static constexpr DxfGroup<Data> kGroups[] = {
      {101, DxfValue::Marker, DxfOut::Always, DxfVersions::FromR13, "ACDSRECORD"},
      dxfWhen(&Data::named, dxfText(1, &Data::target)),
      dxfWhen(&Data::ofSchema, dxfInt(95, &Data::schema)),
      dxfInt(90, &Data::id),
      dxfText(2, &Data::name),
      dxfInt(280, &Data::kind),
      dxfWhen(&Data::handleKind, dxfInt(282, &Data::flag)),
      dxfWhen(&Data::otherKind, dxfInt(291, &Data::flag)),
  };
};

//! A schema of the ACDSDATA section (after 0 "ACDSSCHEMA"): its id, name and first field; a schema of data
//! (the preview's, the modeller's) has its data field too, followed by the four attribute records. Every
//! file carries the same six schemas (`kSchemas`); the reader passes them over.
struct DxfAcdsSchema {
  struct Data {
    OdDb::DwgVersion version = OdDb::vAC1027;  //!< (written) of the file the attribute records are written for
    int id = 0;
    OdString name, field;
    int fieldKind = 1;
    int fieldCount = 0;
    int indexed = 0;  //!< 284: the handle attribute's schema
    OdString dataField;
    int dataKind = 15;
    int dataCount = 0;

    static bool isHandleSchema(const Data& d) { return d.id == 5; }
    static bool hasData(const Data& d) { return !d.dataField.isEmpty(); }
  };
  static void writeAttributes(DxfGroupWriter& out, const Data& d) {
    if (!Data::hasData(d)) return;
    struct Attribute {
      int id;
      const char16_t* name;
      int kind;
      const char16_t* target;
    };
    static constexpr Attribute kAttributes[] = {{2, u"AcDbDs::TreatedAsObjectData", 1, u""},
                                                {3, u"AcDbDs::Legacy", 1, u""},
                                                {4, u"AcDs:Indexable", 1, u"AcDbDs::ID"},
                                                {5, u"AcDbDs::HandleAttribute", 7, u"AcDbDs::ID"}};
    for (const Attribute& a : kAttributes) {
      DxfAcdsAttribute::Data r;
      r.target = a.target;
      r.schema = d.id;
      r.id = a.id;
      r.name = a.name;
      r.kind = a.kind;
      writeDxfGroups<DxfAcdsAttribute::Data>(out, DxfAcdsAttribute::kGroups, r, d.version);
    }
  }
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfInt(90, &Data::id),
      dxfText(1, &Data::name),
      dxfText(2, &Data::field),
      dxfInt(280, &Data::fieldKind),
      dxfInt(91, &Data::fieldCount),
      dxfWhen(&Data::isHandleSchema, dxfInt(284, &Data::indexed)),
      dxfWhen(&Data::hasData, dxfText(2, &Data::dataField)),
      dxfWhen(&Data::hasData, dxfInt(280, &Data::dataKind)),
      dxfWhen(&Data::hasData, dxfInt(91, &Data::dataCount)),
      dxfHook<Data>(&writeAttributes),
  };
  //! Schema `id` of the six every file carries, for a file of `version`.
  static Data of(int id, OdDb::DwgVersion version) {
    struct Schema {
      const char16_t* name;
      const char16_t* field;
      const char16_t* dataField;
    };
    static constexpr Schema kSchemas[] = {
        {u"AcDb_Thumbnail_Schema", u"AcDbDs::ID", u"Thumbnail_Data"},
        {u"AcDb3DSolid_ASM_Data", u"AcDbDs::ID", u"ASM_Data"},
        {u"AcDbDs::TreatedAsObjectDataSchema", u"AcDbDs::TreatedAsObjectData", u""},
        {u"AcDbDs::LegacySchema", u"AcDbDs::Legacy", u""},
        {u"AcDbDs::IndexedPropertySchema", u"AcDs:Indexable", u""},
        {u"AcDbDs::HandleAttributeSchema", u"AcDbDs::HandleAttribute", u""},
    };
    const Schema& s = kSchemas[id];
    Data d;
    d.version = version;
    d.id = id;
    d.name = s.name;
    d.field = s.field;
    d.dataField = s.dataField;
    const bool data = !d.dataField.isEmpty();
    d.fieldKind = data ? 10 : (id == 5 ? 7 : 1);
    d.fieldCount = data ? 8 : (id == 5 ? 1 : 0);
    d.indexed = 1;
    return d;
  }
  static constexpr int kCount = 6;
};

}  // namespace kitdxf
