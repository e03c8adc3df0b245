#pragma once
// The named character references the XML document decodes: those of HTML 4 and "apos".
#include <cstdint>
#include <string_view>

// Code point of a named reference (the name without '&' and ';', case-sensitive);
// 0 when there is no such name.
std::uint32_t LookupXmlEntity(std::string_view name);
