#pragma once

#include <string>

// The app's persistent typed key-value store over one dictionary, loaded from and written back to
// "gameSettings.plist" in the writable directory. Every value is stored as text; the accessor used
// decides how it reads. Engine thread only.
class UserSettings {
public:
    // The one instance; null until the first shared().
    static UserSettings* obj;

    // Creates the instance on first use (never freed), loads the file and, when there is none,
    // writes the first-run values into memory. The file is first written by the next flush().
    static UserSettings* shared();

    // Loads the dictionary from the file (from its backup when the file does not parse); true
    // when the file was found. False too when it could not be read: then nothing is ever saved
    // over it, and the first-run values serve in memory.
    bool inizialize();
    // Replaces the file's content with the whole dictionary, keeping the file it replaces as
    // "gameSettings.plist.bak"; a failure is logged and the values stay in memory.
    void flush();

    // Memory only: call flush() when the change must survive.
    void setStringForKey(std::string key, std::string value);
    void setBoolForKey(std::string key, bool value);
    void setIntegerForKey(std::string key, int value);
    void setLongForKey(std::string key, long value);

    // The number getters read the text's leading decimal integer as atoi and atol do, saturating
    // out of range; an absent key reads "", false, 0, 0.
    std::string getStringForKey(std::string key) const;
    bool getBoolForKey(std::string key) const;
    int getIntegerForKey(std::string key) const;
    long getLongForKey(std::string key) const;
    // Whether the key holds a value, stored or first-run.
    bool hasValueForKey(const std::string& key) const;
};
