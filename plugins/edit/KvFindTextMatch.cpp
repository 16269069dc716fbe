// The find-text match: the host first when it asked for the event, then substring or whole text.
#include "plugins/edit/KvFindTextMatch.h"

#include "control/api/Tarvo.h"

#include "drawing/document/KvResbuf.h"

bool isTextMatch(const CString& search, const CString& text, bool wholeText) {
  if (Tarvo::IsCallFindTextEvent()) {
    KvResbuf params;
    params.AddString(search.GetString());
    params.AddString(text.GetString());
    CString answer;
    if (Tarvo::FireCustomEventToTarvoX(Tarvo::GetCurOcxHandle(), L"Kv_IsFindText", &params, answer) &&
        !answer.IsEmpty()) {
      return answer == u"Y";
    }
  }
  return wholeText ? text == search : text.Find(search) >= 0;
}
