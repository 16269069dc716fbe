// The text providers: the definitions of what TextPropertyProviders.h declares (described there).
#include "plugins/inspector/TextPropertyProviders.h"

#include "plugins/inspector/KvPropertyTable.h"
#include "plugins/inspector/KvPropertyValues.h"
#include "plugins/inspector/KvValueTextList.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDirectRead.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbTextStyleTable.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/dimensions/KcDbDimension.h"
#include "drawing/entities/KcDbText.h"

#include "geometry/KcArray.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector3d.h"

#include <cmath>

namespace {

using namespace KvPropertyKind;
namespace Values = KvPropertyValues;

// Reads and writes the text rows of single-line texts, multi-line texts and dimensions. Each
// provider publishes a table of rows, answers reads by a choice on the row's key, and on a write
// checks the value against the table before it opens the entity. Calls for a row of another class
// go on to CObjectPropertyKcDbEntity. The key numbers tie table, reader and writer together, so a
// row that is added or renumbered needs the matching change in all three.
constexpr char kTextKey[] = "ID_ARXOPE_TEXT";
constexpr XCHAR kTextGroup[] = u"文字";

// Opens the object for reading and casts it to T in one step. read must stay declared before
// entity: members are constructed in that order, and entity is taken from what read has opened.
// The pointer must not be used after this object is gone, and it has to be tested for null,
// because the object may be of another class.
template <class T>
struct DirectEntity {
  explicit DirectEntity(const KcDbObjectId& id) : read(id), entity(T::cast(read.GetObjectW())) {}
  KcDbDirectRead read;
  T* entity;
};

//! The type of node each key of a text table takes; 0 for a key that is not written.
std::int16_t NodeTypeOf(std::int32_t kind) {
  switch (kind) {
    case kPoint:
      return KvRb::kPoint3d;
    case kReal:
      return KvRb::kReal;
    case kText:
    // Styles and attachments travel by name, so they share the string node with plain text.
    case kTextStyle:
    case kAttachment:
      return KvRb::kString;
    default:
      return 0;
  }
}

//! The kind of `key` in `entries`; 0 when the table has no such key.
std::int32_t KindOf(const ObjectPropertyEntry* entries, std::int32_t key) {
  // The entry with a null propertyClass is the only end mark of the table.
  for (const ObjectPropertyEntry* entry = entries; entry->propertyClass != nullptr; ++entry) {
    if (entry->key == key) {
      // A read-only row answers like a missing key, which makes Fits refuse a write to it.
      return entry->readOnly ? 0 : entry->kind;
    }
  }
  return 0;
}

// Guards the writers, which take the union member of value without looking at its type again. A
// missing key, a read-only row or a kind without a node type gives 0 and is refused at once. In
// the single-line table key 2 is kReal, for example, so only a KvRb::kReal node passes.
bool Fits(const ObjectPropertyEntry* entries, std::int32_t key, const resbuf* value) {
  const std::int16_t type = NodeTypeOf(KindOf(entries, key));
  return type != 0 && Values::Is(value, type);
}

//! Sets the style named `name` of the entity's database; a name not in the table changes nothing.
void SetStyleByName(KcDbEntity* entity, const CString& name) {
  KcDbSymbolTableRecordPointer<KcDbTextStyleTableRecord> style(name.GetString(), entity->database(), KcDb::kForRead);
  if (style.openStatus() == Kcad::eOk) {
    entity->setTextStyle(style->objectId());
  }
}

// --- Single-line texts.

KvPropertyTable& TextTable() {
  // Built on the first call and shared from then on. The first column is the key that ReadText and
  // WriteText switch on; the second decides through NodeTypeOf which node a write must bring.
  static KvPropertyTable table(kTextKey, kTextGroup,
                               {{0, kText, "ID_ARXOPE_TEXTCONTENT", u"内容", u"修改文字内容"},
                                {1, kTextStyle, "ID_ARXOPE_TEXTstyle", u"样式", u"修改文字样式"},
                                {2, kReal, "ID_ARXOPE_TEXTheight", u"高度", u"修改文字高度"},
                                {3, kReal, "ID_ARXOPE_Angle", u"旋转角度", u"修改文字旋转角度"},
                                {4, kReal, "ID_ARXOPE_TEXTwidthsclae", u"宽度因子", u"修改文字宽度因子"},
                                {5, kPoint, "ID_ARXOPE_COORID", u"位置坐标", u"修改文字位置"}});
  return table;
}

// Tells which point places the text: the position for left and baseline, the alignment point for
// any other justification. Reader and writer both have to ask it, or writing back the point just
// shown would move the text.
bool IsLeftBaseline(const KcDbText* text) {
  return text->verticalMode() == KcDb::kTextBase && text->horizontalMode() == KcDb::kTextLeft;
}

resbuf* ReadText(std::int32_t key, const KcDbText* text) {
  switch (key) {
    case 0:
      return Values::Text(text->textStringConst());
    case 1:
      return Values::Text(text->textStyleEx());
    case 2:
      return Values::Real(text->height());
    case 3:
      // The entity keeps radians and the row shows degrees, so a quarter turn reads as 90;
      // WriteText converts back.
      return Values::Real(Values::Degrees(text->rotation()));
    case 4:
      return Values::Real(text->widthFactor());
    case 5:
      return Values::Point(IsLeftBaseline(text) ? text->position() : text->alignmentPoint());
    default:
      return nullptr;
  }
}

void WriteText(std::int32_t key, const resbuf* value, KcDbText* text) {
  // Only keys 2 to 4 are real rows. For the others the union holds something else, so rreal is
  // left unread.
  const double v = key >= 2 && key <= 4 ? value->resval.rreal : 0.0;
  switch (key) {
    case 0:
      text->setTextString(Values::TextOf(value).GetString());
      break;
    case 1:
      SetStyleByName(text, Values::TextOf(value));
      break;
    case 2:
      // The sign is dropped and zero changes nothing: -2.5 sets a height of 2.5.
      if (std::fabs(v) > 0.0) {
        text->setHeight(std::fabs(v));
      }
      break;
    case 3:
      text->setRotation(Values::Radians(v));
      break;
    case 4:
      // Both limits are exclusive and apply to the magnitude: -0.8 sets 0.8, while 0.1, 3.0 and 5
      // leave the factor as it was.
      if (std::fabs(v) > 0.1 && std::fabs(v) < 3.0) {
        text->setWidthFactor(std::fabs(v));
      }
      break;
    case 5: {
      const KcGePoint3d p = Values::PointOf(value);
      if (IsLeftBaseline(text)) {
        text->setPosition(p);
      } else {
        // Shifts the position by the way the alignment point is about to go, so it has to run
        // before setAlignmentPoint replaces the old point. With the position at (8, 0, 0), the
        // alignment point at (10, 0, 0) and p at (15, 0, 0), the position becomes (13, 0, 0).
        text->setPosition(text->position() + (p - text->alignmentPoint()));
        text->setAlignmentPoint(p);
        text->adjustAlignment(nullptr);
      }
      break;
    }
    default:
      break;
  }
}

// --- Multi-line texts.

KvPropertyTable& MTextTable() {
  // Keys 0 to 3 and 5 mean the same as in the single-line table. Key 4, the width factor there, is
  // left out, and keys 6 and 7 exist only here.
  static KvPropertyTable table(
      kTextKey, kTextGroup,
      {{0, kText, "ID_ARXOPE_TEXTCONTENT", u"内容", u"修改文字内容"},
       {1, kTextStyle, "ID_ARXOPE_TEXTstyle", u"样式", u"修改文字样式"},
       {2, kReal, "ID_ARXOPE_TEXTheight", u"高度", u"修改文字高度"},
       {3, kReal, "ID_ARXOPE_Angle", u"旋转角度", u"修改文字旋转角度"},
       {5, kPoint, "ID_ARXOPE_COORID", u"位置坐标", u"修改文字位置"},
       {6, kReal, "ID_ARXOPE_TEXTwidth", u"文字宽度", u"修改文字宽度"},
       {7, kAttachment, "ID_ARXOPE_MTEXTAttachmentPointTIP", u"文字对齐方式", u"修改文字对齐方式", false,
        "ID_ARXOPE_MTEXTAttachmentPointTIP2", "ID_ARXOPE_MTEXTAttachmentPoint", kTextGroup}});
  return table;
}

resbuf* ReadMText(std::int32_t key, const KcDbMText* text) {
  switch (key) {
    case 0:
      return Values::Text(text->contents());
    case 1:
      return Values::Text(text->textStyleEx());
    case 2:
      return Values::Real(text->textHeight());
    case 3:
      return Values::Real(Values::Degrees(text->rotation()));
    case 5:
      return Values::Point(text->location());
    case 6:
      return Values::Real(text->width());
    case 7:
      // Shown by name; WriteMText looks the name up in the same list to get the number back.
      return Values::Text(CMTextAttachmentPoint::Instance().GetText(text->attachment()));
    default:
      return nullptr;
  }
}

void WriteMText(std::int32_t key, const resbuf* value, KcDbMText* text) {
  // The real rows of this table are not consecutive, so they are named one by one.
  const double v = key == 2 || key == 3 || key == 6 ? value->resval.rreal : 0.0;
  std::int32_t attachment = 0;
  switch (key) {
    case 0:
      text->setContents(Values::TextOf(value).GetString());
      break;
    case 1:
      SetStyleByName(text, Values::TextOf(value));
      break;
    case 2:
      if (std::fabs(v) > 0.0) {
        text->setTextHeight(std::fabs(v));
      }
      break;
    case 3:
      text->setRotation(Values::Radians(v));
      break;
    case 5: {
      // The text is moved by its grip 0, which takes an offset and not a target: from (2, 1, 0) to
      // (5, 5, 0) the offset is (3, 4, 0).
      KcArray<int> grips;
      grips.append(0);
      text->moveGripPointsAt(grips, Values::PointOf(value) - text->location());
      break;
    }
    case 6:
      // As with the height, -40 sets 40 and zero leaves the width alone.
      if (std::fabs(v) > 0.0) {
        text->setWidth(std::fabs(v));
      }
      break;
    case 7:
      // A name that the list does not know leaves the attachment unchanged.
      if (CMTextAttachmentPoint::Instance().GetValue(Values::TextOf(value), attachment)) {
        text->setAttachment(static_cast<KcDbMText::AttachmentPoint>(attachment));
      }
      break;
    default:
      break;
  }
}

// --- Dimensions.

KvPropertyTable& DimensionTable() {
  // Key 1 is the height here but the style in the two text tables, so a key has a meaning only
  // together with its class.
  static KvPropertyTable table(kTextKey, kTextGroup,
                               {{0, kText, "ID_ARXOPE_Replace", u"替换", u"指定标注文字串内容"},
                                {1, kReal, "ID_ARXOPE_HEIGHT", u"高度", u"修改文字高度"}});
  return table;
}

// The map is static, so the returned pointer stays valid after the call. The null is just a start
// value: entries is assigned on each call before the map is handed out.
ObjectPropertyMap* TextMap() {
  static ObjectPropertyMap map{&CObjectPropertyKcDbEntity::commonMap, nullptr};
  map.entries = TextTable().entries(KcDbText::desc());
  return &map;
}

ObjectPropertyMap* MTextMap() {
  static ObjectPropertyMap map{&CObjectPropertyKcDbEntity::commonMap, nullptr};
  map.entries = MTextTable().entries(KcDbMText::desc());
  return &map;
}

ObjectPropertyMap* DimensionMap() {
  static ObjectPropertyMap map{&CObjectPropertyKcDbEntity::commonMap, nullptr};
  map.entries = DimensionTable().entries(KcDbDimension::desc());
  return &map;
}

}  // namespace

