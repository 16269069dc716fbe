// KvxDbgUiPrAngle and KvxDbgUiPrAngleDef: ask for an angle in radians, typed in degrees or
// picked counter-clockwise from the X axis (from the base point when one is in use); the Def form
// takes its default on an empty answer.
#pragma once

#include "kvxdbg/KvxDbgUiPrBase.h"

class KVKVXDBG52_API KvxDbgUiPrAngle : public KvxDbgUiPrBase {
 public:
  //! KindBits: 0 any, 1 no negative, 2 no zero, 3 and 4 positive.
  using AngleType = std::int32_t;

  KvxDbgUiPrAngle(PCXSTR message, PCXSTR keyWords, AngleType type);
  KvxDbgUiPrAngle(PCXSTR message, PCXSTR keyWords, AngleType type, const KcGePoint3d& basePt);
  ~KvxDbgUiPrAngle() override;

  //! Radians, valid after go answered kNormal.
  double value() const { return m_dValue; }
  AngleType angleType() const { return m_nType; }

 protected:
  int ask(PCXSTR shown) override;
  PCXSTR className() const override { return u"KvxDbgUiPrAngle"; }
  //! A scripted real is the angle in radians.
  int answer(const KvxDbgScriptAnswer& scripted) override;
  int kindFlags() const override { return FlagsOfKind(m_nType); }
  //! A value the kind refuses is asked again (scripted answers; the real prompt refuses it itself).
  bool acceptAnswer() override { return !KindRefuses(kindFlags(), m_dValue); }

  double m_dValue = 0.0;

 private:
  AngleType m_nType;
};

class KVKVXDBG52_API KvxDbgUiPrAngleDef : public KvxDbgUiPrAngle {
 public:
  //! `def` in radians; `defText` (null: the default in degrees) shows after the message.
  KvxDbgUiPrAngleDef(PCXSTR message, PCXSTR keyWords, AngleType type, double def, PCXSTR defText);
  KvxDbgUiPrAngleDef(PCXSTR message, PCXSTR keyWords, AngleType type, const KcGePoint3d& basePt, double def,
                     PCXSTR defText);
  ~KvxDbgUiPrAngleDef() override;

  double defaultValue() const { return m_dDefault; }

 protected:
  PCXSTR className() const override { return u"KvxDbgUiPrAngleDef"; }
  bool hasDefault() const override { return true; }
  CString defaultText() const override;
  void takeDefault() override { m_dValue = m_dDefault; }

 private:
  double m_dDefault;
  CString m_defText;
};
