/*
 * Scans once from left to right with start just past the last "#", and adds the remainder only
 * when it is not empty.
 */
#include "core/settings/SettingsList.h"

std::vector<std::string> settingListEntries(const std::string& value) {
    std::vector<std::string> pieces;
    if (value.empty()) return pieces;
    size_t start = 0;
    for (size_t hash = value.find('#'); hash != std::string::npos; hash = value.find('#', start)) {
        pieces.push_back(value.substr(start, hash - start));
        start = hash + 1;
    }
    if (start < value.size()) pieces.push_back(value.substr(start));
    return pieces;
}
