// Multi-line texts, the multi-line text routines attributes and attribute definitions share, and the
// bridge's small font helpers.
#include "dwgbridge/CKvDwg50App.h"
#include "dwgbridge/KvFontFaces_p.h"
#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/convert/Creators.h"
#include "dwgbridge/convert/KvGeValues_p.h"

#include "dwgbridge/convert/KvConvertedEntity.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/runtime/KvArxSwitches.h"

#include "kernel/core/GraphUnitOpt.h"

#include "afx/core/afxhost.h"
#include "kit/OdDbMText.h"
#include "kit/OdDbOpaqueEntities.h"
#include "kit/OdDbTextStyleTableRecord.h"
#include "kit/OdError.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>

using kvconvert::kc;
using kvconvert::od;

namespace {

constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
//! What the kit is given for a zero height.
constexpr double kTinySize = 1e-9;
constexpr double kNormalTolerance = 1e-6;

//! Font switches whose texts the program lays out itself even when the kit's layout is asked for: the
//! first five on both paths, the last two only for a text of its own (not an attribute's).
const char16_t* const kProgramFontMarkers[] = {u"\\F黑体",       u"\\F新宋体", u"\\FKAITI_GB2312", u"\\FRS",
                                               u"\\FGBENOR.SHX", u".shx|",     u"\\Fsimplex"};
constexpr int kSharedMarkerCount = 5;

//! The big font the kit lays a text out with while a listed shape font is swapped out, and the name it
//! stands for; both null outside a swap. The kit's font search reads the replacement map meanwhile.
struct BigFontSubstitution {
  const char16_t* substitute = nullptr;
  CString standsFor;
};
BigFontSubstitution& currentSubstitution() {
  static BigFontSubstitution substitution;
  return substitution;
}

bool hasChinese(const OdString& text) {
  std::wstring wide;
  wide.reserve(static_cast<std::size_t>(text.getLength()));
  for (int i = 0; i < text.getLength(); ++i) {
    wide.push_back(static_cast<wchar_t>(text.c_str()[i]));
  }
  return GraphUnitOpt::IsHz2(wide.c_str());
}

bool holdsMarker(const OdString& contents, int markerCount) {
  CString lower(contents.c_str());
  lower.MakeLower();
  for (int i = 0; i < markerCount; ++i) {
    CString marker(kProgramFontMarkers[i]);
    marker.MakeLower();
    if (lower.Find(marker) >= 0) {
      return true;
    }
  }
  return false;
}

//! A TrueType collection other than "simsun.ttc" is laid out by the program.
bool isForeignCollection(const OdString& fileName) {
  const int dot = fileName.reverseFind(u'.');
  if (dot < 0) {
    return false;
  }
  OdString extension = fileName.mid(dot + 1);
  extension.makeLower();
  return extension == OdString(u"ttc") && fileName.iCompare(u"simsun.ttc") != 0;
}

//! The style steps of the kit's layout: the fonts decide whether the kit may lay the text out, and a
//! listed big font is swapped for "gbcbig.shx" meanwhile (`swapped` gets the name it had, lower-cased).
bool styleAllowsKitLayout(const OdDbMText* source, KvOptDatabase* transfer, CString& swapped) {
  OdDbObjectPtr object = source->textStyle().openObject(OdDb::kForRead);
  if (object.isNull()) {
    return true;
  }
  // Another class throws the kit's wrong-class error.
  OdSmartPtr<OdDbTextStyleTableRecord> style(static_cast<const OdRxObject*>(object.get()));
  bool allowed = !isForeignCollection(style->fileName());
  OdString bigFont = style->bigFontFileName();
  bigFont.makeLower();
  OdString face;
  bool bold = false;
  bool italic = false;
  int charset = 0;
  int pitch = 0;
  style->font(face, bold, italic, charset, pitch);
  if ((face == OdString(u"Arial") || face == OdString(u"FangSong_GB2312")) && source->contents().getLength() > 10 &&
      hasChinese(source->contents())) {
    allowed = false;
  }
  const CString lowerBigFont(bigFont.c_str());
  for (const auto& [name, alternative, folder] : transfer->GetShxNameFixList()) {
    if (name != lowerBigFont && alternative != lowerBigFont) {
      continue;
    }
    if (!hasChinese(source->contents())) {
      continue;
    }
    style->upgradeOpen();
    OdaErrorRelpeceFontFix::AddReplace(u"gbcbig.shx", folder);
    style->setBigFontFileName(u"gbcbig.shx");
    swapped = lowerBigFont;
    currentSubstitution().substitute = u"gbcbig.shx";
    currentSubstitution().standsFor = name;
    break;
  }
  return allowed;
}

void restoreBigFont(const OdDbMText* source, const CString& swapped) {
  currentSubstitution() = BigFontSubstitution();
  if (swapped.IsEmpty()) {
    return;
  }
  OdSmartPtr<OdDbTextStyleTableRecord> style = source->textStyle().safeOpenObject(OdDb::kForWrite);
  style->setBigFontFileName(OdString(swapped.GetString()));
}

void outputKitError(const char16_t* format, const OdError& error) {
  CString message;
  message.Format(format, error.description().c_str());
  AfxOutputDebugString(message);
}

//! The font fix-up and the kit's layout: true when the kit was to lay the text out (its fragments are
//! then the program text's), false when the program lays it out.
bool takeKitFragments(KcDbMText* target, OdDbMText* source, KvOptDatabase* transfer, int markerCount) {
  OdaErrorRelpeceFontFix fix;
  currentSubstitution() = BigFontSubstitution();
  bool kitLayout = true;
  CString swapped;
  try {
    kitLayout = styleAllowsKitLayout(source, transfer, swapped);
    if (kitLayout && (!Kv::isCallMtextOdaExplodeFragments() || holdsMarker(source->contents(), markerCount))) {
      kitLayout = false;
    }
    if (kitLayout) {
      source->explodeFragments(&MTextFragmentToKv, target->imp());
    }
    restoreBigFont(source, swapped);
  } catch (const OdError& error) {
    outputKitError(u"explodeFragments: %s \n", error);
    restoreBigFont(source, swapped);
  } catch (...) {
    AfxOutputDebugString(u"pOd->explodeFragments() Error");
    restoreBigFont(source, swapped);
  }
  return kitLayout;
}

}  // namespace

