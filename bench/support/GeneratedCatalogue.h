#pragma once

#include <string>

// A catalogue of the given size as XML property-list text, the same for the same sizes: Russian
// names and texts, every fourth category a pack, a third of the sounds priced, half the prices
// written as <integer>.
std::string generatedCatalogue(int categories, int sounds);
