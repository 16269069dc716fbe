// CResourceManager: the holder of the pick-button picture of the coordinate rows (bitmap 2012 of the
// plug-in's resources), loaded when the plug-in is loaded; null when the module has no such bitmap
// (natively there are no bitmap resources), and the button then draws a text instead.
#pragma once

class CBitmap;

class CResourceManager {
 public:
  enum : unsigned { kPickButtonBitmap = 2012 };

  CResourceManager() = default;
  ~CResourceManager();
  CResourceManager(const CResourceManager&) = delete;
  CResourceManager& operator=(const CResourceManager&) = delete;

  //! Loads the picture from the current resource module (a second try when the first does not attach).
  void Load();
  CBitmap* Picture() const { return m_pBitmap; }
  //! The picture of the holder that loaded last and still lives (the grid's buttons draw it); null
  //! for none.
  static CBitmap* LoadedPicture();

 private:
  CBitmap* m_pBitmap = nullptr;
};
