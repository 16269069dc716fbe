// The list command: selection, then one listing per entity, block by block.
#include "plugins/edit/KvListCommand.h"

#include "control/api/Tarvo.h"

#include "drawing/complex/KcDbHatch.h"
#include "drawing/complex/KcDbMText.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/complex/KcDbSpline.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbDictionaryIterator.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbSymbolTableIterator.h"
#include "drawing/database/KcDbTextStyleTable.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/dimensions/KcDbDimension.h"
#include "drawing/document/KvColorServices.h"
#include "drawing/editor/KvEditorFunctions.h"
#include "drawing/editor/KvxDbgSelSet.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbAttribute.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbEllipse.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbPoint.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/more-entities/KcDbRasterImage.h"
#include "drawing/more-entities/KcDbRasterImageDef.h"
#include "drawing/more-entities/KcDbXline.h"
#include "drawing/more-entities/KcDbXrecord.h"
#include "drawing/runtime/KcDbHandle.h"
#include "drawing/runtime/KvCommandLinePrint.h"
#include "drawing/runtime/KvResultList.h"

#include <functional>
#include <map>

namespace {

using Lister = std::function<void(const KcDbEntity&)>;

// Prints the properties of selected entities on the command line and changes none of them.
// CKvList::run selects, prints the count between two separators and passes each id to
// CKvList::list, which opens the entity for reading and prints four blocks in a fixed order:
// common properties, geometry, extended data and extension dictionary records. The geometry block
// is chosen by class name from a table of lister functions. The entity stays open through all four
// blocks, so the helpers can take it by reference and leave closing it to list.
constexpr PCXSTR kYes = u"是";
constexpr PCXSTR kNo = u"否";

PCXSTR YesNo(bool value) { return value ? kYes : kNo; }

// The label becomes part of the format string, so it must not contain a percent sign. The line end
// is included, and callers add none.
void PrintPoint(PCXSTR label, const KcGePoint3d& p) {
  const CString format = CString(label) + u":X = %.6lf\tY = %.6lf\tZ = %.6lf\n";
  Kv::kcutPrintf(format.GetString(), p.x, p.y, p.z);
}

// Borrows the point layout: the components appear as X, Y and Z, with the label alone telling a
// direction from a position.
void PrintVector(PCXSTR label, const KcGeVector3d& v) { PrintPoint(label, KcGePoint3d(v.x, v.y, v.z)); }

// The run-time class name, which serves both as the printed type and as the key for the lister
// table in PrintGeometry. It is empty when the entity reports no class, and then no lister is
// found.
CString ClassName(const KcDbEntity& entity) {
  const KcRxClass* type = entity.isA();
  return type != nullptr ? CString(type->name()) : CString();
}

void PrintCommon(const KcDbEntity& entity) {
  const CString name = ClassName(entity);
  CString colour;
  unsigned long rgb = 0;
  Kv::kcedGetColorInformation(entity.color(), colour, rgb);
  KcDbHandle handle;
  entity.getAcDbHandle(handle);
  // The buffer has the size the handle class itself names for its text form and starts zeroed, so
  // it is a terminated string from the outset.
  XCHAR hex[KcDbHandle::kTextBufferLength] = {};
  handle.getIntoAsciiBuffer(hex);
  Kv::kcutPrintf(u"\n类型:%s(%s)\n\t图层:%s\n\t颜色:%s\n\t线型:%s\n\t显示顺序:%d\n\t句柄:%s\n",
                 KvListCommand::TypeLabel(name).GetString(), name.GetString(), entity.layerEx().GetString(),
                 colour.GetString(), entity.linetypeEx().GetString(),
                 static_cast<int>(Tarvo::GetEntityDrawOrder(const_cast<KcDbEntity*>(&entity))), hex);
}

void ListArc(const KcDbEntity& entity) {
  const auto& arc = static_cast<const KcDbArc&>(entity);
  const double start = arc.startAngle(), end = arc.endAngle();
  // An arc whose end angle is not above its start passes through angle zero, so a full turn is
  // added. From 5.5 to 0.5 the sweep is 6.2831853 - 5.0 = 1.2831853, and with radius 2 the printed
  // length is 2.566. Equal angles count as a full circle.
  const double sweep = end > start ? end - start : 6.2831853 - (start - end);
  PrintPoint(u"圆心位置", arc.center());
  Kv::kcutPrintf(u"半径:%.3lf\n", arc.radius());
  Kv::kcutPrintf(u"开始弧度:%.3lf\n", start);
  Kv::kcutPrintf(u"结束弧度:%.3lf\n", end);
  Kv::kcutPrintf(u"长度:%.3lf\n", arc.radius() * sweep);
}

void ListCircle(const KcDbEntity& entity) {
  const auto& circle = static_cast<const KcDbCircle&>(entity);
  PrintPoint(u"圆心位置", circle.center());
  Kv::kcutPrintf(u"半径:%.3lf\n", circle.radius());
}

void ListBlockReference(const KcDbEntity& entity) {
  const auto& reference = static_cast<const KcDbBlockReference&>(entity);
  Kv::kcutPrintf(u"块名:%s\n", KvxDbgUtils::getSymbolTableRecordName(reference.blockTableRecord(), true).GetString());
  PrintPoint(u"插入点位置", reference.position());
  const KcGeScale3d scale = reference.scaleFactors();
  // The three scale factors travel as a point only to reuse its line layout.
  PrintPoint(u"缩放比例", KcGePoint3d(scale.sx, scale.sy, scale.sz));
  // The rotation is held in radians and shown in degrees: 1.5707963 is printed as 90.000.
  Kv::kcutPrintf(u"旋转角度:%.3lf\n", reference.rotation() * 180 / 3.14159265);
}

void ListDimension(const KcDbEntity& entity) {
  const auto& dimension = static_cast<const KcDbDimension&>(entity);
  PrintPoint(u"标注基点", dimension.textPosition());
  Kv::kcutPrintf(u"标注高度:%.3lf\n", dimension.elevation());
  Kv::kcutPrintf(u"旋转角度:%.3lf\n", dimension.textRotation());
  const XCHAR* text = dimension.dimensionText();
  // The text pointer may be null, which must not reach a %s conversion; the same guard stands
  // before the other raw string pointers printed in the listers.
  Kv::kcutPrintf(u"标注内容:%s\n", text != nullptr ? text : u"");
}

void ListEllipse(const KcDbEntity& entity) {
  const auto& ellipse = static_cast<const KcDbEllipse&>(entity);
  PrintPoint(u"圆心", ellipse.center());
  PrintVector(u"主轴", ellipse.majorAxis());
  PrintVector(u"副轴", ellipse.minorAxis());
  Kv::kcutPrintf(u"比值:%.3lf\n", ellipse.radiusRatio());
  Kv::kcutPrintf(u"开始弧度:%.3lf\n", ellipse.startAngle());
  Kv::kcutPrintf(u"结束弧度:%.3lf\n", ellipse.endAngle());
}

void ListHatch(const KcDbEntity& entity) {
  const auto& hatch = static_cast<const KcDbHatch&>(entity);
  for (int i = 0; i < hatch.numLoops(); ++i) {
    long type = 0;
    KcArray<KcGePoint2d> vertices;
    KcArray<double> bulges;
    // A loop that cannot be read is left out of the vertex lines, yet it still counts in the
    // number printed further down, which comes from numLoops.
    if (hatch.getLoopAt(i, type, vertices, bulges) != Kcad::eOk) {
      continue;
    }
    for (int j = 0; j < vertices.length(); ++j) {
      // The bulge array may be shorter than the vertex array; a vertex without an entry is shown
      // with bulge 0, a straight segment.
      const double bulge = j < bulges.length() ? bulges[j] : 0.0;
      // Loop vertices are two-dimensional, so Z is a literal zero here rather than a value read
      // from the hatch.
      Kv::kcutPrintf(u"\n边界点:X = %.6lf\tY = %.6lf\tZ = %.6lf\n\t凸度:%.6lf\n", vertices[j].x, vertices[j].y, 0.0,
                     bulge);
    }
  }
  const XCHAR* pattern = hatch.patternName();
  Kv::kcutPrintf(u"图案名字:%s\n", pattern != nullptr ? pattern : u"");
  Kv::kcutPrintf(u"闭合边个数:%d\n", hatch.numLoops());
  Kv::kcutPrintf(u"旋转角度:%.3lf\n", hatch.patternAngle());
  Kv::kcutPrintf(u"缩放角度:%.3lf\n", hatch.patternScale());
  double area = 0.0, girth = 0.0;
  hatch.clacAreaAndGirth(area, girth);
  Kv::kcutPrintf(u"面积:%.3lf\t周长:%.3lf\n", area, girth);
}

void ListLine(const KcDbEntity& entity) {
  const auto& line = static_cast<const KcDbLine&>(entity);
  const KcGePoint3d start = line.startPoint(), end = line.endPoint();
  PrintPoint(u"开始点", start);
  PrintPoint(u"结束点", end);
  Kv::kcutPrintf(u"长度:%.3lf\n", start.distanceTo(end));
  Kv::kcutPrintf(u"角度:%.3lf\n", KvListCommand::LineAngleDegrees(start, end));
  Kv::kcutPrintf(u"增量:X = %.3lf\t增量:Y = %.3lf\t增量:Z = %.3lf\n", end.x - start.x, end.y - start.y,
                 end.z - start.z);
}

//! The font line's values: from the text style record named `style` of the working database.
struct FontFacts {
  // These defaults are what the listing shows when the style is not found: empty names, 否 for bold
  // and italic, and character set 0.
  CString file, bigFile, typeface;
  bool bold = false, italic = false;
  int charset = 0;
};

// Looks the style up by walking the whole text style table and comparing names, since the entity
// supplies the style's name here and not its id. Without a current drawing a null id is opened,
// the open status fails and the defaults are returned.
FontFacts FontOf(const CString& style) {
  FontFacts facts;
  KcDbDatabase* database = Kv::kcdbCurDwg();
  KcDbObjectPointer<KcDbTextStyleTable> table(database != nullptr ? database->textStyleTableId() : KcDbObjectId(),
                                              KcDb::kForRead);
  KcDbSymbolTableIterator* walk = nullptr;
  if (table.openStatus() != Kcad::eOk || table->newIterator(walk) != Kcad::eOk || walk == nullptr) {
    return facts;
  }
  for (; !walk->done(); walk->step()) {
    KcDbObjectId id;
    walk->getRecordId(id);
    KcDbObjectPointer<KcDbTextStyleTableRecord> record(id, KcDb::kForRead);
    const XCHAR* name = nullptr;
    // One record that cannot be opened or named only skips that record; the search continues with
    // the next.
    if (record.openStatus() != Kcad::eOk || record->getName(name) != Kcad::eOk || name == nullptr || style != name) {
      continue;
    }
    const XCHAR *file = nullptr, *bigFile = nullptr, *typeface = nullptr;
    record->fileName(file);
    record->bigFontFileName(bigFile);
    std::int32_t charset = 0, pitch = 0;
    record->_font(typeface, facts.bold, facts.italic, charset, pitch);
    // The three pointers were handed out by the record, so they are copied into strings here,
    // while the record is still open. It closes at the end of this loop pass.
    facts.file = file, facts.bigFile = bigFile, facts.typeface = typeface;
    facts.charset = charset;
    // Leaving with break instead of return lets a successful search reach the delete of the
    // iterator below, just like one that runs off the end of the table.
    break;
  }
  delete walk;
  return facts;
}

// Shared by ListText and ListAttributeDefinition, so a line added here shows up in both listings.
// ListMText prints its own lines because KcDbMText is read through different accessors.
void PrintTextLines(const KcDbText& text) {
  Kv::kcutPrintf(u"倾斜角度:%.3lf\n", text.oblique());
  Kv::kcutPrintf(u"旋转角度:%.3lf\n", text.rotation());
  Kv::kcutPrintf(u"文字高度:%.3lf\n", text.height());
  Kv::kcutPrintf(u"文字宽度:%.3lf\n", text.widthFactor());
  const XCHAR* contents = text._textString();
  Kv::kcutPrintf(u"文字内容:%s\n", contents != nullptr ? contents : u"");
  Kv::kcutPrintf(u"文字样式:%s\n", text.textStyleEx().GetString());
}

void ListText(const KcDbEntity& entity) {
  const auto& text = static_cast<const KcDbText&>(entity);
  PrintPoint(u"位置", text.position());
  PrintTextLines(text);
  const FontFacts font = FontOf(text.textStyleEx());
  Kv::kcutPrintf(u"\n字体文件名:%s\n大字体文件名:%s\nTrueType字体名:%s\n\t是否加粗:%s\t是否倾斜:%s\tWindows字符集:%d\n",
                 font.file.GetString(), font.bigFile.GetString(), font.typeface.GetString(), YesNo(font.bold),
                 YesNo(font.italic), font.charset);
}

void ListMText(const KcDbEntity& entity) {
  const auto& text = static_cast<const KcDbMText&>(entity);
  PrintPoint(u"位置", text.location());
  Kv::kcutPrintf(u"旋转角度:%.3lf\n", text.rotation());
  Kv::kcutPrintf(u"文字高度:%.3lf\n", text.textHeight());
  Kv::kcutPrintf(u"文字宽度:%.3lf\n", text.width());
  Kv::kcutPrintf(u"文字内容:%s\n", text.contents().GetString());
  const FontFacts font = FontOf(text.textStyleEx());
  Kv::kcutPrintf(u"\t字体文件名:%s\t大字体文件名:%s\tTrueType字体名:%s\n\t是否加粗:%s\t是否倾斜:%s\tWindows字符集:%d\n",
                 font.file.GetString(), font.bigFile.GetString(), font.typeface.GetString(), YesNo(font.bold),
                 YesNo(font.italic), font.charset);
}

void ListPoint(const KcDbEntity& entity) { PrintPoint(u"位置", static_cast<const KcDbPoint&>(entity).position()); }

//! The sum of the straight distances between consecutive vertices, with the closing one when closed.
double ChordLength(const KcDbPolyline& polyline) {
  const unsigned n = polyline.numVerts();
  double length = 0.0;
  // Written as i + 1 < n because n is unsigned: with no vertices, n - 1 would wrap to a huge
  // number and the loop would run.
  for (unsigned i = 0; i + 1 < n; ++i) {
    KcGePoint3d a, b;
    polyline.getPointAt(i, a);
    polyline.getPointAt(i + 1, b);
    length += a.distanceTo(b);
  }
  // Adds the way back to the first vertex. For (0,0), (4,0), (4,3) the open length is 4 + 3 = 7
  // and the closed one 7 + 5 = 12. The n > 1 test also keeps n - 1 from wrapping on an empty
  // polyline.
  if (polyline.isClosed() && n > 1) {
    KcGePoint3d first, last;
    polyline.getPointAt(0, first);
    polyline.getPointAt(n - 1, last);
    length += last.distanceTo(first);
  }
  return length;
}

void ListPolyline(const KcDbEntity& entity) {
  const auto& polyline = static_cast<const KcDbPolyline&>(entity);
  const bool closed = polyline.isClosed();
  double width = 0.0;
  polyline.getConstantWidth(width);
  Kv::kcutPrintf(u"是否闭合:%s\n", YesNo(closed));
  Kv::kcutPrintf(u"固定宽度:%.3lf\n", width);
  // An area is given only for a closed polyline; an open one gets a line saying so. The same flag
  // selects the label of the next figure, perimeter or length.
  if (closed) {
    double area = 0.0;
    polyline.getArea(area);
    Kv::kcutPrintf(u"面积:%.3lf\n", area);
  } else {
    Kv::kcutPrintf(u"面积:该PolyLine未设置闭合\n");
  }
  Kv::kcutPrintf(u"%s:%.3lf\n", closed ? u"周长" : u"长度", ChordLength(polyline));
  for (unsigned i = 0; i < polyline.numVerts(); ++i) {
    KcGePoint3d p;
    double bulge = 0.0, startWidth = 0.0, endWidth = 0.0;
    polyline.getPointAt(i, p);
    polyline.getBulgeAt(i, bulge);
    polyline.getWidthsAt(i, startWidth, endWidth);
    Kv::kcutPrintf(u"点位置:X = %.6lf\tY = %.6lf\tZ = %.6lf\n\t凸度:%.6lf\t开始宽度:%.6lf\t结束宽度:%.6lf\n", p.x, p.y,
                   p.z, bulge, startWidth, endWidth);
  }
}

//! The spline's start and end lines show its end points (the fit data's tangents are directions).
void ListSpline(const KcDbEntity& entity) {
  const auto& spline = static_cast<const KcDbSpline&>(entity);
  KcArray<KcGePoint3d> fit;
  int degree = 0;
  double tolerance = 0.0;
  bool tangents = false;
  KcGeVector3d startTangent, endTangent;
  // The fit data decides whether anything is printed: when it cannot be read, the listing of this
  // spline has no geometry lines, end points included.
  if (spline.getFitData(fit, degree, tolerance, tangents, startTangent, endTangent) != Kcad::eOk) {
    return;
  }
  KcGePoint3d start, end;
  spline.getStartPoint(start);
  spline.getEndPoint(end);
  PrintPoint(u"开始点", start);
  PrintPoint(u"结束点", end);
  for (int i = 0; i < fit.length(); ++i) {
    Kv::kcutPrintf(u"拟合点:X = %.6lf\tY = %.6lf\tZ = %.6lf\n", fit[i].x, fit[i].y, fit[i].z);
  }
}

void ListXline(const KcDbEntity& entity) {
  const auto& xline = static_cast<const KcDbXline&>(entity);
  PrintPoint(u"基点", xline.basePoint());
  PrintVector(u"方向", xline.unitDir());
}

void ListAttributeDefinition(const KcDbEntity& entity) {
  const auto& definition = static_cast<const KcDbAttributeDefinition&>(entity);
  const XCHAR* tag = definition.tagConst();
  const XCHAR* prompt = definition.promptConst();
  Kv::kcutPrintf(u"标签:%s\n", tag != nullptr ? tag : u"");
  Kv::kcutPrintf(u"提示文本:%s\n", prompt != nullptr ? prompt : u"");
  // The question printed is whether it is visible while the entity answers whether it is
  // invisible, so yes and no are swapped here and YesNo is not used.
  Kv::kcutPrintf(u"是否可见:%s\n", definition.isInvisible() ? kNo : kYes);
  Kv::kcutPrintf(u"是否是常数:%s\n", YesNo(definition.isConstant()));
  PrintTextLines(definition);
}

void ListRasterImage(const KcDbEntity& entity) {
  const auto& image = static_cast<const KcDbRasterImage&>(entity);
  KcGePoint3d origin;
  KcGeVector3d u, v;
  image.getOrientation(origin, u, v);
  PrintPoint(u"光栅图左下角位置", origin);
  PrintVector(u"光栅图的宽度方向显示向量", u);
  PrintVector(u"光栅图的高度方向显示向量", v);
  // The file path belongs to a separate definition object that the image refers to by id. If that
  // object does not open, the path line is omitted and the placement lines above still stand.
  KcDbObjectPointer<KcDbRasterImageDef> definition(image.imageDefId(), KcDb::kForRead);
  if (definition.openStatus() == Kcad::eOk) {
    const XCHAR* file = definition->sourceFileName();
    Kv::kcutPrintf(u"光栅图形文件路径:%s\n", file != nullptr ? file : u"");
  }
}

// The table is built once, on the first call, and looked up by exact class name; a derived class
// needs an entry of its own. Each lister casts its argument statically without a check, so a key
// must name the class its function casts to. An entity without an entry gets no geometry lines,
// while its other blocks are still printed.
void PrintGeometry(const KcDbEntity& entity) {
  static const std::map<CString, Lister> listers = {
      {u"KcDbArc", ListArc},
      {u"KcDbCircle", ListCircle},
      {u"KcDbBlockReference", ListBlockReference},
      {u"KcDbDimension", ListDimension},
      {u"KcDbEllipse", ListEllipse},
      {u"KcDbHatch", ListHatch},
      {u"KcDbLine", ListLine},
      {u"KcDbText", ListText},
      {u"KcDbMText", ListMText},
      {u"KcDbPoint", ListPoint},
      {u"KcDbPolyline", ListPolyline},
      {u"KcDbSpline", ListSpline},
      {u"KcDbXline", ListXline},
      {u"KcDbAttributeDefinition", ListAttributeDefinition},
      {u"KcDbRasterImage", ListRasterImage},
  };
  const auto it = listers.find(ClassName(entity));
  if (it != listers.end()) {
    it->second(entity);
  }
}

void PrintXData(const KcDbEntity& entity) {
  Kv::kcutPrintf(u"扩展信息:\n");
  resbuf* chain = entity.xData(u"");
  if (chain == nullptr) {
    Kv::kcutPrintf(u"没有扩展信息数据\n");
    return;
  }
  // The value is a union, so the type code has to pick the member to read: 1000 and 1001 use the
  // string, 1010 the point, 1040 the real, 1070 the short and 1071 the long integer. Any other
  // code, such as 1002, produces no line.
  for (const resbuf* item = chain; item != nullptr; item = item->rbnext) {
    const resval_t& value = item->resval;
    switch (item->restype) {
      case 1000:
        Kv::kcutPrintf(u"字符串:%s\n", value.rstring != nullptr ? value.rstring : u"");
        break;
      case 1001:
        Kv::kcutPrintf(u"应用程序名:%s\n", value.rstring != nullptr ? value.rstring : u"");
        break;
      case 1010:
        Kv::kcutPrintf(u"X:%.1lf Y:%.1lf Z:%.1lf\n", value.rpoint[0], value.rpoint[1], value.rpoint[2]);
        break;
      case 1040:
        Kv::kcutPrintf(u"实数:%f\n", value.rreal);
        break;
      case 1070:
        Kv::kcutPrintf(u"短整型:%d\n", static_cast<int>(value.rint));
        break;
      case 1071:
        Kv::kcutPrintf(u"长整型:%d\n", static_cast<int>(value.rlong));
        break;
      default:
        break;
    }
  }
  // The chain belongs to this function once xData has returned it. The release comes after the
  // loop, because the loop still reads strings and links out of the chain.
  Kv::kcutRelRb(chain);
}

// Prints each item whatever its type code, as a pair of code and value text; an item with code 70
// starts with "(70 . ". The chain is only read, and releasing it remains the job of
// WalkDictionary.
void PrintChain(const resbuf* chain) {
  for (const resbuf* item = chain; item != nullptr; item = item->rbnext) {
    CString line;
    line.Format(u"\n(%d . %s)\n", static_cast<int>(item->restype), KvListCommand::ItemValueText(*item).GetString());
    Kv::kcutPrompt(line.GetString());
  }
}

// Goes through the entries depth first: a nested dictionary is walked by recursion, an extended
// record has its chain printed, and an object of another kind is closed without output. Entry
// names are not shown, so nested records appear in one flat sequence.
void WalkDictionary(const KcDbDictionary& dictionary) {
  KcDbDictionaryIterator* walk = dictionary.newIterator();
  for (; walk != nullptr && !walk->done(); walk->next()) {
    KcDbObject* object = nullptr;
    // An entry that does not open is skipped before the close below, which is meant for objects
    // that getObject has really opened.
    if (walk->getObject(object, KcDb::kForRead) != Kcad::eOk || object == nullptr) {
      continue;
    }
    if (const KcDbDictionary* inner = KcDbDictionary::cast(object)) {
      WalkDictionary(*inner);
    } else if (const KcDbXrecord* record = KcDbXrecord::cast(object)) {
      resbuf* chain = nullptr;
      if (record->rbChain(&chain) == Kcad::eOk) {
        PrintChain(chain);
      }
      // Stands outside the status test so that the chain is released on both outcomes; that is why
      // the pointer starts as null.
      Kv::kcutRelRb(chain);
    }
    // Each object opened by getObject must be closed by hand, as no smart pointer holds it. The
    // close waits until the recursion or the printing is done, because both still use the object.
    object->close();
  }
  delete walk;
}

void PrintXRecords(const KcDbEntity& entity) {
  Kv::kcutPrintf(u"扩展记录:\n");
  const KcDbObjectId id = entity.extensionDictionary();
  // A null id means the entity has no extension dictionary, and only then is the no-data line
  // printed. A dictionary without records leaves just the heading.
  if (id.isNull()) {
    Kv::kcutPrintf(u"没有扩展记录数据\n");
    return;
  }
  KcDbObjectPointer<KcDbDictionary> dictionary(id, KcDb::kForRead);
  if (dictionary.openStatus() == Kcad::eOk) {
    WalkDictionary(*dictionary.object());
  }
}

void PrintSeparator() {
  Kv::kcutPrompt(CString::FromAnsi("\n==================================================\n").GetString());
}

}  // namespace