int MTextFragmentToKv(OdDbMTextFragment* fragment, void* context) {
  auto* imp = static_cast<KcDbMTextImp*>(context);
  KcDbMTextFragment record;
  record.location = kc(fragment->location);
  record.normal = KcGeVector3d::kZAxis;
  record.direction = KcGeVector3d::kXAxis;
  record.text = CString(fragment->text.c_str());
  record.font = CString(fragment->font.c_str());
  record.bigFont = CString(fragment->bigfont.c_str());
  const BigFontSubstitution& substitution = currentSubstitution();
  if (substitution.substitute && record.bigFont == CString(substitution.substitute)) {
    record.bigFont = substitution.standsFor;
  }
  record.extents = KcGePoint2d(fragment->extents.x, fragment->extents.y);
  record.height = fragment->capsHeight;
  record.widthFactor = fragment->widthFactor;
  record.obliquingAngle = fragment->obliqueAngle;
  record.trackingFactor = fragment->trackingFactor;
  // The kit's colour word names its methods by its own numbers: converted, not copied.
  OdCmEntityColor color;
  color.setColor(fragment->color);
  record.color = ConvertEntityColorOd2Kc(color);
  record.flag0 = fragment->stackTop;
  record.flag1 = fragment->stackBottom;
  record.underlined = fragment->underlined;
  record.overlined = fragment->overlined;
  record.underlineStart = kc(fragment->underPoints[0]);
  record.underlineEnd = kc(fragment->underPoints[1]);
  record.overlineStart = kc(fragment->overPoints[0]);
  record.overlineEnd = kc(fragment->overPoints[1]);
  record.faceName = CString(fragment->fontname.c_str());
  record.bold = fragment->bold;
  record.italic = fragment->italic;
  imp->AddTextFragment(record);
  return 1;
}

bool IsFontFaceInstalled(const CString& face) { return KvFontFaces::IsFaceInstalled(face); }

CString GetFileNameOfPath(const CString& path) {
  const int slash = path.ReverseFind(u'\\');
  return slash < 0 ? path : path.Mid(slash + 1);
}

bool IsNormalNotZAxis(const KcGeVector3d& normal) {
  return std::fabs(normal.x) > kNormalTolerance || std::fabs(normal.y) > kNormalTolerance ||
         std::fabs(normal.z - 1.0) > kNormalTolerance;
}

