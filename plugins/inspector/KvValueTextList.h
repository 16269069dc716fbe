// The two value lists of the property rows: the line weights (CKvLineWeightString) and the
// attachment points of multi-line texts (CMTextAttachmentPoint). Each translates between a stored
// value and its display text and gives the option texts of its grid rows in display order; the tables
// are filled on first use. One instance of each lives while the plug-in is loaded (Instance answers
// it; without one a list of the process is made on first use).
#pragma once

#include "afx/core/afxstr.h"

#include <cstdint>
#include <map>
#include <vector>

class CMFCPropertyGridProperty;

class CKvLineWeightString {
 public:
  CKvLineWeightString();
  virtual ~CKvLineWeightString();
  CKvLineWeightString(const CKvLineWeightString&) = delete;
  CKvLineWeightString& operator=(const CKvLineWeightString&) = delete;

  static CKvLineWeightString& Instance();

  //! The text of `value`; empty for a value that is not a line weight.
  CString GetText(std::int32_t value);
  //! The value `text` stands for; false when it stands for none.
  bool GetValue(const CString& text, std::int32_t& value);
  const std::vector<CString>& Options();
#if defined(_WIN32)
  void AddOptions(CMFCPropertyGridProperty* item);
#endif

 private:
  void Build();

  std::map<std::int32_t, CString> m_valueToText;
  std::map<CString, std::int32_t> m_textToValue;
  std::vector<CString> m_options;
  bool m_bBuilt = false;
};

class CMTextAttachmentPoint {
 public:
  CMTextAttachmentPoint();
  virtual ~CMTextAttachmentPoint();
  CMTextAttachmentPoint(const CMTextAttachmentPoint&) = delete;
  CMTextAttachmentPoint& operator=(const CMTextAttachmentPoint&) = delete;

  static CMTextAttachmentPoint& Instance();

  CString GetText(std::int32_t value);
  bool GetValue(const CString& text, std::int32_t& value);
  const std::vector<CString>& Options();
#if defined(_WIN32)
  void AddOptions(CMFCPropertyGridProperty* item);
#endif

 private:
  void Build();

  std::map<std::int32_t, CString> m_valueToText;
  std::map<CString, std::int32_t> m_textToValue;
  std::vector<CString> m_options;
  bool m_bBuilt = false;
};
