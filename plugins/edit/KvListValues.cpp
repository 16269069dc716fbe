// The listing's pure parts: type labels, the value texts of extended-record items, the line angle.
#include "plugins/edit/KvListCommand.h"

#include "geometry/KcGePoint3d.h"

#include <cmath>
#include <cstdint>
#include <map>

namespace KvListCommand {

namespace {

// Turns one item of an extended record's chain into display text, with two smaller helpers for
// class labels and a line's angle. ItemValueText sorts the item's code into a value kind, sorts
// again through KindOfResultType when the code is 5000 or above, and hands the kind to KindText.
// The kind decides which member of the resval union is read, so a code put in the wrong range
// would print one type's bits as another. No state is kept between calls apart from constant
// lookup tables.
enum class Kind { kText, kPoint, kReal, kShort, kLong, kEntityName, kBytes, kResultType, kNone };

bool In(int code, int low, int high) { return code >= low && code <= high; }

// The ranges do not overlap, so the order of the tests carries no meaning, and a new range must
// keep it that way. Both ends are included: 1003 is text, 1004 bytes and 1005 text again. A code
// in a gap, such as 20 or 1072, ends as kNone and gets its text from CodeText.
Kind KindOfCode(int code) {
  if (In(code, 0, 9) || In(code, 100, 102) || code == 105 || In(code, 110, 112) || In(code, 300, 309) ||
      In(code, 410, 419) || In(code, 999, 1003) || In(code, 1005, 1009)) {
    return Kind::kText;
  }
  if (In(code, 10, 17) || In(code, 210, 219) || In(code, 1010, 1013)) {
    return Kind::kPoint;
  }
  if (In(code, 38, 59) || In(code, 140, 149) || In(code, 1038, 1059)) {
    return Kind::kReal;
  }
  if (In(code, 60, 79) || In(code, 170, 179) || In(code, 270, 299) || In(code, 370, 389) || In(code, 400, 409) ||
      In(code, 1060, 1070)) {
    return Kind::kShort;
  }
  if (In(code, 90, 99) || code == 1071) {
    return Kind::kLong;
  }
  if (In(code, 320, 369) || In(code, 390, 399) || code == -1) {
    return Kind::kEntityName;
  }
  if (In(code, 310, 319) || code == 1004) {
    return Kind::kBytes;
  }
  return code >= 5000 ? Kind::kResultType : Kind::kNone;
}

//! The value kind a result type holds; kNone for the result types without a value text of a kind.
Kind KindOfResultType(int code) {
  switch (code) {
    case 5001:
    case 5004:
    case 5008:
      return Kind::kReal;
    case 5003:
      return Kind::kShort;
    case 5005:
      return Kind::kText;
    case 5006:
      return Kind::kEntityName;
    case 5009:
      return Kind::kPoint;
    case 5010:
      return Kind::kLong;
    // 5002 and 5007 land here too, although they carry a value, because CodeText formats them
    // itself.
    default:
      return Kind::kNone;
  }
}

// The wording follows the code's range; codes outside the ranges below, such as -1, 320 or 399,
// keep the general wording. The number shown is the first word of the name pair.
CString EntityNameText(int code, std::int32_t word) {
  PCXSTR format = u"<实体名: %d>";
  if (In(code, 330, 339)) {
    format = u"<Soft Pointer: %d>";
  } else if (In(code, 340, 349) || In(code, 390, 398)) {
    format = u"<Hard Pointer: %d>";
  } else if (In(code, 350, 359)) {
    format = u"<Soft Ownership: %d>";
  } else if (In(code, 360, 369)) {
    format = u"<Hard Ownership: %d>";
  }
  CString text;
  text.Format(format, word);
  return text;
}

CString BytesText(const vds_binary& bytes) {
  CString hex;
  for (std::int32_t i = 0; bytes.buf != nullptr && i < bytes.clen; ++i) {
    CString pair;
    // Going through unsigned char stops sign extension where char is signed: the byte 0xFF prints
    // as FF, not FFFF.
    pair.Format(u"%02hX", static_cast<unsigned short>(static_cast<unsigned char>(bytes.buf[i])));
    hex += pair;
  }
  CString text;
  text.Format(u"二进制: \"%s\"", hex.GetString());
  return text;
}

//! The text of the special codes that hold no value of a kind.
CString CodeText(const resbuf& item) {
  static const std::map<int, PCXSTR> fixed = {
      {5016, u"链表头"},
      {5017, u"链表尾"},
      {5019, u"NIL"},
      {5021, u"T"},
      {-6, u"Extension Dictionary"},
      {-5, u"Persistent Reactors"},
      {-3, u"Start of Xdata"},
  };
  const auto it = fixed.find(item.restype);
  if (it != fixed.end()) {
    return it->second;
  }
  CString text;
  if (item.restype == 5002) {
    text.Format(u"2D位置 X:%g, Y:%g", item.resval.rpoint[0], item.resval.rpoint[1]);
  } else if (item.restype == 5007) {
    text.Format(u"<Selection Set: %d>", item.resval.rlname[0]);
  } else if (item.restype == -4) {
    text.Format(u"条件运算符: \"%s\"", item.resval.rstring != nullptr ? item.resval.rstring : u"");
  } else if (item.restype == -2) {
    text.Format(u"<实体名引用: %d>", item.resval.rlname[0]);
  } else {
    text = u"*未知的类型*";
  }
  return text;
}

CString KindText(Kind kind, const resbuf& item) {
  CString text;
  switch (kind) {
    case Kind::kReal:
      text.Format(u"实数:%g", item.resval.rreal);
      break;
    case Kind::kPoint:
      text.Format(u"3D位置 X:%g, Y:%g, Z:%g", item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]);
      break;
    case Kind::kShort:
      text.Format(u"短整型:%d", static_cast<int>(item.resval.rint));
      break;
    case Kind::kLong:
      text.Format(u"长整型:%ld", static_cast<long>(item.resval.rlong));
      break;
    case Kind::kText:
      // A null string gets its own text here, since it must not reach %s.
      if (item.resval.rstring == nullptr) {
        text = u"(NULL)";
      } else {
        text.Format(u"字符串:\"%s\"", item.resval.rstring);
      }
      break;
    case Kind::kEntityName:
      text = EntityNameText(item.restype, item.resval.rlname[0]);
      break;
    case Kind::kBytes:
      text = BytesText(item.resval.rbinary);
      break;
    default:
      text = CodeText(item);
      break;
  }
  return text;
}

}  // namespace

