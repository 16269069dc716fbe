// The find-text match: the host first when it asked for the event, then substring or whole text.
#include "plugins/edit/KvFindTextMatch.h"

#include "control/api/Tarvo.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/editor/KvxDbgSelSet.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/entities/KcDbText.h"

// Decides whether one text matches the search string and runs that test over a selection of
// drawing entities. The search selects by range or takes everything, opens each entity for
// reading, pulls out its string and passes it to the match test. Ids and texts are appended
// together, so one index serves both lists.
bool isTextMatch(const CString& search, const CString& text, bool wholeText) {
  if (Tarvo::IsCallFindTextEvent()) {
    KvResbuf params;
    params.AddString(search.GetString());
    params.AddString(text.GetString());
    CString answer;
    // A failed call or an empty answer falls through to the rule below; any other answer is final,
    // so "N" or a lower-case "y" means no match.
    if (Tarvo::FireCustomEventToTarvoX(Tarvo::GetCurOcxHandle(), L"Kv_IsFindText", &params, answer) &&
        !answer.IsEmpty()) {
      return answer == u"Y";
    }
  }
  return wholeText ? text == search : text.Find(search) >= 0;
}

bool searchTexts(const CString& search, bool wholeText, bool inRange, const KcGePoint3d& corner1,
                 const KcGePoint3d& corner2, KvFoundTexts& found) {
  KvxDbgSelSet selection;
  if (inRange) {
    if (corner1.x == corner2.x || corner1.y == corner2.y) {
      Tarvo::KvMessageBox(u"请选择范围", 0, nullptr);
      return false;
    }
    selection.crossingSelect(corner1, corner2);
  } else {
    selection.allSelect();
  }
  KcArray<KcDbObjectId> ids;
  selection.asArray(ids);
  // Earlier results are cleared only after the range check, since a rejected range must leave them
  // alone.
  found = KvFoundTexts();
  for (int i = 0; i < ids.length(); ++i) {
    KcDbObjectPointer<KcDbEntity> entity(ids[i], KcDb::kForRead);
    if (entity.openStatus() != Kcad::eOk) {
      continue;
    }
    CString text;
    if (const KcDbText* single = KcDbText::cast(entity.object())) {
      text = single->textStringConst();
    } else if (const KcDbMText* multi = KcDbMText::cast(entity.object())) {
      text = multi->contents();
    } else {
      continue;
    }
    if (isTextMatch(search, text, wholeText)) {
      found.ids.append(ids[i]);
      found.texts.push_back(text);
    }
  }
  if (found.texts.empty()) {
    Tarvo::KvMessageBox(u"没有查找到文字！", 0, nullptr);
  }
  // Finding nothing still returns true, so a caller has to look at the lists.
  return true;
}
