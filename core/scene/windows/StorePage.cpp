#include "core/scene/windows/StorePage.h"

namespace {

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// every byte but the unreserved ones as %XX, so that "&", "=", "#" or a space cannot end the value
std::string escapedQueryValue(const std::string& value) {
    static const char hex[] = "0123456789ABCDEF";
    std::string escaped;
    for (unsigned char c : value) {
        if (isUnreserved(c)) {
            escaped += char(c);
        } else {
            escaped += '%';
            escaped += hex[c >> 4];
            escaped += hex[c & 0xF];
        }
    }
    return escaped;
}

}  // namespace

std::string storePageAddress(const std::string& host, const std::string& appId) {
    return "https://" + host + "/store/apps/details?id=" + escapedQueryValue(appId);
}
