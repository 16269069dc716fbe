// The DXF writer for AC1009 (ASCII and binary). The format predates most of the model: lightweight
// polylines become POLYLINE entities, ellipses and splines POLYLINE approximations (within 0.5 % of their
// extents), MTEXT one TEXT per paragraph without format codes; true colours become the nearest colour
// index. What the format cannot carry at all (hatches, images, wipeouts, OLE frames, multilines, leaders,
// tolerances, dimensions, solids, proxies and newer classes; named objects; paper layouts
// other than the current one; lineweights, transparency, plot styles) is left out, and every class left
// out is reported once through the audit information passed in. Every written object keeps its handle
// ($HANDLING 1); the parts the model does not hold (block markers, vertices of converted entities,
// sequence ends) take fresh handles above the database's.
#include "kit/dxf/DxfIO_p.h"

#include "kit/OdAnsiString.h"
#include "kit/OdCharMapper.h"
#include "kit/OdDbAuditInfo.h"
#include "kit/OdDbBlockReference.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbCircle.h"
#include "kit/OdDbDictionary.h"
#include "kit/OdDbDimStyleTableRecord.h"
#include "kit/OdDbDimension.h"
#include "kit/OdDbEllipse.h"
#include "kit/OdDbLayerTableRecord.h"
#include "kit/OdDbLayout.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbLinetypeTableRecord.h"
#include "kit/OdDbMText.h"
#include "kit/OdDbMlineStyle.h"
#include "kit/OdDbOpaqueEntities.h"
#include "kit/OdDbPoint.h"
#include "kit/OdDbPolyline.h"
#include "kit/OdDbRegAppTableRecord.h"
#include "kit/OdDbSolid.h"
#include "kit/OdDbSpline.h"
#include "kit/OdDbText.h"
#include "kit/OdDbTextStyleTableRecord.h"
#include "kit/OdDbUnsupportedObject.h"
#include "kit/OdDbViewport.h"
#include "kit/OdDbViewportTableRecord.h"
#include "kit/OdError.h"
#include "kit/OdGeExtents3d.h"
#include "kit/OdGeMatrix3d.h"
#include "kit/OdRxClass.h"
#include "kit/OdStreamBuf.h"
#include "kit/core/OdOutOfMemory_p.h"
#include "kit/dxf/DxfBasicEntities_p.h"
#include "kit/dxf/DxfDimensions_p.h"
#include "kit/dxf/DxfGroupWriter_p.h"
#include "kit/dxf/DxfInsert_p.h"
#include "kit/dxf/DxfMeshes_p.h"
#include "kit/dxf/DxfPolylines_p.h"
#include "kit/dxf/DxfSymbolRecords_p.h"
#include "kit/dxf/DxfTextEntities_p.h"
#include "kit/dxf/DxfTokens_p.h"
#include "kit/objects/OdDbLayout_p.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

using namespace kitdxf;

namespace {

constexpr double kDeg = 180.0 / std::numbers::pi;

//! The paragraphs of MTEXT contents without format codes: "\P" and "\N" break paragraphs; "\~" is a
//! space; "\\", "\{", "\}" are the characters; "\S" stacks become "a/b"; groups and the other codes
//! (with their arguments up to ";") vanish.
std::vector<std::u16string> plainParagraphs(std::u16string_view s) {
  std::vector<std::u16string> out(1);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    if (c == u'{' || c == u'}') continue;
    if (c != u'\\' || i + 1 >= s.size()) {
      out.back().push_back(c);
      continue;
    }
    const char16_t k = s[++i];
    switch (k) {
      case u'P':
      case u'N':
      case u'X':
        out.emplace_back();
        break;
      case u'~':
        out.back().push_back(u' ');
        break;
      case u'\\':
      case u'{':
      case u'}':
        out.back().push_back(k);
        break;
      case u'L':
      case u'l':
      case u'O':
      case u'o':
      case u'K':
      case u'k':
        break;
      case u'U':
      case u'M':
        // Character escapes stay for the TEXT reader to decode.
        out.back().push_back(u'\\');
        out.back().push_back(k);
        break;
      case u'S': {
        // "\Sup^down;" (also "#" and "/" as separators) → "up/down".
        std::size_t end = s.find(u';', i + 1);
        if (end == std::u16string_view::npos) end = s.size();
        for (std::size_t j = i + 1; j < end; ++j) {
          const char16_t x = s[j];
          out.back().push_back(x == u'^' || x == u'#' ? u'/' : x);
        }
        i = end;
        break;
      }
      default: {
        // Codes with an argument up to ";" (font, height, colour, tracking, width, oblique, alignment,
        // paragraph); an unknown code letter is dropped with its argument as well.
        std::size_t end = s.find(u';', i + 1);
        i = end == std::u16string_view::npos ? s.size() : end;
        break;
      }
    }
  }
  return out;
}

class R12Writer {
 public:
  R12Writer(OdDbDatabase* db, OdStreamBuf* stream, bool binary, OdDbAuditInfo* audit)
      : m_db(db), m_out(stream, binary, false, codePageOf(db), GroupDialect::R12), m_audit(audit) {}

