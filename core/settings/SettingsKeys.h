#pragma once

class UserSettings;

// Writes every settings key's first-run value, in the index's order.
void writeFirstRunValues(UserSettings& settings);