namespace LIST {

CKvList::~CKvList() = default;

// Fills ids only when the selection succeeded; on any other status the array is left as passed in,
// and the caller has to go by the returned status.
int CKvList::select(KcArray<KcDbObjectId>& ids) {
  KvxDbgSelSet selection;
  const int status = selection.userSelect(u"选择要查看的[实体],按[ESC]取消\n", u"", nullptr);
  if (status == KvxDbgSelSet::kSelected) {
    selection.asArray(ids);
  }
  return status;
}

void CKvList::run() {
  KcArray<KcDbObjectId> ids;
  if (select(ids) != KvxDbgSelSet::kSelected) {
    return;
  }
  PrintSeparator();
  // Counts the selected ids before any is opened, so an entity that list later cannot open is
  // still included in the number.
  Kv::kcutPrintf(u"已找到%d条信息\n", static_cast<int>(ids.length()));
  // Binds this object so that each call needs only the id. The callable is used within this
  // function alone, hence the bound pointer cannot outlive the object.
  const auto listOne = std::bind(&CKvList::list, this, std::placeholders::_1);
  for (int i = 0; i < ids.length(); ++i) {
    listOne(ids[i]);
  }
  PrintSeparator();
}

// Opens one entity at a time; the smart pointer closes it on return, before run moves on to the
// next id. An id that does not open is passed over without a message.
void CKvList::list(const KcDbObjectId& id) const {
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
  if (entity.openStatus() != Kcad::eOk) {
    return;
  }
  PrintCommon(*entity.object());
  PrintGeometry(*entity.object());
  PrintXData(*entity.object());
  PrintXRecords(*entity.object());
}

}  // namespace LIST

namespace KvListCommand {

void Run() {
  LIST::CKvList command;
  command.run();
}

}  // namespace KvListCommand
