// KvxDbgUiPrDist and KvxDbgUiPrDistDef: ask for a distance, typed or between two points (the first
// is the base point when one is in use); the Def form takes its default on an empty answer.
#pragma once

#include "kvxdbg/KvxDbgUiPrBase.h"

class KVKVXDBG52_API KvxDbgUiPrDist : public KvxDbgUiPrBase {
 public:
  //! KindBits: 0 any, 1 no negative, 2 no zero, 3 and 4 positive.
  using DistType = std::int32_t;

  KvxDbgUiPrDist(PCXSTR message, PCXSTR keyWords, DistType type);
  KvxDbgUiPrDist(PCXSTR message, PCXSTR keyWords, DistType type, const KcGePoint3d& basePt);
  ~KvxDbgUiPrDist() override;

  //! Valid after go answered kNormal.
  double value() const { return m_dValue; }
  //! Whether the last distance was typed rather than picked.
  bool isKeyboardInput() const { return m_bKeyboard; }
  DistType distType() const { return m_nType; }

 protected:
  int ask(PCXSTR shown) override;
  PCXSTR className() const override { return u"KvxDbgUiPrDist"; }
  //! A scripted real is typed; a scripted point is picked from the base point.
  int answer(const KvxDbgScriptAnswer& scripted) override;
  int kindFlags() const override { return FlagsOfKind(m_nType); }
  //! A value the kind refuses is asked again (scripted answers; the real prompt refuses it itself).
  bool acceptAnswer() override { return !KindRefuses(kindFlags(), m_dValue); }

  double m_dValue = 0.0;
  bool m_bKeyboard = false;

 private:
  DistType m_nType;
};

class KVKVXDBG52_API KvxDbgUiPrDistDef : public KvxDbgUiPrDist {
 public:
  KvxDbgUiPrDistDef(PCXSTR message, PCXSTR keyWords, DistType type, double def);
  KvxDbgUiPrDistDef(PCXSTR message, PCXSTR keyWords, DistType type, const KcGePoint3d& basePt, double def);
  ~KvxDbgUiPrDistDef() override;

  double defaultValue() const { return m_dDefault; }

 protected:
  PCXSTR className() const override { return u"KvxDbgUiPrDistDef"; }
  bool hasDefault() const override { return true; }
  CString defaultText() const override { return NumberText(m_dDefault); }
  void takeDefault() override;

 private:
  double m_dDefault;
};
