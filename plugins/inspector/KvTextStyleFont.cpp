// TextStyleFontInfo: the definitions of what KvTextStyleFont.h declares (described there).
#include "plugins/inspector/KvTextStyleFont.h"

#include "control/api/ML.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbTextStyleTable.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"

// Collects a text style's name and font into a TextStyleFontInfo that can be shown. It starts with
// the "unknown" name, which stays if no record can be read; ReadStyleFont then fills it through
// ReadRecord and composes the font text last, from the final fields.
TextStyleFontInfo::TextStyleFontInfo() : name(ML::GetLanguageString("IDARX_unknown", u"未知", nullptr)) {
  ComposeFontText();
}

// A TrueType face takes precedence over the files. Files "a" and "b" give "a,b", one file alone
// stands without a comma, and none gives an empty text. Call it again after changing a field it
// reads.
void TextStyleFontInfo::ComposeFontText() {
  if (bTrueType) {
    fontText = face;
  } else if (!shapeFile.IsEmpty() && !bigFontFile.IsEmpty()) {
    fontText.Format(u"%s,%s", shapeFile.GetString(), bigFontFile.GetString());
  } else {
    fontText = shapeFile.IsEmpty() ? bigFontFile : shapeFile;
  }
}

namespace {

void ReadRecord(const KcDbTextStyleTableRecord& record, TextStyleFontInfo& info) {
  const XCHAR* text = nullptr;
  if (record.getName(text) == Kcad::eOk && text != nullptr) {
    info.name = text;
  }
  // Reset before each call, so a getter that leaves the pointer untouched cannot pass off the
  // previous string as its own.
  text = nullptr;
  info.shapeFile = record.fileName(text) == Kcad::eOk && text != nullptr ? CString(text) : CString();
  text = nullptr;
  info.bigFontFile = record.bigFontFileName(text) == Kcad::eOk && text != nullptr ? CString(text) : CString();
  const XCHAR* face = nullptr;
  bool bold = false, italic = false;
  std::int32_t charset = 0, pitchAndFamily = 0;
  info.face = record._font(face, bold, italic, charset, pitchAndFamily) == Kcad::eOk && face != nullptr ? CString(face)
                                                                                                        : CString();
  // A style counts as TrueType exactly when a non-empty face name was read.
  info.bTrueType = !info.face.IsEmpty();
  info.size = record.textSize();
}

}  // namespace

TextStyleFontInfo ReadStyleFont(KcDbDatabase* database, const CString& name, const KcDbObjectId& fallback) {
  TextStyleFontInfo info;
  KcDbSymbolTableRecordPointer<KcDbTextStyleTableRecord> byName(name.GetString(), database, KcDb::kForRead);
  if (byName.openStatus() == Kcad::eOk) {
    ReadRecord(*byName.object(), info);
  } else {
    // The fallback id is tried only when the name does not open, for example because the database
    // has no such style. If this fails too, the info keeps its initial values.
    KcDbSymbolTableRecordPointer<KcDbTextStyleTableRecord> own(fallback, KcDb::kForRead);
    if (own.openStatus() == Kcad::eOk) {
      ReadRecord(*own.object(), info);
    }
  }
  info.ComposeFontText();
  return info;
}
