// The host's event receiver of the palette's tests: each event's name and number of parameters.
#pragma once

#include "control/api/TarvoEvents.h"

#include "drawing/document/KvResbuf.h"

#include <string>
#include <utility>
#include <vector>

namespace inspectortest {

struct HostEventSink : ITarvoCustomEventBase {
  bool CallCustomEvent(COcxDlg*, const wchar_t* name, KvResbuf* params, CString&) override {
    // Event names are ASCII; wchar_t is 16 bits wide on Windows and 32 natively.
    std::string ascii;
    for (const wchar_t* c = name; *c != 0; ++c) ascii += static_cast<char>(*c);
    events.emplace_back(ascii, params != nullptr ? params->GetCount() : -1);
    return true;
  }
  std::vector<std::pair<std::string, int>> events;
};

}  // namespace inspectortest
