// Recording doubles of the host services for tests: every call the kit makes is logged as one text
// line, answers can be scripted.
#pragma once

#include "kit/OdDbHostAppServices.h"

#include <map>
#include <string>
#include <vector>

//! Logs "start <text>", "limit <n>", "progress", "stop"; can throw eUserBreak at a chosen progress step.
class RecordingProgressMeter : public OdDbHostAppProgressMeter {
 public:
  explicit RecordingProgressMeter(std::vector<std::string>& log, int breakAtStep = 0);
  void start(const OdString& displayString = OdString()) override;
  void stop() override;
  void meterProgress() override;
  void setLimit(int max) override;

 private:
  std::vector<std::string>& m_log;
  int m_breakAt;
  int m_steps = 0;
};

class RecordingHostAppServices : public ExHostAppServices {
 public:
  //! Every call as a line: "findFile <name> <hint>", "getSubstituteFont <font> <type>", "readFile full|partial".
  std::vector<std::string> log;
  //! Lines of the progress meters handed out.
  std::vector<std::string> progress;
  //! Scripted findFile answers by name (others: the default search).
  std::map<std::u16string, OdString> foundFiles;
  //! Scripted substitute fonts by font name.
  std::map<std::u16string, OdString> substituteFonts;
  //! A progress step (1-based) at which meters throw eUserBreak; 0 never.
  int breakAtProgress = 0;
  //! Scripted reads: a full read fails with this code (eOk: default behaviour); a partial read then
  //! answers a new database when partialSucceeds.
  OdResult failFullRead = eOk;
  bool partialSucceeds = false;
  //! "No plot-settings validator" switch.
  bool noValidator = false;

  OdString findFile(const OdString& name, OdDbDatabase* db = nullptr, FindFileHint hint = kDefault) override;
  OdString getSubstituteFont(const OdString& font, OdFontType type) override;
  OdDbHostAppProgressMeter* newProgressMeter() override;
  using ExHostAppServices::readFile;
  OdDbDatabasePtr readFile(OdStreamBuf* stream, bool allowCPConversion = false, bool partialLoad = false,
                           const OdString& password = OdString()) override;
  OdDbPlotSettingsValidator* plotSettingsValidator() override;
};