// --- CObjectPropertyKcDbText.

ObjectPropertyMap* CObjectPropertyKcDbText::propertyDefinitions() { return TextMap(); }

// The class of the row, not that of the entity, decides who answers. The sub-index is ignored, and
// the base class is given kOwnValue in its place. For an own row the result is null when the
// entity is no KcDbText or the key is unknown.
resbuf* CObjectPropertyKcDbText::readValue(std::int32_t key, KcRxClass* propertyClass, KcDbObjectId id,
                                           std::int32_t /*subIndex*/) {
  if (propertyClass != KcDbText::desc()) {
    return CObjectPropertyKcDbEntity::readValue(key, propertyClass, id, KvPropertySub::kOwnValue);
  }
  DirectEntity<KcDbText> text(id);
  return text.entity != nullptr ? ReadText(key, text.entity) : nullptr;
}

// False means that the key or the node type does not fit the table. True means only that the value
// was accepted: it is also the answer when the entity could not be opened or WriteText ignored the
// value, such as a height of 0.
bool CObjectPropertyKcDbText::writeValue(std::int32_t key, const resbuf* value, KcRxClass* propertyClass,
                                         KcDbObjectId id, std::int32_t /*subIndex*/) {
  if (propertyClass != KcDbText::desc()) {
    return CObjectPropertyKcDbEntity::writeValue(key, value, propertyClass, id, KvPropertySub::kOwnValue);
  }
  // Checked before the open, so a value that does not fit never opens the entity for writing.
  if (!Fits(TextMap()->entries, key, value)) {
    return false;
  }
  KcDbObjectPointer<KcDbText> text(id, KcDb::kForWrite);
  if (text.openStatus() == Kcad::eOk) {
    WriteText(key, value, text.object());
  }
  return true;
}

