// The proxy-graphics command stream replayed through the graphics interface: a bounded cursor over the
// bytes, and one decoding step per command group. Every count is checked against the bytes left before
// anything is allocated.
#include "kit/OdGiProxyGraphicsReader.h"

#include "kit/OdDbDatabase.h"
#include "kit/OdDbSymbolTable.h"

#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kPointBytes = 24;

//! Reads little-endian words, doubles, points and padded strings; a read past the end clears ok().
class ProxyCursor {
 public:
  ProxyCursor(const OdUInt8* data, std::size_t size) noexcept : m_at(data), m_left(size) {}

  bool ok() const noexcept { return m_ok; }
  std::size_t left() const noexcept { return m_left; }
  const OdUInt8* at() const noexcept { return m_at; }
  void fail() noexcept { m_ok = false; }
  void skip(std::size_t bytes) noexcept {
    if (bytes > m_left) {
      fail();
      bytes = m_left;
    }
    m_at += bytes;
    m_left -= bytes;
  }

  OdUInt32 word() noexcept {
    OdUInt8 bytes[4] = {};
    copy(bytes, 4);
    return OdUInt32(bytes[0]) | (OdUInt32(bytes[1]) << 8) | (OdUInt32(bytes[2]) << 16) | (OdUInt32(bytes[3]) << 24);
  }
  OdInt32 int32() noexcept { return static_cast<OdInt32>(word()); }
  double real() noexcept {
    OdUInt8 bytes[8] = {};
    copy(bytes, 8);
    OdUInt64 bits = 0;
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | bytes[i];
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  OdGePoint3d point() noexcept {
    const double x = real();
    const double y = real();
    return OdGePoint3d(x, y, real());
  }
  OdGeVector3d vector() noexcept { return point() - OdGePoint3d::kOrigin; }

  //! `count` items of `itemBytes` fit in what is left (a failure otherwise).
  bool holds(OdUInt64 count, std::size_t itemBytes) noexcept {
    if (count > m_left / itemBytes) fail();
    return m_ok;
  }
  std::vector<OdGePoint3d> points(OdUInt32 count) {
    std::vector<OdGePoint3d> result;
    if (!holds(count, kPointBytes)) return result;
    result.reserve(count);
    for (OdUInt32 i = 0; i < count; ++i) result.push_back(point());
    return result;
  }
  //! A NUL-terminated one-byte string padded to four bytes; the padding may be cut by the end.
  OdString narrowString() {
    const void* end = std::memchr(m_at, 0, m_left);
    if (end == nullptr) {
      fail();
      return OdString();
    }
    const std::size_t length = static_cast<std::size_t>(static_cast<const OdUInt8*>(end) - m_at);
    std::u16string text(m_at, m_at + length);
    skipPadded(length + 1);
    return OdString(text.c_str(), static_cast<int>(text.size()));
  }
  //! A NUL-terminated two-byte string padded to four bytes.
  OdString wideString() {
    std::u16string text;
    for (std::size_t at = 0; at + 1 < m_left; at += 2) {
      const char16_t unit = static_cast<char16_t>(m_at[at] | (m_at[at + 1] << 8));
      if (unit == 0) {
        skipPadded(at + 2);
        return OdString(text.c_str(), static_cast<int>(text.size()));
      }
      text.push_back(unit);
    }
    fail();
    return OdString();
  }

 private:
  void copy(OdUInt8* out, std::size_t bytes) noexcept {
    if (bytes > m_left) {
      fail();
      return;
    }
    std::memcpy(out, m_at, bytes);
    skip(bytes);
  }
  void skipPadded(std::size_t bytes) noexcept {
    const std::size_t padded = (bytes + 3) / 4 * 4;
    skip(padded <= m_left ? padded : m_left);
  }

  const OdUInt8* m_at;
  std::size_t m_left;
  bool m_ok = true;
};

OdGiArcType arcTypeOf(OdUInt32 value) noexcept {
  return value <= kOdGiArcChord ? static_cast<OdGiArcType>(value) : kOdGiArcSimple;
}

//! The live record at `index` of a symbol table, in order of appearance; null past the end.
OdDbObjectId recordAt(OdDbObjectId tableId, OdUInt32 index) {
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.openObject());
  if (table.isNull()) return OdDbObjectId();
  OdUInt32 seen = 0;
  for (const OdDbObjectId& id : table->recordIds()) {
    if (id.isErased()) continue;
    if (seen++ == index) return id;
  }
  return OdDbObjectId();
}

