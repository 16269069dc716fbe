// The definitions of what KitRecorders.h declares (described there).
#include "KitRecorders.h"

#include "kit/OdError.h"

namespace {

// Gives the UTF-8 bytes of a kit string as an owned std::string, so a log line doesn't depend on
// the life of the temporary it was made from.
std::string utf8(const OdString& text) { return std::string(text.toUtf8().view()); }

}  // namespace

// Holds `log` by reference, so the vector must outlive the meter. With `breakAtStep` 0 the meter
// doesn't throw.
RecordingProgressMeter::RecordingProgressMeter(std::vector<std::string>& log, int breakAtStep)
    : m_log(log), m_breakAt(breakAtStep) {}

void RecordingProgressMeter::start(const OdString& displayString) { m_log.push_back("start " + utf8(displayString)); }
void RecordingProgressMeter::stop() { m_log.push_back("stop"); }
void RecordingProgressMeter::setLimit(int max) { m_log.push_back("limit " + std::to_string(max)); }

// Counts before it tests, so steps are 1-based: with a break at 3, two steps leave "progress 2",
// and the third adds "break" and throws.
void RecordingProgressMeter::meterProgress() {
  ++m_steps;
  if (m_breakAt > 0 && m_steps == m_breakAt) {
    m_log.push_back("break");
    throw OdError(eUserBreak);
  }
  // rfind with position 0 is a starts-with test: it asks whether the last line already belongs to
  // a run of steps.
  if (m_log.empty() || m_log.back().rfind("progress", 0) != 0) {
    m_log.push_back("progress 1");
  } else {
    m_log.back() = "progress " + std::to_string(m_steps);  // runs of steps fold into one line
  }
}

// Logs before the lookup, so scripted and default answers both leave a line. Names must match a
// key exactly.
OdString RecordingHostAppServices::findFile(const OdString& name, OdDbDatabase* db, FindFileHint hint) {
  log.push_back("findFile " + utf8(name) + " " + std::to_string(static_cast<int>(hint)));
  const auto found = foundFiles.find(std::u16string(name.view()));
  return found != foundFiles.end() ? found->second : ExHostAppServices::findFile(name, db, hint);
}

OdString RecordingHostAppServices::getSubstituteFont(const OdString& font, OdFontType type) {
  log.push_back("getSubstituteFont " + utf8(font) + " " + std::to_string(static_cast<int>(type)));
  const auto found = substituteFonts.find(std::u16string(font.view()));
  return found != substituteFonts.end() ? found->second : ExHostAppServices::getSubstituteFont(font, type);
}

// The meter writes into this object's `progress` and takes the break step as it stands now; a
// later change reaches only meters made afterwards.
OdDbHostAppProgressMeter* RecordingHostAppServices::newProgressMeter() {
  return new RecordingProgressMeter(progress, breakAtProgress);
}

OdDbDatabasePtr RecordingHostAppServices::readFile(OdStreamBuf* stream, bool allowCPConversion, bool partialLoad,
                                                   const OdString& password) {
  log.push_back(partialLoad ? "readFile partial" : "readFile full");
  // With a failure code set the stream isn't touched: a full read throws the code, and a partial
  // read gives a new database or throws the same code.
  if (failFullRead != eOk) {
    if (!partialLoad) {
      throw OdError(failFullRead);
    }
    if (partialSucceeds) {
      return createDatabase();
    }
    throw OdError(failFullRead);
  }
  return ExHostAppServices::readFile(stream, allowCPConversion, partialLoad, password);
}

OdDbPlotSettingsValidator* RecordingHostAppServices::plotSettingsValidator() {
  return noValidator ? nullptr : ExHostAppServices::plotSettingsValidator();
}
