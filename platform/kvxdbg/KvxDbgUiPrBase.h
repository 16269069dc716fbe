// KvxDbgUiPrBase: the base of the prompt objects. A prompt object is built on the stack with its
// message and keywords, configured, run with go and read. go prepares the drawing library's pending
// prompt state (Kv::kcedInitGet) and calls the prompt function of the derived class, asking again
// while an answer is refused (a value out of range, an entity that fails the filter). While a test
// script is installed (KvxDbgScript.h), go takes its answers from the script instead.
#pragma once

#include "kvxdbg/KvKvxDbg52Export.h"

#include "drawing/editor/KcEdJig.h"

#include "afx/core/afxstr.h"
#include "geometry/KcGePoint3d.h"

#include <cstdint>

class KcEdGetPointWorldDraw;
class KvxDbgScript;
struct KvxDbgScriptAnswer;
struct KvxDbgScriptPrompt;

class KVKVXDBG52_API KvxDbgUiPrBase {
 public:
  //! How go ended. Callers take every value but kNormal (and kKeyword where they offer keywords)
  //! as "no answer".
  enum Status : int {
    kNormal = 1,   //!< a value (value() holds it), or a Def class's default after an empty answer
    kNone = 2,     //!< an empty answer where one is allowed
    kKeyword = 3,  //!< a keyword (keyWordPicked)
    kCancel = -1,  //!< Escape
    kError = -2,   //!< any other failure (no active document)
  };
  //! Bits of the distance, angle, integer and real kinds: 0 takes any value.
  enum KindBits : std::int32_t {
    kNoNegative = 0x1,
    kNoZero = 0x2,
    kPositive = 4,  //!< neither zero nor negative
  };

  //! `keyWords`: blank-separated ("C E") or in the bracketed display form ("[圆弧(A)/宽度(W)]");
  //! null or empty for none.
  KvxDbgUiPrBase(PCXSTR message, PCXSTR keyWords);
  virtual ~KvxDbgUiPrBase();
  KvxDbgUiPrBase(const KvxDbgUiPrBase&) = delete;
  KvxDbgUiPrBase& operator=(const KvxDbgUiPrBase&) = delete;

  //! Shows the message on the command line and waits for the answer.
  virtual Status go();

  void setMessage(PCXSTR message);
  PCXSTR message() const { return m_message.GetString(); }
  void setKeyWords(PCXSTR keyWords);
  //! The list as set.
  PCXSTR keyWords() const { return m_keyWords.GetString(); }
  //! The keyword the last go ended with (upper-cased as the editor stores it); empty otherwise.
  PCXSTR keyWordPicked() const { return m_keyWordPicked.GetString(); }
  //! Whether the last go ended with `keyWord` (letter case ignored).
  bool isKeyWordPicked(PCXSTR keyWord) const;

  //! Whether an empty answer ends the prompt with kNone (the Def classes take their default instead).
  void setAllowNone(bool allow) { m_bAllowNone = allow; }
  bool isAllowNone() const { return m_bAllowNone; }

  //! The rubber band's base point (user coordinates), drawn while setUseBasePt(true).
  void setBasePt(const KcGePoint3d& point) { m_basePt = point; }
  const KcGePoint3d& basePt() const { return m_basePt; }
  void setUseBasePt(bool use) { m_bUseBasePt = use; }
  bool isUseBasePt() const { return m_bUseBasePt; }

  //! A caller's drawer (not owned), called with the cursor point (world coordinates) while the
  //! point, distance and angle prompts wait.
  void setUserDraw(KcEdGetPointWorldDraw* draw) { m_pUserDraw = draw; }
  KcEdGetPointWorldDraw* userDraw() const { return m_pUserDraw; }

  //! The dynamic input beside the cursor: 2 coordinates, 3 none, 4 a distance; 0 the prompt's own.
  void setDynamicInputType(KcEdJig::DynamicInputType type) { m_nDynamicInputType = type; }
  KcEdJig::DynamicInputType dynamicInputType() const { return m_nDynamicInputType; }

  //! Bounds of the integer and real prompts: an answer outside [low, high] is refused with a
  //! message and asked again.
  void setRange(double low, double high);
  bool hasRange() const { return m_bHasRange; }
  double rangeLow() const { return m_dLow; }
  double rangeHigh() const { return m_dHigh; }

 protected:
  //! Runs the drawing library's prompt once with `shown` as its text: the Kv result code. A value
  //! answer (5100) is kept as a candidate until acceptAnswer takes it.
  virtual int ask(PCXSTR shown) = 0;
  //! After a value answer: false refuses it (after printing why) and go asks again.
  virtual bool acceptAnswer() { return true; }
  //! Input controls of the kind (Kv::kcedInitGet flags 2 and 4).
  virtual int kindFlags() const { return 0; }
  //! Def classes: the default is taken on an empty answer, and its text shows after the message.
  virtual bool hasDefault() const { return false; }
  virtual CString defaultText() const { return CString(); }
  virtual void takeDefault() {}

  //! The class's name, for the script's record.
  virtual PCXSTR className() const = 0;
  //! Takes a scripted answer as ask takes the prompt's: the Kv result code. The base answers an
  //! empty answer and a cancel; any other kind is no answer of this prompt (-5001).
  virtual int answer(const KvxDbgScriptAnswer& answer);
  //! Keyword prompts take a scripted keyword as their value (through answer).
  virtual bool takesKeyWordValue() const { return false; }
  //! Adds what only the derived class knows to the script's record.
  virtual void describe(KvxDbgScriptPrompt&) const {}

  //! Records the keyword a prompt of keywords answered with.
  void setKeyWordPicked(const CString& keyWord) { m_keyWordPicked = keyWord; }
  //! Whether `value` lies in the range (always without one); prints the range message when not.
  bool checkRange(double value, const CString& lowText, const CString& highText) const;
  //! The base point for a prompt function: null unless the base point is in use; `storage` holds it.
  const double* basePointFor(double storage[3]) const;

  //! Input-control flags of a distance, angle, integer or real kind.
  static int FlagsOfKind(std::int32_t kind);
  //! Whether the input controls `flags` (of kindFlags) refuse `value`: no zero, no negative. The
  //! real prompts refuse such a typed value themselves; a scripted one is refused here the same way.
  static bool KindRefuses(int flags, double value);
  //! A number as the prompts show it (at most four decimals, trailing zeros dropped).
  static CString NumberText(double value);

 private:
  Status goScripted(KvxDbgScript& script, const CString& shown);
  //! Hands a scripted point to the user drawer: its current point, then one drawing.
  void drawScripted(const KvxDbgScript& script, const KvxDbgScriptAnswer& answer) const;
  int initGetFlags() const;
  CString shownMessage() const;
  Status statusOf(int result);

  CString m_message;
  CString m_keyWords;
  CString m_keyWordPicked;
  bool m_bAllowNone = false;
  KcGePoint3d m_basePt;
  bool m_bUseBasePt = false;
  KcEdGetPointWorldDraw* m_pUserDraw = nullptr;
  KcEdJig::DynamicInputType m_nDynamicInputType = 0;
  bool m_bHasRange = false;
  double m_dLow = 0.0;
  double m_dHigh = 0.0;
};