//! One replay: decodes a command's data and makes its call; counts the transforms it pushed.
class ProxyReplay {
 public:
  ProxyReplay(OdGiWorldDraw& draw, OdDbDatabase* database) : m_draw(draw), m_database(database) {}
  ~ProxyReplay() {
    for (; m_pushed > 0; --m_pushed) geometry().popModelTransform();
  }
  ProxyReplay(const ProxyReplay&) = delete;
  ProxyReplay& operator=(const ProxyReplay&) = delete;

  void command(OdUInt32 code, ProxyCursor& in) {
    if (curve(code, in) || polygonal(code, in) || text(code, in) || trait(code, in) || transform(code, in)) {
      return;
    }
    // Unknown commands (and those without an interface call, such as clip boundaries and the bit-coded
    // lightweight polyline) are skipped by their size.
  }

 private:
  using R = OdGiProxyGraphicsReader;
  OdGiWorldGeometry& geometry() const { return m_draw.geometry(); }
  OdGiSubEntityTraits& traits() const { return m_draw.subEntityTraits(); }

  bool curve(OdUInt32 code, ProxyCursor& in) {
    switch (code) {
      case R::kExtents: {
        const OdGePoint3d corners[2] = {in.point(), in.point()};
        if (in.ok()) geometry().setExtents(corners);
        return true;
      }
      case R::kCircle: {
        const OdGePoint3d center = in.point();
        const double radius = in.real();
        const OdGeVector3d normal = in.vector();
        if (in.ok()) geometry().circle(center, radius, normal);
        return true;
      }
      case R::kCircle3Points: {
        const OdGePoint3d p1 = in.point();
        const OdGePoint3d p2 = in.point();
        const OdGePoint3d p3 = in.point();
        if (in.ok()) geometry().circle(p1, p2, p3);
        return true;
      }
      case R::kCircularArc:
        return circularArc(in);
      case R::kCircularArc3Points: {
        const OdGePoint3d p1 = in.point();
        const OdGePoint3d p2 = in.point();
        const OdGePoint3d p3 = in.point();
        const OdGiArcType type = arcTypeOf(in.word());
        if (in.ok()) geometry().circularArc(p1, p2, p3, type);
        return true;
      }
      case R::kXline:
      case R::kRay: {
        const OdGePoint3d p1 = in.point();
        const OdGePoint3d p2 = in.point();
        if (!in.ok()) return true;
        code == R::kXline ? geometry().xline(p1, p2) : geometry().ray(p1, p2);
        return true;
      }
      default:
        return false;
    }
  }

  bool circularArc(ProxyCursor& in) {
    const OdGePoint3d center = in.point();
    const double radius = in.real();
    const OdGeVector3d normal = in.vector();
    const OdGeVector3d start = in.vector();
    const double sweep = in.real();
    const OdGiArcType type = arcTypeOf(in.word());
    if (in.ok()) geometry().circularArc(center, radius, normal, start, sweep, type);
    return true;
  }

  bool polygonal(OdUInt32 code, ProxyCursor& in) {
    switch (code) {
      case R::kPolyline:
      case R::kPolygon:
      case R::kPolylineWithNormal:
        return polyline(code, in);
      case R::kMesh:
        return mesh(in);
      case R::kShell:
        return shell(in);
      default:
        return false;
    }
  }

  bool polyline(OdUInt32 code, ProxyCursor& in) {
    const std::vector<OdGePoint3d> points = in.points(in.word());
    const OdGeVector3d normal = code == R::kPolylineWithNormal ? in.vector() : OdGeVector3d::kZAxis;
    if (!in.ok() || points.empty()) return true;
    const OdInt32 count = static_cast<OdInt32>(points.size());
    if (code == R::kPolygon) {
      geometry().polygon(count, points.data());
    } else {
      geometry().polyline(count, points.data(), code == R::kPolylineWithNormal ? &normal : nullptr);
    }
    return true;
  }

  bool mesh(ProxyCursor& in) {
    const OdUInt32 rows = in.word();
    const OdUInt32 columns = in.word();
    const std::vector<OdGePoint3d> points =
        in.points(OdUInt64(rows) * columns > 0xFFFFFFFFu ? 0xFFFFFFFFu : rows * columns);
    // The edge, face and vertex data that may follow are not passed on.
    if (in.ok() && !points.empty()) {
      geometry().mesh(static_cast<OdInt32>(rows), static_cast<OdInt32>(columns), points.data());
    }
    return true;
  }

