#pragma once

#include <string>

#include "engine/io/PlistValue.h"

namespace engine {

// The XML property-list text of a value: header, doctype, <plist version="1.0">, and every
// scalar written as <string> (texts are escaped, so any UTF-8 text reads back the same).
std::string writePlist(const PlistValue& value);

}  // namespace engine