  // Writing happens in two passes over an in-memory sink so that $HANDSEED (written first) is above
  // every fresh handle: the first pass counts the handles, the second writes.
  static void write(OdDbDatabase* db, OdStreamBuf* stream, bool binary, OdDbAuditInfo* audit) {
    OdMemoryStreamPtr scratch = OdMemoryStream::createNew();
    std::uint64_t seed = 0;
    {
      R12Writer counter(db, scratch.get(), binary, nullptr);
      counter.m_next = db->handseed().value();
      counter.collect();
      counter.writeTables();
      counter.writeBlocks();
      counter.writeEntities();
      seed = counter.m_next;
    }
    R12Writer writer(db, stream, binary, audit);
    writer.m_next = db->handseed().value();
    writer.collect();
    writer.writeHeader(seed);
    writer.writeTables();
    writer.writeBlocks();
    writer.writeEntities();
    writer.m_out.raw(0, "EOF");
    writer.m_out.flush();
    writer.reportDropped();
  }

 private:
  static OdCodePageId codePageOf(OdDbDatabase* db) {
    const OdCodePageId cp = db->getDWGCODEPAGE();
    OdString desc;
    return cp == CP_UNDEFINED || OdCharMapper::codepageIdToDesc(cp, desc) != eOk ? CP_ANSI_1252 : cp;
  }
  std::uint64_t fresh() { return m_next++; }

  void collect() {
    m_modelSpace = m_db->getModelSpaceId();
    m_paperSpace = m_db->getPaperSpaceId();
    OdDbBlockTablePtr blocks = OdDbBlockTable::cast(m_db->getBlockTableId().openObject());
    if (!blocks) throw OdError(eNullObjectPointer, u"The database has no block table");
    for (const OdDbObjectId& id : blocks->recordIds()) {
      if (id.isErased()) continue;
      OdDbBlockTableRecordPtr b = OdDbBlockTableRecord::cast(id.openObject());
      if (!b) continue;
      // Paper layouts other than the current one have no place in the format.
      if (id != m_modelSpace && id != m_paperSpace && b->isLayout()) {
        drop(u"OdDbLayout");
        continue;
      }
      m_blocks.push_back(id);
    }
    // Named objects beyond the tables are lost: each class is reported.
    const std::size_t n = m_db->numObjects();
    for (std::size_t i = 0; i < n; ++i) {
      const OdDbObjectId id = m_db->objectIdAt(i);
      if (id.isNull() || id.isErased()) continue;
      OdDbObjectPtr o = id.openObject();
      if (!o || OdDbEntity::cast(o) || o->isKindOf(OdDbSymbolTable::desc()) ||
          o->isKindOf(OdDbSymbolTableRecord::desc())) {
        continue;
      }
      // The default dictionaries every database holds are not content of the drawing.
      // Dictionaries only hold the content (reported by its own classes).
      if (o->isKindOf(OdDbDictionary::desc()) || o->isKindOf(OdDbPlaceHolder::desc()) ||
          o->isKindOf(OdDbUnsupportedObject::desc()) || o->isKindOf(OdDbMlineStyle::desc()) ||
          o->isKindOf(OdDbPlotSettings::desc())) {
        continue;
      }
      drop(o->isA()->name());
    }
  }

  void drop(const OdString& className) { m_dropped.insert(std::string(className.toUtf8().view())); }

  void reportDropped() {
    if (!m_audit) return;
    for (const std::string& c : m_dropped) {
      m_audit->printInfo(OdString::fromUtf8("AC1009 DXF cannot carry " + c + ": left out"));
    }
  }

  // ---- HEADER ----
  template <class T>
  void headerValue(const char* name, int code, const T& value) {
    if constexpr (std::is_same_v<T, double>)
      m_out.real(code, value);
    else if constexpr (std::is_same_v<T, bool>)
      m_out.integer(code, value ? 1 : 0);
    else if constexpr (std::is_same_v<T, OdGePoint3d>)
      m_out.point(code, value);
    else if constexpr (std::is_same_v<T, OdGePoint2d>)
      m_out.point2(code, value);
    else if constexpr (std::is_same_v<T, OdGeVector3d>)
      m_out.vec(code, value);
    else if constexpr (std::is_same_v<T, OdString>)
      m_out.text(code, value);
    else if constexpr (std::is_same_v<T, OdCmColor>)
      m_out.integer(code, colorIndex(value));
    else if constexpr (std::is_same_v<T, OdDbObjectId>)
      m_out.text(code, headerIdName(value, name));
    else
      m_out.integer(code, static_cast<std::int64_t>(value));
  }

  OdString headerIdName(const OdDbObjectId& id, const char* variable) {
    if (!id.isNull()) {
      OdResBufPtr rb = m_db->getSysVar(OdString::fromUtf8(variable));
      if (rb) return rb->getString();
    }
    const OdString name = recordName(id);
    if (!name.isEmpty()) return name;
    if (std::strcmp(variable, "CLAYER") == 0) return u"0";
    if (std::strcmp(variable, "CELTYPE") == 0) return u"ByLayer";
    if (std::strcmp(variable, "TEXTSTYLE") == 0 || std::strcmp(variable, "DIMSTYLE") == 0) return u"Standard";
    return OdString();
  }

  static OdString recordName(const OdDbObjectId& id) {
    if (id.isNull()) return OdString();
    OdDbObjectPtr o = id.openObject(OdDb::kForRead, true);
    if (OdDbSymbolTableRecord* r = OdDbSymbolTableRecord::cast(o).get()) return r->getName();
    return OdString();
  }

