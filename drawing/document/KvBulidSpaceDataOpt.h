// KvBulidSpaceDataOpt: rebuilds the graph units of a display from a database. Do regenerates the whole
// display of one layout from its block record; WordDrawEntitysToDisplaySpace does the same for a list
// of entity ids. Entities and layers are read in place through their id stubs (no open and close
// protocol) so that a large drawing regenerates without per-entity bookkeeping.
//
// A regeneration can stop early: when the installed regeneration time limit (CSetRegenTimeOut) runs
// out, or when the display-object limit (Kv::setLimitDisplayObjectNumber, above 1,000) is passed and
// there is someone to tell: the message sink, else the control core's message box. What was drawn stays in the display;
// the call then answers false, so a caller never takes an incomplete display for a complete one.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afx.h"

#include <vector>

class KcDbDatabase;
class KvDisplay;
class KvDocBase;

class KVARX52_API KvBulidSpaceDataOpt {
 public:
  //! Shows a message to the user (the control's message box); installed by the control core.
  using MessageSink = void (*)(const CString& text);

  //! Empties `display` and draws every entity of the block record `blockId` into it, then the
  //! `extra` entities (beneath everything else). False when the block record cannot be read or the
  //! regeneration stopped early.
  static bool Do(KvDisplay* display, const KcDbObjectId& blockId, const std::vector<KcDbObjectId>* extra,
                 bool mainDisplay, bool updateFirst, double viewportLinetypeScale, bool updateAfter);

  //! Empties `display` and draws the entities `ids` into it, in order; entities on frozen layers and
  //! ids that cannot be read are skipped. `document` (may be null) shows the progress of long lists.
  //! The fine regeneration is the plot's: it leaves out what lies on layers that do not plot inside
  //! blocks and hides viewport frames on them, unless `plotsEveryLayer`. False only without a display.
  static bool WordDrawEntitysToDisplaySpace(const std::vector<KcDbObjectId>& ids, KvDisplay* display,
                                            KvDocBase* document, KcDbDatabase* database, int maxDashedLineNum,
                                            double minDashLength, double scale, bool fineRegen,
                                            double viewportLinetypeScale, int searchSpaceMode,
                                            bool plotsEveryLayer = false);

  //! Installs the message sink (null removes it). Without one the display-object limit does not apply.
  static void SetMessageSink(MessageSink sink);
  static MessageSink GetMessageSink();

  //! The number of entities from which a regeneration shows its progress.
  static constexpr int kProgressThreshold = 5000;
  //! How often (in entities) the time limit is polled.
  static constexpr int kTimeOutPollEvery = 501;
};