  bool shell(ProxyCursor& in) {
    const std::vector<OdGePoint3d> points = in.points(in.word());
    const OdUInt32 entries = in.word();
    std::vector<OdInt32> faces;
    if (in.holds(entries, 4)) {
      faces.reserve(entries);
      for (OdUInt32 i = 0; i < entries; ++i) faces.push_back(in.int32());
    }
    if (!in.ok() || !validFaceList(faces, points.size())) {
      in.fail();
      return true;
    }
    if (!faces.empty()) {
      geometry().shell(static_cast<OdInt32>(points.size()), points.data(), static_cast<OdInt32>(faces.size()),
                       faces.data());
    }
    return true;
  }

  //! Every face is a non-zero vertex count followed by that many indexes of existing vertices.
  static bool validFaceList(const std::vector<OdInt32>& faces, std::size_t vertices) {
    for (std::size_t at = 0; at < faces.size();) {
      const OdInt64 count = faces[at] < 0 ? -OdInt64(faces[at]) : OdInt64(faces[at]);
      if (count == 0 || OdUInt64(count) > faces.size() - at - 1) return false;
      for (OdInt64 i = 1; i <= count; ++i) {
        const OdInt32 index = faces[at + static_cast<std::size_t>(i)];
        if (index < 0 || static_cast<std::size_t>(index) >= vertices) return false;
      }
      at += static_cast<std::size_t>(count) + 1;
    }
    return true;
  }

  bool text(OdUInt32 code, ProxyCursor& in) {
    if (code != R::kText && code != R::kText2 && code != R::kUnicodeText && code != R::kUnicodeText2) return false;
    const bool wide = code == R::kUnicodeText || code == R::kUnicodeText2;
    const OdGePoint3d position = in.point();
    const OdGeVector3d normal = in.vector();
    const OdGeVector3d direction = in.vector();
    if (code == R::kText || code == R::kUnicodeText) {
      const double height = in.real();
      const double width = in.real();
      const double oblique = in.real();
      const OdString msg = wide ? in.wideString() : in.narrowString();
      if (in.ok()) geometry().text(position, normal, direction, height, width, oblique, msg);
      return true;
    }
    styledText(in, wide, position, normal, direction);
    return true;
  }

  void styledText(ProxyCursor& in, bool wide, const OdGePoint3d& position, const OdGeVector3d& normal,
                  const OdGeVector3d& direction) {
    const OdString msg = wide ? in.wideString() : in.narrowString();
    in.word();  // the length of the string, implied by its terminator
    const bool raw = in.word() != 0;
    OdGiTextStyle style;
    style.setTextSize(in.real());
    style.setXScale(in.real());
    style.setObliquingAngle(in.real());
    in.real();  // tracking percentage
    const OdUInt32 backwards = in.word();
    const OdUInt32 upsideDown = in.word();
    const OdUInt32 vertical = in.word();
    in.word();  // underlined
    in.word();  // overlined
    style.setFlags((backwards ? OdGiTextStyle::kBackwards : 0u) | (upsideDown ? OdGiTextStyle::kUpsideDown : 0u) |
                   (vertical ? OdGiTextStyle::kVertical : 0u));
    style.setFileName(wide ? in.wideString() : in.narrowString());
    style.setBigFontFileName(wide ? in.wideString() : in.narrowString());
    if (!in.ok()) return;
    geometry().text(position, normal, direction, msg.c_str(), static_cast<OdInt32>(msg.getLength()), raw, &style);
  }

  bool trait(OdUInt32 code, ProxyCursor& in) {
    switch (code) {
      case R::kColor: {
        const OdUInt32 color = in.word();
        if (in.ok() && color <= OdCmEntityColor::kACIbyLayer) traits().setColor(static_cast<OdUInt16>(color));
        return true;
      }
      case R::kTrueColor:
        return trueColor(in);
      case R::kLayer:
      case R::kLinetype:
        return tableTrait(code, in);
      case R::kMarker: {
        const OdInt32 marker = in.int32();
        if (in.ok()) traits().setSelectionMarker(marker);
        return true;
      }
      case R::kFill: {
        const OdUInt32 fill = in.word();
        if (in.ok()) traits().setFillType(fill != 0 ? kOdGiFillAlways : kOdGiFillNever);
        return true;
      }
      case R::kLineWeight: {
        const OdInt32 weight = in.int32();
        if (in.ok()) traits().setLineWeight(static_cast<OdDb::LineWeight>(weight));
        return true;
      }
      default:
        return realTrait(code, in);
    }
  }

