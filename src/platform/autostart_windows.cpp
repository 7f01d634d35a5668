/*
 * Keeps the autostart entry as a string value under the current user's Run key. Each function
 * opens the key with only the access it needs and closes it before returning; registry failures
 * are not reported.
 */
#include "platform/autostart.h"

#include <QDir>
#include <windows.h>

namespace tintorello::platform {
namespace {

const wchar_t *const kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// The Run key is opened, never created: where it is missing nothing is written.
HKEY openRunKey(REGSAM access)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, access, &key) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

} // namespace

bool autostartEntryExists(const QString &name)
{
    HKEY key = openRunKey(KEY_QUERY_VALUE);
    if (!key)
        return false;
    // With no type, data or size buffers the query only tests whether the value exists.
    const bool exists = RegQueryValueExW(key, reinterpret_cast<LPCWSTR>(name.utf16()), nullptr, nullptr, nullptr,
                                         nullptr) == ERROR_SUCCESS;
    RegCloseKey(key);
    return exists;
}

void writeAutostartEntry(const QString &name, const QString &executable, const QString &argument)
{
    HKEY key = openRunKey(KEY_SET_VALUE);
    if (!key)
        return;
    // Native separators turn the executable path's slashes into backslashes.
    const QString data = autostartCommand(QDir::toNativeSeparators(executable), argument);
    // The size is in bytes and includes the terminating null: a 10-character command gives (10 +
    // 1) * 2 = 22 bytes.
    RegSetValueExW(key, reinterpret_cast<LPCWSTR>(name.utf16()), 0, REG_SZ,
                   reinterpret_cast<const BYTE *>(data.utf16()), DWORD((data.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

void deleteAutostartEntry(const QString &name)
{
    HKEY key = openRunKey(KEY_SET_VALUE);
    if (!key)
        return;
    RegDeleteValueW(key, reinterpret_cast<LPCWSTR>(name.utf16()));
    RegCloseKey(key);
}

} // namespace tintorello::platform
