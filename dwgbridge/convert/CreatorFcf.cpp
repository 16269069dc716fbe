// Feature control frames as proxies, with their tolerance symbols as symbol blocks.
#include "dwgbridge/convert/CreatorFcf.h"

#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/convert/CreatorProxy.h"
#include "dwgbridge/convert/KvConvertedEntity.h"
#include "dwgbridge/convert/KvGeValues_p.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbProxyEntity.h"
#include "drawing/entities/KcDbText.h"

#include "base/KvConstants.h"

#include "kit/OdDbLeader.h"
#include "kit/OdStaticRxObject.h"

#include <memory>
#include <string>

using kvconvert::kc;

namespace {

//! One primitive of a symbol drawing in the unit box: a line (x1, y1)-(x2, y2), a circle at (x1, y1) of
//! radius r, an arc at (x1, y1) of radius r from a1 to a2, or a letter text at (0.5, 0.5).
struct SymbolPart {
  enum Kind { kLine, kCircle, kArc, kLetter } kind;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0, r = 0.0, a1 = 0.0, a2 = 0.0;
  const char16_t* letter = nullptr;
};

SymbolPart line(double x1, double y1, double x2, double y2) { return {SymbolPart::kLine, x1, y1, x2, y2}; }
SymbolPart circle(double x, double y, double r) { return {SymbolPart::kCircle, x, y, 0.0, 0.0, r}; }
SymbolPart arc(double x, double y, double r, double a1, double a2) {
  return {SymbolPart::kArc, x, y, 0.0, 0.0, r, a1, a2};
}
SymbolPart letter(const char16_t* text) { return {SymbolPart::kLetter, 0.5, 0.5, 0.0, 0.0, 0.0, 0.0, 0.0, text}; }

//! The drawing of a symbol text; empty for a string that is no symbol.
std::vector<SymbolPart> symbolParts(const CString& symbol) {
  const std::vector<SymbolPart> runout = {line(0.09, 0.05, 0.74, 0.7), line(0.59, 0.85, 0.88, 0.55),
                                          line(0.88, 0.55, 1.13, 1.09), line(1.13, 1.09, 0.59, 0.85)};
  if (symbol == u".j") {
    return {circle(0.5, 0.5, 0.4), line(0.5, 1.0, 0.5, 0.0), line(0.0, 0.5, 1.0, 0.5)};
  }
  if (symbol == u".n") {
    return {circle(0.5, 0.5, 0.4), line(0.0, 0.0, 1.0, 1.0)};
  }
  if (symbol == u".m" || symbol == u".l" || symbol == u".s") {
    const char16_t* text = symbol == u".m" ? u"M" : symbol == u".l" ? u"L" : u"S";
    return {circle(0.5, 0.5, 0.55), letter(text)};
  }
  if (symbol == u".r") {
    return {circle(0.5, 0.5, 0.55), circle(0.5, 0.5, 0.35)};
  }
  if (symbol == u".i") {
    return {line(0.0, 0.5, 1.0, 0.5), line(0.2, 0.2, 0.8, 0.2), line(0.2, 0.8, 0.8, 0.8)};
  }
  if (symbol == u".f") {
    return {line(0.08, 0.03, 0.6, 1.1), line(0.58, 0.03, 1.1, 1.1)};
  }
  if (symbol == u".b") {
    return {line(0.0, 0.0, 1.5, 0.0), line(0.75, 0.0, 0.75, 0.8)};
  }
  if (symbol == u".a") {
    return {line(1.1, 0.8, 0.0, 0.0), line(0.0, 0.0, 1.1, 0.0)};
  }
  if (symbol == u".g") {
    return {line(0.09, 0.04, 0.69, 1.09), line(0.88, 0.04, 1.48, 1.09), circle(0.786, 0.568, 0.347)};
  }
  if (symbol == u".c") {
    return {line(0.09, 0.02, 0.49, 0.92), line(0.49, 0.92, 1.53, 0.92), line(1.53, 0.92, 1.13, 0.02),
            line(1.13, 0.02, 0.09, 0.02)};
  }
  if (symbol == u".e") {
    return {circle(0.61, 0.55, 0.52)};
  }
  if (symbol == u".u") {
    return {line(0.08, 0.57, 1.48, 0.57)};
  }
  if (symbol == u".d") {
    return {arc(0.7899, 0.2212, 0.6992, 0.0, KvConst::kPi), line(0.0907, 0.225, 1.4891, 0.225)};
  }
  if (symbol == u".k") {
    return {arc(0.7899, 0.2212, 0.6992, 0.0, KvConst::kPi)};
  }
  if (symbol == u".h") {
    return runout;
  }
  if (symbol == u".t") {
    std::vector<SymbolPart> total = runout;
    for (const SymbolPart& part :
         {line(0.09, 0.05, 0.85, 0.05), line(0.85, 0.05, 1.5, 0.7), line(1.35, 0.85, 1.65, 0.55),
          line(1.65, 0.55, 1.89, 1.09), line(1.89, 1.09, 1.35, 0.85)}) {
      total.push_back(part);
    }
    return total;
  }
  return {};
}

std::unique_ptr<KcDbEntity> newSymbolEntity(const SymbolPart& part) {
  switch (part.kind) {
    case SymbolPart::kLine:
      return std::make_unique<KcDbLine>(KcGePoint3d(part.x1, part.y1, 0.0), KcGePoint3d(part.x2, part.y2, 0.0));
    case SymbolPart::kCircle:
      return std::make_unique<KcDbCircle>(KcGePoint3d(part.x1, part.y1, 0.0), KcGeVector3d::kZAxis, part.r);
    case SymbolPart::kArc:
      return std::make_unique<KcDbArc>(KcGePoint3d(part.x1, part.y1, 0.0), KcGeVector3d::kZAxis, part.r, part.a1,
                                       part.a2);
    case SymbolPart::kLetter: {
      auto text = std::make_unique<KcDbText>();
      text->setPosition(KcGePoint3d(0.5, 0.5, 0.0));
      text->setAlignmentPoint(KcGePoint3d(0.5, 0.5, 0.0));
      text->setVerticalMode(static_cast<KcDb::TextVertMode>(2));
      text->setHorizontalMode(static_cast<KcDb::TextHorzMode>(1));
      text->setHeight(0.85);
      text->setTextString(part.letter);
      return text;
    }
  }
  return nullptr;
}

//! `text` with every "{\Fgdt;" followed by a full stop.
OdString markedSymbols(const OdString& text) {
  const std::u16string marker = u"{\\Fgdt;";
  std::u16string result(text.c_str());
  for (std::size_t at = result.find(marker); at != std::u16string::npos; at = result.find(marker, at)) {
    at += marker.size();
    result.insert(at, u".");
  }
  return OdString(result.c_str());
}

//! The frame's text as it was, put back when the drawing ends (also by an error).
class FrameTextRestore {
 public:
  explicit FrameTextRestore(OdDbFcf* frame) : m_pFrame(frame), m_text(frame->text()) {
    frame->setText(markedSymbols(m_text));
  }
  ~FrameTextRestore() { m_pFrame->setText(m_text); }
  FrameTextRestore(const FrameTextRestore&) = delete;
  FrameTextRestore& operator=(const FrameTextRestore&) = delete;

