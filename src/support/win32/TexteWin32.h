#pragma once
// Texts at the Windows edge. The engine's texts are Windows-1252 whatever the
// system's code page; native paths are UTF-8, as the C++ library's file-system
// paths take them on Windows. Both go to the system's wide calls.
#include <string>

namespace melo::texte {

std::wstring Large(const std::string& ansi);        // Windows-1252 -> UTF-16
std::string Etroit(const std::wstring& large);      // UTF-16 -> Windows-1252, "?" for the rest
std::wstring LargeNatif(const std::string& natif);  // UTF-8 -> UTF-16
std::string Natif(const std::wstring& large);       // UTF-16 -> UTF-8

}  // namespace melo::texte
