// Text helpers: measurement through temporary texts, the status-bar progress meter of the active
// document, the language refresh of class names and the code-page forwarders.
#include "drawing/editor/KvTextHelpers.h"

#include "drawing/runtime/ArxData.h"

#include "drawing/complex/KcDbHatch.h"
#include "drawing/complex/KcDbMText.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/complex/KcDbSpline.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/dimensions/KcDbAlignedDimension.h"
#include "drawing/dimensions/KcDbArcDimension.h"
#include "drawing/dimensions/KcDbDiametricDimension.h"
#include "drawing/dimensions/KcDbOrdinateDimension.h"
#include "drawing/dimensions/KcDbRadialDimension.h"
#include "drawing/dimensions/KcDbRotatedDimension.h"
#include "drawing/document/KvApiTargets_p.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbAttribute.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbEllipse.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbPoint.h"
#include "drawing/entities/KcDbProxyEntity.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/more-entities/KcDbRasterImage.h"
#include "drawing/more-entities/KcDbViewport.h"
#include "drawing/more-entities/KcDbXline.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KcRxClass.h"
#include "drawing/runtime/KvResbufChain.h"

#include "base/KvChineseCode.h"
#include "drawing/runtime/Resbuf.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvFaces.h"
#include "kernel/core/KvKernelKv.h"

namespace {

bool isStringNode(const resbuf* node) {
  const int type = Kv::DXFToType(node->restype);
  return type == 5005 || type == 5020;
}

bool isRealNode(const resbuf* node) { return Kv::DXFToType(node->restype) == 5001; }

//! The information face of the active document, or null when there is none or its status bar is
//! suppressed.
CInformationFace* activeInformationFace() {
  KvDocBase* doc = Kv::ActiveDoc();
  if (!doc || doc->IsSuppressStatusBar()) {
    return nullptr;
  }
  return doc->GetInformationFace();
}

KcDbObjectId mtextStyle(const KcDbMText* text) {
  KcDbObjectId id = text->textStyle();
  if (id.isNull() && text->database()) {
    id = text->database()->textstyle();
  }
  return id;
}

}  // namespace

