#pragma once

#include <string>

// The app's page in the store: https://<host>/store/apps/details?id=<app id>, the id escaped as a
// query value.
std::string storePageAddress(const std::string& host, const std::string& appId);