// --- CObjectPropertyKcDbMText.

ObjectPropertyMap* CObjectPropertyKcDbMText::propertyDefinitions() { return MTextMap(); }

resbuf* CObjectPropertyKcDbMText::readValue(std::int32_t key, KcRxClass* propertyClass, KcDbObjectId id,
                                            std::int32_t /*subIndex*/) {
  if (propertyClass != KcDbMText::desc()) {
    return CObjectPropertyKcDbEntity::readValue(key, propertyClass, id, KvPropertySub::kOwnValue);
  }
  DirectEntity<KcDbMText> text(id);
  return text.entity != nullptr ? ReadMText(key, text.entity) : nullptr;
}

// Follows the same steps and gives the same meaning to its result as the single-line writeValue,
// with the multi-line table and WriteMText.
bool CObjectPropertyKcDbMText::writeValue(std::int32_t key, const resbuf* value, KcRxClass* propertyClass,
                                          KcDbObjectId id, std::int32_t /*subIndex*/) {
  if (propertyClass != KcDbMText::desc()) {
    return CObjectPropertyKcDbEntity::writeValue(key, value, propertyClass, id, KvPropertySub::kOwnValue);
  }
  if (!Fits(MTextMap()->entries, key, value)) {
    return false;
  }
  KcDbObjectPointer<KcDbMText> text(id, KcDb::kForWrite);
  if (text.openStatus() == Kcad::eOk) {
    WriteMText(key, value, text.object());
  }
  return true;
}

