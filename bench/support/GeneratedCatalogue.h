#pragma once

#include <string>

enum class CategoryOrder {
    Ascending,         // 0, 1, ..., n - 1
    FirstWrittenLast,  // 1, ..., n - 1, 0: a pass that wants category 0 reads past all the others
};

// A catalogue of the given size as XML property-list text, the same for the same sizes (each
// category's values the same in either order): Russian names and texts, every fourth category a
// pack (category 0 among them), a third of the sounds priced, half the prices written as <integer>.
std::string generatedCatalogue(int categories, int sounds, CategoryOrder order = CategoryOrder::Ascending);

// The images the catalogue names, relative to the writable directory: a category's menu image and
// a sound's picture.
std::string categoryImage(int category);
std::string soundPicture(int category, int sound);
// Writes the menu images of every category and the pictures of one category's sounds under
// `directory`, as its packs would bring them: copies of the shipped images in `resources`.
void writeCatalogueImages(const std::string& directory, const std::string& resources, int categories, int sounds,
                          int category);
