// The plug-in's texts through the control core's language table.
#include "plugins/edit/KvEditTexts.h"

#include "control/api/ML.h"

namespace KvEditTexts {

CString Text(const char* key, PCXSTR chinese, PCXSTR english) {
  PCXSTR text = ML::GetLanguageString(key, chinese, english);
  return CString(text != nullptr ? text : chinese);
}

}  // namespace KvEditTexts