// --- CObjectPropertyKcDbDimension.

ObjectPropertyMap* CObjectPropertyKcDbDimension::propertyDefinitions() { return DimensionMap(); }

resbuf* CObjectPropertyKcDbDimension::readValue(std::int32_t key, KcRxClass* propertyClass, KcDbObjectId id,
                                                std::int32_t /*subIndex*/) {
  if (propertyClass != KcDbDimension::desc()) {
    return CObjectPropertyKcDbEntity::readValue(key, propertyClass, id, KvPropertySub::kOwnValue);
  }
  DirectEntity<KcDbDimension> dimension(id);
  if (dimension.entity == nullptr) {
    return nullptr;
  }
  if (key == 0) {
    return Values::Text(dimension.entity->dimensionText());
  }
  return key == 1 ? Values::Real(dimension.entity->dimtxt()) : nullptr;
}

bool CObjectPropertyKcDbDimension::writeValue(std::int32_t key, const resbuf* value, KcRxClass* propertyClass,
                                              KcDbObjectId id, std::int32_t /*subIndex*/) {
  if (propertyClass != KcDbDimension::desc()) {
    return CObjectPropertyKcDbEntity::writeValue(key, value, propertyClass, id, KvPropertySub::kOwnValue);
  }
  // Fits has to come first, since only then is rreal known to be the member in use. Unlike the
  // text writers, this one refuses a bad height and does not take its magnitude: -2.5 and 0 both
  // return false. The negated comparison also turns away NaN, for which every ordering test is
  // false.
  if (!Fits(DimensionMap()->entries, key, value) || (key == 1 && !(value->resval.rreal > 1e-6))) {
    return false;
  }
  KcDbObjectPointer<KcDbDimension> dimension(id, KcDb::kForWrite);
  if (dimension.openStatus() == Kcad::eOk) {
    // Fits has let through only the keys of the table, 0 and 1, so the second branch is the
    // height.
    key == 0 ? dimension->setDimensionText(Values::TextOf(value).GetString())
             : dimension->setDimtxt(value->resval.rreal);
  }
  return true;
}
