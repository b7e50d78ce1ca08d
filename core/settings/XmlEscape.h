#pragma once
#include "core/base/String.h"

// Escaped copy for XML text and attribute values: the five special characters
// become named entities, and every byte below 0x20 or from 0x80 up becomes a
// decimal reference of its own, so UTF-8 reads back byte for byte.
TString EscapeXml(const char* text);

// Decodes the five named entities and decimal byte references ("&#233;")
// in place; `length` is the byte length before and after. Any other
// ampersand stays as it is. `beganWithEntity` (optional) tells whether the
// first byte came from an entity.
void UnescapeXml(TString& text, int& length, bool* beganWithEntity = nullptr);

// The same on a byte buffer; gives the new length.
int UnescapeXmlBytes(char* text, int length, bool* beganWithEntity = nullptr);
