#pragma once
// A part of the program that keeps some of the stored settings: it writes
// its own fields of Settings and takes them back. The key table says which
// keys those fields are and when each is read and written.

#include "settings/settings_table.h"

namespace tintorello {

class SettingsPart {
public:
    virtual void storeSettings(Settings &settings) const = 0;
    // As the window is created: the extra keys.
    virtual void restoreExtraKeys(const Settings &) {}
    // At the first show: the stored properties.
    virtual void restoreStoredProperties(const Settings &) {}

protected:
    ~SettingsPart() = default;
};

} // namespace tintorello
