#pragma once
// The words the search forms share for their filters: a nature by name, the
// ability, the gender, the Hidden Power type and an IV set, each with "any"
// (empty or 指定無し) where it has one. Every failure is a ConvertError
// naming the text.
#include <cstdint>
#include <string>

bool IsAnyChoice(const std::string& text);
// 0-24 by the nature's name.
int NatureOfName(const std::string& text);
// -1 any, 0 or 1 (1, 2, 特性１, 特性２).
int AbilityChoice(const std::string& text);
// -1 any, 0 ♂, 1 ♀, 2 genderless (m, f, none, -).
int GenderChoice(const std::string& text);
// -1 any, 0-15 by the type's name.
int HiddenPowerTypeChoice(const std::string& text);
// "0-3/30/31": the IVs a stat may take (bit v: IV v).
uint32_t IvSetOfText(const std::string& text);