 private:
  OdDbFcf* m_pFrame;
  OdString m_text;
};

}  // namespace

// ---- frame sink -----------------------------------------------------------------------------------

ReadFcFEntityOdGiWorldGeometry::ReadFcFEntityOdGiWorldGeometry(KcDbProxyEntity* proxy, const KcCmColor& textColor,
                                                               const KcDbObjectId& layer, KvOptDatabase* transfer)
    : ReadProxEntityOdGiWorldGeometry(proxy, transfer), m_textColor(textColor), m_layer(layer) {}

void ReadFcFEntityOdGiWorldGeometry::AddKvEntity(KcDbEntity* entity) {
  ApplyTraits(entity);
  if (!m_layer.isNull()) {
    entity->setLayer(m_layer, true);
  }
  HandToProxy(entity);
}

namespace {

//! Whether the program's symbol block of `symbol` exists already.
bool hasSymbolBlock(KcDbDatabase* database, const CString& symbol) {
  KcDbSymbolTablePointer<KcDbBlockTable> table(database, KcDb::kForRead);
  KcDbObjectId id;
  return table.openStatus() == Kcad::eOk && table->getAt((u"**FcfDimFgdt-" + symbol).GetString(), id) == Kcad::eOk;
}

}  // namespace

KcDbObjectId ReadFcFEntityOdGiWorldGeometry::SymbolBlock(KcDbDatabase* database, const CString& symbol,
                                                         const KcCmColor& color) {
  const std::vector<SymbolPart> parts = symbolParts(symbol);
  if (parts.empty()) {
    return KcDbObjectId();
  }
  KcDbSymbolTablePointer<KcDbBlockTable> table(database, KcDb::kForWrite);
  if (table.openStatus() != Kcad::eOk) {
    return KcDbObjectId();
  }
  const CString name = u"**FcfDimFgdt-" + symbol;
  KcDbObjectId id;
  if (table->getAt(name.GetString(), id) == Kcad::eOk) {
    return id;
  }
  auto block = std::make_unique<KcDbBlockTableRecord>();
  block->setName(name.GetString());
  if (table->add(id, block.get()) != Kcad::eOk) {
    return KcDbObjectId();
  }
  KcDbBlockTableRecord* record = block.release();
  for (const SymbolPart& part : parts) {
    std::unique_ptr<KcDbEntity> entity = newSymbolEntity(part);
    entity->setColor(color, true);
    if (record->appendAcDbEntity(entity.get()) == Kcad::eOk) {
      entity.release()->close();
    }
  }
  record->close();
  return id;
}

