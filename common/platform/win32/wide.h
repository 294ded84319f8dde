#pragma once

#include <string>

// The components speak UTF-8; Win32's wide functions speak UTF-16.
std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& utf16);
