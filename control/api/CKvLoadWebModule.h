// CKvLoadWebModule: a plug-in module fetched once from a web server into a cache folder of the
// temporary folder (one per file name, build and the caller's tag) and loaded from there. A module,
// downloaded or cached, loads only when its code signature verifies against the publishers the
// settings trust; a module that fails is deleted, so the next call fetches it again.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afxstr.h"

#include <functional>

class TARVO52_API CKvLoadWebModule {
 public:
  //! Verifies the signature of the module file; the platform's check unless a test replaced it.
  using Verifier = std::function<bool(const CString& path)>;

  CKvLoadWebModule() = default;
  virtual ~CKvLoadWebModule() = default;

  //! True when the module of the URL loaded (from the cache or after a download).
  bool Load(CString url, const CString& tag);

  //! The file name of the URL (text after the last "/", with "52.kvx" added to a URL without any
  //! "."); empty when there is none or when it, or the tag, is not a plain name.
  static CString ModuleFileName(const CString& url, const CString& tag);
  //! The cache folder's name: "file#version#tag".
  static CString CacheFolderName(const CString& file, const CString& tag);
  //! A name without folder separators, "..", a drive or characters a file name cannot hold.
  static bool IsPlainName(const CString& name);

  //! Replaces the signature check (null: the platform's again).
  static void SetVerifier(Verifier verifier);

 private:
  bool VerifyAndLoad(const CString& path);
};
