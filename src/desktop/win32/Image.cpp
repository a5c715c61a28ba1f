// PNG pictures of the screen or of one window, as they show, through WIC.
#include <wincodec.h>

#include "desktop/win32/BureauWin32.h"

namespace melo::bureau {
namespace {

// Holds one COM reference and releases it on leaving scope; operator& hands out the raw pointer's
// address for the factory's out-parameters.
template <class T>
struct Com {
  T* p = nullptr;
  ~Com() {
    if (p) p->Release();
  }
  T** operator&() { return &p; }
  T* operator->() { return p; }
};

}  // namespace

bool EcritPng(HWND fenetre, const std::filesystem::path& png) {
  // Only a successful initialisation (S_OK or S_FALSE) is balanced by CoUninitialize; a thread
  // already in another apartment mode fails here yet can still use COM.
  const HRESULT init = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  // Without a window, the primary screen; with one, its rectangle in screen coordinates. Both are
  // copied from the screen DC, so overlapping windows appear as they show.
  RECT r{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (fenetre) GetWindowRect(fenetre, &r);
  const int l = r.right - r.left, h = r.bottom - r.top;
  bool ok = false;
  HDC ecran = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(ecran);
  HBITMAP image = CreateCompatibleBitmap(ecran, l, h);
  // An empty rectangle or a failed bitmap skips the encoding, and the function returns false.
  if (l > 0 && h > 0 && image) {
    HGDIOBJ avant = SelectObject(dc, image);
    BitBlt(dc, 0, 0, l, h, ecran, r.left, r.top, SRCCOPY);
    SelectObject(dc, avant);
    Com<IWICImagingFactory> usine;
    Com<IWICBitmap> bitmap;
    Com<IWICStream> flux;
    Com<IWICBitmapEncoder> codeur;
    Com<IWICBitmapFrameEncode> trame;
    // The && chain stops at the first failing step; each Com releases what it obtained, whatever
    // step failed.
    ok = SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&usine.p))) &&
         SUCCEEDED(usine->CreateBitmapFromHBITMAP(image, nullptr, WICBitmapIgnoreAlpha, &bitmap)) &&
         SUCCEEDED(usine->CreateStream(&flux)) &&
         SUCCEEDED(flux->InitializeFromFilename(png.wstring().c_str(), GENERIC_WRITE)) &&
         SUCCEEDED(usine->CreateEncoder(GUID_ContainerFormatPng, nullptr, &codeur)) &&
         SUCCEEDED(codeur->Initialize(flux.p, WICBitmapEncoderNoCache)) &&
         SUCCEEDED(codeur->CreateNewFrame(&trame, nullptr)) && SUCCEEDED(trame->Initialize(nullptr)) &&
         SUCCEEDED(trame->WriteSource(bitmap.p, nullptr)) && SUCCEEDED(trame->Commit()) &&
         SUCCEEDED(codeur->Commit());
  }
  if (image) DeleteObject(image);
  DeleteDC(dc);
  ReleaseDC(nullptr, ecran);
  if (SUCCEEDED(init)) CoUninitialize();
  return ok;
}

}  // namespace melo::bureau
