// A test double of the control core's callback interface: it records what the library asks and
// answers as told.
#pragma once

#include "drawing/database/KcDbDatabase.h"
#include "drawing/runtime/IKvArx.h"
#include "drawing/runtime/Resbuf.h"

#include <string>
#include <vector>

namespace kvtest {

//! Records what the library asks of the control core and answers as told.
class RecordingArx : public IKvArx {
 public:
  // Keeps only the address of the caller's array and appends nothing to it, so lastArray is usable
  // only while that array lives.
  int ExplodeTextToCurves(KcDbObject* object, KcArray<void*>& curves) override {
    calls.push_back("textToCurves");
    lastObject = object;
    lastArray = &curves;
    return answer;
  }
  // Stubs like this one return a fixed value and add nothing to calls, so a test can't tell from
  // the record that they ran.
  bool IsSelectLockLayer() override { return false; }
  KcDbObjectId LoadLinetype(const CString& name, const CString& file, KcDbDatabase* database, bool flag) override {
    calls.push_back("loadLinetypeFromFile");
    lastName = name;
    lastFile = file;
    lastDatabase = database;
    lastFlag = flag;
    // Success needs both a nonzero answer and a database; with answer 0 or a null database the id
    // is null.
    return answer && database ? database->modelSpace() : KcDbObjectId();  // any id that is not null
  }
  void SetJigPopMenus(KvDocBase*, KcEdJigPopMenuBarCustom*, KcEdJigRightKeyOsmodeSetPopMenu*) override {}
  int ShowJigPopMenu(KvDocBase*, int, int, double, double, double, CMenu**) override { return 0; }
  void ClearJigPopMenus(KvDocBase*) override {}
  // The callback is stored but not run, so no drag transform happens unless the test calls
  // lastCallback itself.
  int DragGen(const std::int32_t* ss, const XCHAR* prompt, int cursor, KvDragTransformFunc callback,
              double* point) override {
    calls.push_back("dragSelection");
    // A selection that isn't null must hold at least two values. Null is recorded as -1, -1, which
    // differs from the initial 0, 0 that means no call yet.
    lastSelection[0] = ss ? ss[0] : -1;
    lastSelection[1] = ss ? ss[1] : -1;
    lastPrompt = prompt ? prompt : u"";
    lastCursor = cursor;
    lastCallback = callback;
    // The end point is written whatever dragAnswer is, so a test of a cancelled drag still gets
    // dragEnd in its point.
    if (point) {
      point[0] = dragEnd[0];
      point[1] = dragEnd[1];
      point[2] = dragEnd[2];
    }
    return dragAnswer;
  }
  bool AddGroupMembers(KcDbObjectId, KcDbDatabase*, KcArray<KcDbObjectId>&) override { return false; }
  bool IsTwinkleEntity(KcDbObjectId, KvDocBase*) override { return false; }
  // Returns 1 whatever answer holds. Each text is kept in messages, while type and parent keep
  // just the latest call.
  int ShowMessageBox(const CString& text, unsigned type, CWnd* parent) override {
    calls.push_back("messageBox");
    messages.push_back(text);
    lastType = type;
    lastParent = parent;
    return 1;
  }
  void FireCustomEvent(KvDocBase*, const CString&, resbuf*, CString&) override {}
  bool IsPanRunning() override { return false; }
  void ShowCommandLine(KvDocBase*, bool) override {}
  bool IsCommandLineShown(KvDocBase*) override { return false; }
  bool IsJigHideCursor(KvDocBase*) override { return false; }
  HCURSOR GetCurrentCursor(KvDocBase*) override { return nullptr; }
  HCURSOR SetViewCursor(KvDocBase*, HCURSOR) override { return nullptr; }
  bool HideViewCursor(KvDocBase*) override { return false; }

  // Shared by ExplodeTextToCurves and LoadLinetype; setting it to 0 makes both report failure.
  int answer = 1;
  // One entry per recorded call, in call order across the methods, so a test can check sequence as
  // well as count.
  std::vector<std::string> calls;
  // The recorded pointers are borrowed: the double neither frees nor dereferences them.
  KcDbObject* lastObject = nullptr;
  KcArray<void*>* lastArray = nullptr;
  CString lastName;
  CString lastFile;
  KcDbDatabase* lastDatabase = nullptr;
  bool lastFlag = true;
  std::vector<CString> messages;
  unsigned lastType = 99;
  // Starts as a dummy address that isn't null, so a null parent passed to ShowMessageBox shows up
  // as a change. It must not be dereferenced.
  CWnd* lastParent = reinterpret_cast<CWnd*>(1);
  int dragAnswer = KvRb::kRtNorm;
  double dragEnd[3] = {0, 0, 0};
  std::int32_t lastSelection[2] = {0, 0};
  CString lastPrompt;
  int lastCursor = -1;
  KvDragTransformFunc lastCallback = nullptr;
};

}  // namespace kvtest
