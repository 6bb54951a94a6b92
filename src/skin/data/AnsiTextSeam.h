#pragma once
// Seam: conversion between the system's ANSI code page and UTF-16 for member names of skin
// packages and options texts without a byte-order mark. It stands in for the kernel's code-page
// conversion until that is available, and decodes Windows-1252 (the default code page).

#include <string>
#include <string_view>

namespace wt {

std::u16string DecodeAnsiText(std::string_view bytes);
// Characters that the code page lacks become "?".
std::string EncodeAnsiText(std::u16string_view text);

}  // namespace wt