bool CreatorOdDbMText::fillOd2Kv(KcDbMText* target, OdDbMText* source, KvOptDatabase* transfer, int markerCount) {
  target->setWidth(source->width());
  target->setTextHeight(source->textHeight());
  const bool kitLayout = takeKitFragments(target, source, transfer, markerCount);
  target->setLocation(kc(source->location()));
  target->setNormal(kc(source->normal()));
  target->setDirection(kc(source->direction()));
  target->setRotation(source->rotation());
  target->setAttachment(static_cast<KcDbMText::AttachmentPoint>(source->attachment()));
  target->setFlowDirection(static_cast<KcDbMText::FlowDirection>(source->flowDirection()));
  target->_setContents(source->contents().c_str());
  target->setLineSpacingFactor(source->lineSpacingFactor());
  target->setLineSpacingStyle(static_cast<KcDb::LineSpacingStyle>(source->lineSpacingStyle()));
  const KcDbObjectId style = transfer->TextStyleIdOd2Kc(source->textStyle());
  if (!style.isNull()) {
    target->setTextStyle(style);
  }
  target->setNormal(kc(source->normal()));
  return kitLayout;
}

void CreatorOdDbMText::ReadMTextDataOd2Kv(KcDbMText* target, OdDbMText* source, KvOptDatabase* transfer) {
  if (!fillOd2Kv(target, source, transfer, kSharedMarkerCount)) {
    target->reCompute();
  }
}

void CreatorOdDbMText::ReadMTextDataKv2Od(KcDbMText* source, OdDbMText* target, KvOptDatabase* transfer) {
  target->setDatabaseDefaults(transfer->kitDatabase());
  target->setLocation(od(source->location()));
  target->setRotation(source->rotation());
  target->setDirection(od(source->direction()));
  const double height = source->textHeight();
  target->setTextHeight(std::fabs(height) <= kEpsilon ? kTinySize : height);
  // A zero width is kept: the files read it as "no wrapping width", where 1e-9 would put every word on a
  // line of its own.
  target->setWidth(source->width());
  const double factor = source->lineSpacingFactor();
  target->setLineSpacingFactor(factor >= 0.25 && factor <= 4.0 ? factor : 1.0);
  const std::int32_t attachment = source->attachment();
  target->setAttachment(static_cast<OdDbMText::AttachmentPoint>(attachment > 0 ? attachment : 1));
  try {
    const std::int32_t flow = source->flowDirection();
    if (flow >= 1 && flow <= 5) {
      target->setFlowDirection(static_cast<OdDbMText::FlowDirection>(flow));
    }
    const std::int32_t spacing = source->lineSpacingStyle();
    if (spacing == 1 || spacing == 2) {
      target->setLineSpacingStyle(spacing);
    }
  } catch (...) {
    AfxOutputDebugString(u"pOd->setFlowDirection error");
  }
  target->setContents(OdString(source->contents().GetString()));
  const OdDbObjectId style = transfer->TextStyleIdKc2Od(source->textStyle());
  if (!style.isNull()) {
    target->setTextStyle(style);
  }
  target->setNormal(od(source->normal()));
}

KcDbEntity* CreatorOdDbMText::GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  OdDbMTextPtr source(static_cast<const OdRxObject*>(entity));
  auto text = MakeConverted<KcDbMText>();
  const bool kitLayout =
      fillOd2Kv(text.get(), source.get(), transfer(), static_cast<int>(std::size(kProgramFontMarkers)));
  ReadEntityDataOd2Kv(text.get(), entity, record, false, false);
  if (!kitLayout) {
    text->reCompute();
  }
  return text.release();
}

OdDbEntityPtr CreatorOdDbMText::GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) {
  KcDbMText* source = KcDbMText::cast(entity);
  OdDbMTextPtr text = OdDbMText::createObject();
  ReadMTextDataKv2Od(source, text.get(), transfer());
  if (entity->isAnnotativeByXdata()) {
    // queryX hands over one reference.
    if (OdRxObject* extension = text->queryX(OdDbAnnotativeObjectPE::desc())) {
      static_cast<OdDbAnnotativeObjectPE*>(extension)->setAnnotative(text.get(), true);
      extension->release();
    }
  }
  ReadEntityDataKv2Od(text.get(), entity, owner, true, true);
  if (IsNormalNotZAxis(entity->normal())) {
    text->setRotation(source->rotation());
  }
  return text;
}
