// The text-style manager's record work.
#include "plugins/edit/KvTextStyleValues.h"

#include "plugins/edit/KvDimStylePageValues.h"

#include "base/KvConstants.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbTextStyleTable.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/entities/KcDbText.h"

#include <cmath>
#include <optional>

using KvDimStylePageValues::FieldNumber;

namespace KvTextStyleValues {

namespace {

using KvConst::kPi;
// Carries a text style's values between its table record, the manager's controls and a preview.
// Read fills a Style, Edited lays the controls over a copy of it, IsUnchanged compares the two,
// and Write stores the result. A number text that is not accepted falls back to the stored value,
// so an edited Style is complete and can be written as it stands. Write and the preview set fonts
// through the same helper, so both treat the two font modes alike.
constexpr double kSameValue = 1e-10;
constexpr double kLeastWidth = 0.1;
constexpr double kMostOblique = 45.0;
constexpr double kPreviewHeight = 50.0;

CString Text(const XCHAR* text) { return text != nullptr ? CString(text) : CString(); }

bool Same(double a, double b) { return std::abs(a - b) <= kSameValue; }

// The empty face set in shape mode is what marks the record as a shape-font style when it is read
// back. In the other mode the file names are left alone, so they survive a switch to a TrueType
// face.
void PutFonts(KcDbTextStyleTableRecord& record, bool shapeMode, const Style& values) {
  if (shapeMode) {
    record.setFileName(values.file.GetString());
    record.setBigFontFileName(values.bigFont.GetString());
    record.setFont(u"", false, false, 0, 0);
  } else {
    record.setFont(values.face.GetString(), values.bold, values.italic, values.charset, values.pitchAndFamily);
  }
}

}  // namespace

CString MapFontName(const CString& face) {
  CString lower = face;
  lower.MakeLower();
  return lower == u"simsun" ? CString(u"宋体") : face;
}

bool Read(const KcDbObjectId& style, Style& out) {
  // Reset before the open, so a failure leaves defaults and not the values of a style read earlier
  // into the same object.
  out = Style();
  KcDbObjectPointer<KcDbTextStyleTableRecord> record(style, KcDb::kForRead);
  if (record.openStatus() != Kcad::eOk) {
    return false;
  }
  const XCHAR* name = nullptr;
  if (record->fileName(name) == Kcad::eOk) {
    out.file = Text(name);
  }
  if (record->bigFontFileName(name) == Kcad::eOk) {
    out.bigFont = Text(name);
  }
  const XCHAR* face = nullptr;
  if (record->_font(face, out.bold, out.italic, out.charset, out.pitchAndFamily) == Kcad::eOk) {
    // The mapped name is what IsUnchanged later compares, so a "simsun" record shown as "宋体" does
    // not count as edited by itself.
    out.face = MapFontName(Text(face));
  }
  out.height = record->textSize();
  out.width = record->xScale();
  out.oblique = record->obliquingAngle();
  return true;
}

double TakenHeight(const CString& text, double stored) { return FieldNumber(text).value_or(stored); }

double TakenWidth(const CString& text, double stored) {
  const std::optional<double> value = FieldNumber(text);
  // With 0.8 stored, "0.5" gives 0.5, while "0.05" or a text that is no number gives 0.8.
  return value && *value >= kLeastWidth ? *value : stored;
}

double TakenOblique(const CString& text, double stored) {
  const std::optional<double> value = FieldNumber(text);
  // The typed degrees become radians here, while `stored` is in radians already: "30" gives about
  // 0.5236, and "60" or "-5" keeps the stored angle.
  return value && *value >= 0 && *value <= kMostOblique ? *value * kPi / 180.0 : stored;
}

Style Edited(const Style& record, const Controls& controls) {
  // Starting from a copy carries over bold, italic, charset and pitch, which the controls do not
  // hold.
  Style edited = record;
  if (controls.shapeMode) {
    edited.file = controls.font;
    edited.bigFont = controls.bigFont;
  } else {
    edited.face = controls.font;
  }
  edited.height = TakenHeight(controls.height, record.height);
  edited.width = TakenWidth(controls.width, record.width);
  edited.oblique = TakenOblique(controls.oblique, record.oblique);
  return edited;
}

bool IsUnchanged(const Style& record, bool shapeMode, const Style& edited) {
  // An empty face means a shape-font record, so a switch of mode alone counts as a change even
  // when the names and numbers agree. Bold, italic, charset and pitch are not compared, since
  // Edited takes them from the record.
  return record.face.IsEmpty() == shapeMode && record.file == edited.file && record.bigFont == edited.bigFont &&
         record.face == edited.face && Same(record.height, edited.height) && Same(record.width, edited.width) &&
         Same(record.oblique, edited.oblique);
}

bool Write(const KcDbObjectId& style, bool shapeMode, const Style& edited) {
  KcDbObjectPointer<KcDbTextStyleTableRecord> record(style, KcDb::kForWrite);
  if (record.openStatus() != Kcad::eOk) {
    return false;
  }
  PutFonts(*record.object(), shapeMode, edited);
  record->setTextSize(edited.height);
  record->setXScale(edited.width);
  record->setObliquingAngle(edited.oblique);
  return true;
}

KcDbObjectId Preview::AddStyle(const Style& values, bool shapeMode) {
  // Stays a null id when the table does not open; the preview text is then built with that id.
  KcDbObjectId id;
  KcDbSymbolTablePointer<KcDbTextStyleTable> table(m_database.get(), KcDb::kForWrite);
  if (table.openStatus() != Kcad::eOk) {
    return id;
  }
  auto* record = new KcDbTextStyleTableRecord();
  record->setName(u"KvPreview");
  PutFonts(*record, shapeMode, values);
  // The style's own height is not copied, because the preview text sets a fixed one.
  record->setXScale(values.width);
  record->setObliquingAngle(values.oblique);
  // Once added, the record belongs to the database and has to be closed; if the add fails it is
  // still owned here and is deleted.
  if (table->add(id, record) == Kcad::eOk) {
    record->close();
  } else {
    delete record;
  }
  return id;
}

Preview::Preview(const Style& values, bool shapeMode, const CString& text)
    : m_database(std::make_unique<KcDbDatabase>(true, true)) {
  // AddStyle uses m_database, which the initialiser list has set by now. The text is declared
  // after the database in the class, so it is destroyed first.
  m_text =
      std::make_unique<KcDbText>(KcGePoint3d::kOrigin, text.GetString(), AddStyle(values, shapeMode), kPreviewHeight);
  m_text->setWidthFactor(values.width);
  m_text->setOblique(values.oblique);
}

// Defined here because the header just forward-declares the database and text classes, and
// unique_ptr needs the complete types to delete them.
Preview::~Preview() = default;

}  // namespace KvTextStyleValues