  bool realTrait(OdUInt32 code, ProxyCursor& in) {
    switch (code) {
      case R::kLinetypeScale: {
        const double scale = in.real();
        if (in.ok()) traits().setLineTypeScale(scale);
        return true;
      }
      case R::kThickness: {
        const double thickness = in.real();
        if (in.ok()) traits().setThickness(thickness);
        return true;
      }
      case R::kPlotStyleName: {
        const OdUInt32 type = in.word();
        if (in.ok() && type <= OdDb::kPlotStyleNameById) {
          traits().setPlotStyleName(static_cast<OdDb::PlotStyleNameType>(type));
        }
        return true;
      }
      default:
        return false;
    }
  }

  //! The word holds the colour method in its high byte and red, green, blue below it.
  bool trueColor(ProxyCursor& in) {
    const OdUInt32 word = in.word();
    if (!in.ok()) return true;
    const OdUInt32 method = word >> 24;
    if (method == OdCmEntityColor::kByColor) {
      traits().setTrueColor(OdCmEntityColor(OdUInt8(word >> 16), OdUInt8(word >> 8), OdUInt8(word)));
    } else if (method == OdCmEntityColor::kByLayer) {
      traits().setColor(OdCmEntityColor::kACIbyLayer);
    } else if (method == OdCmEntityColor::kByBlock) {
      traits().setColor(OdCmEntityColor::kACIbyBlock);
    } else if (method == OdCmEntityColor::kByACI && (word & 0xFFFF) <= 255) {
      traits().setColor(static_cast<OdUInt16>(word & 0xFFFF));
    }
    return true;
  }

  bool tableTrait(OdUInt32 code, ProxyCursor& in) {
    const OdUInt32 index = in.word();
    if (!in.ok() || m_database == nullptr) return true;
    const bool layer = code == R::kLayer;
    const OdDbObjectId id = recordAt(layer ? m_database->getLayerTableId() : m_database->getLinetypeTableId(), index);
    if (id.isNull()) return true;
    layer ? traits().setLayer(id) : traits().setLineType(id);
    return true;
  }

  bool transform(OdUInt32 code, ProxyCursor& in) {
    if (code == R::kPopMatrix) {
      if (m_pushed > 0) {
        geometry().popModelTransform();
        --m_pushed;
      }
      return true;
    }
    if (code != R::kPushMatrix && code != R::kPushMatrix2) return false;
    OdGeMatrix3d matrix;
    for (unsigned int row = 0; row < 4; ++row) {
      for (unsigned int column = 0; column < 4; ++column) matrix(row, column) = in.real();
    }
    if (!in.ok()) return true;
    geometry().pushModelTransform(matrix);
    ++m_pushed;
    return true;
  }

  OdGiWorldDraw& m_draw;
  OdDbDatabase* m_database;
  unsigned int m_pushed = 0;
};

}  // namespace

OdResult OdGiProxyGraphicsReader::replay(OdGiWorldDraw& worldDraw) {
  m_commandsRead = 0;
  if (m_size == 0) return eOk;
  ProxyCursor stream(m_data, m_size);
  const OdUInt32 total = stream.word();
  const OdUInt32 count = stream.word();
  if (!stream.ok() || total < 8 || total > m_size) return eInvalidInput;
  ProxyCursor body(m_data + 8, total - 8);
  if (!body.holds(count, 8)) return eInvalidInput;
  ProxyReplay replay(worldDraw, m_database);
  for (OdUInt32 i = 0; i < count; ++i) {
    const OdUInt32 size = body.word();
    const OdUInt32 code = body.word();
    if (!body.ok() || size < 8 || size - 8 > body.left()) return eInvalidInput;
    ProxyCursor data(body.at(), size - 8);
    replay.command(code, data);
    if (!data.ok()) return eInvalidInput;
    body.skip(size - 8);
    ++m_commandsRead;
  }
  return eOk;
}