// The match is on the exact class name, with no search up the class hierarchy, so a derived class
// needs a row of its own.
CString TypeLabel(const CString& className) {
  static const std::map<CString, PCXSTR> labels = {
      {u"KcDbArc", u"圆弧"},         {u"KcDbCircle", u"圆"},        {u"KcDbBlockReference", u"块引用"},
      {u"KcDbComment", u"标注基类"}, {u"KcDbDimension", u"标注类"}, {u"KcDbEllipse", u"椭圆"},
      {u"KcDbHatch", u"填充"},       {u"KcDbLine", u"线"},          {u"KcDbText", u"文字"},
      {u"KcDbMText", u"多行文字"},   {u"KcDbPoint", u"点"},         {u"KcDbPolyline", u"多义线"},
      {u"KcDbSpline", u"样条线"},    {u"KcDbXline", u"X线"},        {u"KcDbAttributeDefinition", u"属性块"},
  };
  const auto it = labels.find(className);
  if (it != labels.end()) {
    return it->second;
  }
  // The one label kept as narrow text of the system code page.
  return CString::FromAnsi("\xCE\xB4\xD6\xAA");
}

CString ItemValueText(const resbuf& item) {
  Kind kind = KindOfCode(item.restype);
  if (kind == Kind::kResultType) {
    kind = KindOfResultType(item.restype);
  }
  return KindText(kind, item);
}

double LineAngleDegrees(const KcGePoint3d& start, const KcGePoint3d& end) {
  const double length = start.distanceTo(end);
  // Written as a negation so that a NaN length also returns 0, as coincident points do; the
  // divisions below then have a positive divisor.
  if (!(length > 0.0)) {
    return 0.0;
  }
  const double c = end.x - start.x;
  // The cosine gives 0 to 180 degrees, and a line running down is then mirrored into the lower
  // half. From (0,0) to (-1,-1) the length is 1.414, acos gives 45 degrees, the left side makes it
  // 135, and 360 - 135 yields 225.
  double angle = c < 0.0 ? 3.14159265 - std::acos(std::fabs(c) / length) : std::acos(c / length);
  if (start.y > end.y) {
    angle = 6.2831853 - angle;
  }
  return angle * 57.29577957855229;
}

}  // namespace KvListCommand