  void writeHeader(std::uint64_t seed) {
    section("HEADER");
    m_out.raw(9, "$ACADVER");
    m_out.raw(1, "AC1009");
    m_out.raw(9, "$DWGCODEPAGE");
    {
      OdString desc;
      OdCharMapper::codepageIdToDesc(codePageOf(m_db), desc);
      std::string upper(desc.toUtf8().view());
      for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      m_out.raw(3, upper);
    }
#define KIT_R12_HEADER_OUT(NAME, T, code, version, check, english, metric) \
  if ((version) == OdDb::vAC1009) {                                        \
    m_out.raw(9, "$" #NAME);                                               \
    headerValue<T>(#NAME, code, m_db->get##NAME());                        \
  }
#define KIT_R12_HEADER_DIMOUT(NAME, lower, Camel, T, code, recordCode, version, check, english, metric) \
  KIT_R12_HEADER_OUT(NAME, T, code, version, check, english, metric)
    KIT_HEADER_VARS(KIT_R12_HEADER_OUT)
    KIT_DIM_VARS(KIT_R12_HEADER_DIMOUT)
#undef KIT_R12_HEADER_OUT
#undef KIT_R12_HEADER_DIMOUT
    auto date = [&](const char* name, const OdDbDate& d) {
      m_out.raw(9, name);
      m_out.real(40, d.julianFraction());
    };
    date("$TDCREATE", m_db->getTDCREATE());
    date("$TDUPDATE", m_db->getTDUPDATE());
    date("$TDINDWG", m_db->getTDINDWG());
    date("$TDUSRTIMER", m_db->getTDUSRTIMER());
    // Settings of this version the kit does not model: as read from an earlier file, or their defaults.
    static constexpr std::pair<const char16_t*, int> kFlags[] = {{u"ATTDIA", 0},   {u"ATTREQ", 1}, {u"COORDS", 1},
                                                                 {u"DRAGMODE", 2}, {u"OSMODE", 0}, {u"VISRETAIN", 1}};
    for (const auto& [name, fallback] : kFlags) {
      std::int64_t value = fallback;
      OdResBufPtr chain = m_db->unlistedHeaderVariable(OdString(name));
      if (chain && groupKind(chain->restype()) == GroupKind::Int16) value = chain->getInt64();
      m_out.raw(9, "$" + std::string(OdString(name).toUtf8().view()));
      m_out.integer(70, value);
    }
    m_out.raw(9, "$HANDLING");
    m_out.integer(70, 1);
    m_out.raw(9, "$HANDSEED");
    m_out.handle(5, seed);
    endsec();
  }

  // ---- TABLES ----
  void writeTables() {
    section("TABLES");
    table("VPORT", m_db->getViewportTableId());
    table("LTYPE", m_db->getLinetypeTableId());
    table("LAYER", m_db->getLayerTableId());
    table("STYLE", m_db->getTextStyleTableId());
    table("VIEW", m_db->getViewTableId());
    table("UCS", m_db->getUCSTableId());
    table("APPID", m_db->getRegAppTableId());
    table("DIMSTYLE", m_db->getDimStyleTableId());
    endsec();
  }

  void table(const char* name, OdDbObjectId id) {
    OdDbSymbolTablePtr t = OdDbSymbolTable::cast(id.openObject());
    std::vector<OdDbObjectId> records;
    if (t) {
      for (const OdDbObjectId& r : t->recordIds()) {
        if (!r.isErased()) records.push_back(r);
      }
    }
    m_out.raw(0, "TABLE");
    m_out.raw(2, name);
    m_out.integer(70, static_cast<std::int64_t>(records.size()));
    for (const OdDbObjectId& r : records) {
      OdDbObjectPtr o = r.openObject();
      if (OdDbSymbolTableRecord* rec = OdDbSymbolTableRecord::cast(o).get()) record(name, *rec);
    }
    m_out.raw(0, "ENDTAB");
  }

  //! A record: its head, then the groups its class describes (DxfSymbolRecords_p.h) as AC1009 carries them.
  void record(const std::string_view t, const OdDbSymbolTableRecord& r) {
    m_out.raw(0, t);
    visitDxfSymbolRecord(t, [&]<class Class>(Class) {
      m_out.handle(dxfHandleCode<Class>(), r.objectId().getHandle().value());
      m_out.text(2, r.getName());
      writeDxfRecordGroups<Class>(m_out, static_cast<const typename Class::Record&>(r), OdDb::vAC1009);
      return true;
    });
    xdata(r);
  }

  // ---- BLOCKS and ENTITIES ----
  void writeBlocks() {
    section("BLOCKS");
    for (const OdDbObjectId& id : m_blocks) {
      OdDbBlockTableRecordPtr b = OdDbBlockTableRecord::cast(id.openObject());
      const bool paper = id == m_paperSpace;
      OdString name = b->getName();
      if (id == m_modelSpace)
        name = u"$MODEL_SPACE";
      else if (paper)
        name = u"$PAPER_SPACE";
      m_out.raw(0, "BLOCK");
      m_out.handle(5, fresh());
      if (paper) m_out.integer(67, 1);
      m_out.raw(8, "0");
      m_out.text(2, name);
      int flags = 0;
      if (b->isAnonymous()) flags |= 1;
      if (b->hasAttributeDefinitions()) flags |= 2;
      if (b->isFromExternalReference()) flags |= 4;
      if (b->isFromOverlayReference()) flags |= 8;
      m_out.integer(70, flags);
      m_out.point(10, b->origin());
      m_out.text(3, name);
      if (b->isFromExternalReference()) m_out.text(1, b->pathName());
      if (id != m_modelSpace && id != m_paperSpace) {
        for (const OdDbObjectId& e : b->entityIds()) entity(e, false);
      }
      m_out.raw(0, "ENDBLK");
      m_out.handle(5, fresh());
      if (paper) m_out.integer(67, 1);
      m_out.raw(8, "0");
      m_out.maybeFlush();
    }
    endsec();
  }

  void writeEntities() {
    section("ENTITIES");
    for (OdDbObjectId space : {m_modelSpace, m_paperSpace}) {
      OdDbBlockTableRecordPtr b = OdDbBlockTableRecord::cast(space.openObject());
      if (!b) continue;
      for (const OdDbObjectId& e : b->entityIds()) entity(e, space == m_paperSpace);
      m_out.maybeFlush();
    }
    endsec();
  }

  static int colorIndex(const OdCmColor& c) {
    if (c.isByColor()) return OdCmEntityColor::lookUpACI(c.red(), c.green(), c.blue());
    return c.colorIndex();
  }

  //! The common groups; `handle` 0 takes a fresh one.
  void head(const OdDbEntity& e, const char* type, bool paper, std::uint64_t handle) {
    m_out.raw(0, type);
    m_out.handle(5, handle ? handle : fresh());
    if (paper) m_out.integer(67, 1);
    const OdString layer = recordName(e.layerId());
    m_out.text(8, layer.isEmpty() ? OdString(u"0") : layer);
    if (!e.linetypeId().isNull() && e.linetypeId() != m_db->getLinetypeByLayerId()) {
      const OdString lt = recordName(e.linetypeId());
      if (!lt.isEmpty()) m_out.text(6, lt);
    }
    if (!e.color().isByLayer()) m_out.integer(62, colorIndex(e.color()));
  }
  void head(const OdDbEntity& e, const char* type, bool paper) {
    head(e, type, paper, e.objectId().getHandle().value());
  }

  void normal(const OdGeVector3d& n) {
    if (n != OdGeVector3d::kZAxis) m_out.vec(210, n);
  }

  //! The extended data of `o`; the groups of application `skipApp` are left out.
  void xdata(const OdDbObject& o, const OdString& skipApp = OdString()) {
    OdResBufPtr chain = o.xData();
    bool skipping = false;
    for (OdResBuf* rb = chain.get(); rb; rb = rb->next().get()) {
      const int c = rb->restype();
      if (c == 1001) skipping = !skipApp.isEmpty() && rb->getString() == skipApp;
      if (skipping) continue;
      switch (groupKind(c)) {
        case GroupKind::Double:
          if (c >= 1010 && c <= 1013)
            m_out.point(c, rb->getPoint3d());
          else
            m_out.real(c, rb->getDouble());
          break;
        case GroupKind::Int16:
        case GroupKind::Int32:
        case GroupKind::Int64:
        case GroupKind::Bool:
          m_out.integer(c, rb->getInt64());
          break;
        case GroupKind::Binary: {
          const OdBinaryData& d = rb->getBinaryChunk();
          m_out.chunks(c, d.asArrayPtr(), d.size());
          break;
        }
        default:
          if (c == 1005)
            m_out.handle(c, rb->getHandle().value());
          else
            m_out.text(c, rb->getString());
          break;
      }
    }
  }

  void entity(const OdDbObjectId& id, bool paper) {
    if (id.isErased()) return;
    OdDbObjectPtr object = id.openObject();
    OdDbEntity* e = OdDbEntity::cast(object).get();
    if (!e) return;
    if (basicEntity(*e, paper)) {
      // written through its group table
    } else if (OdDbText* text = OdDbText::cast(e).get()) {
      textEntity(*text, paper, text->objectId().getHandle().value());
    } else if (OdDbMText* mtext = OdDbMText::cast(e).get()) {
      mtextEntity(*mtext, paper);
      return;
    } else if (OdDbPolyline* pl = OdDbPolyline::cast(e).get()) {
      lwpolyline(*pl, paper);
      return;
    } else if (OdDbEllipse* ellipse = OdDbEllipse::cast(e).get()) {
      const OdGePoint3d c = ellipse->center();
      const OdGeVector3d a = ellipse->majorAxis(), b = ellipse->minorAxis();
      const double t0 = ellipse->startAngle();
      double t1 = ellipse->endAngle();
      if (t1 <= t0) t1 += 2 * std::numbers::pi;
      sampled(*e, paper, ellipse->normal(), ellipse->isClosed(), t0, t1, 16,
              [&](double t) { return c + a * std::cos(t) + b * std::sin(t); });
      return;
    } else if (OdDbSpline* spline = OdDbSpline::cast(e).get()) {
      if (OdDbHelix::cast(e)) {
        drop(e->isA()->name());
        return;
      }
      const double t0 = spline->startParam(), t1 = spline->endParam();
      sampled(*e, paper, spline->normal(), spline->isClosed(), t0, t1, std::max(8, 4 * spline->numControlPoints()),
              [&](double t) { return spline->evalPoint(t); });
      return;
    } else if (OdDb2dPolyline* p2 = OdDb2dPolyline::cast(e).get()) {
      polyline2d(*p2, paper);
      return;
    } else if (OdDb3dPolyline* p3 = OdDb3dPolyline::cast(e).get()) {
      polyline3d(*p3, paper);
      return;
    } else if (OdDbBlockReference* ref = OdDbBlockReference::cast(e).get()) {
      if (OdDbTable::cast(e)) {
        drop(e->isA()->name());
        return;
      }
      insertEntity(*ref, paper);
      return;
    } else if (OdDbDimension* dim = OdDbDimension::cast(e).get()) {
      if (!dimensionEntity(*dim, paper)) {
        drop(e->isA()->name());
        return;
      }
    } else if (OdDbViewport* viewport = OdDbViewport::cast(e).get()) {
      // Viewports belong to the current paper space; elsewhere the format has no place for them.
      if (!paper) {
        drop(e->isA()->name());
        return;
      }
      viewportEntity(*viewport);
      return;
    } else if (OdDbPolyFaceMesh::cast(e) || OdDbPolygonMesh::cast(e)) {
      meshEntity(static_cast<const OdDbVertexOwner&>(*e), paper);
      return;
    } else if (OdDbUnsupportedEntity* raw = OdDbUnsupportedEntity::cast(e).get();
               raw && (raw->dxfName() == u"POLYLINE" || raw->dxfName() == u"DIMENSION")) {
      rawEntity(*raw, paper);
      return;
    } else {
      drop(e->isA()->name());
      return;
    }
    xdata(*e);
  }

  //! Writes the entity through its group table (DxfBasicEntities_p.h) when it is of one of those classes
  //! that R12 files carry.
  bool basicEntity(const OdDbEntity& e, bool paper) {
    return visitDxfBasicEntity(&e, [&]<class Class>(Class, const typename Class::Entity& x) {
      if (Class::kSince > OdDb::vAC1009) return false;
      head(e, Class::kName, paper);
      writeDxfGroups<typename Class::Data>(m_out, Class::kGroups, Class::capture(x), OdDb::vAC1009);
      return true;
    });
  }

  //! A paper-space viewport: the frame as groups, the view as the "MVIEW" extended data of application
  //! ACAD (version 16), frozen layers by name. Other ACAD extended data of the viewport would clash with
  //! it and is left out.
  void viewportEntity(const OdDbViewport& v) {
    head(v, "VIEWPORT", true);
    m_out.point(10, v.centerPoint());
    m_out.real(40, v.width());
    m_out.real(41, v.height());
    m_out.integer(68, v.isOn() ? 1 : 0);
    m_out.integer(69, v.number() > 0 ? v.number() : ++m_viewportNumber);
    m_out.text(1001, u"ACAD");
    m_out.text(1000, u"MVIEW");
    m_out.text(1002, u"{");
    m_out.integer(1070, 16);
    m_out.point(1010, v.viewTarget());
    m_out.point(1010, OdGePoint3d(v.viewDirection().x, v.viewDirection().y, v.viewDirection().z));
    m_out.real(1040, v.twistAngle() * kDeg);
    m_out.real(1040, v.viewHeight());
    m_out.real(1040, v.viewCenter().x);
    m_out.real(1040, v.viewCenter().y);
    m_out.real(1040, v.lensLength());
    m_out.real(1040, v.frontClipDistance());
    m_out.real(1040, v.backClipDistance());
    int viewMode = 0;
    if (v.isPerspectiveOn()) viewMode |= 1;
    if (v.isFrontClipOn()) viewMode |= 2;
    if (v.isBackClipOn()) viewMode |= 4;
    if (v.isUcsFollowModeOn()) viewMode |= 8;
    if (!v.isFrontClipAtEyeOn()) viewMode |= 16;
    m_out.integer(1070, viewMode);
    m_out.integer(1070, v.circleSides());
    m_out.integer(1070, v.isFastZoomOn() ? 1 : 0);
    m_out.integer(1070, (v.isUcsIconVisible() ? 1 : 0) | (v.isUcsIconAtOrigin() ? 2 : 0));
    m_out.integer(1070, v.isSnapOn() ? 1 : 0);
    m_out.integer(1070, v.isGridOn() ? 1 : 0);
    m_out.integer(1070, v.isSnapIsometric() ? 1 : 0);
    m_out.integer(1070, 0);  // isometric plane
    m_out.real(1040, v.snapAngle() * kDeg);
    m_out.real(1040, v.snapBasePoint().x);
    m_out.real(1040, v.snapBasePoint().y);
    m_out.real(1040, v.snapIncrement().x);
    m_out.real(1040, v.snapIncrement().y);
    m_out.real(1040, v.gridIncrement().x);
    m_out.real(1040, v.gridIncrement().y);
    m_out.integer(1070, v.isHiddenLinesRemoved() ? 1 : 0);
    m_out.text(1002, u"{");
    OdDbObjectIdArray frozen;
    v.getFrozenLayerList(frozen);
    for (const OdDbObjectId& layer : frozen) {
      if (layer.isErased()) continue;
      const OdString name = recordName(layer);
      if (!name.isEmpty()) m_out.text(1003, name);
    }
    m_out.text(1002, u"}");
    m_out.text(1002, u"}");
    xdata(v, u"ACAD");
  }

  //! The dimension kinds this version knows (arc and jogged radial dimensions came later: false), through
  //! their group tables (DxfDimensions_p.h).
  bool dimensionEntity(const OdDbDimension& d, bool paper) {
    return visitDxfDimension(&d, [&]<class Kind>(Kind, const typename Kind::Entity& e) {
      if (Kind::kSince > OdDb::vAC1009) return false;
      head(d, "DIMENSION", paper);
      writeDxfGroups<DxfDimensionData>(m_out, Kind::kGroups, Kind::capture(e), OdDb::vAC1009);
      return true;
    });
  }

  //! Polyface and polygon meshes: the POLYLINE head, the vertices (and face records), the end marker.
  void meshEntity(const OdDbVertexOwner& owner, bool paper) {
    const OdDbPolygonMesh* grid = OdDbPolygonMesh::cast(&owner).get();
    head(owner, "POLYLINE", paper);
    if (grid)
      writeDxfGroups<DxfPolylineData>(m_out, DxfPolygonMesh::kGroups, DxfPolygonMesh::capture(*grid), OdDb::vAC1009);
    else
      writeDxfGroups<DxfPolylineData>(m_out, DxfPolyFaceMesh::kGroups,
                                      DxfPolyFaceMesh::capture(static_cast<const OdDbPolyFaceMesh&>(owner)),
                                      OdDb::vAC1009);
    xdata(owner);
    const auto vertex = [&]<class Class>(Class, const auto& v) {
      head(v, Class::kName, paper, 0);
      writeDxfGroups<DxfMeshVertexData>(m_out, Class::kGroups, Class::capture(v), OdDb::vAC1009);
      xdata(v);
    };
    for (const OdDbObjectId& id : owner.vertexIds()) {
      if (id.isErased()) continue;
      OdDbObjectPtr o = id.openObject();
      if (const OdDbFaceRecord* f = OdDbFaceRecord::cast(o).get())
        vertex(DxfFaceRecord{}, *f);
      else if (const OdDb3dPolylineVertex* v = OdDb3dPolylineVertex::cast(o).get(); v && grid)
        vertex(DxfPolygonMeshVertex{}, *v);
      else if (v)
        vertex(DxfPolyFaceMeshVertex{}, *v);
    }
    seqend(owner, paper);
  }

  //! Meshes and dimensions the kit keeps as their groups: written back in this version's form (no
  //! subclass markers, owners, reactors or later groups; vertices and the end marker with fresh handles).
  void rawEntity(const OdDbUnsupportedEntity& e, bool paper) {
    const bool dimension = e.dxfName() == u"DIMENSION";
    head(e, dimension ? "DIMENSION" : "POLYLINE", paper);
    const char* p = reinterpret_cast<const char*>(e.rawData().asArrayPtr());
    const char* end = p + e.rawData().size();
    bool inHead = true;
    bool inReactors = false;
    while (p < end) {
      const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
      if (!nl) break;
      int code = 0;
      std::from_chars(p, nl, code);
      p = nl + 1;
      const char* nl2 = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
      if (!nl2) break;
      const std::string_view value(p, static_cast<std::size_t>(nl2 - p));
      p = nl2 + 1;
      if (code == 102) {
        inReactors = !value.empty() && value.front() == '{';
        continue;
      }
      if (inReactors || code == 100 || code == 5 || code == 330 || code == 360 || (code > 239 && code < 1000)) continue;
      if (inHead && (code == 8 || code == 6 || code == 62 || code == 67)) continue;  // written by head()
      if (dimension && !dimensionGroup(code)) continue;
      if (code == 0) {
        inHead = false;
        m_out.raw(0, value);
        m_out.handle(5, fresh());
        continue;
      }
      rawValue(code, value);
    }
  }
  //! The groups of an AC1009 DIMENSION: block, style, text, definition points, angles, type, normal.
  static bool dimensionGroup(int code) {
    if (code >= 10 && code <= 16) return true;
    if (code >= 20 && code <= 26) return true;
    if (code >= 30 && code <= 36) return true;
    return code == 1 || code == 2 || code == 3 || code == 40 || (code >= 50 && code <= 53) || code == 70 ||
           code == 210 || code == 220 || code == 230;
  }
  //! A raw group's text as the group's kind (binary files store numbers as numbers).
  void rawValue(int code, std::string_view value) {
    Group g;
    g.code = code;
    g.text = value;
    switch (groupKind(code)) {
      case GroupKind::Double:
        m_out.real(code, parseDouble(g));
        return;
      case GroupKind::Int16:
      case GroupKind::Int32:
      case GroupKind::Int64:
      case GroupKind::Bool:
        m_out.integer(code, parseInt(g));
        return;
      default:
        m_out.raw(code, value);
        return;
    }
  }

  void textEntity(const OdDbText& t, bool paper, std::uint64_t handle) {
    visitDxfTextEntity(&t, [&]<class Class>(Class, const typename Class::Entity& x) {
      head(t, Class::kName, paper, handle);
      DxfTextData d = Class::capture(x);
      d.style = recordName(t.textStyle());
      writeDxfGroups<DxfTextData>(m_out, Class::kGroups, d, OdDb::vAC1009);
      return true;
    });
  }

  //! One TEXT per paragraph, placed as the attachment point places the paragraph's line.
  void mtextEntity(const OdDbMText& m, bool paper) {
    std::vector<std::u16string> lines = plainParagraphs(m.contents().view());
    const int n = static_cast<int>(lines.size());
    const double step = m.textHeight() * 5.0 / 3.0 * m.lineSpacingFactor();
    const OdGeVector3d nrm = m.normal();
    const OdGeVector3d x = m.direction();
    const OdGeVector3d y = nrm.crossProduct(x).normal();
    const int attach = static_cast<int>(m.attachment());
    const int row = (attach - 1) / 3;     // 0 top, 1 middle, 2 bottom
    const int column = (attach - 1) % 3;  // 0 left, 1 centre, 2 right
    const OdGeMatrix3d toOcs = OdGeMatrix3d::worldToPlane(nrm);
    const OdString style = recordName(m.textStyle());
    for (int i = 0; i < n; ++i) {
      const double shift = row == 0 ? -i * step : row == 1 ? ((n - 1) / 2.0 - i) * step : (n - 1 - i) * step;
      OdGePoint3d at = m.location() + y * shift;
      if (nrm != OdGeVector3d::kZAxis) at.transformBy(toOcs);
      head(m, "TEXT", paper, i == 0 ? m.objectId().getHandle().value() : 0);
      DxfTextData d;
      d.position = d.alignment = at;
      d.height = m.textHeight();
      d.value = OdString(lines[static_cast<std::size_t>(i)].c_str());
      d.rotation = m.rotation();
      d.style = style;
      d.horizontal = column;
      d.vertical = 3 - row;
      d.normal = nrm;
      writeDxfGroups<DxfTextData>(m_out, DxfText::kGroups, d, OdDb::vAC1009);
      if (i == 0) xdata(m);
    }
  }

  //! A POLYLINE head for `e` through the rows of its class.
  template <class Class = Dxf2dPolyline>
  void polylineHead(const OdDbEntity& e, bool paper, const DxfPolylineData& d) {
    head(e, Class::kName, paper);
    writeDxfGroups<DxfPolylineData>(m_out, Class::kGroups, d, OdDb::vAC1009);
  }
  //! A VERTEX of the polyline `owner` writes for an entity of another class (a fresh handle).
  template <class Class = Dxf2dVertex>
  void vertexOf(const OdDbEntity& owner, bool paper, const DxfVertexData& d) {
    head(owner, Class::kName, paper, 0);
    writeDxfGroups<DxfVertexData>(m_out, Class::kGroups, d, OdDb::vAC1009);
  }
  //! A vertex entity of a 2D or 3D polyline (of default widths `owner`'s), with its extended data.
  template <class Class>
  void vertexEntity(const typename Class::Entity& v, bool paper, const DxfPolylineData& owner) {
    head(v, Class::kName, paper);
    DxfVertexData d = Class::capture(v);
    d.polylineStartWidth = owner.startWidth;
    d.polylineEndWidth = owner.endWidth;
    writeDxfGroups<DxfVertexData>(m_out, Class::kGroups, d, OdDb::vAC1009);
    xdata(v);
  }
  void seqend(const OdDbEntity& owner, bool paper) {
    m_out.raw(0, "SEQEND");
    m_out.handle(5, fresh());
    if (paper) m_out.integer(67, 1);
    const OdString layer = recordName(owner.layerId());
    m_out.text(8, layer.isEmpty() ? OdString(u"0") : layer);
  }

  //! A 2D POLYLINE: the constant width at every vertex, else the vertices' own.
  void lwpolyline(const OdDbPolyline& pl, bool paper) {
    DxfPolylineData d;
    d.origin = OdGePoint3d(0, 0, pl.elevation());
    d.flags = pl.isClosed() ? 1 : 0;
    d.thickness = pl.thickness();
    d.startWidth = d.endWidth = pl.getConstantWidth();
    d.normal = pl.normal();
    polylineHead(pl, paper, d);
    xdata(pl);
    for (unsigned i = 0; i < pl.numVerts(); ++i) {
      OdGePoint2d p;
      pl.getPointAt(i, p);
      DxfVertexData v;
      v.position = OdGePoint3d(p.x, p.y, pl.elevation());
      pl.getWidthsAt(i, v.startWidth, v.endWidth);
      if (pl.getConstantWidth() != 0) v.startWidth = v.endWidth = pl.getConstantWidth();
      v.bulge = pl.getBulgeAt(i);
      vertexOf(pl, paper, v);
    }
    seqend(pl, paper);
  }

  //! A curve as a POLYLINE through points of `f` on [t0, t1]: a 2D one in the plane of its normal when
  //! it has one, else a 3D one. Spans are halved until the middle of each lies within 0.5 % of the
  //! curve's extents from its chord.
  void sampled(const OdDbEntity& e, bool paper, OdGeVector3d nrm, bool closed, double t0, double t1, int spans,
               const std::function<OdGePoint3d(double)>& f) {
    OdGeExtents3d ext;
    double tol = 0;
    if (e.getGeomExtents(ext) == eOk) tol = 0.005 * (ext.maxPoint() - ext.minPoint()).length();
    std::vector<OdGePoint3d> pts;
    if (!(t1 > t0) || !std::isfinite(t0) || !std::isfinite(t1)) {
      pts = {f(t0), f(t0)};
    } else {
      pts.push_back(f(t0));
      std::function<void(double, double, const OdGePoint3d&, const OdGePoint3d&, int)> split =
          [&](double a, double b, const OdGePoint3d& pa, const OdGePoint3d& pb, int depth) {
            const double mid = 0.5 * (a + b);
            const OdGePoint3d pm = f(mid);
            const OdGeVector3d chord = pb - pa;
            const double len = chord.length();
            double dev = len > 0 ? (pm - pa).crossProduct(chord).length() / len : (pm - pa).length();
            // The quarter points too: an S-shaped span can cross its chord in the middle.
            for (double q : {0.25, 0.75}) {
              const OdGePoint3d pq = f(a + q * (b - a));
              dev = std::max(dev, len > 0 ? (pq - pa).crossProduct(chord).length() / len : (pq - pa).length());
            }
            if (depth < 14 && dev > tol) {
              split(a, mid, pa, pm, depth + 1);
              split(mid, b, pm, pb, depth + 1);
            } else {
              pts.push_back(pb);
            }
          };
      OdGePoint3d prev = pts.front();
      for (int i = 1; i <= spans; ++i) {
        const double b = i == spans ? t1 : t0 + (t1 - t0) * i / spans;
        const OdGePoint3d pb = f(b);
        split(t0 + (t1 - t0) * (i - 1) / spans, b, prev, pb, 0);
        prev = pb;
      }
      if (closed && pts.size() > 2) pts.pop_back();
    }
    const bool planar = nrm.length() > 0.5;
    DxfPolylineData d;
    DxfVertexData v;
    if (planar) {
      const OdGeMatrix3d toOcs = OdGeMatrix3d::worldToPlane(nrm.normal());
      OdGePoint3d first = pts.front();
      first.transformBy(toOcs);
      d.origin = OdGePoint3d(0, 0, first.z);
      d.flags = closed ? 1 : 0;
      d.normal = nrm.normal();
      polylineHead(e, paper, d);
      xdata(e);
      for (OdGePoint3d p : pts) {
        p.transformBy(toOcs);
        v.position = OdGePoint3d(p.x, p.y, first.z);
        vertexOf(e, paper, v);
      }
    } else {
      d.flags = 8 | (closed ? 1 : 0);
      polylineHead<Dxf3dPolyline>(e, paper, d);
      xdata(e);
      v.flags = 32;
      for (const OdGePoint3d& p : pts) {
        v.position = p;
        vertexOf<Dxf3dVertex>(e, paper, v);
      }
    }
    seqend(e, paper);
  }

  void polyline2d(const OdDb2dPolyline& p2, bool paper) {
    const DxfPolylineData d = Dxf2dPolyline::capture(p2);
    polylineHead(p2, paper, d);
    xdata(p2);
    for (const OdDbObjectId& id : p2.vertexIds()) {
      if (id.isErased()) continue;
      OdDbObjectPtr o = id.openObject();
      if (const OdDb2dVertex* v = OdDb2dVertex::cast(o).get()) vertexEntity<Dxf2dVertex>(*v, paper, d);
    }
    seqend(p2, paper);
  }

  void polyline3d(const OdDb3dPolyline& p3, bool paper) {
    const DxfPolylineData d = Dxf3dPolyline::capture(p3);
    polylineHead<Dxf3dPolyline>(p3, paper, d);
    xdata(p3);
    for (const OdDbObjectId& id : p3.vertexIds()) {
      if (id.isErased()) continue;
      OdDbObjectPtr o = id.openObject();
      if (const OdDb3dPolylineVertex* v = OdDb3dPolylineVertex::cast(o).get()) vertexEntity<Dxf3dVertex>(*v, paper, d);
    }
    seqend(p3, paper);
  }

  void insertEntity(const OdDbBlockReference& r, bool paper) {
    // A reference to a block the file does not hold (a dropped paper layout) has nothing to insert.
    const OdDbObjectId block = r.blockTableRecord();
    if (std::find(m_blocks.begin(), m_blocks.end(), block) == m_blocks.end() || block == m_modelSpace ||
        block == m_paperSpace) {
      drop(r.isA()->name());
      return;
    }
    std::vector<OdDbObjectId> attributes;
    for (const OdDbObjectId& a : r.attributeIds()) {
      if (!a.isErased() && OdDbAttribute::cast(a.openObject())) attributes.push_back(a);
    }
    head(r, "INSERT", paper);
    DxfInsertData d = DxfBlockReference::capture(r);
    d.follows = attributes.empty() ? 0 : 1;
    d.name = recordName(block);
    writeDxfGroups(m_out, dxfInsertGroupsOf(r), d, OdDb::vAC1009);
    xdata(r);
    if (attributes.empty()) return;
    for (const OdDbObjectId& a : attributes) {
      OdDbObjectPtr o = a.openObject();
      const OdDbAttribute* att = OdDbAttribute::cast(o).get();
      textEntity(*att, paper, att->objectId().getHandle().value());
      xdata(*att);
    }
    seqend(r, paper);
  }

  void section(const char* name) {
    m_out.raw(0, "SECTION");
    m_out.raw(2, name);
  }
  void endsec() { m_out.raw(0, "ENDSEC"); }

  OdDbDatabase* m_db;
  DxfGroupWriter m_out;
  OdDbAuditInfo* m_audit;
  std::uint64_t m_next = 1;
  int m_viewportNumber = 1;  // the last number given to a viewport without one (1: the paper space's own)
  OdDbObjectId m_modelSpace;
  OdDbObjectId m_paperSpace;
  std::vector<OdDbObjectId> m_blocks;
  std::set<std::string> m_dropped;
};

}  // namespace

void odDxfWriteR12(OdDbDatabase* db, OdStreamBuf* stream, bool binary, OdDbAuditInfo* audit) {
  kitmem::orOutOfMemory(u"write the drawing", [&] { R12Writer::write(db, stream, binary, audit); });
}