void ReadFcFEntityOdGiWorldGeometry::text(const OdGePoint3d& position, const OdGeVector3d& normal,
                                          const OdGeVector3d& direction, const OdChar* msg, OdInt32 length, bool,
                                          const OdGiTextStyle* textStyle) {
  const OdGiTextStyle plain;
  const OdGiTextStyle& style = textStyle ? *textStyle : plain;
  const CString string = length < 0 ? CString() : TextOfCharacters(msg, length);
  const bool known = hasSymbolBlock(programDatabase(), string);
  const KcDbObjectId block = SymbolBlock(programDatabase(), string, m_textColor);
  if (!known && !block.isNull() && transfer()) {
    transfer()->noteAudit(u"TOLERANCE symbol block made (the program's own, written as an anonymous block)");
  }
  if (block.isNull()) {
    AddKvEntity(NewStyledText(position, normal, direction, string, style, MakeTextStyle(programDatabase(), style)));
    return;
  }
  if (transfer()) {
    transfer()->AddReferencedBlock(block);
  }
  const double size = style.textSize();
  auto reference =
      std::make_unique<KcDbBlockReference>(KcGePoint3d(position.x, position.y - 0.25 * size, position.z), block);
  reference->setRotation(AngleFromXAxis(direction));
  reference->setScaleFactors(KcGeScale3d(style.xScale() * size * 1.3, size * 1.3, size * 1.3));
  AddKvEntity(reference.release());
}

// ---- converter ------------------------------------------------------------------------------------

KcDbEntity* CreatorOdDbFcf::GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  OdSmartPtr<OdDbFcf> frame(static_cast<const OdRxObject*>(entity));
  auto made = MakeConverted<KcDbProxyEntity>();
  ReadEntityDataOd2Kv(made.get(), entity, record, false, false);
  KcDbProxyEntity* proxy = made.get();
  const KcDbObjectId layer = transfer() ? transfer()->LayerIdOd2Kc(entity->layerId()) : KcDbObjectId();
  KvUsEnglishLocale locale;
  const KcCmColor textColor = ConvertColorOd2Kc(frame->dimclrt());
  OdStaticRxObject<ReadProxEntityOdGiContext> context(transfer() ? transfer()->kitDatabase() : nullptr);
  OdStaticRxObject<ReadFcFEntityOdGiWorldGeometry> geometry(proxy, textColor, layer, transfer());
  OdStaticRxObject<ReadProxEntityOdGiWorldDraw> worldDraw(&geometry, transfer());
  worldDraw.setContext(&context);
  FrameTextRestore marked(frame.get());
  frame->worldDraw(&worldDraw);
  NoteProxyRead(this, entity, proxy);
  return made.release();
}
