// CKvTwinkleManager: makes entities of a document blink over its view, for a number of blinks or
// until stopped. It is an interactive command of the document that hears the view's timer 3245 and
// on each tick draws the blinking entities in the kernel's blink colours; as an object reactor of each
// blinking entity it lets erased entities go. Image marks may blink always (the drawing library's
// always-blink switch): they are drawn again after each display update and also while commands run.
// Blinking draws over the screen only; the entities are not changed. One manager per document, made
// on first use and deleted with the document.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/database/KcDbObjectReactor.h"
#include "drawing/runtime/KcDbObjectId.h"

#include "kernel/core/IMessage.h"

#include <map>
#include <set>

class CDC;
class KcDbDatabase;
class KcDbEntity;

class TARVO52_API CKvTwinkleManager : public IIntelliCmd, public KcDbObjectReactor {
 public:
  enum : unsigned { kTimerId = 3245 };

  explicit CKvTwinkleManager(KvDocBase* doc);
  ~CKvTwinkleManager() override;
  CKvTwinkleManager(const CKvTwinkleManager&) = delete;
  CKvTwinkleManager& operator=(const CKvTwinkleManager&) = delete;

  //! One blink tick on the view's timer; 1 when it was the tick, else 0.
  long OnViewMsg(MSG* msg) override;
  void goodbye(const KcDbObject* object) override;
  void erased(const KcDbObject* object, bool erasing) override;

  //! Blinks the entity `count` times (0 or less: until stopped); an entity blinking already keeps
  //! its count. Starts the timer when it is not running. False when the entity does not open for
  //! write or belongs to another document.
  bool TwinkeEnt(const KcDbObjectId& id, long count);
  //! Stops the blinking of `entity` (open for write when `removeReactor`); with `stopTimer` the
  //! timer stops once nothing blinks.
  void StopTwinkeEnt(KcDbEntity* entity, bool removeReactor, bool stopTimer);
  //! Stops all blinking and the timer; true.
  bool StopAll();
  bool IsTwinkleEnt(const KcDbObjectId& id) const { return m_ids.contains(id); }
  const std::set<KcDbObjectId>& GetTwinkleEnts() const { return m_ids; }
  //! The remaining blinks of the counted entities.
  const std::map<KcDbObjectId, long>& Counts() const { return m_counts; }
  bool IsTimerRunning() const { return m_bTimerRunning; }
  //! The entities drawn by the last tick.
  int LastDrawn() const { return m_nLastDrawn; }
  //! After a display update with the always-blink switch on: draws the blinking image marks into
  //! `dc` (null: the view window).
  void DrawAlwaysTwinke(CDC* dc);

  //! The manager of `doc`, made on first use; null for a null document.
  static CKvTwinkleManager* Of(KvDocBase* doc);
  //! The manager of `doc` when one was made.
  static CKvTwinkleManager* Find(KvDocBase* doc);
  static void Release(KvDocBase* doc);

 private:
  void Forget(const KcDbObjectId& id, bool stopTimer);
  void StopTimer();
  KcDbDatabase* Database() const;

  std::set<KcDbObjectId> m_ids;
  bool m_bTimerRunning = false;
  std::map<KcDbObjectId, long> m_counts;
  int m_nLastDrawn = 0;
};