namespace Kv {

int kcedTextBox(const resbuf* arguments, double first[3], double second[3]) {
  const resbuf* text = arguments;
  const resbuf* height = text ? text->rbnext : nullptr;
  const resbuf* widthFactor = height ? height->rbnext : nullptr;
  if (!widthFactor || !isStringNode(text) || !isRealNode(height) || !isRealNode(widthFactor)) {
    return KvRb::kRtRejected;
  }
  KcDbDatabase* db = kvapi::activeDatabase();
  if (!db) {
    return KvRb::kRtError;
  }
  KcDbText probe;
  KvDabebaseSystemVariable* vars = db->GetImp() ? db->GetImp()->SysVar() : nullptr;
  const KcDbObjectId style = vars ? vars->GetCurTextStyleId() : db->textstyle();
  probe.setTextStyle(style);
  probe.setHeight(height->resval.rreal);
  probe.setWidthFactor(widthFactor->resval.rreal);
  probe.setTextString(text->resval.rstring ? text->resval.rstring : u"");
  KcDbExtents extents;
  if (probe.measureTextBox(extents, nullptr, style, -1.0, nullptr) != Kcad::eOk) {
    return KvRb::kRtError;
  }
  first[0] = first[1] = first[2] = 0.0;
  second[0] = extents.maxPoint().x - extents.minPoint().x;
  second[1] = extents.maxPoint().y - extents.minPoint().y;
  second[2] = 0.0;
  return KvRb::kRtNorm;
}

bool GetTextBox(KcDbEntity* entity, KcGePoint3d& corner1, KcGePoint3d& corner2, KcGePoint3d& corner3,
                KcGePoint3d& corner4) {
  KcGePoint2d corners[4];
  KcDbExtents extents;
  if (const KcDbText* text = KcDbText::cast(entity)) {
    if (text->measureTextBox(extents, corners, KcDbObjectId(), -1.0, nullptr) != Kcad::eOk) {
      return false;
    }
  } else if (const KcDbMText* mtext = KcDbMText::cast(entity)) {
    KcDbMTextImp* imp = mtext->imp();
    if (imp->isStale()) {
      imp->RecomputeMText(mtext);
    }
    if (imp->getGeomExtents(extents, mtextStyle(mtext), &corners[0], &corners[1], &corners[2], &corners[3]) !=
        Kcad::eOk) {
      return false;
    }
  } else {
    return false;
  }
  KcGePoint3d* outputs[4] = {&corner1, &corner2, &corner3, &corner4};
  for (int i = 0; i < 4; ++i) {
    outputs[i]->x = corners[i].x;
    outputs[i]->y = corners[i].y;
  }
  return true;
}

KcDbMText* AddMText(KcDbBlockTableRecord* owner, const XCHAR* contents, const KcGePoint3d& location, double width,
                    double textHeight, double rotation, const KcGeVector3d& direction, int attachment,
                    int flowDirection, double lineSpacingFactor, KcDb::LineSpacingStyle lineSpacingStyle) {
  auto* text = new KcDbMText();
  text->setContents(contents ? contents : u"");
  text->setLocation(location);
  text->setWidth(width);
  text->setTextHeight(textHeight);
  text->setRotation(rotation);
  text->setDirection(direction);
  text->setAttachment(static_cast<KcDbMText::AttachmentPoint>(attachment));
  text->setFlowDirection(static_cast<KcDbMText::FlowDirection>(flowDirection));
  text->setLineSpacingFactor(lineSpacingFactor);
  text->setLineSpacingStyle(lineSpacingStyle);
  if (owner) {
    owner->appendAcDbEntity(text);
  }
  return text;
}

int kcedSetStatusBarProgressMeter(const XCHAR* label, int maximum) {
  CInformationFace* face = activeInformationFace();
  if (!face) {
    return 1;
  }
  const CString tip = label ? label : u"";
  if (face->GetTipInfo() != tip) {
    face->SetTipInfo(tip);
    face->Notify();
  }
  if (face->IsShowProgressBar() && face->GetProgressBarRange() == maximum) {
    return 0;
  }
  face->ShowProgressBar(true);
  face->SetProgressBarRange(maximum);
  face->SetProgressBarPos(0);
  face->Notify();
  return 0;
}

int kcedSetStatusBarProgressMeterPos(int position) {
  CInformationFace* face = activeInformationFace();
  if (!face) {
    return 1;
  }
  if (face->GetProgressBarPos() != position) {
    face->SetProgressBarPos(position);
    face->Notify();
  }
  return 0;
}

int kcedSetStatusBarProgressStep() {
  CInformationFace* face = activeInformationFace();
  if (!face) {
    return 1;
  }
  face->StepProgressBar();
  face->Notify();
  return 0;
}

void kcedRestoreStatusBar() {
  if (CInformationFace* face = activeInformationFace()) {
    face->RetSet();
    face->Notify();
  }
}

void upArxLanguage() {
  ArxData::current()->refreshLanguage();
  const struct {
    const char* key;
    KcRxClass* classes[2];
  } names[] = {
      {"ID_ARX_LINE", {KcDbLine::desc(), nullptr}},
      {"ID_ARX_CIRCLE", {KcDbCircle::desc(), nullptr}},
      {"ID_ARX_ARC", {KcDbArc::desc(), nullptr}},
      {"ID_ARX_POLYLINE", {KcDbPolyline::desc(), nullptr}},
      {"ID_ARX_ELLIPSE", {KcDbEllipse::desc(), nullptr}},
      {"ID_ARX_SPLINE", {KcDbSpline::desc(), nullptr}},
      {"ID_ARX_XLINE", {KcDbXline::desc(), nullptr}},
      {"ID_ARX_TEXT", {KcDbText::desc(), nullptr}},
      {"ID_ARX_ATTTEXT", {KcDbAttribute::desc(), nullptr}},
      {"ID_ARX_ATTDEF", {KcDbAttributeDefinition::desc(), nullptr}},
      {"ID_ARX_PROXY_ENTITY", {KcDbProxyEntity::desc(), nullptr}},
      {"ID_ARX_IMAGE", {KcDbImage::desc(), KcDbRasterImage::desc()}},
      {"ID_ARX_INSERT", {KcDbBlockReference::desc(), nullptr}},
      {"ID_ARX_HATCH", {KcDbHatch::desc(), nullptr}},
      {"ID_ARX_MTEXT", {KcDbMText::desc(), nullptr}},
      {"ID_ARX_ROTATEDDIMENSION", {KcDbRotatedDimension::desc(), nullptr}},
      {"ID_ARX_ALIGNEDDIMENSION", {KcDbAlignedDimension::desc(), nullptr}},
      {"ID_ARX_DIAMETRICDIM", {KcDbDiametricDimension::desc(), nullptr}},
      {"ID_ARX_RADIALDIM", {KcDbOrdinateDimension::desc(), KcDbRadialDimension::desc()}},
      {"ID_ARX_ARCDIM", {KcDbArcDimension::desc(), nullptr}},
      {"ID_ARX_POINT", {KcDbPoint::desc(), nullptr}},
      {"ID_ARX_VIEWPORT", {KcDbViewport::desc(), nullptr}},
  };
  for (const auto& entry : names) {
    const CString text = Kv::GetLanguageString(entry.key, u"");
    if (text.IsEmpty()) {
      continue;
    }
    for (KcRxClass* cls : entry.classes) {
      if (cls) {
        cls->setAppName(text.GetString());
      }
    }
  }
}

void Gb2312ToUnicode(char16_t* out, const char* text) { KvChineseCode::Gb2312ToUnicode(out, text); }

void GB2312ToUTF_8(char*& out, const char* text, int length, int* outLength) {
  KvChineseCode::GB2312ToUTF_8(out, text, length, outLength);
}

void UnicodeToGB2312(char* out, char16_t ch) { KvChineseCode::UnicodeToGB2312(out, ch); }

void UTF_8ToGB2312(std::string& out, const char* text, int length) { KvChineseCode::UTF_8ToGB2312(out, text, length); }

}  // namespace Kv
