// The drawing commands: each asks for its points at the command line, drags what a jig shows, and
// appends the finished entity to the current space.
#include "control/commands/KvDrawingCommands.h"

#include "control/commands/CDrawCurveJigs.h"
#include "control/commands/CDrawShapeJigs.h"
#include "control/commands/KvDrawCommandSteps_p.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/editor/KcEdImpJigCyc.h"
#include "drawing/editor/KvEditorFunctions.h"
#include "drawing/editor/KvPromptFunctions.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbPoint.h"
#include "drawing/entities/KcDbText.h"

#include "afx/core/afxapp.h"
#include "afx/core/afxcrt.h"
#include "base/KvMath.h"

using namespace KvDrawSteps;

namespace {

KvDrawingCommands::TextDialog g_textDialog = nullptr;

//! kcedInitGet's point-prompt option of the point command.
constexpr int kPointPromptOption = 1536;
//! kcedInitGet's refusals of a zero and of a negative distance (the height must be positive).
constexpr int kPositiveOnly = 2 | 4;
constexpr PCXSTR kDefaultTextHeight = u"5";

void CopyPoint(const double from[3], double to[3]) {
  to[0] = from[0];
  to[1] = from[1];
  to[2] = from[2];
}

//! A positive distance with `def` taken for an empty answer (shown after the prompt); false when the
//! prompt was cancelled.
bool AskDistance(const CString& prompt, double def, double& value) {
  const CString shown = prompt + u" <" + Kv::kcdbRToS(def, 2, 4, true) + u">: ";
  if (Kv::kcedInitGet(kPositiveOnly, nullptr) != kRtNorm) {
    return false;
  }
  double answer = 0.0;
  const int result = Kv::kcedGetDist(nullptr, shown.GetString(), &answer, nullptr, nullptr, true);
  if (result == kRtNone) {
    value = def;
    return true;
  }
  if (result != kRtNorm) {
    return false;
  }
  value = answer;
  return true;
}

double RememberedTextHeight() {
  CWinApp* app = AfxGetApp();
  const CString text = app ? app->GetProfileString(KvDrawingCommands::kTextSection, KvDrawingCommands::kTextHeightEntry,
                                                   kDefaultTextHeight)
                           : CString(kDefaultTextHeight);
  return afx::wtof(text.GetString());
}

void RememberTextHeight(double height) {
  if (CWinApp* app = AfxGetApp()) {
    CString text;
    text.Format(u"%f", height);
    app->WriteProfileString(KvDrawingCommands::kTextSection, KvDrawingCommands::kTextHeightEntry, text.GetString());
  }
}

//! The obliquing angle of the current drawing's current text style; 0 when it does not open.
double CurrentStyleOblique() {
  KcDbDatabase* db = Kv::kcdbCurDwg();
  if (!db) {
    return 0.0;
  }
  KcDbObjectPointer<KcDbTextStyleTableRecord> style(db->textstyle(), KcDb::kForRead);
  return style.openStatus() == Kcad::eOk ? style->obliquingAngle() : 0.0;
}

}  // namespace

KvDrawingCommands::TextDialog KvDrawingCommands::SetTextDialog(TextDialog dialog) {
  const TextDialog previous = g_textDialog;
  g_textDialog = dialog;
  return previous;
}

void KvDrawingCommands::CmdLine() {
  double p[3] = {0, 0, 0};
  if (Kv::kcedGetPoint(nullptr, Text("ID_NEXT_POINT", u"\n 指定第一点:").GetString(), p, nullptr, false) != kRtNorm) {
    return;
  }
  double q[3] = {0, 0, 0};
  while (Kv::kcedGetPoint(p, Text("ID_NEXT_POINT1", u"\n 指定下一点:").GetString(), q, nullptr, false) == kRtNorm) {
    Append(new KcDbLine(ToWorld(p), ToWorld(q)));
    CopyPoint(q, p);
  }
}

void KvDrawingCommands::CmdDrawPoint() {
  for (;;) {
    Kv::kcedInitGet(kPointPromptOption, nullptr, 0, 0);
    double p[3] = {0, 0, 0};
    if (Kv::kcedGetPoint(nullptr, Text("ID_NEXT_POINT2", u"\n 指定点:").GetString(), p, nullptr, false) != kRtNorm) {
      return;
    }
    Append(new KcDbPoint(ToWorld(p)));
  }
}

void KvDrawingCommands::CmdDrawRect() {
  KcEdImpJigOrthoTmpDisable noOrtho(WorkingDatabase());
  PrintKeyed("ID_PLEASE_TWO_POINT", u"\n 请点矩形框的两点：");
  CDrawRectSelJig jig;
  KcGePoint3d first;
  KcGePoint3d second;
  if (CDrawRectSelJig::DragRect(first, jig, second)) {
    AddRectanglePolyline(first.x, first.y, second.x, second.y, 0.0);
  }
}

void KvDrawingCommands::CmdDrawArc() {
  KcEdImpJigOrthoTmpDisable noOrtho(WorkingDatabase());
  CDrawArcJig jig;
  CDrawArcJig::DrawArc(jig);
}

void KvDrawingCommands::CmdDrawCircle() {
  CDrawCircleJig jig;
  CDrawCircleJig::DrawCircle(jig);
}

void KvDrawingCommands::CmdDrawText() {
  double p[3] = {0, 0, 0};
  if (Kv::kcedGetPoint(nullptr, Text("ID_TEXT_START", u"\n指定文字的起点:").GetString(), p, nullptr, false) !=
      kRtNorm) {
    return;
  }
  const KcGePoint3d position = ToWorld(p);
  double height = 0.0;
  if (!AskDistance(Text("ID_HIGHT_LENGTH", u"\n指定高度:"), RememberedTextHeight(), height)) {
    return;
  }
  RememberTextHeight(height);
  TextParameters parameters;
  if (!g_textDialog || !g_textDialog(parameters)) {
    return;
  }
  const double rotation = afx::wtof(parameters.angle.GetString()) * KvBase::kPI / 180.0;
  auto* text = new KcDbText(position, parameters.text.GetString(), KcDbObjectId::kNull, height, rotation);
  text->setOblique(CurrentStyleOblique());
  Append(text);
}

void KvDrawingCommands::CmdDrawSpline() {
  KcEdImpJigOrthoTmpDisable noOrtho(WorkingDatabase());
  CDrawSplineJig jig;
  CDrawSplineJig::DrawSpline(jig);
}

void KvDrawingCommands::CmdDrawEllipse() {
  CDrawEllipseJig jig;
  CDrawEllipseJig::DrawEllipse(jig);
}

void KvDrawingCommands::CmdDrawEllipseArc() {
  CDrawEllipseArcJig jig;
  CDrawEllipseArcJig::DrawEllipseArc(jig);
}
