// The value lists: the definitions of what KvValueTextList.h declares (described there).
#include "plugins/inspector/KvValueTextList.h"

#include "control/api/ML.h"

#if defined(_WIN32)
#  include "afx/propgrid/afxpropertygridctrl.h"
#endif

#include <iterator>

namespace {

constexpr XCHAR kMillimetre[] = u"毫米";

//! The 24 line weights in hundredths of a millimetre, ascending.
constexpr std::int32_t kWeights[] = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                                     53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};

struct Special {
  std::int32_t value;
  const char* key;
  const XCHAR* text;
};
constexpr Special kSpecials[] = {
    {-1, "ID_ARX_kBylayer", u"随层"}, {-2, "ID_ARX_kByblock", u"随块"}, {-3, "ID_ARX_kDefault", u"缺省"}};

CString WeightText(std::int32_t value) {
  CString text;
  text.Format(u"%d.%02d", value / 100, value % 100);
  return text + kMillimetre;
}

CString Replaced(CString text, const CString& unit) {
  if (!unit.IsEmpty()) {
    text.Replace(kMillimetre, unit);
  }
  return text;
}

CKvLineWeightString* g_lineWeights = nullptr;
CMTextAttachmentPoint* g_attachments = nullptr;

struct Attachment {
  std::int32_t value;
  const XCHAR* text;
};
constexpr Attachment kAttachments[] = {{1, u"左上"}, {2, u"中上"}, {3, u"右上"}, {4, u"左中"}, {5, u"中中"},
                                       {6, u"右中"}, {7, u"左下"}, {8, u"中下"}, {9, u"右下"}};

template <class Map>
CString TextOf(const Map& map, std::int32_t value) {
  const auto found = map.find(value);
  return found != map.end() ? found->second : CString();
}

template <class Map>
bool ValueOf(const Map& map, const CString& text, std::int32_t& value) {
  const auto found = map.find(text);
  if (found == map.end()) {
    return false;
  }
  value = found->second;
  return true;
}

}  // namespace

CKvLineWeightString::CKvLineWeightString() {
  if (g_lineWeights == nullptr) {
    g_lineWeights = this;
  }
}

CKvLineWeightString::~CKvLineWeightString() {
  if (g_lineWeights == this) {
    g_lineWeights = nullptr;
  }
}

CKvLineWeightString& CKvLineWeightString::Instance() {
  if (g_lineWeights == nullptr) {
    static CKvLineWeightString process;
    return process;
  }
  return *g_lineWeights;
}

void CKvLineWeightString::Build() {
  m_bBuilt = true;
  const CString unit = ML::GetLanguageString("ID_MM", u"", nullptr);
  for (const Special& special : kSpecials) {
    const CString text = ML::GetLanguageString(special.key, special.text, nullptr);
    m_valueToText[special.value] = text;
    m_textToValue[text] = special.value;
    m_options.push_back(text);
  }
  for (const std::int32_t weight : kWeights) {
    const CString text = WeightText(weight);
    m_valueToText[weight] = Replaced(text, unit);
    m_textToValue[text] = weight;
    m_textToValue[Replaced(text, unit)] = weight;
    m_options.push_back(Replaced(text, unit));
  }
}

CString CKvLineWeightString::GetText(std::int32_t value) {
  if (!m_bBuilt) {
    Build();
  }
  return TextOf(m_valueToText, value);
}

bool CKvLineWeightString::GetValue(const CString& text, std::int32_t& value) {
  if (!m_bBuilt) {
    Build();
  }
  return ValueOf(m_textToValue, text, value);
}

const std::vector<CString>& CKvLineWeightString::Options() {
  if (!m_bBuilt) {
    Build();
  }
  return m_options;
}

CMTextAttachmentPoint::CMTextAttachmentPoint() {
  if (g_attachments == nullptr) {
    g_attachments = this;
  }
}

CMTextAttachmentPoint::~CMTextAttachmentPoint() {
  if (g_attachments == this) {
    g_attachments = nullptr;
  }
}

CMTextAttachmentPoint& CMTextAttachmentPoint::Instance() {
  if (g_attachments == nullptr) {
    static CMTextAttachmentPoint process;
    return process;
  }
  return *g_attachments;
}

void CMTextAttachmentPoint::Build() {
  m_bBuilt = true;
  for (const Attachment& point : kAttachments) {
    m_valueToText[point.value] = point.text;
    m_textToValue[point.text] = point.value;
    m_options.push_back(point.text);
  }
}

CString CMTextAttachmentPoint::GetText(std::int32_t value) {
  if (!m_bBuilt) {
    Build();
  }
  return TextOf(m_valueToText, value);
}

bool CMTextAttachmentPoint::GetValue(const CString& text, std::int32_t& value) {
  if (!m_bBuilt) {
    Build();
  }
  return ValueOf(m_textToValue, text, value);
}

const std::vector<CString>& CMTextAttachmentPoint::Options() {
  if (!m_bBuilt) {
    Build();
  }
  return m_options;
}

#if defined(_WIN32)
void CKvLineWeightString::AddOptions(CMFCPropertyGridProperty* item) {
  for (const CString& text : Options()) {
    item->AddOption(text, TRUE);
  }
}

void CMTextAttachmentPoint::AddOptions(CMFCPropertyGridProperty* item) {
  for (const CString& text : Options()) {
    item->AddOption(text, TRUE);
  }
}
#endif
