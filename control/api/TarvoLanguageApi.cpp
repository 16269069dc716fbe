// The facade's language functions over the process-wide language table.
#include "control/api/TarvoLanguageApi.h"

#include "control/api/TarvoLanguage.h"

#include "drawing/editor/KvTextHelpers.h"

#include "base/KvFileData.h"
#include "base/KvProcessFiles.h"

#include <string>

namespace {

bool loadLanguage(const CString& language, const CString& file) {
  TarvoLanguage* table = TarvoLanguage::Get();
  table->Clear();
  if (language == u"zh") {
    return true;
  }
  // The file is read as text: up to its first zero byte.
  const std::string json = KvT::getFileData(file);
  if (json.empty()) {
    return false;
  }
  return table->LoadJson(language, json);
}

}  // namespace

bool TarvoLanguageApi::LoadLanguage(CString language, CString file) {
  language.MakeLower();
  if (file.IsEmpty()) {
    file.Format(u"%s\\%s", Kv::GetDllPath().GetString(), u"tarvolanguage.json");
  }
  const bool loaded = loadLanguage(language, file);
  Kv::upArxLanguage();
  return loaded;
}

PCXSTR TarvoLanguageApi::GetLanguageString(const CString& key, PCXSTR defaultText, PCXSTR englishText) {
  return TarvoLanguage::Get()->GetLanguageText(key, defaultText, englishText);
}

CString TarvoLanguageApi::GetLanuageKey() { return TarvoLanguage::Get()->LanguageCode(); }
